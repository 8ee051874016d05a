/*
 * Runs statements through Qt's QSqlQuery and puts their failures into a TTaskResult. A statement
 * is prepared, either from given text or built from the schema's columns, then bound, executed and
 * stepped through with next(), and its values are read by name or by index. Before each prepare or
 * exec, canRun refuses to go on after a read by an unknown column name or a failed transaction
 * begin. Such a read error stays with the query: it also ends next() and shows up in lastError.
 * Names written into the statements built here pass checkIdentifier first, while values are bound.
 */
#include "database/sql/sql_query.h"

#include "core/task_result.h"
#include "database/ibase/ibase_result.h"
#include "database/sql/sql_identifier.h"
#include "database/sql/sql_logging_p.h"
#include "database/sql/sql_schema.h"
#include "database/sql/sql_transaction.h"

#include <QtSql/QSqlField>
#include <QtSql/QSqlIndex>

#include <typeinfo>

namespace {

// Firebird's status code of a lock conflict: a deadlock, or an update conflict with a
// concurrent transaction. Callers may retry these.
const QLatin1StringView lockConflictCode("335544336");

// The program's Firebird result behind a query positioned on a row, for reads that skip the
// row's variants; null otherwise, and off a row or a column value() warns as it always has.
// The type is compared rather than cast to, as a read asks it for every value.
const KdIBase::QIBaseResult *heldRow(const QSqlQuery &query, int index)
{
    const QSqlResult *current = query.result();
    if (!current || typeid(*current) != typeid(KdIBase::QIBaseResult) || !query.isActive() || !query.isValid()
        || index < 0)
        return nullptr;
    // The exact type comparison above makes this static cast valid; a class derived from
    // QIBaseResult would have been turned away there.
    return static_cast<const KdIBase::QIBaseResult *>(current);
}

bool keepsField(const QString &name, const QStringList &skipFields, const QStringList &onlyFields)
{
    // The skip list wins over the only list: skipping A while allowing A and B keeps just B. An
    // empty only list sets no limit, and names are compared with their case.
    if (skipFields.contains(name))
        return false;
    return onlyFields.isEmpty() || onlyFields.contains(name);
}

} // namespace

TSqlQuery::TSqlQuery()
{
    // Forward-only results let Qt avoid caching the rows, so they can be walked just once, from
    // first to last.
    setForwardOnly(true);
}

TSqlQuery::TSqlQuery(const QSqlDatabase &database)
    : QSqlQuery(database)
    , mDatabase(database)
{
    setForwardOnly(true);
}

TSqlQuery::TSqlQuery(QSqlResult *result)
    : QSqlQuery(result)
{
    // No database is stored here, so mDatabase stays invalid and canRun and columnIndex pass over
    // their transaction steps.
    setForwardOnly(true);
}

TSqlQuery::~TSqlQuery() = default;

void TSqlQuery::bindBool(const QString &name, bool value, NullMode nullMode, bool nullValue)
{
    // With nmEmptyIsNull and a nullValue of false, false is stored as NULL and true as 1; in other
    // modes false is stored as 0.
    if (nullMode == nmEmptyIsNull && value == nullValue)
        bindValue(name, QVariant());
    else
        bindValue(name, value ? 1 : 0);
}

void TSqlQuery::bindDate(const QString &name, const QDate &value, bool isNull)
{
    // An invalid date becomes NULL even when isNull is false.
    bindValue(name, isNull || !value.isValid() ? QVariant() : QVariant(value));
}

void TSqlQuery::bindDateTime(const QString &name, const QDateTime &value, bool isNull)
{
    // Tests for a null value, whereas bindDate tests for an invalid one.
    bindValue(name, isNull || value.isNull() ? QVariant() : QVariant(value));
}

void TSqlQuery::bindFloat(const QString &name, float value, NullMode nullMode, float nullValue)
{
    // The comparison is exact, so a computed value that is merely close to nullValue is stored as
    // a number.
    if (nullMode == nmEmptyIsNull && value == nullValue)
        bindValue(name, QVariant());
    else
        bindValue(name, value);
}

void TSqlQuery::bindInt(const QString &name, int value, NullMode nullMode, int nullValue)
{
    // With nmEmptyIsNull and a nullValue of -1, -1 is stored as NULL while 0 stays 0.
    if (nullMode == nmEmptyIsNull && value == nullValue)
        bindValue(name, QVariant());
    else
        bindValue(name, value);
}

