// Transactions, status and statement lifetime of the Firebird statement result.
#include "database/ibase/ibase_result_p.h"

#include "database/ibase/ibase_descriptor_area_p.h"
#include "database/ibase/ibase_logging_p.h"
#include "database/ibase/ibase_status_p.h"

#include <algorithm>

namespace KdIBase {

namespace {

template<typename T>
void releaseInterface(T *&object)
{
    if (object)
        object->release();
    object = nullptr;
}

} // namespace

QIBaseResultPrivate::QIBaseResultPrivate(QIBaseResult *q, const QIBaseDriver *drv)
    : QSqlCachedResultPrivate(q, drv)
{
    if (QIBaseDriverPrivate *driver = drv_d_func()) {
        attachment = driver->attachment;
        ibase = driver->ibase;
        localTransaction = driver->attachment == nullptr;
        driver->liveResults.insert(this);
    }
}

bool QIBaseResultPrivate::checkStatus(const char *message, QSqlError::ErrorType type)
{
    Q_Q(QIBaseResult);
    QString text;
    int code = 0;
    if (!interpretStatus(&text, &code))
        return false;
    q->setLastError(makeSqlError("QIBaseResult", message, text, type, code));
    return true;
}

bool QIBaseResultPrivate::checkApiStatus(const char *message, QSqlError::ErrorType type)
{
    Q_Q(QIBaseResult);
    QString text;
    int code = 0;
    if (!apiStatus.interpret(&text, &code))
        return false;
    q->setLastError(makeSqlError("QIBaseResult", message, text, type, code));
    return true;
}

bool QIBaseResultPrivate::closeCursor()
{
    if (!cursor)
        return true;
    // A successful close frees the cursor; one that fails leaves it to the statement, which
    // frees it with itself.
    Firebird::IResultSet *closing = cursor;
    cursor = nullptr;
    closing->close(&apiStatus);
    return !checkApiStatus("Unable to close statement", QSqlError::UnknownError);
}

void QIBaseResultPrivate::dropCursor()
{
    if (!cursor)
        return;
    ObjectStatus local;
    cursor->close(&local);
    cursor = nullptr;
}

bool QIBaseResultPrivate::commitLocalTransaction()
{
    if (!trans)
        return false;
    if (!localTransaction)
        return true;
    // The transaction's end closes the cursor in the engine; closed first, it is not left to
    // the client library to free under this result.
    dropCursor();
    trans->commit(&apiStatus);
    if (checkApiStatus("Unable to commit transaction", QSqlError::TransactionError)) {
        // A failed commit leaves the transaction running with its locks held.
        rollbackLocalTransaction();
        return false;
    }
    trans = nullptr;
    return true;
}

bool QIBaseResultPrivate::ensureTransaction()
{
    const QIBaseDriverPrivate *driver = drv_d_func();
    Firebird::ITransaction *const driverTransaction = driver ? driver->trans : nullptr;
    if (trans) {
        if (localTransaction ? driverTransaction == nullptr : trans == driverTransaction)
            return true;
        // The driver has begun or ended its transaction since this result took one: a statement
        // always joins an open driver transaction, and never keeps one that has ended.
        if (localTransaction) {
            if (!commitLocalTransaction())
                return false;
        } else {
            trans = nullptr;
        }
    }

    if (driverTransaction) {
        trans = driverTransaction;
        localTransaction = false;
        return true;
    }
    localTransaction = true;
    if (!attachment) {
        setErrorFromVector("Could not start transaction", QSqlError::TransactionError,
                           {isc_arg_gds, isc_bad_db_handle, isc_arg_end});
        return false;
    }
    trans = attachment->startTransaction(&apiStatus, 0, nullptr);
    if (checkApiStatus("Could not start transaction", QSqlError::TransactionError)) {
        trans = nullptr;
        return false;
    }
    return true;
}

void QIBaseResultPrivate::setErrorFromVector(const char *message, QSqlError::ErrorType type,
                                             std::initializer_list<ISC_STATUS> vector)
{
    Q_Q(QIBaseResult);
    StatusVector errors = {};
    std::copy_n(vector.begin(), std::min<std::size_t>(vector.size(), StatusVectorLength - 1), errors);
    QString text;
    int code = 0;
    KdIBase::interpretStatus(errors, &text, &code);
    q->setLastError(makeSqlError("QIBaseResult", message, text, type, code));
}

bool QIBaseResultPrivate::interpretStatus(QString *message, int *code) const
{
    return KdIBase::interpretStatus(status, message, code);
}

void QIBaseResultPrivate::leaveTransaction(Firebird::ITransaction *ending)
{
    if (localTransaction || !trans || trans != ending)
        return;
    dropCursor();
    trans = nullptr;
}

void QIBaseResultPrivate::releaseForClose()
{
    Q_Q(QIBaseResult);
    dropCursor();
    if (stmt) {
        ObjectStatus local;
        stmt->free(&local);
        stmt = nullptr;
    }
    if (localTransaction)
        rollbackLocalTransaction();
    trans = nullptr;
    releaseInterface(inMetadata);
    releaseInterface(outMetadata);
    rowHeld = false;
    releaseDA(sqlda, outMessage);
    releaseDA(inda, inMessage);
    queryType = -1;
    hasCursor = false;
    attachment = nullptr;
    ibase = 0;
    q->cleanup();
}

void QIBaseResultPrivate::replaceTransaction(Firebird::ITransaction *replacement)
{
    // The client library has already released the transaction that ended.
    if (!localTransaction) {
        if (QIBaseDriverPrivate *driver = drv_d_func()) {
            if (driver->trans == trans) {
                driver->releaseTransactionUsers();
                driver->trans = replacement;
            }
        }
    }
    trans = replacement;
}

void QIBaseResultPrivate::resetStatement()
{
    Q_Q(QIBaseResult);
    commitLocalTransaction();
    if (!localTransaction)
        trans = nullptr;
    dropCursor();
    if (stmt) {
        // A successful free releases the statement; one that fails leaves it to the attachment.
        stmt->free(&apiStatus);
        stmt = nullptr;
    }
    releaseInterface(inMetadata);
    releaseInterface(outMetadata);
    rowHeld = false;
    releaseDA(sqlda, outMessage);
    releaseDA(inda, inMessage);
    queryType = -1;
    hasCursor = false;
    prepareRefused = false;
    procedureRowDelivered = false;
    q->cleanup();
}

void QIBaseResultPrivate::rollbackLocalTransaction()
{
    if (!trans || !localTransaction)
        return;
    dropCursor();
    ObjectStatus local;
    trans->rollback(&local);
    QString text;
    int code = 0;
    // One that cannot be rolled back is given up as the handle API gives up its handle.
    if (local.interpret(&text, &code))
        qCWarning(lcIbase, "QIBaseResult: could not roll back the transaction: %ls", qUtf16Printable(text));
    trans = nullptr;
}

isc_tr_handle QIBaseResultPrivate::transactionHandle() const
{
    isc_tr_handle handle = 0;
    if (trans) {
        StatusVector local = {};
        fb_get_transaction_handle(local, &handle, trans);
    }
    return handle;
}

} // namespace KdIBase
