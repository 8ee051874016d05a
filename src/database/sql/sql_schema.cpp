/*
 * Reads the columns and primary keys of the user tables from the Firebird system tables and caches
 * them for the whole process under the connection name. The static lookups go through forDatabase
 * to forConnection, which builds a schema on the first request and hands out the cached one
 * afterwards. Two connection names may share one schema, while the registry alone owns it. A table
 * altered later keeps its old description here until clearAll drops the cache. Lookups answer an
 * unknown table or column with an empty value, not an error.
 */
#include "database/sql/sql_schema.h"

#include "database/sql/sql_logging_p.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QMetaType>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlResult>

namespace {

// Every schema built in this run. The mutex is also held while a schema is built, so
// two threads asking for one connection get one build.
struct TSqlSchemaRegistry
{
    QRecursiveMutex mutex;
    QList<TSqlSchema *> schemas;
    QHash<QString, TSqlSchema *> byConnection;

    // Deletes through the list, which holds each schema once; byConnection may hold the same
    // pointer under two names after loadAndShare.
    ~TSqlSchemaRegistry() { qDeleteAll(schemas); }
};

TSqlSchemaRegistry &registry()
{
    static TSqlSchemaRegistry instance;
    return instance;
}

// All columns of all user tables (no views) with their primary-key positions, in one
// statement rather than one request per table.
const char *const schemaStatement =
    "SELECT rf.RDB$FIELD_NAME, f.RDB$FIELD_TYPE, f.RDB$FIELD_LENGTH, f.RDB$FIELD_SCALE, f.RDB$FIELD_PRECISION,\n"
    "  rf.RDB$NULL_FLAG, rf.RDB$RELATION_NAME, xs.RDB$INDEX_NAME, xs.RDB$FIELD_POSITION\n"
    "FROM RDB$RELATIONS r\n"
    "LEFT OUTER JOIN RDB$RELATION_FIELDS rf ON rf.RDB$RELATION_NAME = r.RDB$RELATION_NAME\n"
    "LEFT OUTER JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE\n"
    "LEFT OUTER JOIN RDB$RELATION_CONSTRAINTS rc ON rc.RDB$RELATION_NAME = r.RDB$RELATION_NAME\n"
    "  AND rc.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'\n"
    "LEFT OUTER JOIN RDB$INDEX_SEGMENTS xs ON xs.RDB$INDEX_NAME = rc.RDB$INDEX_NAME\n"
    "  AND xs.RDB$FIELD_NAME = rf.RDB$FIELD_NAME\n"
    "WHERE r.RDB$SYSTEM_FLAG = 0 AND r.RDB$VIEW_BLR IS NULL\n"
    "ORDER BY rf.RDB$RELATION_NAME, rf.RDB$FIELD_POSITION";

// The same mapping as Qt's own Firebird driver, so fields look alike whichever way they
// were read.
QMetaType fieldMetaType(int fieldType, int scale)
{
    switch (fieldType) {
    case 7:
    case 8:
    case 9:
        // A negative scale marks a decimal kept as a scaled integer: 1234 with scale -2 means
        // 12.34, so an integer type would lose the fraction.
        return QMetaType(scale < 0 ? QMetaType::Double : QMetaType::Int);
    case 16:
        return QMetaType(scale < 0 ? QMetaType::Double : QMetaType::LongLong);
    case 10:
    case 11:
    case 27:
        return QMetaType(QMetaType::Double);
    case 12:
        return QMetaType(QMetaType::QDate);
    case 13:
        return QMetaType(QMetaType::QTime);
    case 35:
        return QMetaType(QMetaType::QDateTime);
    case 14:
    case 37:
    case 38:
    case 40:
    case 41:
        return QMetaType(QMetaType::QString);
    case 261:
        return QMetaType(QMetaType::QByteArray);
    default:
        // An unknown type does not stop the build; the column stays in its table with an invalid
        // meta type.
        qCWarning(lcDatabaseSql, "qIBaseTypeName: unknown datatype: %d", fieldType);
        return QMetaType();
    }
}

} // namespace

TSqlSchema::TSqlSchema(const QString &connectionName)
    : mConnectionName(connectionName)
{
}

