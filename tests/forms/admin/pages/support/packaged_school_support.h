#pragma once

// What the settings pages' tests on copies of the packaged database share: a fresh school
// whose writes the failure gates can refuse, its settings read and a user signed in.

#include "packaged_test_database.h"
#include "settings_page_support.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "core/task_result.h"

#include <QtCore/QDebug>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <memory>

namespace TSettingsPageSupport {

// A fresh copy of the packaged school with the failure gates and the statements run, the
// program's settings read from it, and a new session over it with a user of the level
// signed in; false, with a warning when the settings cannot be read, when a step fails.
inline bool openPackagedSchool(TPackagedTestDatabase &databases, TUserAccessLevel level, const QStringList &statements,
                               QSqlDatabase &database, std::unique_ptr<TAppSession> &session)
{
    database = databases.open(failureGates() + statements);
    if (!database.isOpen())
        return false;
    TTaskResult result;
    if (!TProgramSettings::instance()->readDB(result, database)) {
        qWarning() << result.fullMessage();
        return false;
    }
    session = std::make_unique<TAppSession>();
    session->setDatabase(database);
    signInAs(*session, level);
    return true;
}

} // namespace TSettingsPageSupport
