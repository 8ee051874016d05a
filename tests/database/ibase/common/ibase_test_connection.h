/*
 * Opens a database through the driver under a Qt connection name of its own, so several
 * connections can exist side by side in one process. The constructor only registers the driver and
 * stores the settings; open() must succeed before exec() or a query can run. Later calls look the
 * connection up by name instead of keeping a QSqlDatabase member, which lets the destructor remove
 * it.
 */
#pragma once

// Connections of the Firebird driver tests: a QSqlDatabase with the "QIBASE_KD" driver on a
// throwaway database, removed from Qt's registry again when the object ends.

#include "test_database.h"

#include "database/ibase/ibase_driver.h"
#include "database/ibase/ibase_driver_registration.h"

#include <QtCore/QAtomicInt>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

class TIBaseConnection
{
public:
    explicit TIBaseConnection(const TTestDatabase &database, const QString &userName = QString(),
                              const QString &options = QString())
        : mName(QStringLiteral("ibase-test-%1").arg(counter().fetchAndAddRelaxed(1)))
    {
        registerFirebirdDriver();
        QSqlDatabase db = QSqlDatabase::addDatabase(firebirdDriverName(), mName);
        db.setDatabaseName(database.filePath());
        db.setHostName(database.hostName());
        db.setPort(database.port());
        db.setUserName(userName.isEmpty() ? database.userName() : userName);
        db.setPassword(database.password());
        db.setConnectOptions(options);
    }
    ~TIBaseConnection()
    {
        {
            // The block ends this copy before removeDatabase() runs; Qt warns that a connection is
            // still in use while copies of it or queries on it remain.
            QSqlDatabase db = QSqlDatabase::database(mName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(mName);
    }
    TIBaseConnection(const TIBaseConnection &) = delete;
    TIBaseConnection &operator=(const TIBaseConnection &) = delete;

    QSqlDatabase db() const { return QSqlDatabase::database(mName, false); }
    KdIBase::QIBaseDriver *driver() const { return static_cast<KdIBase::QIBaseDriver *>(db().driver()); }
    // Runs one statement outside any prepared query; the error text when it fails.
    QString exec(const QString &sql) const
    {
        QSqlQuery query(db());
        if (query.exec(sql))
            return QString();
        // An empty result means success, so a failure must never return an empty text.
        const QString text = query.lastError().text();
        return text.isEmpty() ? QStringLiteral("failed without an error") : text;
    }
    QString name() const { return mName; }
    bool open() { return db().open(); }

private:
    // Shared by the instances of the process, giving ibase-test-0, ibase-test-1 and so on.
    static QAtomicInt &counter()
    {
        static QAtomicInt value;
        return value;
    }

    QString mName;
};