void TSqlQuery::bindString(const QString &name, const QString &value, NullMode nullMode)
{
    if (nullMode == nmEmptyIsNull && value.isEmpty())
        bindValue(name, QVariant());
    else if (nullMode == nmNeverNull && value.isNull())
        bindValue(name, QString(QLatin1String("")));
    else
        bindValue(name, value);
}

void TSqlQuery::bindUuid(const QString &name, const QUuid &value, NullMode nullMode)
{
    if (nullMode == nmEmptyIsNull && value.isNull())
        bindValue(name, QVariant());
    else
        bindValue(name, value.toString(QUuid::WithoutBraces));
}

void TSqlQuery::bindValue(const QString &name, const QVariant &value)
{
    // Names may come with or without the colon: "ID" and ":ID" reach the same placeholder.
    if (name.startsWith(QLatin1Char(':')))
        QSqlQuery::bindValue(name, value, QSql::In);
    else
        QSqlQuery::bindValue(QLatin1Char(':') + name, value, QSql::In);
}

// A query that read a column by an unknown name, or a connection whose transaction could
// not begin, runs nothing more: the rows read so far may be wrong, and statements outside
// the transaction would each be committed on their own.
bool TSqlQuery::canRun(TTaskResult &result, const QString &sql)
{
    // The column positions belong to the previous statement, so the next read by name has to fetch
    // them again.
    mColumnsRead = false;
    if (mReadError.isValid()) {
        result.setDatabaseError(mReadError.databaseText(), sql, 0);
        return false;
    }
    if (mDatabase.isValid()) {
        const TSqlTransaction *transaction = TSqlTransaction::current(mDatabase);
        if (transaction && transaction->beginFailed()) {
            result.setDatabaseError(transaction->beginFailureText(), sql, 0);
            return false;
        }
    }
    return true;
}

int TSqlQuery::columnIndex(const char *accessor, const QString &name) const
{
    // The record is fetched once per statement, at the first read by name; later reads only search
    // it.
    if (!mColumnsRead) {
        mColumns = record();
        mColumnsRead = true;
    }
    const int index = mColumns.indexOf(name);
    if (index >= 0)
        return index;

    const QByteArray message = QByteArray(accessor) + ": Unknown field name " + name.toLatin1();
    // Builds with assertions enabled stop here. In others the error is logged and kept, and the
    // caller carries on with a default value.
    Q_ASSERT_X(false, "TSqlQuery", message.constData());
    qCCritical(lcDatabaseSql, "%s", message.constData());
    // Only the first unknown name is kept, as later ones are often read from the same wrong row
    // layout.
    if (!mReadError.isValid()) {
        mReadError = QSqlError(QString(), QString::fromLatin1(message), QSqlError::StatementError);
        if (mDatabase.isValid()) {
            if (TSqlTransaction *transaction = TSqlTransaction::current(mDatabase))
                transaction->markFailed(mReadError.databaseText());
        }
    }
    return -1;
}

bool TSqlQuery::deleteWhere(TTaskResult &result, const QString &tableName, const QString &keyField,
                            const QVariant &keyValue)
{
    // Names cannot be bound as parameters and go into the text, hence the check; the key value is
    // bound below.
    if (!checkIdentifier(result, "deleteWhere", tableName) || !checkIdentifier(result, "deleteWhere", keyField))
        return false;
    if (!prepare(result, QStringLiteral("DELETE FROM %1 WHERE %2 = :value").arg(tableName, keyField)))
        return false;
    bindValue(QStringLiteral(":value"), keyValue);
    return exec(result);
}

bool TSqlQuery::exec(TTaskResult &result, const std::optional<QString> &sql)
{
    // Without sql the statement prepared last runs, so its text is what an error reports.
    if (!canRun(result, sql ? *sql : lastQuery()))
        return false;
    const bool ok = sql ? QSqlQuery::exec(*sql) : QSqlQuery::exec();
    if (!ok) {
        // The last argument is 1 for a lock conflict, which may succeed when repeated, and 0 for
        // other failures.
        result.setDatabaseError(tr("Executing query: ") + QSqlQuery::lastError().text(), lastQuery(),
                                isDeadlockError() ? 1 : 0);
        return false;
    }
    return true;
}

