/*
 * Carries Firebird events from the client library's thread to the thread of the driver that
 * subscribed. A subscription is created, registered under the address of its result block, and
 * later released; in between, eventCallback uses that address to find the driver and queues a call
 * to it. The address map is shared by all drivers and guarded by one mutex.
 */
#include "database/ibase/ibase_event_subscription_p.h"

#include "database/ibase/ibase_driver.h"

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QMutex>

#include <algorithm>
#include <cstring>

namespace KdIBase {

namespace {

// The length is kept beside the driver so that eventCallback can bound its copy without touching
// the subscription record.
struct BufferOwner
{
    QIBaseDriver *driver = nullptr;
    ISC_LONG length = 0;
};

// Result-block address to owning driver, shared by all drivers and the library's threads.
QMap<void *, BufferOwner> &bufferOwnerMap()
{
    static QMap<void *, BufferOwner> map;
    return map;
}

QMutex &bufferOwnerMutex()
{
    static QMutex mutex;
    return mutex;
}

} // namespace

EventSubscription *createEventSubscription(const QByteArray &eventName)
{
    auto *subscription = new EventSubscription;
    subscription->bufferLength = isc_event_block(&subscription->eventBuffer, &subscription->resultBuffer, 1,
                                                 eventName.constData());
    if (!subscription->eventBuffer || !subscription->resultBuffer || subscription->bufferLength <= 0) {
        // Works on a half-built record too: nothing is registered yet, and blocks that are null
        // are skipped.
        releaseEventBuffer(subscription);
        return nullptr;
    }
    return subscription;
}

void eventCallback(void *resultBuffer, ISC_USHORT length, const ISC_UCHAR *updated)
{
    if (!updated)
        return;
    // The lookup, the copy and the hand-over all happen under the mutex, so a subscription
    // that is being released never has its blocks written after they are freed.
    QMutexLocker locker(&bufferOwnerMutex());
    const auto owner = bufferOwnerMap().constFind(resultBuffer);
    if (owner == bufferOwnerMap().constEnd())
        return;
    std::memcpy(resultBuffer, updated, std::min<ISC_LONG>(length, owner->length));
    // Queued, so the handler runs later in the driver's event loop and never under this mutex,
    // which it may need itself when a subscription is released.
    QMetaObject::invokeMethod(owner->driver, "qHandleEventNotification", Qt::QueuedConnection,
                              Q_ARG(void *, resultBuffer));
}

void registerEventBuffer(EventSubscription *subscription, QIBaseDriver *owner)
{
    QMutexLocker locker(&bufferOwnerMutex());
    bufferOwnerMap().insert(subscription->resultBuffer, BufferOwner{owner, subscription->bufferLength});
}

void releaseEventBuffer(EventSubscription *subscription)
{
    if (!subscription)
        return;
    {
        QMutexLocker locker(&bufferOwnerMutex());
        // Unregistering comes before freeing. Once the mutex is let go, a late callback finds no
        // owner and returns without writing. The blocks came from isc_event_block and therefore go
        // back through isc_free.
        bufferOwnerMap().remove(subscription->resultBuffer);
    }
    if (subscription->eventBuffer)
        isc_free(reinterpret_cast<ISC_SCHAR *>(subscription->eventBuffer));
    if (subscription->resultBuffer)
        isc_free(reinterpret_cast<ISC_SCHAR *>(subscription->resultBuffer));
    delete subscription;
}

} // namespace KdIBase
