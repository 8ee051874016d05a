#pragma once

#include "application/session/app_session.h"
#include "content/topics/class.h"
#include "content/users/user.h"
#include "database/sql/sql_transaction.h"
#include "packaged_test_database.h"

#include <QtSql/QSqlDatabase>

// A session that makes a runner's write fail late. Once another connection is set in
// `other`, the first look-up of the current user inside one of the session's transactions
// lets that connection change the student's row and commit; the runner's own update of that
// row, late in its write, then meets the conflict. The connection is dropped after its use.
// The class is the session's own, or schoolClass when one is set.
class TConflictingSession : public TAppSession
{
public:
    explicit TConflictingSession(int studentNum, QSharedPointer<TClass> schoolClass = {})
        : studentNum(studentNum)
        , schoolClass(std::move(schoolClass))
    {
    }

    QSharedPointer<TClass> currentClass() const override
    {
        return schoolClass ? schoolClass : TAppSession::currentClass();
    }

    QSharedPointer<TUser> currentUser() const override
    {
        if (other.isValid() && TSqlTransaction::current(database())) {
            TPackagedTestDatabase::run(other, QStringLiteral("UPDATE G_USER SET FIRST_NAME = 'Concurrent' "
                                                             "WHERE USER_NUM = %1")
                                                  .arg(studentNum));
            other = QSqlDatabase();
            ++conflicts;
        }
        return TAppSession::currentUser();
    }

    const int studentNum;
    QSharedPointer<TClass> schoolClass;
    mutable QSqlDatabase other;
    // How many times the row was changed.
    mutable int conflicts = 0;
};
