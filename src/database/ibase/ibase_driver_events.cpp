// Event notifications of the Firebird driver: names raised with POST_EVENT become Qt's
// notification signal on the driver's thread.
#include "database/ibase/ibase_driver.h"

#include "database/ibase/ibase_driver_p.h"
#include "database/ibase/ibase_event_subscription_p.h"
#include "database/ibase/ibase_logging_p.h"

namespace KdIBase {

namespace {

// isc_event_counts writes one count per event name in the block. A subscription's block holds one
// name, so slot 0 is the one that matters.
constexpr int EventCountSlots = 20;

} // namespace

// Runs through the queued call that eventCallback makes. The address is first compared with those
// of the current subscriptions and nothing is read through it before a match, so a call that
// arrives after its subscription was removed does not touch the freed block.
void QIBaseDriver::qHandleEventNotification(void *updatedResultBuffer)
{
    Q_D(QIBaseDriver);
    for (auto it = d->eventSubscriptions.cbegin(); it != d->eventSubscriptions.cend(); ++it) {
        EventSubscription *subscription = it.value();
        if (subscription->resultBuffer != updatedResultBuffer)
            continue;
        ISC_ULONG counts[EventCountSlots] = {};
        // Gives the number of posts since the last call and copies the result block into the event
        // block, so the next call counts from there: a total going from 5 to 8 yields 3.
        isc_event_counts(counts, static_cast<short>(subscription->bufferLength), subscription->eventBuffer,
                         subscription->resultBuffer);
        if (counts[0] == 0)
            continue;

        if (subscription->state == EventSubscription::Active)
            Q_EMIT notification(it.key(), QSqlDriver::UnknownSource, QVariant());
        else if (subscription->state == EventSubscription::Starting)
            subscription->state = EventSubscription::Active;

        StatusVector local = {};
        // A queued request is used up by one callback. Queueing it again with the updated event
        // block is what brings the next one.
        isc_que_events(local, &d->ibase, &subscription->eventId, static_cast<short>(subscription->bufferLength),
                       subscription->eventBuffer, eventCallback, subscription->resultBuffer);
        if (statusHasError(local))
            qCCritical(lcIbase, "QIBaseDriver::qHandleEventNotification: could not resubscribe to '%ls'",
                       qUtf16Printable(it.key()));
        return;
    }
}

bool QIBaseDriver::subscribeToNotification(const QString &name)
{
    Q_D(QIBaseDriver);
    if (!isOpen()) {
        qCWarning(lcIbase, "QIBaseDriver::subscribeFromNotificationImplementation: database not open.");
        return false;
    }
    if (d->eventSubscriptions.contains(name)) {
        qCWarning(lcIbase, "QIBaseDriver::subscribeToNotificationImplementation: already subscribing to '%ls'.",
                  qUtf16Printable(name));
        return false;
    }

    const QString failure = QStringLiteral("Could not subscribe to event notifications for %1.").arg(name);
    EventSubscription *subscription = createEventSubscription(name.toLocal8Bit());
    if (!subscription) {
        setLastError(QSqlError(failure, QString(), QSqlError::ConnectionError));
        return false;
    }
    // Has to come before isc_que_events: the library may call back from its own thread at once,
    // and eventCallback drops result blocks it cannot find.
    registerEventBuffer(subscription, this);
    d->eventSubscriptions.insert(name, subscription);

    StatusVector local = {};
    isc_que_events(local, &d->ibase, &subscription->eventId, static_cast<short>(subscription->bufferLength),
                   subscription->eventBuffer, eventCallback, subscription->resultBuffer);
    if (statusHasError(local)) {
        setLastError(QSqlError(failure, QString(), QSqlError::ConnectionError));
        // The map entry goes before the record is deleted, so that the map never points to a freed
        // subscription.
        d->eventSubscriptions.remove(name);
        releaseEventBuffer(subscription);
        return false;
    }
    return true;
}

// Names come back in sorted order, as the map keeps them, not in the order of subscribing. After
// close the list is empty.
QStringList QIBaseDriver::subscribedToNotifications() const
{
    Q_D(const QIBaseDriver);
    return d->eventSubscriptions.keys();
}

bool QIBaseDriver::unsubscribeFromNotification(const QString &name)
{
    Q_D(QIBaseDriver);
    if (!isOpen()) {
        qCWarning(lcIbase, "QIBaseDriver::unsubscribeFromNotificationImplementation: database not open.");
        return false;
    }
    const auto it = d->eventSubscriptions.find(name);
    if (it == d->eventSubscriptions.end()) {
        qCWarning(lcIbase, "QIBaseDriver::QIBaseSubscriptionState not subscribed to '%ls'.",
                  qUtf16Printable(name));
        return false;
    }

    EventSubscription *subscription = it.value();
    // Set before the cancel, since cancelling may itself set off a last callback; the handler
    // emits no notification in this state.
    subscription->state = EventSubscription::Cancelled;
    StatusVector local = {};
    isc_cancel_events(local, &d->ibase, &subscription->eventId);
    if (statusHasError(local)) {
        setLastError(QSqlError(QStringLiteral("Could not unsubscribe from event notifications for %1.").arg(name),
                               QString(), QSqlError::ConnectionError));
        return false;
    }

    // The record's pointer was copied out of the iterator above, so it outlives the erase and can
    // still be released.
    d->eventSubscriptions.erase(it);
    releaseEventBuffer(subscription);
    return true;
}

} // namespace KdIBase
