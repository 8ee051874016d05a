#pragma once

#include <QtWidgets/QGroupBox>

// A group box whose minimum width always leaves room for its whole title.
class TGroupBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit TGroupBox(QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
};
