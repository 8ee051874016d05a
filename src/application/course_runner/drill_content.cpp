/*
 * Prepares a drill's content in two stages: the question load also reports which media blobs are
 * absent, and only those are then requested from the global content store. Either stage can fail,
 * and both report through the caller's result.
 */
#include "application/course_runner/drill_content.h"

#include "application/session/app_session.h"
#include "content/files/content_file_data.h"
#include "content/files/content_file_store.h"
#include "content/library/content_question_data.h"
#include "core/task_result.h"
#include "widget/progress/long_running_task.h"

#include <QtCore/QUuid>

bool TDrillContent::fetch(TAppSession &session, const QSet<int> &questionNums, QWidget *parent, TTaskResult &result)
{
    QSet<QUuid> missing;
    int neededKb = 0;
    if (!TContentQuestionData::instance()->loadMissingQuestions(result, session.database(),
                                                                *TContentFileData::instance(), questionNums, false,
                                                                missing, neededKb))
        return false;
    // With no media absent, the run needs neither a content store nor a progress window.
    if (missing.isEmpty())
        return true;

    TContentFileStore *store = TContentFileStore::global();
    if (!store) {
        result.setError(tr("There is no content store to fetch media from."), TErrorTypeNS::etClientLogic);
        return false;
    }
    TLongRunningTask progress(true, parent, tr("Fetching media"), false, 0);
    progress.setProgressRange(0, 100);
    // The store reports progress by signal while fetchBlobs runs. The link is dropped before
    // returning, on success and failure alike, because the progress window is local to this call.
    const QMetaObject::Connection link =
        QObject::connect(store, &TContentFileStore::transferProgress, &progress, &TLongRunningTask::setProgressValue);
    const bool fetched = store->fetchBlobs(missing, result);
    QObject::disconnect(link);
    return fetched;
}
