/*
 * Opens, uses and closes one Firebird attachment for Qt. open builds a parameter block, attaches,
 * fetches the matching handle and runs a probe query that decides whether the time zone table is
 * read. The begin, commit and rollback methods share one transaction pointer, so at most one
 * driver transaction is held at a time, and results are told to leave it before it ends. Interface
 * calls report into one status object in the private class, which has to be examined before the
 * next call reuses it. close works in a fixed order: events, results, transaction, attachment.
 */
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

// The length of a parameter is stored in a single byte, so values are cut to 255 bytes after they
// have been encoded.
constexpr int MaxParameterBytes = 255;

// Writes one item as code, length byte and value: "UTF8" becomes the code, the byte 4 and the four
// characters. The caller must pass at most 255 bytes, or the length byte would wrap and the rest
// of the block would be misread.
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

// Returns true when the preceding call failed, not when it succeeded, so callers leave their
// method on true. The last error is set in that case and left alone otherwise.
bool QIBaseDriverPrivate::checkStatus(const char *message, QSqlError::ErrorType type)
{
    Q_Q(QIBaseDriver);
    QString text;
    int code = 0;
    if (!status.interpret(&text, &code))
        return false;
    q->setLastError(makeSqlError("QIBaseDriver", message, text, type, code));
    return true;
}

// The rollback reports into a local status and its failure is not stored as last error, so it
// cannot replace the commit error that commitTransaction has just recorded.
void QIBaseDriverPrivate::discardTransaction()
{
    if (!trans)
        return;
    releaseTransactionUsers();
    ObjectStatus local;
    trans->rollback(&local);
    QString text;
    int code = 0;
    // A transaction that cannot be rolled back is given up the way the handle API gives up
    // its handle: the attachment still owns it until it detaches.
    if (local.interpret(&text, &code))
        qCWarning(lcIbase, "QIBaseDriver: could not roll back the transaction: %ls", qUtf16Printable(text));
    trans = nullptr;
}

void QIBaseDriverPrivate::releaseTransactionUsers()
{
    for (QIBaseResultPrivate *result : std::as_const(liveResults))
        result->leaveTransaction(trans);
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

// A running driver transaction makes this fail rather than nest, since there is one pointer to
// hold it. Length 0 and a null block leave isolation and access mode to the engine's defaults.
bool QIBaseDriver::beginTransaction()
{
    Q_D(QIBaseDriver);
    if (!isOpen() || isOpenError() || d->trans)
        return false;
    d->trans = d->attachment->startTransaction(&d->status, 0, nullptr);
    if (d->checkStatus("Could not start transaction", QSqlError::TransactionError)) {
        // The pointer doubles as the mark of a running transaction. Left set after a failed start,
        // it would make later begins fail and let commit use it.
        d->trans = nullptr;
        return false;
    }
    return true;
}

bool QIBaseDriver::beginReadOnlyTransaction()
{
    // The version byte has to come first. With record versions a reader takes the newest committed
    // version of a row instead of waiting for a writer's uncommitted one.
    static const unsigned char readOnly[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                             isc_tpb_rec_version, isc_tpb_wait};
    return beginTransactionOf(readOnly, sizeof readOnly);
}

bool QIBaseDriver::beginReadOnlySnapshotTransaction()
{
    // Concurrency is the engine's name for snapshot isolation.
    static const unsigned char snapshot[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_wait};
    return beginTransactionOf(snapshot, sizeof snapshot);
}

bool QIBaseDriver::beginTransactionOf(const unsigned char *parameters, unsigned length)
{
    Q_D(QIBaseDriver);
    if (!isOpen() || isOpenError() || d->trans)
        return false;
    d->trans = d->attachment->startTransaction(&d->status, length, parameters);
    if (d->checkStatus("Could not start transaction", QSqlError::TransactionError)) {
        d->trans = nullptr;
        return false;
    }
    return true;
}

// Must run while the attachment is alive, because isc_cancel_events needs its handle. The outcome
// of each cancel is dropped, as the records are freed either way, and the map is emptied after the
// loop that walks it.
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
    // Walking a copy keeps the loop valid even if a result takes itself out of liveResults while
    // it lets go.
    for (QIBaseResultPrivate *result : results)
        result->releaseForClose();
    d->discardTransaction();

    // A successful detach frees the attachment. One that fails leaves it as the handle API
    // leaves it: whoever holds its handle may still detach it.
    d->attachment->detach(&d->status);
    QString text;
    int code = 0;
    if (d->status.interpret(&text, &code))
        qCWarning(lcIbase, "QIBaseDriver::close: could not detach from the database: %ls", qUtf16Printable(text));

    // Reset even after a failed detach, so a later open starts without a leftover pointer or
    // handle.
    d->attachment = nullptr;
    d->ibase = 0;
    setOpen(false);
    setOpenError(false);
}

