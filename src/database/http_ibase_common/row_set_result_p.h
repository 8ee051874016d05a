#pragma once

#include "database/http_ibase_common/request_base.h"

#include <QtCore/QList>
#include <QtSql/QSqlRecord>
#include <QtSql/QSqlResult>

#include <functional>

class TTaskResult;
class QXmlStreamReader;

namespace THttpIBase {

// The rows of one protocol result set, held in memory and read like an executed,
// forward-or-backward SELECT: all rows arrive at once, so there is no cursor behind it.
// Without a driver it can run no statement of its own.
class RowSetResult : public QSqlResult
{
public:
    explicit RowSetResult(const QSqlDriver *driver = nullptr);
    ~RowSetResult() override;

    // Replaces the rows with those of a result set read from the reader on its start
    // element (RequestBase::readResultSet) and, on success, makes this an active SELECT
    // positioned before its first row. A failure keeps the rows read before it; the
    // caller treats the whole read as failed.
    bool readResultSet(TTaskResult &result, QXmlStreamReader &reader, int filterColumn, const QVariant &filterValue);
    // The same from the whole body of the response (RequestBase::readResultSetBody); after
    // a declined body this holds no rows, for the reader above to read it.
    RequestBase::BodyRead readResultSetBody(TTaskResult &result, QByteArrayView body, int filterColumn,
                                            const QVariant &filterValue, const std::function<void(qsizetype)> &progress);
    // Rows read before, as an active SELECT positioned before its first row.
    void setRows(const QSqlRecord &fieldLayout, const QList<QSqlRecord> &rows);

protected:
    void clearRows();
    // Once the rows are in place: an active SELECT on its field layout, before its first row.
    void activateRows();
    QVariant data(int field) override;
    bool fetch(int index) override;
    bool fetchFirst() override;
    bool fetchLast() override;
    bool isNull(int field) override;
    int numRowsAffected() override;
    QSqlRecord record() const override;
    bool reset(const QString &query) override;
    int size() override;

    // The row at the position; null off the rows.
    const RequestBase::RowValues *currentRow() const;

    QSqlRecord mFieldLayout; // names and types, all values NULL
    QList<RequestBase::RowValues> mRows;
};

} // namespace THttpIBase
