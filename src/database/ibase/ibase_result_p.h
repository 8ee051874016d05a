#pragma once

#include "database/ibase/ibase_api.h"
#include "database/ibase/ibase_descriptor_area_p.h"
#include "database/ibase/ibase_driver.h"
#include "database/ibase/ibase_driver_p.h"
#include "database/ibase/ibase_object_status_p.h"
#include "database/ibase/ibase_result.h"

#include <QtSql/private/qsqlresult_p.h>

#include <initializer_list>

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
        ProcedureStatement = 8,
        StartTransactionStatement = 9,
        CommitStatement = 10,
        RollbackStatement = 11
    };

    QIBaseResultPrivate(QIBaseResult *q, const QIBaseDriver *drv);

    // The error of the last handle API call (status), or of the last object interface call
    // (apiStatus), as the result's last error; false when the call succeeded.
    bool checkStatus(const char *message, QSqlError::ErrorType type);
    bool checkApiStatus(const char *message, QSqlError::ErrorType type);
    // Closes the open cursor; false with the error as last error when the engine refuses.
    // The cursor is given up either way.
    bool closeCursor();
    // Closes the open cursor where a failure has nobody to tell, and gives it up.
    void dropCursor();
    bool commitLocalTransaction();
    bool ensureTransaction();
    bool interpretStatus(QString *message, int *code) const;
    // Called before the transaction ends: a result that joined it closes its cursor and
    // forgets it.
    void leaveTransaction(Firebird::ITransaction *ending);
    // Gives up statement and transaction before the driver detaches; a select's own
    // transaction is rolled back.
    void releaseForClose();
    // The statement just executed has ended this result's transaction (replacement is null)
    // or started another one in its place; a driver transaction changes for the driver too.
    void replaceTransaction(Firebird::ITransaction *replacement);
    void resetStatement();
    // Rolls back this result's own transaction and forgets it; a failure is only logged.
    void rollbackLocalTransaction();
    // Reports an error that the client library would report in the handle API, from its
    // status vector (at most StatusVectorLength entries).
    void setErrorFromVector(const char *message, QSqlError::ErrorType type, std::initializer_list<ISC_STATUS> vector);
    // The handle of the result's transaction, for blob and array calls; 0 without one.
    isc_tr_handle transactionHandle() const;

    // Parameters (ibase_parameter_binding.cpp).
    bool bindParameters(const QList<QVariant> &values);
    bool bindParameter(int index, const QVariant &value);
    void setParameterRangeError(int index);

    // Column values of one fetched row (ibase_result.cpp).
    bool fetchColumn(int index, QVariant *value, QSql::NumericalPrecisionPolicy policy);
    // Starts a forward-only row that stays in outMessage: blobs and arrays are read now, so
    // that a failure to read them fails the fetch; the other columns wait for rowValue.
    bool holdRow(QSql::NumericalPrecisionPolicy policy);
    // A column of the held row, converted on the first request.
    const QVariant &rowValue(int index, QSql::NumericalPrecisionPolicy policy);

    // Blobs (ibase_blob.cpp).
    bool readBlobValue(const ISC_QUAD &blobId, QVariant *value);
    bool writeBlobValue(int index, const QByteArray &bytes);

    // Arrays (ibase_array.cpp).
    bool readArrayValue(int index, const ISC_QUAD &arrayId, QVariant *value);
    bool writeArrayValue(int index, const QList<QVariant> &list);

    // Blobs and arrays go through the handle API, everything else through the object interface.
    StatusVector status = {};
    ObjectStatus apiStatus;
    Firebird::ITransaction *trans = nullptr;
    bool localTransaction = false;
    Firebird::IAttachment *attachment = nullptr;
    isc_db_handle ibase = 0;
    Firebird::IStatement *stmt = nullptr;
    Firebird::IMessageMetadata *inMetadata = nullptr;
    Firebird::IMessageMetadata *outMetadata = nullptr;
    // The cursor of an executed select, open until the statement is executed again or freed,
    // or its transaction ends.
    Firebird::IResultSet *cursor = nullptr;
    XSQLDA *sqlda = nullptr; // columns
    XSQLDA *inda = nullptr;  // parameters
    // The messages that hold the areas' values (initDA).
    MessageBlock outMessage;
    MessageBlock inMessage;
    int queryType = -1;
    // Whether executing the statement opens a cursor (selects, and selects for update).
    bool hasCursor = false;
    // The last prepare reached the engine and was refused.
    bool prepareRefused = false;
    // A procedure call delivers its single row from execute; forward-only fetching asks for
    // row index 0 every time, so the delivery is remembered here.
    bool procedureRowDelivered = false;
    // A forward-only select's current row: reading a few of many columns converts those
    // alone, so a wide result that a reader only picks from costs what it reads.
    bool rowHeld = false;
    QList<QVariant> heldValues;
    QList<bool> heldConverted;
};

} // namespace KdIBase
