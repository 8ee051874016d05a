/*
 * Ties a driver transaction to an object's lifetime and keeps a process-wide, mutex-guarded list
 * of the live transactions per connection name. The constructor begins and registers, commit()
 * settles the state as Committed or CommitFailed, and the destructor unregisters, rolls back where
 * needed and runs the undo actions. The destructor decides by mState alone, so a new way for a
 * commit to fail has to set it before returning.
 */
#include "database/sql/sql_transaction.h"

#include "core/task_result.h"
#include "database/sql/sql_logging_p.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtSql/QSqlError>

namespace {

// The transactions alive on each connection, innermost last.
struct TTransactionRegistry
{
    QMutex mutex;
    QHash<QString, QList<TSqlTransaction *>> byConnection;
};

TTransactionRegistry &transactionRegistry()
{
    static TTransactionRegistry instance;
    return instance;
}

} // namespace

TSqlTransaction::TSqlTransaction(const QSqlDatabase &database)
    : mDatabase(database)
    , mConnectionName(database.connectionName())
{
    // Asked before this object is registered below; afterwards current() would return this very
    // object and make it look nested.
    const bool nested = current(mDatabase) != nullptr;
    if (!mDatabase.transaction()) {
        mState = BeginFailed;
        // The driver says nothing for the two usual causes.
        if (!mDatabase.isOpen())
            mBeginError = QStringLiteral("The connection is not open.");
        else if (nested)
            mBeginError = QStringLiteral("Another transaction is running on the connection.");
        else
            mBeginError = mDatabase.lastError().text();
        qCWarning(lcDatabaseSql) << "Starting a transaction failed on connection" << mConnectionName << ":"
                                 << mBeginError;
    }
    // A transaction that failed to begin is registered too, so that current() hands it out and its
    // beginFailed() can be asked.
    TTransactionRegistry &reg = transactionRegistry();
    QMutexLocker locker(&reg.mutex);
    reg.byConnection[mConnectionName].append(this);
}

TSqlTransaction::~TSqlTransaction()
{
    {
        // The entry goes first, in its own scope: the mutex is not recursive, so an undo action
        // calling current() would deadlock if it were still held.
        TTransactionRegistry &reg = transactionRegistry();
        QMutexLocker locker(&reg.mutex);
        auto it = reg.byConnection.find(mConnectionName);
        if (it != reg.byConnection.end()) {
            it->removeOne(this);
            if (it->isEmpty())
                reg.byConnection.erase(it);
        }
    }

    // BeginFailed is left out because a rollback here could end an enclosing transaction on the
    // same connection.
    if (mState == Active || mState == CommitFailed) {
        qCDebug(lcDatabaseSql) << "Rolling back uncommitted transaction";
        mDatabase.rollback();
    }
    // This includes BeginFailed: there was nothing to roll back, but writers may already have
    // changed their in-memory state.
    if (mState != Committed)
        runUndoActions();
}

void TSqlTransaction::addUndoAction(std::function<void()> action)
{
    if (mState != Committed)
        mUndoActions.append(std::move(action));
}

QString TSqlTransaction::beginFailureText() const
{
    return QStringLiteral("Transaction could not be started.  ") + mBeginError;
}

bool TSqlTransaction::commit(TTaskResult &result)
{
    switch (mState) {
    case Committed:
    case CommitFailed:
        result.setDatabaseError(QStringLiteral("Transaction has already been committed."), QString(), 0);
        return false;
    case BeginFailed:
        result.setDatabaseError(QStringLiteral("Commit failed.  ") + beginFailureText(), QString(), 0);
        return false;
    case Active:
        break;
    }
    // A marked failure stops before the database sees a commit, and CommitFailed makes the
    // destructor roll back.
    if (!mFailure.isEmpty()) {
        mState = CommitFailed;
        result.setDatabaseError(QStringLiteral("Commit failed.  ") + mFailure, QString(), 0);
        return false;
    }

    if (!mDatabase.commit()) {
        // The destructor rolls back, which releases the locks the failed commit kept.
        mState = CommitFailed;
        result.setDatabaseError(QStringLiteral("Commit failed.  ") + mDatabase.lastError().text(), QString(), 0);
        return false;
    }
    mState = Committed;
    mUndoActions.clear();
    return true;
}

TSqlTransaction *TSqlTransaction::current(const QSqlDatabase &database)
{
    TTransactionRegistry &reg = transactionRegistry();
    QMutexLocker locker(&reg.mutex);
    // The pointer is used after the lock is gone, so it is valid only as long as that transaction
    // object lives.
    const QList<TSqlTransaction *> alive = reg.byConnection.value(database.connectionName());
    return alive.isEmpty() ? nullptr : alive.constLast();
}

void TSqlTransaction::markFailed(const QString &reason)
{
    // The first reason is kept and later ones are dropped. The reason must not be empty, since an
    // empty mFailure means that nothing failed.
    if (mFailure.isEmpty())
        mFailure = reason;
}

void TSqlTransaction::runUndoActions()
{
    // Emptying the member first keeps this list fixed even if an action calls addUndoAction().
    // Actions registered as A, B, C run as C, B, A.
    const QList<std::function<void()>> actions = std::exchange(mUndoActions, {});
    for (auto it = actions.crbegin(); it != actions.crend(); ++it)
        (*it)();
}
