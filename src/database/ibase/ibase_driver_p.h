#pragma once

#include "database/ibase/ibase_api.h"
#include "database/ibase/ibase_driver.h"
#include "database/ibase/ibase_object_status_p.h"

#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtSql/private/qsqldriver_p.h>

namespace KdIBase {

struct EventSubscription;
class QIBaseResultPrivate;

class QIBaseDriverPrivate : public QSqlDriverPrivate
{
    Q_DECLARE_PUBLIC(QIBaseDriver)

public:
    QIBaseDriverPrivate();

    bool checkStatus(const char *message, QSqlError::ErrorType type);
    // Rolls back and forgets the driver transaction; a failure is only logged.
    void discardTransaction();
    // Every result that joined the driver transaction closes its cursor on it and forgets it:
    // once the transaction has ended, the client library may have freed what they hold.
    void releaseTransactionUsers();

    // Attachment, transactions and statements go through the client's object interface; blobs,
    // arrays and events through the handle API, on the attachment's handle.
    Firebird::IAttachment *attachment = nullptr;
    isc_db_handle ibase = 0;
    Firebird::ITransaction *trans = nullptr;
    ObjectStatus status;
    QMap<QString, EventSubscription *> eventSubscriptions;
    // Results that may hold statements or transactions on the attachment: close releases
    // them before it detaches.
    QSet<QIBaseResultPrivate *> liveResults;
};

} // namespace KdIBase