TSqlSchema::~TSqlSchema()
{
    qDeleteAll(mTables);
}

bool TSqlSchema::build(QSqlDriver *driver, const QString &driverName)
{
    qCDebug(lcDatabaseSql) << "Building schema for connection" << mConnectionName;
    QElapsedTimer timer;
    timer.start();

    // The cloud driver hands the statement to the service's Firebird database.
    bool ok = false;
    // With another driver, or none, the build fails, so forConnection returns null and hasTable
    // and hasField answer false.
    if (driver && (driverName == QLatin1String("QIBASE_KD") || driverName == QLatin1String("HTTPIBASE")))
        ok = readFirebirdTables(driver);

    qCDebug(lcDatabaseSql) << "Build finished:" << timer.elapsed() << "msecs";
    return ok;
}

// Frees the schemas themselves, so no pointer obtained from forConnection or forDatabase may be
// used after this call. The next request builds afresh.
void TSqlSchema::clearAll()
{
    TSqlSchemaRegistry &reg = registry();
    QMutexLocker locker(&reg.mutex);
    qDeleteAll(reg.schemas);
    reg.schemas.clear();
    reg.byConnection.clear();
}

QSqlField TSqlSchema::field(const QString &tableName, const QString &fieldName) const
{
    const Table *found = table(tableName);
    if (!found)
        return QSqlField();
    // The default of -1 tells a missing column from the one at position 0.
    const int position = found->fieldPositions.value(fieldName.toUpper(), -1);
    return position < 0 ? QSqlField() : found->record.field(position);
}

// Returns 0 for a missing schema, table or column as well as for types other than text and bytes,
// so 0 does not mean an empty column. A text column of 200 bytes gives 50 in characters.
int TSqlSchema::fieldLength(const QSqlDatabase &database, const QString &tableName, const QString &fieldName,
                            bool inCharacters)
{
    const TSqlSchema *schema = forDatabase(database);
    if (!schema)
        return 0;
    const QSqlField found = schema->field(tableName, fieldName);
    switch (found.metaType().id()) {
    case QMetaType::QString:
        // The system tables give bytes; UTF-8 columns reserve four per character.
        return inCharacters ? found.length() / 4 : found.length();
    case QMetaType::QByteArray:
        // The largest int stands for "no declared limit"; adding to it would overflow.
        return 2147483647;
    default:
        return 0;
    }
}

// The driver is used only when the name is not yet known; a cached schema is returned without
// looking at it.
TSqlSchema *TSqlSchema::forConnection(const QString &connectionName, QSqlDriver *driver, const QString &driverName)
{
    TSqlSchemaRegistry &reg = registry();
    QMutexLocker locker(&reg.mutex);
    if (TSqlSchema *known = reg.byConnection.value(connectionName))
        return known;

    auto *schema = new TSqlSchema(connectionName);
    // A failed build is not registered, so the next request for this connection tries again.
    if (!schema->build(driver, driverName)) {
        delete schema;
        return nullptr;
    }
    reg.schemas.append(schema);
    reg.byConnection.insert(connectionName, schema);
    return schema;
}

TSqlSchema *TSqlSchema::forDatabase(const QSqlDatabase &database)
{
    return forConnection(database.connectionName(), database.driver(), database.driverName());
}

bool TSqlSchema::hasField(const QSqlDatabase &database, const QString &tableName, const QString &fieldName)
{
    const TSqlSchema *schema = forDatabase(database);
    if (!schema)
        return false;
    const Table *found = schema->table(tableName);
    return found && found->fieldPositions.contains(fieldName.toUpper());
}

bool TSqlSchema::hasTable(const QSqlDatabase &database, const QString &tableName)
{
    const TSqlSchema *schema = forDatabase(database);
    return schema && schema->table(tableName);
}

