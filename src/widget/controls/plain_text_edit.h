#pragma once

#include <QtWidgets/QPlainTextEdit>

// A plain text edit whose size the form's layout alone decides.
class TPlainTextEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TPlainTextEdit(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};