bool TSqlQuery::fetchEnded(TTaskResult &result) const
{
    // next() returns false both after the last row and on an error. Calling this after the loop
    // tells the two apart, so that a list cut short is not taken for a full one.
    if (!hasError())
        return true;
    result.setDatabaseError(lastError().text(), lastQuery(), 0);
    return false;
}

bool TSqlQuery::hasError() const
{
    // Covers both sources: a column read by an unknown name, which Qt knows nothing about, and
    // Qt's own error.
    return mReadError.isValid() || QSqlQuery::lastError().type() != QSqlError::NoError;
}

bool TSqlQuery::intListReplace(TTaskResult &result, const QString &tableName, const QString &keyField,
                               const QVariant &keyValue, const QString &valueField, const QList<int> &values)
{
    // Replaces the rows of one key by deleting them all and inserting one row per value. No
    // transaction is opened here, so the delete and the inserts stand or fall together only inside
    // one that the caller holds. A value listed twice is inserted twice.
    qCDebug(lcDatabaseSql) << "intListReplace" << tableName;
    if (!checkIdentifier(result, "intListReplace", tableName) || !checkIdentifier(result, "intListReplace", keyField)
        || !checkIdentifier(result, "intListReplace", valueField))
        return false;
    if (!prepare(result, QStringLiteral("DELETE FROM %1 WHERE %2 = :value").arg(tableName, keyField)))
        return false;
    bindValue(QStringLiteral(":value"), keyValue);
    if (!exec(result))
        return false;
    // An empty list is a valid request that just removes the key's rows.
    if (values.isEmpty())
        return true;

    if (!prepare(result, QStringLiteral("INSERT INTO %1 (%2, %3)\nVALUES (:v1, :v2)").arg(tableName, keyField, valueField)))
        return false;
    // The key is bound once and stays bound, while :v2 changes with each execution.
    bindValue(QStringLiteral(":v1"), keyValue);
    for (const int value : values) {
        bindValue(QStringLiteral(":v2"), value);
        if (!exec(result))
            return false;
    }
    return true;
}

bool TSqlQuery::intSetReplace(TTaskResult &result, const QString &tableName, const QString &keyField,
                              const QVariant &keyValue, const QString &valueField, const QSet<int> &values)
{
    // A set holds no duplicates, so each value gives one row; the order of the inserts is whatever
    // the set yields.
    return intListReplace(result, tableName, keyField, keyValue, valueField, QList<int>(values.cbegin(), values.cend()));
}

bool TSqlQuery::isDeadlockError() const
{
    // The code is compared only for drivers whose name starts with QIBASE, as native codes mean
    // something else elsewhere. Qt's own error is asked, since a read error carries no native
    // code.
    return mDatabase.driverName().startsWith(QLatin1String("QIBASE"))
        && QSqlQuery::lastError().nativeErrorCode() == lockConflictCode;
}

QSqlError TSqlQuery::lastError() const
{
    // The read error comes first, because the statement itself may have succeeded and Qt would
    // then report nothing.
    return mReadError.isValid() ? mReadError : QSqlQuery::lastError();
}

bool TSqlQuery::next()
{
    // A read error ends the caller's loop at the next step, so no further rows are handled with a
    // wrong column name. hasError and fetchEnded then report it.
    return !mReadError.isValid() && QSqlQuery::next();
}

int TSqlQuery::nextTableKey(TTaskResult &result, const QString &tableName)
{
    if (!checkIdentifier(result, "nextTableKey", tableName))
        return -1;
    // The key source is named after the table: for a table ORDERS the statement reads from
    // ID_ORDERS, and the first column of its first row is the key.
    const QString sql = QStringLiteral("SELECT * FROM ID_%1").arg(tableName);
    if (!exec(result, sql))
        return -1;
    if (!next()) {
        result.setDatabaseError(tr("nextTableKey: Next failed."), sql, 0);
        return -1;
    }
    const int key = valueIntAt(0);
    // Keys start at 1. A 0 or a negative number is refused, which also keeps the -1 returned on
    // failure distinct from a real key.
    if (key < 1) {
        result.setDatabaseError(tr("nextTableKey: Invalid value %1 returned.").arg(key), sql, 0);
        return -1;
    }
    return key;
}

