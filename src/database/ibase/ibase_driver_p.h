#pragma once

#include "database/ibase/ibase_api.h"
#include "database/ibase/ibase_driver.h"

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

    isc_db_handle ibase = 0;
    isc_tr_handle trans = 0;
    StatusVector status = {};
    QMap<QString, EventSubscription *> eventSubscriptions;
    // Results that may hold statements or transactions on the attachment: close releases
    // them before it detaches.
    QSet<QIBaseResultPrivate *> liveResults;
};

} // namespace KdIBase
