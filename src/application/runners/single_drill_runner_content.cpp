// What a preview needs besides its questions: the library questions and their media, and
// the part-writing and counterpoint rule sets.

#include "application/runners/single_drill_runner.h"

#include "application/session/app_session.h"
#include "content/files/content_file_data.h"
#include "content/files/content_file_store.h"
#include "content/library/content_question_data.h"
#include "content/part_writing/part_writing_ruleset_db.h"
#include "topics/drill/drill.h"
#include "widget/progress/long_running_task.h"

#include <QtCore/QSet>
#include <QtCore/QUuid>

namespace {

// Counterpoint rule sets are stored from this database version on; older databases may
// lack them.
constexpr int LastVersionWithoutCounterpointRules = 739;

} // namespace

bool TSingleDrillRunner::fetchContent(const QList<int> &questionNums)
{
    taskResult.clear();
    const QSet<int> wanted(questionNums.cbegin(), questionNums.cend());
    QSet<QUuid> missing;
    int neededKb = 0;
    if (!TContentQuestionData::instance()->loadMissingQuestions(taskResult, appSession->database(),
                                                                *TContentFileData::instance(), wanted, false,
                                                                missing, neededKb))
        return false;
    if (missing.isEmpty())
        return true;

    TContentFileStore *store = TContentFileStore::global();
    if (!store) {
        taskResult.setError(tr("There is no content store to fetch media from."), TErrorTypeNS::etClientLogic);
        return false;
    }
    TLongRunningTask progress(true, parentWidget, tr("Fetching media"), false, 0);
    progress.setProgressRange(0, 100);
    const QMetaObject::Connection link =
        connect(store, &TContentFileStore::transferProgress, &progress, &TLongRunningTask::setProgressValue);
    const bool fetched = store->fetchBlobs(missing, taskResult);
    disconnect(link);
    return fetched;
}

bool TSingleDrillRunner::loadRulesets()
{
    taskResult.clear();
    const QSharedPointer<TPartWritingRulesetList> rulesets = appSession->partWritingRulesets();
    if (!rulesets || !appSession->reloadPartWritingRulesets(false)) {
        taskResult = appSession->taskResult();
        return false;
    }
    const int partWritingNum = drill->options.partWritingRulesetNum();
    drill->partWritingRules = rulesets->rulesBlob(partWritingNum);
    if (drill->partWritingRules.isEmpty()) {
        taskResult.setError(tr("Unknown part writing ruleset %1").arg(partWritingNum), TErrorTypeNS::etGeneralError);
        return false;
    }
    const int counterpointNum = drill->options.counterpointRulesetNum();
    drill->counterpointRules = rulesets->rulesBlob(counterpointNum);
    if (drill->counterpointRules.isEmpty() && appSession->dbVersion() > LastVersionWithoutCounterpointRules) {
        taskResult.setError(tr("Unknown counterpoint ruleset %1").arg(counterpointNum), TErrorTypeNS::etGeneralError);
        return false;
    }
    return true;
}
