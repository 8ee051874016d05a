#pragma once

#include <QtCore/QList>
#include <QtSql/QSqlDatabase>

#include <functional>

class TTaskResult;

// A transaction for one block of writes: begun by the constructor, committed once, and
// rolled back by the destructor unless the commit succeeded (a failed commit is rolled
// back too). Writers may register undo actions that put their in-memory state back when
// the transaction is rolled back, so that a retry really writes again.
class TSqlTransaction
{
public:
    explicit TSqlTransaction(const QSqlDatabase &database);
    ~TSqlTransaction();
    TSqlTransaction(const TSqlTransaction &) = delete;
    TSqlTransaction &operator=(const TSqlTransaction &) = delete;

    // Run in reverse order of registration when the transaction is rolled back; dropped
    // when it commits.
    void addUndoAction(std::function<void()> action);
    bool beginFailed() const { return mState == BeginFailed; }
    bool commit(TTaskResult &result);
    // The innermost transaction alive on the connection (by connection name), or null.
    static TSqlTransaction *current(const QSqlDatabase &database);
    // Statements run on the connection of a transaction that could not begin would be
    // committed one by one; they are refused instead, with this message.
    QString beginFailureText() const;
    // Something read inside the transaction was wrong, so what is written from it must not
    // be committed: the commit fails with the reason, and the transaction rolls back.
    void markFailed(const QString &reason);

private:
    enum State { Active, BeginFailed, Committed, CommitFailed };

    void runUndoActions();

    QSqlDatabase mDatabase;
    QString mConnectionName;
    State mState = Active;
    QString mBeginError;
    QString mFailure;
    QList<std::function<void()>> mUndoActions;
};
