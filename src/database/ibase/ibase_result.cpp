#include "database/ibase/ibase_result.h"

#include "database/ibase/ibase_buffer_p.h"
#include "database/ibase/ibase_date_time.h"
#include "database/ibase/ibase_descriptor_area_p.h"
#include "database/ibase/ibase_logging_p.h"
#include "database/ibase/ibase_numeric_p.h"
#include "database/ibase/ibase_result_p.h"
#include "database/ibase/ibase_status_p.h"
#include "database/ibase/ibase_type_names.h"

#include <QtSql/QSqlField>
#include <QtSql/QSqlRecord>

#include <cstring>
#include <utility>

namespace KdIBase {

namespace {

// Stores a column's value in the row slot. A forward-only query hands the same row to every
// fetch, so a value of the same type is overwritten in place instead of destroyed and made
// anew; a typed null is replaced, since overwriting would keep it null.
template<typename T>
void setColumnValue(QVariant *slot, T &&value)
{
    if (slot->isNull())
        *slot = QVariant(std::forward<T>(value));
    else
        slot->setValue(std::forward<T>(value));
}

// An integer column's value as scaledValue gives it; the common kinds, plain integers and
// scaled ones read as doubles, overwrite the row slot in place.
void setIntegerValue(QVariant *slot, qint64 value, int scale, QSql::NumericalPrecisionPolicy policy, bool wide)
{
    if (scale >= 0) {
        if (wide)
            setColumnValue(slot, static_cast<qlonglong>(value));
        else
            setColumnValue(slot, static_cast<int>(value));
    } else if (policy == QSql::LowPrecisionDouble) {
        setColumnValue(slot, scaledDouble(value, scale));
    } else {
        *slot = scaledValue(value, scale, policy, wide);
    }
}

// The type of a column's null value: the column's own, with doubles typed by the precision
// policy the way non-null values are.
int typedNullType(const XSQLVAR &var, QSql::NumericalPrecisionPolicy policy)
{
    int type = qIBaseSqlTypeName(var.sqltype, var.sqlscale < 0);
    if (type == QMetaType::Double) {
        switch (policy) {
        case QSql::HighPrecision:
            type = QMetaType::QString;
            break;
        case QSql::LowPrecisionInt32:
            type = QMetaType::Int;
            break;
        case QSql::LowPrecisionInt64:
            type = QMetaType::LongLong;
            break;
        default:
            break;
        }
    }
    return type;
}

// Stores the typed null of a column in the row slot; a forward-only query hands the same row
// to every fetch, so a slot that already holds that null is left as it is.
void setTypedNull(QVariant *slot, const XSQLVAR &var, QSql::NumericalPrecisionPolicy policy)
{
    const int type = typedNullType(var, policy);
    if (slot->isNull() && slot->metaType().id() == type)
        return;
    *slot = QVariant(QMetaType(type));
}

bool hasNullIndicator(const XSQLVAR &var)
{
    return isNullableType(var.sqltype) && var.sqlind && *var.sqlind;
}

// Whether fetchColumn makes a null variant of the column's value in the message; blobs and
// arrays are not asked here, as they were converted with the row.
bool isNullInMessage(const XSQLVAR &var)
{
    if (hasNullIndicator(var) || !var.sqldata)
        return true;
    switch (sqlTypeOf(var.sqltype)) {
    case SQL_VARYING:
    case SQL_TEXT:
    case SQL_DOUBLE:
    case SQL_FLOAT:
    case SQL_LONG:
    case SQL_SHORT:
    case SQL_INT64:
    case SQL_TIMESTAMP:
    case SqlTimestampTz:
    case SQL_TYPE_TIME:
    case SQL_TYPE_DATE:
    case SQL_BOOLEAN:
        return false;
    default:
        return true;
    }
}

// The column of the held row, or null when no row is held or the column is not one of it.
const XSQLVAR *heldColumn(const QIBaseResultPrivate *d, int i, int at)
{
    if (!d->rowHeld || i < 0 || i >= d->heldValues.size() || at < 0)
        return nullptr;
    return &d->sqlda->sqlvar[i];
}

} // namespace

QIBaseResult::QIBaseResult(const QIBaseDriver *db)
    : QSqlCachedResult(*new QIBaseResultPrivate(this, db))
{
}

QIBaseResult::~QIBaseResult()
{
    Q_D(QIBaseResult);
    d->resetStatement();
    if (QIBaseDriverPrivate *driver = d->drv_d_func())
        driver->liveResults.remove(d);
}

bool QIBaseResult::exec()
{
    Q_D(QIBaseResult);
    if (!driver() || !driver()->isOpen() || driver()->isOpenError())
        return false;
    if (!d->stmt) {
        // After a prepare that the engine refused, executing is an error of its own.
        if (d->prepareRefused)
            d->setErrorFromVector("Unable to execute query", QSqlError::UnknownError,
                                  {isc_arg_gds, isc_unprepared_stmt, isc_arg_end});
        return false;
    }
    if (!d->ensureTransaction())
        return false;

    setActive(false);
    setAt(QSql::BeforeFirstRow);
    d->rowHeld = false;

    if (d->inda) {
        const QList<QVariant> &values = boundValues();
        if (values.size() != d->inda->sqld) {
            // Fewer values would send whatever the unbound parameters' buffers still hold.
            qCWarning(lcIbase) << "QIBaseResult::exec: Parameter mismatch, expected" << d->inda->sqld << ", got"
                               << values.size() << "parameters";
            return false;
        }
        if (!d->bindParameters(values))
            return false;
    }

    // Closes the cursor of an earlier execution, which only an executed select has.
    if (!d->closeCursor())
        return false;

    if (colCount() && d->queryType != QIBaseResultPrivate::ProcedureStatement)
        cleanup();

    Firebird::ITransaction *const transaction = d->trans;
    // A statement that ends or replaces its transaction frees it, and with it the cursors on
    // it: those of the other results that joined the driver transaction are closed first.
    if ((d->queryType == QIBaseResultPrivate::StartTransactionStatement
         || d->queryType == QIBaseResultPrivate::CommitStatement
         || d->queryType == QIBaseResultPrivate::RollbackStatement)
        && !d->localTransaction) {
        d->drv_d_func()->releaseTransactionUsers();
        d->trans = transaction;
    }

    Firebird::IMessageMetadata *inMetadata = d->inda && d->inda->sqld > 0 ? d->inMetadata : nullptr;
    void *inBuffer = inMetadata ? d->inMessage.data() : nullptr;
    Firebird::ITransaction *after = transaction;
    if (d->queryType == QIBaseResultPrivate::ProcedureStatement) {
        const bool outputs = d->sqlda && d->sqlda->sqld > 0;
        after = d->stmt->execute(&d->apiStatus, transaction, inMetadata, inBuffer,
                                 outputs ? d->outMetadata : nullptr, outputs ? d->outMessage.data() : nullptr);
    } else if (d->hasCursor) {
        d->cursor = d->stmt->openCursor(&d->apiStatus, transaction, inMetadata, inBuffer, d->outMetadata, 0);
    } else {
        after = d->stmt->execute(&d->apiStatus, transaction, inMetadata, inBuffer, nullptr, nullptr);
    }
    if (d->checkApiStatus("Unable to execute query", QSqlError::UnknownError)) {
        d->cursor = nullptr;
        // The statement's own transaction holds nothing worth keeping, and a snapshot kept
        // after an update conflict would make every retry conflict again.
        d->rollbackLocalTransaction();
        return false;
    }
    if (after != transaction)
        d->replaceTransaction(after);

    if (d->queryType == QIBaseResultPrivate::ProcedureStatement && d->sqlda && d->sqlda->sqld == 0) {
        releaseDA(d->sqlda, d->outMessage);
        // Nothing to fetch: the call is done, and like any other statement that returns no
        // rows it commits its own transaction instead of holding it until the next prepare.
        setSelect(false);
    }
    d->procedureRowDelivered = false;
    if (d->sqlda && d->sqlda->sqld > 0)
        init(d->sqlda->sqld);

    if (!isSelect() && !d->commitLocalTransaction())
        return false;

    setActive(true);
    return true;
}

bool QIBaseResultPrivate::fetchColumn(int index, QVariant *value, QSql::NumericalPrecisionPolicy policy)
{
    const XSQLVAR &var = sqlda->sqlvar[index];
    if (hasNullIndicator(var)) {
        setTypedNull(value, var, policy);
        return true;
    }
    const char *buffer = var.sqldata;
    if (!buffer) {
        *value = QVariant();
        return true;
    }

    switch (sqlTypeOf(var.sqltype)) {
    case SQL_VARYING:
        setColumnValue(value, QString::fromUtf8(buffer + sizeof(short), readValue<short>(buffer)));
        break;
    case SQL_TEXT:
        setColumnValue(value, QString::fromUtf8(buffer, var.sqllen));
        break;
    case SQL_DOUBLE:
        setColumnValue(value, readValue<double>(buffer));
        break;
    case SQL_FLOAT:
        setColumnValue(value, static_cast<double>(readValue<float>(buffer)));
        break;
    case SQL_LONG:
        if (var.sqllen == 4)
            setIntegerValue(value, readValue<qint32>(buffer), var.sqlscale, policy, false);
        else
            setColumnValue(value, static_cast<qlonglong>(readValue<qint64>(buffer)));
        break;
    case SQL_SHORT:
        setIntegerValue(value, readValue<qint16>(buffer), var.sqlscale, policy, false);
        break;
    case SQL_INT64:
        setIntegerValue(value, readValue<qint64>(buffer), var.sqlscale, policy, true);
        break;
    case SQL_TIMESTAMP:
        setColumnValue(value, decodeTimestamp(buffer));
        break;
    case SqlTimestampTz:
        setColumnValue(value, decodeTimestampTz(buffer));
        break;
    case SQL_TYPE_TIME:
        setColumnValue(value, decodeTime(readValue<ISC_TIME>(buffer)));
        break;
    case SQL_TYPE_DATE:
        setColumnValue(value, decodeDate(readValue<ISC_DATE>(buffer)));
        break;
    case SQL_BLOB:
        return readBlobValue(readValue<ISC_QUAD>(buffer), value);
    case SQL_ARRAY:
        return readArrayValue(index, readValue<ISC_QUAD>(buffer), value);
    case SQL_BOOLEAN:
        setColumnValue(value, readValue<char>(buffer) != 0);
        break;
    case SQL_NULL:
        *value = QVariant();
        break;
    default:
        qCWarning(lcIbase, "gotoNext: unknown sqltype: %d", sqlTypeOf(var.sqltype));
        *value = QVariant();
        break;
    }
    return true;
}

bool QIBaseResultPrivate::holdRow(QSql::NumericalPrecisionPolicy policy)
{
    const int count = sqlda->sqld;
    heldValues.resize(count);
    heldConverted.fill(false, count);
    for (int i = 0; i < count; ++i) {
        const int type = sqlTypeOf(sqlda->sqlvar[i].sqltype);
        if (type != SQL_BLOB && type != SQL_ARRAY)
            continue;
        if (!fetchColumn(i, &heldValues[i], policy))
            return false;
        heldConverted[i] = true;
    }
    rowHeld = true;
    return true;
}

const QVariant &QIBaseResultPrivate::rowValue(int index, QSql::NumericalPrecisionPolicy policy)
{
    if (!heldConverted.at(index)) {
        // Only blobs and arrays can fail, and those were read with the row.
        fetchColumn(index, &heldValues[index], policy);
        heldConverted[index] = true;
    }
    return heldValues.at(index);
}

QVariant QIBaseResult::data(int i)
{
    Q_D(QIBaseResult);
    if (!d->rowHeld)
        return QSqlCachedResult::data(i);
    if (i < 0 || i >= d->heldValues.size() || at() < 0)
        return QVariant();
    return d->rowValue(i, numericalPrecisionPolicy());
}

bool QIBaseResult::isNull(int i)
{
    Q_D(QIBaseResult);
    if (!d->rowHeld)
        return QSqlCachedResult::isNull(i);
    // A column out of range reads as an invalid value, which is null.
    if (i < 0 || i >= d->heldValues.size() || at() < 0)
        return true;
    // Asked before a read, as a text column with a blob twin is, the value is not converted
    // only to be looked at.
    if (d->heldConverted.at(i))
        return d->heldValues.at(i).isNull();
    return isNullInMessage(d->sqlda->sqlvar[i]);
}

bool QIBaseResult::heldInteger(int i, int *value) const
{
    const XSQLVAR *column = heldColumn(d_func(), i, at());
    if (!column)
        return false;
    const XSQLVAR &var = *column;
    const int type = sqlTypeOf(var.sqltype);
    if (!var.sqldata || var.sqlscale < 0 || (type != SQL_SHORT && !(type == SQL_LONG && var.sqllen == 4)))
        return false;
    if (hasNullIndicator(var))
        *value = 0;
    else if (type == SQL_SHORT)
        *value = readValue<qint16>(var.sqldata);
    else
        *value = readValue<qint32>(var.sqldata);
    return true;
}

bool QIBaseResult::heldTextBytes(int i, QByteArray *bytes) const
{
    const XSQLVAR *column = heldColumn(d_func(), i, at());
    if (!column)
        return false;
    const XSQLVAR &var = *column;
    const int type = sqlTypeOf(var.sqltype);
    if (!var.sqldata || hasNullIndicator(var) || (type != SQL_VARYING && type != SQL_TEXT))
        return false;
    const char *text = type == SQL_VARYING ? var.sqldata + sizeof(short) : var.sqldata;
    const qsizetype length = type == SQL_VARYING ? readValue<short>(var.sqldata) : var.sqllen;
    // ASCII reads the same decoded and encoded again; any other byte keeps the conversion's
    // own result (a byte sequence that is not UTF-8 becomes replacement characters there).
    if (length < 0 || !QtPrivate::isAscii(QLatin1StringView(text, length)))
        return false;
    *bytes = QByteArray(text, length);
    return true;
}

bool QIBaseResult::gotoNext(QSqlCachedResult::ValueCache &row, int rowIdx)
{
    Q_D(QIBaseResult);
    if (!d->sqlda)
        return false;
    if (d->queryType == QIBaseResultPrivate::ProcedureStatement) {
        // The single row of a procedure call came with execute.
        if (rowIdx > 0 || d->procedureRowDelivered) {
            setAt(QSql::AfterLastRow);
            return false;
        }
        d->procedureRowDelivered = true;
    } else {
        if (!d->cursor) {
            // Its transaction has ended, and the engine closed the cursor with it.
            d->setErrorFromVector("Could not fetch next item", QSqlError::StatementError,
                                  {isc_arg_gds, isc_sqlerr, isc_arg_number, -504, isc_arg_gds, isc_dsql_cursor_err,
                                   isc_arg_gds, isc_dsql_cursor_not_open, isc_arg_end});
            return false;
        }
        const int fetched = d->cursor->fetchNext(&d->apiStatus, d->outMessage.data());
        if (fetched == Firebird::IStatus::RESULT_NO_DATA) {
            setAt(QSql::AfterLastRow);
            return false;
        }
        if (fetched != Firebird::IStatus::RESULT_OK
            && d->checkApiStatus("Could not fetch next item", QSqlError::StatementError))
            return false;
    }
    // A held row stays readable after a fetch that brought none, as a forward-only last()
    // reads it then; the engine leaves the message alone at the end.
    d->rowHeld = false;
    if (rowIdx < 0)
        return true;

    const QSql::NumericalPrecisionPolicy policy = numericalPrecisionPolicy();
    // Forward-only, the row cache holds this row alone and the next fetch overwrites the
    // message, so the row can wait there until it is read.
    if (isForwardOnly() && d->queryType != QIBaseResultPrivate::ProcedureStatement)
        return d->holdRow(policy);
    for (int i = 0; i < d->sqlda->sqld; ++i) {
        if (!d->fetchColumn(i, &row[rowIdx + i], policy))
            return false;
    }
    return true;
}

QVariant QIBaseResult::handle() const
{
    Q_D(const QIBaseResult);
    return QVariant::fromValue(static_cast<void *>(d->stmt));
}

int QIBaseResult::numRowsAffected()
{
    Q_D(QIBaseResult);
    int countItem = 0;
    bool procedure = false;
    switch (d->queryType) {
    case QIBaseResultPrivate::SelectStatement:
        countItem = isc_info_req_select_count;
        break;
    case QIBaseResultPrivate::InsertStatement:
        countItem = isc_info_req_insert_count;
        break;
    case QIBaseResultPrivate::UpdateStatement:
        countItem = isc_info_req_update_count;
        break;
    case QIBaseResultPrivate::DeleteStatement:
        countItem = isc_info_req_delete_count;
        break;
    case QIBaseResultPrivate::ProcedureStatement:
        procedure = true;
        break;
    default:
        qCWarning(lcIbase) << "numRowsAffected: Unknown statement type (" << d->queryType << ")";
        return -1;
    }

    if (!d->stmt)
        return -1;
    const unsigned char request = isc_info_sql_records;
    char reply[33] = {};
    d->stmt->getInfo(&d->apiStatus, 1, &request, sizeof reply, reinterpret_cast<unsigned char *>(reply));
    if (d->checkApiStatus("Could not get statement info", QSqlError::StatementError))
        return -1;

    int result = -1;
    // The reply: the records item, its length, then items of one byte, a 2-byte length and a
    // value of that length, up to the end item.
    for (const char *c = reply + 3; c < reply + sizeof reply && *c != isc_info_end;) {
        const int item = static_cast<unsigned char>(*c++);
        if (c + 2 > reply + sizeof reply)
            break;
        const short length = static_cast<short>(isc_vax_integer(c, 2));
        c += 2;
        if (length < 0 || c + length > reply + sizeof reply)
            break;
        const int value = static_cast<int>(isc_vax_integer(c, length));
        c += length;
        if (procedure) {
            if (item == isc_info_req_insert_count || item == isc_info_req_update_count
                || item == isc_info_req_delete_count)
                result = (result == -1 ? 0 : result) + value;
        } else if (item == countItem) {
            return value;
        }
    }
    return result;
}

bool QIBaseResult::prepare(const QString &query)
{
    Q_D(QIBaseResult);
    if (!driver() || !driver()->isOpen() || driver()->isOpenError())
        return false;
    d->resetStatement();
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    // The connection may have been closed and opened again since this result was made.
    d->attachment = d->drv_d_func()->attachment;
    d->ibase = d->drv_d_func()->ibase;

    if (!d->ensureTransaction())
        return false;

    const QByteArray sql = query.toUtf8();
    d->stmt = d->attachment->prepare(&d->apiStatus, d->trans, 0, sql.constData(), SqlDialect,
                                     Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    if (d->checkApiStatus("Could not prepare statement", QSqlError::StatementError)) {
        d->stmt = nullptr;
        d->prepareRefused = true;
        return false;
    }

    d->inMetadata = d->stmt->getInputMetadata(&d->apiStatus);
    if (d->checkApiStatus("Could not describe input statement", QSqlError::StatementError))
        return false;
    if (!describeDA(d->inda, d->inMetadata, &d->apiStatus)) {
        if (!d->checkApiStatus("Could not describe input statement", QSqlError::StatementError))
            qCWarning(lcIbase, "QIOBaseResult: describeDA(): failed to allocate memory");
        return false;
    }
    if (!initDA(d->inda, d->inMetadata, d->inMessage, &d->apiStatus)) {
        d->checkApiStatus("Could not describe input statement", QSqlError::StatementError);
        return false;
    }

    d->outMetadata = d->stmt->getOutputMetadata(&d->apiStatus);
    if (d->checkApiStatus("Could not describe statement", QSqlError::StatementError))
        return false;
    if (!describeDA(d->sqlda, d->outMetadata, &d->apiStatus)) {
        if (!d->checkApiStatus("Could not describe statement", QSqlError::StatementError))
            qCWarning(lcIbase, "QIOBaseResult: describeDA(): failed to allocate memory");
        return false;
    }
    if (!initDA(d->sqlda, d->outMetadata, d->outMessage, &d->apiStatus)) {
        d->checkApiStatus("Could not describe statement", QSqlError::StatementError);
        return false;
    }

    // Without the statement type the driver would not know how to execute or whether to
    // commit, so the statement is not usable.
    const unsigned type = d->stmt->getType(&d->apiStatus);
    if (d->checkApiStatus("Could not get query info", QSqlError::StatementError))
        return false;
    const unsigned flags = d->stmt->getFlags(&d->apiStatus);
    if (d->checkApiStatus("Could not get query info", QSqlError::StatementError))
        return false;
    d->queryType = static_cast<int>(type);
    d->hasCursor = (flags & Firebird::IStatement::FLAG_HAS_CURSOR) != 0;
    const bool select = d->queryType == QIBaseResultPrivate::SelectStatement
                        || d->queryType == QIBaseResultPrivate::ProcedureStatement;
    setSelect(select);
    if (!select)
        releaseDA(d->sqlda, d->outMessage);
    return true;
}

QSqlRecord QIBaseResult::record() const
{
    Q_D(const QIBaseResult);
    QSqlRecord result;
    if (!isActive() || !d->sqlda)
        return result;
    for (int i = 0; i < d->sqlda->sqld; ++i) {
        const XSQLVAR &var = d->sqlda->sqlvar[i];
        QSqlField field(QString::fromLatin1(var.aliasname, var.aliasname_length).simplified(),
                        QMetaType(qIBaseSqlTypeName(var.sqltype, var.sqlscale < 0)),
                        QString::fromLatin1(var.relname, var.relname_length));
        field.setLength(var.sqllen);
        field.setPrecision(qAbs(var.sqlscale));
        field.setRequired(!isNullableType(var.sqltype));
        field.setSqlType(var.sqltype);
        result.append(field);
    }
    return result;
}

bool QIBaseResult::reset(const QString &query)
{
    if (!prepare(query))
        return false;
    return exec();
}

int QIBaseResult::size()
{
    return -1;
}

} // namespace KdIBase
