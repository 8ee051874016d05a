#pragma once

#include <QtSql/QSqlDatabase>

class TTaskResult;

// A transaction that only reads, on a connection of the program's Firebird driver, for the
// answer to a select: the engine writes no page for it, so that selects answered at once
// do not wait on one another's commits. Rolled back unless committed.
class TCloudPeerReadTransaction
{
public:
    explicit TCloudPeerReadTransaction(const QSqlDatabase &database);
    ~TCloudPeerReadTransaction();
    TCloudPeerReadTransaction(const TCloudPeerReadTransaction &) = delete;
    TCloudPeerReadTransaction &operator=(const TCloudPeerReadTransaction &) = delete;

    // False with the reason when the transaction did not begin or its commit failed.
    bool commit(TTaskResult &result);

private:
    QSqlDatabase mDatabase;
    bool mActive = false;
};
