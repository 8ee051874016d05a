// Transactions, status and statement lifetime of the Firebird statement result.
#include "database/ibase/ibase_result_p.h"

#include "database/ibase/ibase_descriptor_area_p.h"
#include "database/ibase/ibase_logging_p.h"
#include "database/ibase/ibase_status_p.h"

namespace KdIBase {

QIBaseResultPrivate::QIBaseResultPrivate(QIBaseResult *q, const QIBaseDriver *drv)
    : QSqlCachedResultPrivate(q, drv)
{
    if (QIBaseDriverPrivate *driver = drv_d_func()) {
        ibase = driver->ibase;
        localTransaction = driver->ibase == 0;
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

bool QIBaseResultPrivate::commitLocalTransaction()
{
    if (!trans)
        return false;
    if (!localTransaction)
        return true;
    isc_commit_transaction(status, &trans);
    if (checkStatus("Unable to commit transaction", QSqlError::TransactionError)) {
        // A failed commit leaves the transaction running with its locks held.
        rollbackLocalTransaction();
        return false;
    }
    trans = 0;
    return true;
}

bool QIBaseResultPrivate::ensureTransaction()
{
    const QIBaseDriverPrivate *driver = drv_d_func();
    const isc_tr_handle driverTransaction = driver ? driver->trans : 0;
    if (trans) {
        if (localTransaction ? driverTransaction == 0 : trans == driverTransaction)
            return true;
        // The driver has begun or ended its transaction since this result took one: a statement
        // always joins an open driver transaction, and never keeps one that has ended.
        if (localTransaction) {
            if (!commitLocalTransaction())
                return false;
        } else {
            trans = 0;
        }
    }

    if (driverTransaction) {
        trans = driverTransaction;
        localTransaction = false;
        return true;
    }
    localTransaction = true;
    isc_start_transaction(status, &trans, 1, &ibase, 0, nullptr);
    return !checkStatus("Could not start transaction", QSqlError::TransactionError);
}

bool QIBaseResultPrivate::interpretStatus(QString *message, int *code) const
{
    return KdIBase::interpretStatus(status, message, code);
}

void QIBaseResultPrivate::releaseForClose()
{
    Q_Q(QIBaseResult);
    if (stmt) {
        StatusVector local = {};
        isc_dsql_free_statement(local, &stmt, DSQL_drop);
        stmt = 0;
    }
    cursorOpen = false;
    if (localTransaction)
        rollbackLocalTransaction();
    trans = 0;
    releaseDA(sqlda, outMessage);
    releaseDA(inda, inMessage);
    queryType = -1;
    ibase = 0;
    q->cleanup();
}

void QIBaseResultPrivate::resetStatement()
{
    Q_Q(QIBaseResult);
    commitLocalTransaction();
    if (!localTransaction)
        trans = 0;
    if (stmt) {
        isc_dsql_free_statement(status, &stmt, DSQL_drop);
        stmt = 0;
    }
    releaseDA(sqlda, outMessage);
    releaseDA(inda, inMessage);
    queryType = -1;
    procedureRowDelivered = false;
    cursorOpen = false;
    q->cleanup();
}

void QIBaseResultPrivate::rollbackLocalTransaction()
{
    if (!trans || !localTransaction)
        return;
    StatusVector local = {};
    isc_rollback_transaction(local, &trans);
    QString text;
    int code = 0;
    if (KdIBase::interpretStatus(local, &text, &code))
        qCWarning(lcIbase, "QIBaseResult: could not roll back the transaction: %ls", qUtf16Printable(text));
    trans = 0;
}

} // namespace KdIBase
