#pragma once

#include "content/users/user.h"
#include "database/records/shared_data_record_list.h"

#include <QtCore/QList>

class QSqlDatabase;
class TTaskResult;

// The users of the school as the session keeps them: after a full read in the order of
// the upper-cased login name.
class TUserList : public TSharedDataRecordList<TUser>
{
public:
    using TSharedDataRecordList<TUser>::TSharedDataRecordList;

    // classNum 0 for every class; a dbVersion below 0 is read from the database; user null
    // fills the list, else that one user is refilled (found by login name, else number).
    bool readDB(TTaskResult &result, const QSqlDatabase &database, TUser::LoadOptions options, int classNum,
                bool excludeStudents, int dbVersion, TUser *user);
    bool readDB(TTaskResult &result, const QSqlDatabase &database, TUser::LoadOptions options, int classNum = 0,
                bool excludeStudents = false, int dbVersion = -1);

    TUserPtr findUser(int userNum) const;
    // In the order of the given numbers; numbers not in the list are skipped.
    TUserList usersByNumbers(const QList<int> &userNums) const;
    TUserPtr findSysAdmin(int appNum) const;
    // appNum -1 counts every system administrator not deleted.
    int sysAdminCount(int appNum) const;
    bool hasStudentInApp(int appNum) const;
    bool duplicateLoginName(int userNum) const;
    bool hasClassChanges() const;
    bool hasAccessOrAppChanges() const;
    // For a deleted class: its users go to their other classes, or to the Default Class.
    void removeClass(int classNum);

    // The rows of G_USER; -1 on failure.
    static qint64 userCount(TTaskResult &result, const QSqlDatabase &database);
    // Every student, ordered by login name, to a comma-separated file with a header line;
    // the number of students written, or -1 with the failure in the result and an existing
    // file left as it was.
    static qint64 studentExport(TTaskResult &result, const QSqlDatabase &database, const QString &fileName);
};
