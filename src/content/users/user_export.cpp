// The student export of the users page: a comma-separated file that spreadsheet programs
// and the user import read back.

#include "content/users/user_list.h"

#include "core/task_result.h"
#include "core/text/csv.h"
#include "database/user_access/access_level_codes.h"
#include "database/sql/sql_query.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSaveFile>

namespace {

// Has to match the header and the SELECT list, which share one order: LOGIN_NAME is value 0,
// EXTERNAL_ID value 6.
constexpr int exportColumnCount = 7;

} // namespace

// Returns the number of students written, or -1 with the error in the result. Without students the
// file holds just the header and the count is 0.
qint64 TUserList::studentExport(TTaskResult &result, const QSqlDatabase &database, const QString &fileName)
{
    // A file that is there stays as it was until the whole export is written.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        result.setError(QCoreApplication::translate("TUserList", "Unable to open file %1").arg(fileName),
                        TErrorTypeNS::etGeneralError, QString(), 0);
        return -1;
    }

    TSqlQuery query(database);
    // Both joins are inner: a student whose class or voice type has no matching row is neither
    // exported nor counted.
    const QString sql = QStringLiteral("SELECT U.LOGIN_NAME, C.CLASS_NAME, U.FIRST_NAME, U.LAST_NAME, U.EMAIL, "
                                       "V.VOICE_NAME, U.EXTERNAL_ID FROM G_USER U "
                                       "JOIN G_CLASS C ON C.CLASS_NUM = U.CLASS_NUM "
                                       "JOIN G_VOICE V ON V.VOICE_CODE = U.VOICETYPE "
                                       "WHERE U.USER_ACCESS = %1 ORDER BY U.LOGIN_NAME")
                            .arg(accessLevelToDb(int(TUserAccessLevel::Student)));
    if (!query.exec(result, sql)) {
        file.cancelWriting();
        return -1;
    }

    // The text is gathered in memory first, so the file receives nothing until all rows have been
    // read.
    QByteArray text = csvLine({QStringLiteral("LOGIN_NAME"), QStringLiteral("CLASS_NAME"), QStringLiteral("FIRST_NAME"),
                               QStringLiteral("LAST_NAME"), QStringLiteral("EMAIL"), QStringLiteral("VOICE_NAME"),
                               QStringLiteral("EXTERNAL_ID")})
                          .toUtf8();
    text.append('\n');
    qint64 count = 0;
    QStringList fields;
    fields.reserve(exportColumnCount);
    while (query.next()) {
        fields.clear();
        for (int i = 0; i < exportColumnCount; ++i)
            fields.append(query.valueStringAt(i));
        text.append(csvLine(fields).toUtf8());
        text.append('\n');
        ++count;
    }
    // next() returns false after the last row and also on an error; without this test a list cut
    // short would be saved as complete.
    if (query.hasError()) {
        result.setDatabaseError(query.lastError().text(), query.lastQuery(), 0);
        file.cancelWriting();
        return -1;
    }

    // commit() is what replaces the target file, and it is reached only when every byte was
    // accepted.
    if (file.write(text) != text.size() || !file.commit()) {
        result.setError(QCoreApplication::translate("TUserList", "Unable to write file %1").arg(fileName),
                        TErrorTypeNS::etGeneralError, file.errorString(), 0);
        return -1;
    }
    return count;
}
