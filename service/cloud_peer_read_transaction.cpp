#include "cloud_peer_read_transaction.h"

#include "core/task_result.h"
#include "database/ibase/ibase_driver.h"

#include <QtSql/QSqlError>

TCloudPeerReadTransaction::TCloudPeerReadTransaction(const QSqlDatabase &database, Kind kind)
    : mDatabase(database)
{
    auto *driver = qobject_cast<KdIBase::QIBaseDriver *>(mDatabase.driver());
    mActive = driver
              && (kind == Kind::Snapshot ? driver->beginReadOnlySnapshotTransaction()
                                         : driver->beginReadOnlyTransaction());
}

TCloudPeerReadTransaction::~TCloudPeerReadTransaction()
{
    if (mActive)
        mDatabase.rollback();
}

bool TCloudPeerReadTransaction::commit(TTaskResult &result)
{
    if (!mActive) {
        result.setError(QStringLiteral("The transaction of the select could not begin: %1")
                            .arg(mDatabase.driver() ? mDatabase.driver()->lastError().text() : QString()),
                        TErrorTypeNS::etDatabaseError);
        return false;
    }
    mActive = false;
    if (mDatabase.commit())
        return true;
    result.setError(mDatabase.lastError().text(), TErrorTypeNS::etDatabaseError);
    return false;
}