bool TSqlQuery::prepare(TTaskResult &result, const QString &sql)
{
    // The check comes before Qt's prepare, which would replace the statement and its error state.
    if (!canRun(result, sql))
        return false;
    if (!QSqlQuery::prepare(sql)) {
        result.setDatabaseError(QStringLiteral("Preparing query: ") + QSqlQuery::lastError().text(), sql, 0);
        return false;
    }
    return true;
}

bool TSqlQuery::prepareBuilt(TTaskResult &result, const char *builder, const QString &tableName, const QString &sql)
{
    if (!canRun(result, sql))
        return false;
    if (!QSqlQuery::prepare(sql)) {
        // Works like prepare, but names the builder and the table in the message, since the caller
        // did not write this statement and would not recognise it from its text.
        result.setDatabaseError(QStringLiteral("%1 %2:  %3")
                                    .arg(QLatin1String(builder), tableName, QSqlQuery::lastError().text()),
                                sql, 0);
        return false;
    }
    return true;
}

bool TSqlQuery::prepareDelete(TTaskResult &result, const QString &tableName)
{
    if (!checkIdentifier(result, "prepareDelete", tableName))
        return false;
    const TSqlSchema *schema = TSqlSchema::forDatabase(mDatabase);
    if (!schema) {
        return result.setDatabaseError(QStringLiteral("prepareDelete %1: No schema for connectionName '%2'")
                                           .arg(tableName, mDatabase.connectionName()),
                                       QString(), 0);
    }
    const QSqlIndex index = schema->tableIndex(tableName);
    // Without key columns the statement would have no condition to pick the row, so it is refused.
    if (index.isEmpty())
        return result.setDatabaseError(QStringLiteral("prepareDelete %1: No primary key fields in schema").arg(tableName),
                                       QString(), 0);

    QString sql = QStringLiteral("DELETE FROM %1\nWHERE").arg(tableName);
    // For a table T with the key columns A and B this gives DELETE FROM T WHERE A = :A AND B = :B.
    // The placeholders carry the column names, which is what a record's bindValues relies on.
    for (int i = 0; i < index.count(); ++i) {
        const QString name = index.fieldName(i);
        // Schema names are checked too, because an existing column may have a name that is valid
        // only in quotes.
        if (!checkIdentifier(result, "prepareDelete", name))
            return false;
        if (i > 0)
            sql += QLatin1String(" AND");
        sql += QStringLiteral(" %1 = :%1").arg(name);
    }
    qCDebug(lcDatabaseSql) << "prepareDelete:" << tableName;
    return prepareBuilt(result, "prepareDelete", tableName, sql);
}

bool TSqlQuery::prepareInsert(TTaskResult &result, const QString &tableName, UpdateOrInsertType type,
                              const QStringList &skipFields, const QStringList &onlyFields)
{
    if (!checkIdentifier(result, "prepareInsert", tableName))
        return false;
    const TSqlSchema *schema = TSqlSchema::forDatabase(mDatabase);
    if (!schema) {
        return result.setDatabaseError(QStringLiteral("prepareInsert %1: No schema for connectionName '%2'")
                                           .arg(tableName, mDatabase.connectionName()),
                                       QString(), 0);
    }
    const QSqlRecord columns = schema->record(tableName);
    if (columns.isEmpty()) {
        return result.setDatabaseError(
            QStringLiteral("prepareInsert %1: Not in database, or does not have primary key.").arg(tableName), QString(), 0);
    }

    QStringList names;
    QStringList values;
    // Columns and placeholders are collected side by side, so both lists keep the same order. With
    // columns ID, NAME and POS and POS skipped, the result is INTO T (ID, NAME) VALUES (:ID,
    // :NAME).
    for (int i = 0; i < columns.count(); ++i) {
        const QString name = columns.fieldName(i);
        if (!keepsField(name, skipFields, onlyFields))
            continue;
        if (!checkIdentifier(result, "prepareInsert", name))
            return false;
        names.append(name);
        values.append(QLatin1Char(':') + name);
    }
    // Firebird's UPDATE OR INSERT without a MATCHING clause finds the row by its primary key, so
    // the key columns must not be filtered out for that type.
    const QString head = type == uoiUpdateOrInsert ? QStringLiteral("UPDATE OR INSERT ") : QStringLiteral("INSERT ");
    const QString sql = head
        + QStringLiteral("INTO %1 (%2)\nVALUES (%3)")
              .arg(tableName, names.join(QLatin1String(", ")), values.join(QLatin1String(", ")));
    qCDebug(lcDatabaseSql) << "prepareInsert:" << tableName << " or update" << int(type);
    return prepareBuilt(result, "prepareInsert", tableName, sql);
}

