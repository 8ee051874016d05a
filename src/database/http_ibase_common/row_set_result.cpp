#include "database/http_ibase_common/row_set_result_p.h"

#include "database/http_ibase_common/request_base.h"

namespace THttpIBase {

RowSetResult::RowSetResult(const QSqlDriver *driver)
    : QSqlResult(driver)
{
}

RowSetResult::~RowSetResult() = default;

void RowSetResult::clearRows()
{
    mCurrentRecord = QSqlRecord();
    mFieldLayout = QSqlRecord();
    mRows.clear();
    setActive(false);
    setAt(QSql::BeforeFirstRow);
}

QVariant RowSetResult::data(int field)
{
    return mCurrentRecord.value(field);
}

bool RowSetResult::fetch(int index)
{
    if (index >= mRows.size()) {
        mCurrentRecord = mFieldLayout;
        setAt(QSql::AfterLastRow);
        return false;
    }
    if (index < 0)
        return false;
    mCurrentRecord = mRows.at(index);
    setAt(index);
    return true;
}

bool RowSetResult::fetchFirst()
{
    return fetch(0);
}

bool RowSetResult::fetchLast()
{
    return fetch(int(mRows.size()) - 1);
}

bool RowSetResult::isNull(int field)
{
    return mCurrentRecord.isNull(field);
}

int RowSetResult::numRowsAffected()
{
    return 0;
}

bool RowSetResult::readResultSet(TTaskResult &result, QXmlStreamReader &reader, int filterColumn,
                                 const QVariant &filterValue)
{
    clearRows();
    if (!RequestBase::readResultSet(result, reader, filterColumn, filterValue, mFieldLayout, mRows))
        return false;
    activateRows();
    return true;
}

RequestBase::BodyRead RowSetResult::readResultSetBody(TTaskResult &result, QByteArrayView body, int filterColumn,
                                                     const QVariant &filterValue,
                                                     const std::function<void(qsizetype)> &progress)
{
    clearRows();
    const RequestBase::BodyRead read = RequestBase::readResultSetBody(result, body, filterColumn, filterValue,
                                                                      mFieldLayout, mRows, progress);
    if (read == RequestBase::BodyRead::Read)
        activateRows();
    return read;
}

void RowSetResult::activateRows()
{
    mCurrentRecord = mFieldLayout;
    setSelect(true);
    setActive(true);
}

QSqlRecord RowSetResult::record() const
{
    return mCurrentRecord;
}

// Holds rows only; running a statement takes a driver.
bool RowSetResult::reset(const QString &query)
{
    Q_UNUSED(query)
    return false;
}

void RowSetResult::setRows(const QSqlRecord &fieldLayout, const QList<QSqlRecord> &rows)
{
    clearRows();
    mFieldLayout = fieldLayout;
    mRows = rows;
    activateRows();
}

int RowSetResult::size()
{
    return int(mRows.size());
}

} // namespace THttpIBase
