#include "forms/admin/pages/content_library_loader.h"

#include "application/settings/program_settings.h"
#include "content/library/content_question_data.h"
#include "core/task_result.h"
#include "widget/progress/long_running_task.h"

#include <QtSql/QSqlDatabase>

bool loadContentLibrary(TTaskResult &result, const QSqlDatabase &database, int dbVersion, QWidget *parent)
{
    Q_UNUSED(dbVersion)
    const QSharedPointer<TContentQuestionData> questions = TContentQuestionData::instance();
    if (questions->isLoaded())
        return true;
    TLongRunningTask progress(parent, QCoreApplication::translate("TContentLibrary", "Loading the question library"),
                              true, 500);
    return questions->readFromDatabases(result, database, TProgramSettings::instance()->appNum());
}
