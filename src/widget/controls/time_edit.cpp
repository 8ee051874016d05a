/*
 * Turns minute and second steps into arithmetic on the whole time.
 */
#include "widget/controls/time_edit.h"

TTimeEdit::TTimeEdit(QWidget *parent)
    : QTimeEdit(parent)
{
    setWrapping(true);
}

void TTimeEdit::stepBy(int steps)
{
    switch (currentSection()) {
    case MinuteSection:
        // addSecs wraps at midnight: 23:59 and one minute up is 00:00.
        setTime(time().addSecs(qint64(steps) * 60));
        break;
    case SecondSection:
        setTime(time().addSecs(steps));
        break;
    default:
        QDateTimeEdit::stepBy(steps);
        break;
    }
}
