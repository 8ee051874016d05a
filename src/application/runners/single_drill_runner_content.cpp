// What a preview needs besides its questions: the library questions and their media, and
// the part-writing and counterpoint rule sets.

#include "application/runners/single_drill_runner.h"

#include "application/course_runner/drill_rulesets.h"
#include "application/session/app_session.h"
#include "content/files/content_file_data.h"
#include "content/files/content_file_store.h"
#include "content/library/content_question_data.h"
#include "topics/drill/drill.h"
#include "widget/progress/long_running_task.h"

#include <QtCore/QSet>
#include <QtCore/QUuid>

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
    return TDrillRulesets::load(*appSession, *drill, taskResult);
}