// Lets a second connection use the first one's schema without running the schema statement again.
// A schema already registered for the second name is kept.
void TSqlSchema::loadAndShare(const QSqlDatabase &database, const QSqlDatabase &otherDatabase)
{
    TSqlSchema *schema = forDatabase(database);
    if (!schema || otherDatabase.connectionName() == database.connectionName())
        return;

    TSqlSchemaRegistry &reg = registry();
    QMutexLocker locker(&reg.mutex);
    // The lock was free between forDatabase and here, so clearAll may have deleted the schema
    // meanwhile. Looking for the pointer in the list keeps a deleted one from being registered.
    if (reg.schemas.contains(schema) && !reg.byConnection.contains(otherDatabase.connectionName()))
        reg.byConnection.insert(otherDatabase.connectionName(), schema);
}

QSqlIndex TSqlSchema::primaryIndex(const QSqlDatabase &database, const QString &tableName)
{
    const TSqlSchema *schema = forDatabase(database);
    return schema ? schema->tableIndex(tableName) : QSqlIndex();
}

bool TSqlSchema::readFirebirdTables(QSqlDriver *driver)
{
    QSqlQuery query(driver->createResult());
    query.setForwardOnly(true);
    if (!query.exec(QString::fromLatin1(schemaStatement))) {
        qCDebug(lcDatabaseSql) << "Schema statement failed:" << query.lastError().text();
        return false;
    }

    Table *current = nullptr;
    while (query.next()) {
        // The outer joins give a table without matching columns a row whose column name is null.
        if (query.isNull(0))
            continue;
        const QString relationName = query.value(6).toString().simplified();
        // Relies on the statement's ordering by table name: a table's rows must be consecutive,
        // since a name coming back later would start a new Table and delete the one already
        // filled.
        if (!current || current->name != relationName) {
            current = new Table;
            current->name = relationName;
            delete mTables.value(relationName);
            mTables.insert(relationName, current);
        }

        const int fieldType = query.value(1).toInt();
        const int scale = query.value(3).toInt();
        QSqlField field(query.value(0).toString().simplified(), fieldMetaType(fieldType, scale));
        // For scaled numbers the length is the count of digits and the precision the decimals:
        // precision 15 with scale -2 gives length 15 and precision 2. Other columns keep the
        // length in bytes.
        if (scale < 0) {
            field.setLength(query.value(4).toInt());
            field.setPrecision(-scale);
        } else {
            field.setLength(query.value(2).toInt());
            field.setPrecision(0);
        }
        // A null flag column reads as 0 and so means optional.
        field.setRequiredStatus(query.value(5).toInt() > 0 ? QSqlField::Required : QSqlField::Optional);
        field.setSqlType(fieldType);

        current->record.append(field);
        current->fieldPositions.insert(field.name(), current->record.count() - 1);

        // The index name is null for columns outside the primary key, so only key columns set it.
        if (!query.isNull(7))
            current->index.setName(query.value(7).toString().simplified());
        if (!query.isNull(8)) {
            // Key columns may arrive in any order; place each at its key position.
            const int position = query.value(8).toInt();
            // Positions count from 0. If the column at position 1 comes first, it also fills slot
            // 0 as a placeholder, which the column at position 0 later overwrites.
            while (current->keyFields.size() < position)
                current->keyFields.append(field);
            if (current->keyFields.size() == position)
                current->keyFields.append(field);
            else
                current->keyFields[position] = field;
        }
    }

    // QSqlIndex takes its column order from the order of appending, so the index is filled only
    // after all rows are read and each key column has its place.
    for (Table *entry : std::as_const(mTables)) {
        for (const QSqlField &keyField : std::as_const(entry->keyFields))
            entry->index.append(keyField);
        entry->keyFields.clear();
    }
    return true;
}

QSqlRecord TSqlSchema::record(const QString &tableName) const
{
    const Table *found = table(tableName);
    return found ? found->record : QSqlRecord();
}

const TSqlSchema::Table *TSqlSchema::table(const QString &tableName) const
{
    // Upper-cases the argument to match the names as the system tables give them, so "orders"
    // finds ORDERS. An unknown name gives null.
    return mTables.value(tableName.toUpper());
}

// An empty index means either an unknown table or one without a primary key.
QSqlIndex TSqlSchema::tableIndex(const QString &tableName) const
{
    const Table *found = table(tableName);
    return found ? found->index : QSqlIndex();
}
