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
    mFieldLayout = QSqlRecord();
    mRows.clear();
    setActive(false);
    setAt(QSql::BeforeFirstRow);
}

const RequestBase::RowValues *RowSetResult::currentRow() const
{
    const int index = at();
    return index >= 0 && index < mRows.size() ? &mRows.at(index) : nullptr;
}

// Off the rows, or past a row's columns, a value is what the layout holds there.
QVariant RowSetResult::data(int field)
{
    const RequestBase::RowValues *row = currentRow();
    if (row && field >= 0 && field < row->size())
        return row->at(field);
    return mFieldLayout.value(field);
}

bool RowSetResult::fetch(int index)
{
    if (index >= mRows.size()) {
        setAt(QSql::AfterLastRow);
        return false;
    }
    if (index < 0)
        return false;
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
    const RequestBase::RowValues *row = currentRow();
    if (row && field >= 0 && field < row->size())
        return row->at(field).isNull();
    return mFieldLayout.isNull(field);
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
    setSelect(true);
    setActive(true);
}

QSqlRecord RowSetResult::record() const
{
    QSqlRecord record = mFieldLayout;
    if (const RequestBase::RowValues *row = currentRow()) {
        for (int column = 0; column < record.count() && column < row->size(); ++column)
            record.setValue(column, row->at(column));
    }
    return record;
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
    mRows.reserve(rows.size());
    for (const QSqlRecord &row : rows) {
        RequestBase::RowValues values;
        values.reserve(row.count());
        for (int column = 0; column < row.count(); ++column)
            values.append(row.value(column));
        mRows.append(std::move(values));
    }
    activateRows();
}

int RowSetResult::size()
{
    return int(mRows.size());
}

} // namespace THttpIBase
