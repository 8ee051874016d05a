#pragma once

#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>

// Copies of the packaged database for the harmony tests, each on a connection of its own
// (the schema cache is kept per connection name), changed by the statements a test gives.
class THarmonyTestDatabase
{
public:
    THarmonyTestDatabase();
    ~THarmonyTestDatabase();

    bool isValid() const { return mTemp.isValid(); }
    // A fresh copy with the statements run on it; an invalid connection on failure.
    QSqlDatabase open(const QStringList &statements = {});
    static bool run(const QSqlDatabase &database, const QString &sql);
    static QVariant value(const QSqlDatabase &database, const QString &sql);

private:
    QTemporaryDir mTemp;
    int mCopies = 0;
};
