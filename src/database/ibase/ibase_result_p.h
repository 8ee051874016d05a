#pragma once

#include "database/ibase/ibase_api.h"
#include "database/ibase/ibase_descriptor_area_p.h"
#include "database/ibase/ibase_driver.h"
#include "database/ibase/ibase_driver_p.h"
#include "database/ibase/ibase_result.h"

#include <QtSql/private/qsqlresult_p.h>

namespace KdIBase {

class QIBaseResultPrivate : public QSqlCachedResultPrivate
{
    Q_DECLARE_PUBLIC(QIBaseResult)

public:
    Q_DECLARE_SQLDRIVER_PRIVATE(QIBaseDriver)

    // Statement type codes of isc_info_sql_stmt_type.
    enum StatementType {
        SelectStatement = 1,
        InsertStatement = 2,
        UpdateStatement = 3,
        DeleteStatement = 4,
        ProcedureStatement = 8
    };

    QIBaseResultPrivate(QIBaseResult *q, const QIBaseDriver *drv);

    bool checkStatus(const char *message, QSqlError::ErrorType type);
    bool commitLocalTransaction();
    bool ensureTransaction();
    bool interpretStatus(QString *message, int *code) const;
    // Gives up statement and transaction before the driver detaches; a select's own
    // transaction is rolled back.
    void releaseForClose();
    void resetStatement();
    // Rolls back this result's own transaction and forgets it; a failure is only logged.
    void rollbackLocalTransaction();

    // Parameters (ibase_parameter_binding.cpp).
    bool bindParameters(const QList<QVariant> &values);
    bool bindParameter(int index, const QVariant &value);
    void setParameterRangeError(int index);

    // Column values of one fetched row (ibase_result.cpp).
    bool fetchColumn(int index, QVariant *value);

    // Blobs (ibase_blob.cpp).
    bool readBlobValue(const ISC_QUAD &blobId, QVariant *value);
    bool writeBlobValue(int index, const QByteArray &bytes);

    // Arrays (ibase_array.cpp).
    bool readArrayValue(int index, const ISC_QUAD &arrayId, QVariant *value);
    bool writeArrayValue(int index, const QList<QVariant> &list);

    StatusVector status = {};
    isc_tr_handle trans = 0;
    bool localTransaction = false;
    isc_stmt_handle stmt = 0;
    isc_db_handle ibase = 0;
    XSQLDA *sqlda = nullptr; // columns
    XSQLDA *inda = nullptr;  // parameters
    // The blocks behind the areas' value buffers when their entries share one (initDA).
    MessageBlock outMessage;
    MessageBlock inMessage;
    int queryType = -1;
    // A procedure call delivers its single row from execute; forward-only fetching asks for
    // row index 0 every time, so the delivery is remembered here.
    bool procedureRowDelivered = false;
    // An executed select keeps its cursor open until the statement is executed again or freed.
    bool cursorOpen = false;
};

} // namespace KdIBase