bool QIBaseDriver::commitTransaction()
{
    Q_D(QIBaseDriver);
    if (!isOpen() || isOpenError() || !d->trans)
        return false;
    d->releaseTransactionUsers();
    d->trans->commit(&d->status);
    if (d->checkStatus("Unable to commit transaction", QSqlError::TransactionError)) {
        // A failed commit leaves the transaction running with its locks held.
        d->discardTransaction();
        return false;
    }
    d->trans = nullptr;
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
        // Strips blank padding around the name, so that lookups by the bare name match.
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
        // Splitting at the first equals sign leaves later ones in the value:
        // "ISC_DPB_SQL_ROLE_NAME=A=B" asks for the role "A=B". Options without a sign are skipped.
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

    // Host "srv", port 3051 and database "/data/a.fdb" give "srv/3051:/data/a.fdb". Port -1 drops
    // the slash part, and an empty host passes the database name alone.
    QString connectString = db;
    if (!host.isEmpty()) {
        QString server = host;
        if (port != -1)
            server += QLatin1Char('/') + QString::number(port);
        connectString = server + QLatin1Char(':') + db;
    }
    const QByteArray attachName = connectString.toLocal8Bit();

    Firebird::IProvider *provider = masterInterface()->getDispatcher();
    d->attachment = provider->attachDatabase(&d->status, attachName.constData(), static_cast<unsigned>(dpb.size()),
                                             reinterpret_cast<const unsigned char *>(dpb.constData()));
    // The dispatcher was handed out as a counted reference, which is given back whether or not the
    // attach succeeded.
    provider->release();
    if (d->checkStatus("Error opening database", QSqlError::ConnectionError)) {
        d->attachment = nullptr;
        setOpenError(true);
        return false;
    }
    // The attachment's handle, for the calls that only the handle API offers.
    StatusVector local = {};
    fb_get_database_handle(local, &d->ibase, d->attachment);

    setOpen(true);
    setOpenError(false);

    if (!probeTimeZones()) {
        // An attachment on which not even the probe runs is of no use: give it up and report
        // the failure as a failed open.
        const QSqlError error = lastError();
        close();
        // close has cleared the open error flag, so the flag and the saved error are set after it.
        setOpenError(true);
        setLastError(error);
        return false;
    }
    return true;
}

// Looks for RDB$TIME_ZONES in the system tables, which also tests that the attachment can run
// statements. No row is a valid answer and means a server without that table; false means the
// query itself failed.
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
        // Read after next, so a failure while fetching counts as well as one while executing.
        const QSqlError error = query.lastError();
        if (!executed || error.type() != QSqlError::NoError) {
            setLastError(QSqlError(QCoreApplication::translate("QIBaseDriver", "Error opening database"),
                                   error.databaseText(), QSqlError::ConnectionError, error.nativeErrorCode()));
            return false;
        }
    }
    if (hasTimeZones) {
        static std::once_flag loaded;
        // The first connection whose server has the table fills the maps for the whole process;
        // drivers opening at the same time on other threads wait here until that is done.
        std::call_once(loaded, [this] { loadTimeZoneMapping(); });
    }
    return true;
}

bool QIBaseDriver::rollbackTransaction()
{
    Q_D(QIBaseDriver);
    if (!isOpen() || isOpenError() || !d->trans)
        return false;
    d->releaseTransactionUsers();
    d->trans->rollback(&d->status);
    // Forgotten before the outcome is examined, so a new transaction can begin even when the
    // rollback failed.
    d->trans = nullptr;
    return !d->checkStatus("Unable to rollback transaction", QSqlError::TransactionError);
}

} // namespace KdIBase
