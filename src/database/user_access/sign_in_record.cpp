/*
 * Inserts one row for a sign-in inside its own transaction and commits it, passing result to the
 * prepare, execute and commit steps so that the failing one can report there.
 */
#include "database/user_access/sign_in_record.h"

#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"

#include <QtCore/QDateTime>

bool recordSignIn(TTaskResult &result, const QSqlDatabase &database, int userNum, int appNum)
{
    TSqlTransaction transaction(database);
    TSqlQuery query(database);
    if (!query.prepare(result, QStringLiteral("INSERT INTO G_USER_LOGIN (USER_NUM, APP_NUM, LOGIN_TIMESTAMP) "
                                              "VALUES (:USER_NUM, :APP_NUM, :LOGIN_TIMESTAMP)")))
        return false;
    query.bindInt(QStringLiteral(":USER_NUM"), userNum);
    query.bindInt(QStringLiteral(":APP_NUM"), appNum);
    // The report's date ranges are the school's days: the time of this machine.
    query.bindDateTime(QStringLiteral(":LOGIN_TIMESTAMP"), QDateTime::currentDateTime());
    // The commit is reached only when the insert succeeded; either one failing makes the function
    // return false.
    return query.exec(result) && transaction.commit(result);
}
