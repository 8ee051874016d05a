#include "database/ibase/ibase_driver.h"

#include "database/ibase/ibase_driver_p.h"
#include "database/ibase/ibase_event_subscription_p.h"
#include "database/ibase/ibase_logging_p.h"
#include "database/ibase/ibase_result.h"
#include "database/ibase/ibase_result_p.h"
#include "database/ibase/ibase_status_p.h"
#include "database/ibase/ibase_time_zone_map.h"

#include <QtCore/QCoreApplication>
#include <QtSql/QSqlQuery>

#include <mutex>

namespace KdIBase {

namespace {

constexpr int MaxParameterBytes = 255;

void appendDpbItem(QByteArray &dpb, char code, const QByteArray &value)
{
    dpb.append(code);
    dpb.append(static_cast<char>(value.size()));
    dpb.append(value);
}

} // namespace

QIBaseDriverPrivate::QIBaseDriverPrivate()
    : QSqlDriverPrivate(QSqlDriver::Interbase)
{
}

bool QIBaseDriverPrivate::checkStatus(const char *message, QSqlError::ErrorType type)
{
    Q_Q(QIBaseDriver);
    QString text;
    int code = 0;
    if (!interpretStatus(status, &text, &code))
        return false;
    q->setLastError(makeSqlError("QIBaseDriver", message, text, type, code));
    return true;
}

void QIBaseDriverPrivate::discardTransaction()
{
    if (!trans)
        return;
    StatusVector local = {};
    isc_rollback_transaction(local, &trans);
    QString text;
    int code = 0;
    if (interpretStatus(local, &text, &code))
        qCWarning(lcIbase, "QIBaseDriver: could not roll back the transaction: %ls", qUtf16Printable(text));
    trans = 0;
}

QIBaseDriver::QIBaseDriver(QObject *parent)
    : QSqlDriver(*new QIBaseDriverPrivate, parent)
{
}

QIBaseDriver::~QIBaseDriver()
{
    // Qt's connection closes the driver first; a driver dropped while still attached must not
    // keep the database file locked.
    if (isOpen())
        close();
}

bool QIBaseDriver::beginTransaction()
{
    Q_D(QIBaseDriver);
    if (!isOpen() || isOpenError() || d->trans)
        return false;
    isc_start_transaction(d->status, &d->trans, 1, &d->ibase, 0, nullptr);
    return !d->checkStatus("Could not start transaction", QSqlError::TransactionError);
}

void QIBaseDriver::cancelSubscriptions()
{
    Q_D(QIBaseDriver);
    for (auto it = d->eventSubscriptions.cbegin(); it != d->eventSubscriptions.cend(); ++it) {
        EventSubscription *subscription = it.value();
        subscription->state = EventSubscription::Cancelled;
        StatusVector local = {};
        isc_cancel_events(local, &d->ibase, &subscription->eventId);
        releaseEventBuffer(subscription);
    }
    d->eventSubscriptions.clear();
}

void QIBaseDriver::close()
{
    Q_D(QIBaseDriver);
    if (!isOpen())
        return;

    cancelSubscriptions();

    // An attachment with open transactions cannot be detached: live statements give up their
    // transactions first (a select's own transaction is rolled back), then the driver's.
    const QSet<QIBaseResultPrivate *> results = d->liveResults;
    for (QIBaseResultPrivate *result : results)
        result->releaseForClose();
    d->discardTransaction();

    isc_detach_database(d->status, &d->ibase);
    QString text;
    int code = 0;
    if (interpretStatus(d->status, &text, &code))
        qCWarning(lcIbase, "QIBaseDriver::close: could not detach from the database: %ls", qUtf16Printable(text));

    d->ibase = 0;
    setOpen(false);
    setOpenError(false);
}

bool QIBaseDriver::commitTransaction()
{
    Q_D(QIBaseDriver);
    if (!isOpen() || isOpenError() || !d->trans)
        return false;
    isc_commit_transaction(d->status, &d->trans);
    if (d->checkStatus("Unable to commit transaction", QSqlError::TransactionError)) {
        // A failed commit leaves the transaction running with its locks held.
        d->discardTransaction();
        return false;
    }
    d->trans = 0;
    return true;
}

QSqlResult *QIBaseDriver::createResult() const
{
    return new QIBaseResult(this);
}

QVariant QIBaseDriver::handle() const
{
    Q_D(const QIBaseDriver);
    return QVariant::fromValue(static_cast<uint>(d->ibase));
}

bool QIBaseDriver::hasFeature(DriverFeature feature) const
{
    switch (feature) {
    case Transactions:
    case BLOB:
    case Unicode:
    case PreparedQueries:
    case PositionalPlaceholders:
    case LowPrecisionNumbers:
    case EventNotifications:
        return true;
    case QuerySize:
    case NamedPlaceholders:
    case LastInsertId:
    case BatchOperations:
    case SimpleLocking:
    case FinishQuery:
    case MultipleResultSets:
    case CancelQuery:
        return false;
    }
    return false;
}

void QIBaseDriver::loadTimeZoneMapping()
{
    QSqlQuery query(createResult());
    query.setForwardOnly(true);
    query.exec(QStringLiteral("select * from RDB$TIME_ZONES"));
    const QSqlError error = query.lastError();
    if (error.type() != QSqlError::NoError) {
        setLastError(QSqlError(QCoreApplication::translate("QIBaseDriver",
                                                           "failed to query time zone mapping from system table"),
                               error.databaseText(), QSqlError::StatementError, error.nativeErrorCode()));
        return;
    }
    while (query.next()) {
        const auto id = static_cast<quint16>(query.value(0).toUInt());
        const QByteArray name = query.value(1).toByteArray().simplified();
        TimeZoneMap::idToName().insert(id, name);
        TimeZoneMap::nameToId().insert(name, id);
    }
}

bool QIBaseDriver::open(const QString &db, const QString &user, const QString &password, const QString &host,
                        int port, const QString &connOpts)
{
    Q_D(QIBaseDriver);
    if (isOpen())
        close();

    QByteArray role;
    const QStringList options = connOpts.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &option : options) {
        const QString part = option.simplified();
        const qsizetype equals = part.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString name = part.left(equals).simplified();
        const QString value = part.mid(equals + 1).simplified();
        if (name.toUpper() == QLatin1String("ISC_DPB_SQL_ROLE_NAME"))
            role = value.toLocal8Bit().left(MaxParameterBytes);
    }

