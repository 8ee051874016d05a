#pragma once

#include "database/http_ibase_common/request_base.h"
#include "database/http_ibase_common/row_set_result_p.h"

namespace THttpIBase {

class Driver;

// The result of a statement on the cloud connection. The statement is kept with its
// placeholders and its bound values travel beside it; all rows of a SELECT arrive in one
// response and are held here, so the forward-only setting changes nothing.
class Result : public RowSetResult
{
public:
    explicit Result(const Driver *driver);
    ~Result() override;

    // The values bound to the prepared statement, in placeholder order.
    QList<RequestBase::Bind> binds() const;
    bool isSelectResult() const { return isSelect(); }
    // Keeps the rows of a SELECT response.
    bool readSelectResponse(TTaskResult &result, QXmlStreamReader &reader, int filterColumn,
                            const QVariant &filterValue);
    // The same from the response's whole body, unless it declines it.
    RequestBase::BodyRead readSelectBody(TTaskResult &result, QByteArrayView body, int filterColumn,
                                         const QVariant &filterValue,
                                         const std::function<void(qsizetype)> &progress);

protected:
    void bindValue(const QString &placeholder, const QVariant &value, QSql::ParamType type) override;
    void bindValue(int index, const QVariant &value, QSql::ParamType type) override;
    bool exec() override;
    bool fetch(int index) override;
    bool prepare(const QString &query) override;
    bool reset(const QString &query) override;
    bool savePrepare(const QString &query) override;
    void setActive(bool active) override;
    void setAt(int index) override;
    void setForwardOnly(bool forward) override;
    void setLastError(const QSqlError &error) override;
    void setQuery(const QString &query) override;
    void setSelect(bool select) override;

private:
    Driver *cloudDriver() const;

    bool mTrace = false;
};

} // namespace THttpIBase