bool TSqlQuery::prepareUpdate(TTaskResult &result, const QString &tableName, bool &prepared,
                              const QStringList &skipFields, const QStringList &onlyFields)
{
    // The return value and prepared answer different questions: false means an error, while true
    // with prepared still false means there is nothing to update. A caller has to look at prepared
    // before exec, or it would run whatever this query held before.
    prepared = false;
    if (!checkIdentifier(result, "prepareUpdate", tableName))
        return false;
    const TSqlSchema *schema = TSqlSchema::forDatabase(mDatabase);
    if (!schema) {
        return result.setDatabaseError(QStringLiteral("prepareUpdate %1: No schema for connectionName '%2'")
                                           .arg(tableName, mDatabase.connectionName()),
                                       QString(), 0);
    }
    const TSqlSchema::Table *table = schema->table(tableName);
    // An unknown table or one without a primary key is not an error here; prepareUpdateFields
    // turns it into one.
    if (!table || table->index.isEmpty())
        return true;

    QString sql;
    for (int i = 0; i < table->record.count(); ++i) {
        const QString name = table->record.fieldName(i);
        // Key columns are left out of the SET part even when onlyFields lists them, as they select
        // the row below.
        if (table->index.indexOf(name) >= 0 || !keepsField(name, skipFields, onlyFields))
            continue;
        if (!checkIdentifier(result, "prepareUpdate", name))
            return false;
        // The head is written with the first column that is kept, so an sql that is still empty
        // after the loop shows that no column was left.
        sql += sql.isEmpty() ? QStringLiteral("update %1 set").arg(tableName) : QStringLiteral(", ");
        sql += QStringLiteral(" %1 = :%1").arg(name);
    }
    if (sql.isEmpty())
        return true;

    // With key ID and columns NAME and POS, the finished statement sets NAME = :NAME, POS = :POS
    // where ID = :ID, apart from spacing. The key must therefore be bound along with the data
    // columns.
    for (int i = 0; i < table->index.count(); ++i) {
        const QString name = table->index.fieldName(i);
        if (!checkIdentifier(result, "prepareUpdate", name))
            return false;
        sql += i == 0 ? QStringLiteral("\nWHERE ") : QStringLiteral(" AND ");
        sql += QStringLiteral(" %1 = :%1").arg(name);
    }
    qCDebug(lcDatabaseSql) << "prepareUpdate:" << tableName;
    if (!prepareBuilt(result, "prepareUpdate", tableName, sql))
        return false;
    // Set only after Qt has accepted the statement, so a failed prepare leaves it false.
    prepared = true;
    return true;
}

bool TSqlQuery::prepareUpdateFields(TTaskResult &result, const QString &tableName, const QStringList &skipFields,
                                    const QStringList &onlyFields)
{
    bool prepared = false;
    if (!prepareUpdate(result, tableName, prepared, skipFields, onlyFields))
        return false;
    // For callers that name the columns they want written, finding nothing to update is a failure
    // rather than a reason to skip the write.
    if (!prepared) {
        return result.setDatabaseError(
            QStringLiteral("prepareUpdate %1: No primary key fields, or no data fields to update").arg(tableName),
            QString(), 0);
    }
    return true;
}