    QByteArray dpb;
    dpb.append(static_cast<char>(isc_dpb_version1));
    appendDpbItem(dpb, isc_dpb_user_name, user.toLocal8Bit().left(MaxParameterBytes));
    appendDpbItem(dpb, isc_dpb_password, password.toLocal8Bit().left(MaxParameterBytes));
    appendDpbItem(dpb, isc_dpb_lc_ctype, QByteArrayLiteral("UTF8"));
    if (!role.isEmpty())
        appendDpbItem(dpb, isc_dpb_sql_role_name, role);
    // This driver has no 128-bit integers: a server that has them delivers them as BIGINT.
    appendDpbItem(dpb, static_cast<char>(DpbSetBind), QByteArrayLiteral("int128 to bigint"));

    QString connectString = db;
    if (!host.isEmpty()) {
        QString server = host;
        if (port != -1)
            server += QLatin1Char('/') + QString::number(port);
        connectString = server + QLatin1Char(':') + db;
    }
    const QByteArray attachName = connectString.toLocal8Bit();

    isc_attach_database(d->status, 0, attachName.constData(), &d->ibase, static_cast<short>(dpb.size()),
                        dpb.constData());
    if (d->checkStatus("Error opening database", QSqlError::ConnectionError)) {
        d->ibase = 0;
        setOpenError(true);
        return false;
    }

    setOpen(true);
    setOpenError(false);

    if (!probeTimeZones()) {
        // An attachment on which not even the probe runs is of no use: give it up and report
        // the failure as a failed open.
        const QSqlError error = lastError();
        close();
        setOpenError(true);
        setLastError(error);
        return false;
    }
    return true;
}

bool QIBaseDriver::probeTimeZones()
{
    bool hasTimeZones = false;
    {
        QSqlQuery query(createResult());
        query.setForwardOnly(true);
        const bool executed =
            query.exec(QStringLiteral("select 1 from rdb$relations where rdb$relation_name = 'RDB$TIME_ZONES'"));
        if (executed)
            hasTimeZones = query.next();
        const QSqlError error = query.lastError();
        if (!executed || error.type() != QSqlError::NoError) {
            setLastError(QSqlError(QCoreApplication::translate("QIBaseDriver", "Error opening database"),
                                   error.databaseText(), QSqlError::ConnectionError, error.nativeErrorCode()));
            return false;
        }
    }
    if (hasTimeZones) {
        static std::once_flag loaded;
        std::call_once(loaded, [this] { loadTimeZoneMapping(); });
    }
    return true;
}

bool QIBaseDriver::rollbackTransaction()
{
    Q_D(QIBaseDriver);
    if (!isOpen() || isOpenError() || !d->trans)
        return false;
    isc_rollback_transaction(d->status, &d->trans);
    d->trans = 0;
    return !d->checkStatus("Unable to rollback transaction", QSqlError::TransactionError);
}

} // namespace KdIBase
