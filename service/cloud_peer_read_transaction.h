#pragma once

#include <QtSql/QSqlDatabase>

class TTaskResult;

// A transaction that only reads, on a connection of the program's Firebird driver, for the
// answer to a select: the engine writes no page for it, so that selects answered at once
// do not wait on one another's commits. Rolled back unless committed.
class TCloudPeerReadTransaction
{
public:
    // Each statement sees what is committed when it starts, or, as a snapshot, the whole
    // transaction sees the database as it was at its start.
    enum class Kind { Committed, Snapshot };
    explicit TCloudPeerReadTransaction(const QSqlDatabase &database, Kind kind = Kind::Committed);
    ~TCloudPeerReadTransaction();
    TCloudPeerReadTransaction(const TCloudPeerReadTransaction &) = delete;
    TCloudPeerReadTransaction &operator=(const TCloudPeerReadTransaction &) = delete;

    // False with the reason when the transaction did not begin or its commit failed.
    bool commit(TTaskResult &result);

private:
    QSqlDatabase mDatabase;
    bool mActive = false;
};
