// The small lookups of the sign-in, the set-up wizard, the user import and the user
// editors: is a login name taken, does a user exist, how many users are there, does a
// password match.

#include "content/users/user.h"
#include "content/users/user_list.h"

#include "application/settings/program_settings.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "database/sql/sql_query.h"

namespace {

// Returns true when the rows ended without an error, and false after putting the error into the
// result. It is meant for the moment after next() has returned false or the wanted row has been
// read.
bool failAfterRows(TTaskResult &result, const TSqlQuery &query)
{
    if (!query.hasError())
        return true;
    result.setDatabaseError(query.lastError().text(), query.lastQuery(), 0);
    return false;
}

} // namespace

// False means either that the name is free or that the query failed, so a caller has to look at
// the result to tell them apart. The user with the given number is left out, so that keeping one's
// own name is no clash.
bool TUser::loginNameInUse(TTaskResult &result, const QSqlDatabase &database, const QString &name, int userNum)
{
    TSqlQuery query(database);
    if (!query.prepare(result, QStringLiteral("SELECT FIRST 1 USER_NUM FROM G_USER WHERE UPPER(LOGIN_NAME) = "
                                              "UPPER(:name) AND USER_NUM <> :num")))
        return false;
    query.bindString(QStringLiteral(":name"), name);
    query.bindInt(QStringLiteral(":num"), userNum);
    if (!query.exec(result))
        return false;
    const bool found = query.next();
    return failAfterRows(result, query) && found;
}

bool TUser::userExistNumber(TTaskResult &result, const QSqlDatabase &database, int userNum)
{
    TSqlQuery query(database);
    if (!query.prepare(result, QStringLiteral("SELECT COUNT(*) FROM G_USER WHERE USER_NUM = :user_number")))
        return false;
    query.bindInt(QStringLiteral(":user_number"), userNum);
    if (!query.exec(result))
        return false;
    if (!query.next()) {
        // A count yields a row even for an empty table, so no row is a failure in any case. The
        // message here is set only when the query reports no error of its own, which would
        // otherwise be overwritten.
        if (failAfterRows(result, query))
            result.setDatabaseError(QStringLiteral("userExistNumber: Unable to do next"), query.lastQuery(), 0);
        return false;
    }
    return query.valueIntAt(0) > 0;
}

bool TUser::passwordMatches(TTaskResult &result, const QSqlDatabase &database, int userNum, const QString &password)
{
    // The user is looked up by number, with no name given. A lookup that fails counts as no match,
    // and the reason is in the result.
    const TDatabase::UserLookupResult lookup = TDatabase::passwordCheckName(
        result, database, TProgramSettings::instance()->isNotCloud(), QString(), password, userNum);
    return result.isOk() && lookup.result == 1;
}

qint64 TUserList::userCount(TTaskResult &result, const QSqlDatabase &database)
{
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("SELECT COUNT(*) FROM G_USER")))
        return -1;
    if (!query.next()) {
        // As in userExistNumber, an error from the query keeps its own text and only a missing row
        // without one gets this message.
        if (failAfterRows(result, query))
            result.setDatabaseError(QStringLiteral("userCount: no row"), query.lastQuery(), 0);
        return -1;
    }
    return query.valueIntAt(0);
}
