#pragma once

#include <QtWidgets/QTimeEdit>

// A wrapping time edit whose minute and second sections step the whole time, carrying
// into the next unit (10:59 and one minute up is 11:00).
class TTimeEdit : public QTimeEdit
{
    Q_OBJECT

public:
    explicit TTimeEdit(QWidget *parent = nullptr);

    void stepBy(int steps) override;
};
