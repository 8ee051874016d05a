/*
 * Chains the reads of the content library in a fixed order, composers and library items before the
 * questions, with the question data's loaded state standing for the whole chain.
 */
#include "forms/admin/pages/content_library_loader.h"

#include "application/settings/program_settings.h"
#include "content/files/content_file_data.h"
#include "content/library/content_question_data.h"
#include "content/reference/composer.h"
#include "core/task_result.h"
#include "widget/progress/long_running_task.h"

#include <QtCore/QCoreApplication>
#include <QtSql/QSqlDatabase>

bool loadContentLibrary(TTaskResult &result, const QSqlDatabase &database, int dbVersion, QWidget *parent)
{
    Q_UNUSED(dbVersion)
    const QSharedPointer<TContentQuestionData> questions = TContentQuestionData::instance();
    if (questions->isLoaded())
        return true;
    // Lives until the function returns, so one display spans every read and only its message
    // changes on the way.
    TLongRunningTask progress(parent, QCoreApplication::translate("TContentLibrary", "Reading content items"), true,
                              500);
    // The || stops at the first read that fails. The questions are then still untouched, so
    // isLoaded stays false and the next call starts over from the composers.
    if (!TComposerData::instance()->readDB(result, database)
        || !TContentFileData::instance()->readFromDatabases(result, database, std::nullopt))
        return false;
    progress.setProgressMessage(QCoreApplication::translate("TContentLibrary", "Reading content questions"));
    if (questions->readFromDatabases(result, database, TProgramSettings::instance()->appNum()))
        return true;
    // The questions count as read from the start of their read: a failed one is forgotten,
    // so that the next call reads again.
    questions->clear();
    return false;
}
