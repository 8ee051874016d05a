/*
 * Runs one SQL statement for the cloud driver and holds the rows that come back. Preparing stores
 * the text and derives from it whether it is a SELECT, binding collects the values in the base
 * class, and executing drops the old rows and passes this object with the text to the driver's
 * sendSql(). Errors set on the result also reach the driver, apart from those that sendSql()
 * returned.
 */
#include "database/http_ibase/http_ibase_result_p.h"

#include "database/http_ibase/http_ibase_driver.h"
#include "database/http_ibase_common/http_ibase_logging_p.h"

#include <QtSql/QSqlError>

namespace THttpIBase {

// The trace flag is read from the driver once, here, so a later change of the driver's setting
// does not affect this object; without a driver there is no tracing.
Result::Result(const Driver *driver)
    : RowSetResult(driver)
    , mTrace(driver && driver->traceResults())
{
}

Result::~Result()
{
    if (mTrace)
        qCDebug(lcIbaseClient) << "THttpIBase::Result destroyed";
}

void Result::bindValue(const QString &placeholder, const QVariant &value, QSql::ParamType type)
{
    // Only the placeholder is logged, not the value bound to it.
    if (mTrace)
        qCDebug(lcIbaseClient) << "THttpIBaseResult bindValue" << placeholder;
    RowSetResult::bindValue(placeholder, value, type);
}

void Result::bindValue(int index, const QVariant &value, QSql::ParamType type)
{
    if (mTrace)
        qCDebug(lcIbaseClient) << "THttpIBaseResult bindValue" << index;
    RowSetResult::bindValue(index, value, type);
}

QList<RequestBase::Bind> Result::binds() const
{
    QList<RequestBase::Bind> binds;
    const int count = boundValueCount();
    binds.reserve(count);
    for (int index = 0; index < count; ++index)
        binds.append({boundValueName(index), boundValue(index), bindValueType(index)});
    return binds;
}

// The base class hands the driver out as const, while sendSql() and setLastError() change it. The
// static cast holds because the constructor accepts nothing but a Driver. A null driver comes out
// as null, so callers test for it.
Driver *Result::cloudDriver() const
{
    return const_cast<Driver *>(static_cast<const Driver *>(driver()));
}

// The statement goes to the service with its placeholders; the values travel beside it.
bool Result::exec()
{
    if (mTrace)
        qCDebug(lcIbaseClient) << "THttpIBaseResult exec";
    return reset(lastQuery());
}

bool Result::fetch(int index)
{
    if (mTrace)
        qCDebug(lcIbaseClient) << "THttpIBaseResult fetch" << index;
    const bool fetched = RowSetResult::fetch(index);
    if (mTrace)
        qCDebug(lcIbaseClient) << "THttpIBaseResult fetch result" << fetched;
    return fetched;
}

bool Result::prepare(const QString &query)
{
    if (mTrace)
        qCDebug(lcIbaseClient) << "THttpIBaseResult prepare";
    clearRows();
    setQuery(query);
    return RowSetResult::prepare(query);
}

bool Result::readSelectResponse(TTaskResult &result, QXmlStreamReader &reader, int filterColumn,
                                const QVariant &filterValue)
{
    return readResultSet(result, reader, filterColumn, filterValue);
}

RequestBase::BodyRead Result::readSelectBody(TTaskResult &result, QByteArrayView body, int filterColumn,
                                             const QVariant &filterValue,
                                             const std::function<void(qsizetype)> &progress)
{
    return readResultSetBody(result, body, filterColumn, filterValue, progress);
}

// An empty message from the driver means success. A failure is stored through the base class,
// because this class's own setLastError() would pass it on to the driver and replace the error
// there.
bool Result::reset(const QString &query)
{
    if (mTrace)
        qCDebug(lcIbaseClient) << "THttpIBaseResult reset";
    clearRows();
    Driver *owner = cloudDriver();
    const QString message = owner ? owner->sendSql(this, query) : QStringLiteral("no driver");
    if (!message.isEmpty()) {
        // The driver holds the error already.
        RowSetResult::setLastError(
            QSqlError(QStringLiteral("reset error"), message, QSqlError::StatementError));
        return false;
    }
    if (isSelect())
        RowSetResult::setActive(true);
    return true;
}

bool Result::savePrepare(const QString &query)
{
    if (mTrace)
        qCDebug(lcIbaseClient) << "THttpIBaseResult savePrepare";
    return RowSetResult::savePrepare(query);
}

void Result::setActive(bool active)
{
    if (mTrace)
        qCDebug(lcIbaseClient) << "THttpIBaseResult setActive" << active;
    RowSetResult::setActive(active);
}

void Result::setAt(int index)
{
    if (mTrace)
        qCDebug(lcIbaseClient) << "THttpIBaseResult setAt" << index;
    RowSetResult::setAt(index);
}

void Result::setForwardOnly(bool forward)
{
    if (mTrace)
        qCDebug(lcIbaseClient) << "THttpIBaseResult setForwardOnly" << forward;
    RowSetResult::setForwardOnly(forward);
}

void Result::setLastError(const QSqlError &error)
{
    RowSetResult::setLastError(error);
    if (Driver *owner = cloudDriver())
        owner->setLastError(error);
}

// The SELECT flag follows from the text here. reset() reads the flag without looking at the text,
// so the query has to be set before the statement runs.
void Result::setQuery(const QString &query)
{
    RowSetResult::setQuery(query);
    setSelect(RequestBase::isSelectStatement(query));
}

void Result::setSelect(bool select)
{
    if (mTrace)
        qCDebug(lcIbaseClient) << "THttpIBaseResult setSelect" << select;
    RowSetResult::setSelect(select);
}

} // namespace THttpIBase
