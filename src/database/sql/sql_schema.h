#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtSql/QSqlField>
#include <QtSql/QSqlIndex>
#include <QtSql/QSqlRecord>

class QSqlDatabase;
class QSqlDriver;

// The structure of one connection's database (columns with types and lengths, primary
// keys), read once from the Firebird system tables in a single statement and kept for the
// whole run. The statement builders of TSqlQuery read it instead of asking the database,
// which matters most on the cloud connection where every statement is a round trip.
// Lookups upper-case the asked names. A built schema never changes, so lookups take no lock.
class TSqlSchema
{
public:
    struct Table
    {
        QString name;
        QSqlRecord record;
        QSqlIndex index;
        QHash<QString, int> fieldPositions;
        QList<QSqlField> keyFields; // by key position, only while the schema is built
    };

    explicit TSqlSchema(const QString &connectionName);
    ~TSqlSchema();
    TSqlSchema(const TSqlSchema &) = delete;
    TSqlSchema &operator=(const TSqlSchema &) = delete;

    static void clearAll();
    const QString &connectionName() const { return mConnectionName; }
    QSqlField field(const QString &tableName, const QString &fieldName) const;
    static int fieldLength(const QSqlDatabase &database, const QString &tableName, const QString &fieldName,
                           bool inCharacters);
    // The schema of the connection, built on first use; null when it cannot be built (the
    // next call tries again).
    static TSqlSchema *forConnection(const QString &connectionName, QSqlDriver *driver, const QString &driverName);
    static TSqlSchema *forDatabase(const QSqlDatabase &database);
    static bool hasField(const QSqlDatabase &database, const QString &tableName, const QString &fieldName);
    static bool hasTable(const QSqlDatabase &database, const QString &tableName);
    // Builds the first connection's schema and lets the second connection use it too, so a
    // main connection other than the local one never reads its own structure.
    static void loadAndShare(const QSqlDatabase &database, const QSqlDatabase &otherDatabase);
    static QSqlIndex primaryIndex(const QSqlDatabase &database, const QString &tableName);
    QSqlRecord record(const QString &tableName) const;
    const Table *table(const QString &tableName) const;
    QSqlIndex tableIndex(const QString &tableName) const;

private:
    bool build(QSqlDriver *driver, const QString &driverName);
    bool readFirebirdTables(QSqlDriver *driver);

    QString mConnectionName;
    QMap<QString, Table *> mTables;
};
