/*
 * Copies two rule blobs into the drill, using the ruleset numbers in its options. An empty blob is
 * how an unknown number shows itself; the drill's field has already been overwritten by then, so a
 * failed load can leave the drill partly filled.
 */
#include "application/course_runner/drill_rulesets.h"

#include "application/session/app_session.h"
#include "content/part_writing/part_writing_ruleset_db.h"
#include "core/task_result.h"
#include "topics/drill/drill.h"

namespace {

// Counterpoint rule sets are stored from this database version on; older databases may
// lack them.
constexpr int LastVersionWithoutCounterpointRules = 739;

} // namespace

bool TDrillRulesets::load(TAppSession &session, TDrill &drill, TTaskResult &result)
{
    const QSharedPointer<TPartWritingRulesetList> rulesets = session.partWritingRulesets();
    // The reload must come before the blobs are read. Its error is kept in the session, hence the
    // copy into result.
    if (!rulesets || !session.reloadPartWritingRulesets(false)) {
        result = session.taskResult();
        return false;
    }
    const int partWritingNum = drill.options.partWritingRulesetNum();
    drill.partWritingRules = rulesets->rulesBlob(partWritingNum);
    if (drill.partWritingRules.isEmpty()) {
        result.setError(tr("Unknown part writing ruleset %1").arg(partWritingNum), TErrorTypeNS::etGeneralError);
        return false;
    }
    const int counterpointNum = drill.options.counterpointRulesetNum();
    drill.counterpointRules = rulesets->rulesBlob(counterpointNum);
    // An empty counterpoint blob is accepted up to version 739 and is an error from 740 on.
    if (drill.counterpointRules.isEmpty() && session.dbVersion() > LastVersionWithoutCounterpointRules) {
        result.setError(tr("Unknown counterpoint ruleset %1").arg(counterpointNum), TErrorTypeNS::etGeneralError);
        return false;
    }
    return true;
}
