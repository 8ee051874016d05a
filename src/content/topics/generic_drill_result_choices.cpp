// The result frame of multiple-choice and extended-choice questions: the feedback of each
// choice under the tick or the cross.

#include "content/topics/generic_drill_choice.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_drill_result.h"
#include "forms/results/result_page_mobile.h"
#include "widget/drill_result/generic_topic_result_group.h"

void TGenericDrillInfo::resultMultipleChoice(TResultPageMobile &, TGenericDrillResult &)
{
}

void TGenericDrillInfo::resultExtendedChoices(TResultPageMobile &, TGenericDrillResult &)
{
}

int TGenericDrillInfo::fillChoiceGroup(TGenericDrillResult &, TGenericTopicResultGroup &, const TGenericDrillChoice &)
{
    return 0;
}
