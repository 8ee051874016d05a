#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>

// A copy of the packaged database (from the build's database resource file) at filePath,
// opened on the connection name; an invalid connection, with the reason in error, when it
// cannot be made. Tests that use it call kd_use_packaged_database() in their CMakeLists.
QSqlDatabase openPackagedDatabaseCopy(const QString &filePath, const QString &connectionName, QString *error);

// Copies of the packaged database in a folder of their own, each on a connection name of
// its own in the process (the schema cache is kept per connection name), changed by the
// statements a test gives. Its end closes and removes the connections onto its copies, and
// no other.
class TPackagedTestDatabase
{
public:
    explicit TPackagedTestDatabase(const QString &connectionPrefix = QStringLiteral("packaged"));
    ~TPackagedTestDatabase();

    bool isValid() const { return mTemp.isValid(); }
    // A fresh copy with the statements run on it; an invalid connection on failure.
    QSqlDatabase open(const QStringList &statements = {});
    static bool run(const QSqlDatabase &database, const QString &sql);
    static QVariant value(const QSqlDatabase &database, const QString &sql);
    // The rows of a query, each as its values joined by "|" (NULL as "<null>", the blanks
    // that pad fixed-length texts trimmed); one line "error: ..." when the query fails.
    static QStringList rows(const QSqlDatabase &database, const QString &sql);
    // Runs the SQL script file with isql on the copy open on database, as the build runs its
    // scripts, the connection closed meanwhile and opened again; false with the reason.
    static bool runScript(QSqlDatabase &database, const QString &scriptFile, QString *error);

private:
    QTemporaryDir mTemp;
    QString mPrefix;
};
