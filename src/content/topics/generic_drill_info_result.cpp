// The result frame of an answered library question.

#include "content/topics/generic_drill_info.h"

QWidget *TGenericDrillInfo::resultForm(QWidget *)
{
    return nullptr;
}
