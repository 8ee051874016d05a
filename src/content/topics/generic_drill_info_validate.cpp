// The checks of a library question's settings that the question editors run.

#include "content/topics/generic_drill_info.h"

QString TGenericDrillInfo::validateQuestionNotation(bool)
{
    return {};
}

QString TGenericDrillInfo::validateCompareNotation(bool)
{
    return {};
}