bool TSqlQuery::readIntList(TTaskResult &result, const QString &tableName, const QString &keyField,
                            const QVariant &keyValue, const QString &valueField, QList<int> &values)
{
    // Cleared before the checks, so no failure leaves values of an earlier call behind.
    values.clear();
    if (!checkIdentifier(result, "readIntList", tableName) || !checkIdentifier(result, "readIntList", valueField))
        return false;
    // An empty keyField reads the column from the whole table, and keyValue is then ignored. In
    // both forms the values come back sorted, with duplicates kept.
    if (!keyField.isEmpty()) {
        if (!checkIdentifier(result, "readIntList", keyField))
            return false;
        if (!prepare(result, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :v\nORDER BY %1").arg(valueField, tableName, keyField)))
            return false;
        bindValue(QStringLiteral(":v"), keyValue);
        if (!exec(result))
            return false;
    } else if (!exec(result, QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(valueField, tableName))) {
        return false;
    }

    while (next())
        values.append(valueIntAt(0));
    // A failed fetch ends the rows early; the list would be silently short.
    if (QSqlQuery::lastError().type() != QSqlError::NoError) {
        // The caller gets either the complete list or an empty one, never the part read before the
        // failure.
        values.clear();
        return result.setDatabaseError(tr("Executing query: ") + QSqlQuery::lastError().text(), lastQuery(), 0);
    }
    return true;
}

// False, with the failure in the result, for a name that may not be written into
// statement text.
bool TSqlQuery::checkIdentifier(TTaskResult &result, const char *operation, const QString &name)
{
    if (isSqlIdentifier(name))
        return true;
    result.setDatabaseError(QStringLiteral("%1: Invalid SQL identifier '%2'").arg(QLatin1String(operation), name),
                            QString(), 0);
    return false;
}

bool TSqlQuery::valueBool(const QString &name) const
{
    const int index = columnIndex("valueBool", name);
    // An unknown name reads as false, after columnIndex has recorded the error.
    return index >= 0 && valueBoolAt(index);
}

bool TSqlQuery::valueBoolAt(int index) const
{
    // Any number other than 0 counts as true, so 2 or -1 do as well.
    return valueIntAt(index) != 0;
}

QByteArray TSqlQuery::valueByteArray(const QString &name) const
{
    const int index = columnIndex("valueByteArray", name);
    return index >= 0 ? valueByteArrayAt(index) : QByteArray();
}

QByteArray TSqlQuery::valueByteArrayAt(int index) const
{
    QByteArray bytes;
    // The bytes are taken straight from the held row where that is possible; otherwise the read
    // falls back to the variant below with the same index.
    if (const KdIBase::QIBaseResult *row = heldRow(*this, index); row && row->heldTextBytes(index, &bytes))
        return bytes;
    return value(index).toByteArray();
}

QDate TSqlQuery::valueDateAt(int index) const
{
    return value(index).toDate();
}

QDateTime TSqlQuery::valueDateTimeAt(int index) const
{
    return value(index).toDateTime();
}

QDateTime TSqlQuery::valueDateTimeUtc(const QString &name) const
{
    QDateTime dateTime = QSqlQuery::value(name).toDateTime();
    // The stored time carries no zone, so this only labels it: a stored 12:00 becomes 12:00 UTC,
    // with no shift from local time.
    dateTime.setTimeSpec(Qt::UTC);
    return dateTime;
}

QDateTime TSqlQuery::valueDateTimeUtcAt(int index) const
{
    QDateTime dateTime = value(index).toDateTime();
    // Labels the stored time as UTC without converting it, as valueDateTimeUtc does.
    dateTime.setTimeSpec(Qt::UTC);
    return dateTime;
}

float TSqlQuery::valueFloatAt(int index) const
{
    return value(index).toFloat();
}

int TSqlQuery::valueInt(const QString &name) const
{
    const int index = columnIndex("valueInt", name);
    // The 0 for an unknown name looks like a stored 0; the difference shows in hasError.
    return index >= 0 ? valueIntAt(index) : 0;
}

int TSqlQuery::valueIntAt(int index) const
{
    int number = 0;
    // When the result cannot hand over the integer directly, the variant below does the
    // conversion, and text that is no number then gives 0.
    if (const KdIBase::QIBaseResult *row = heldRow(*this, index); row && row->heldInteger(index, &number))
        return number;
    return value(index).toInt();
}

std::optional<int> TSqlQuery::valueOptionalInt(const QString &name) const
{
    const int index = columnIndex("valueInt", name);
    if (index < 0)
        return std::nullopt;
    const QVariant stored = value(index);
    // Keeps NULL apart from a stored 0, which valueInt cannot do. An unknown name also gives no
    // value, but leaves a read error behind.
    if (stored.isNull())
        return std::nullopt;
    return stored.toInt();
}

QString TSqlQuery::valueString(const QString &name) const
{
    const int index = columnIndex("valueString", name);
    // NULL and an unknown name both give an empty text; only the unknown name sets the read error.
    return index >= 0 ? value(index).toString() : QString();
}

QString TSqlQuery::valueStringAt(int index) const
{
    return value(index).toString();
}
