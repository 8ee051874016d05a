// What a preview needs besides its questions: the library questions and their media, and
// the part-writing and counterpoint rule sets.

#include "application/runners/single_drill_runner.h"

#include "application/course_runner/drill_content.h"
#include "application/course_runner/drill_rulesets.h"
#include "application/session/app_session.h"
#include "topics/drill/drill.h"

#include <QtCore/QSet>

bool TSingleDrillRunner::fetchContent(const QList<int> &questionNums)
{
    taskResult.clear();
    const QSet<int> wanted(questionNums.cbegin(), questionNums.cend());
    return TDrillContent::fetch(*appSession, wanted, parentWidget, taskResult);
}

bool TSingleDrillRunner::loadRulesets()
{
    taskResult.clear();
    return TDrillRulesets::load(*appSession, *drill, taskResult);
}
