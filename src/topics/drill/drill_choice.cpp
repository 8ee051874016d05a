#include "topics/drill/drill_choice.h"

TDrill::Choice::Choice(const QString &text)
    : text(text)
{
}
