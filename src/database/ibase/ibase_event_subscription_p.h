#pragma once

#include "database/ibase/ibase_api.h"

#include <QtCore/QByteArray>

namespace KdIBase {

class QIBaseDriver;

// One subscribed event name of a driver. The client library writes the updated counts into
// the result block from a thread of its own; the block's address identifies the subscription.
struct EventSubscription
{
    enum State {
        Starting,  // queued; the first callback only reports the initial counts
        Active,    // later callbacks are real events
        Cancelled  // being cancelled; callbacks are ignored
    };

    ISC_UCHAR *eventBuffer = nullptr;
    ISC_UCHAR *resultBuffer = nullptr;
    ISC_LONG bufferLength = 0;
    ISC_LONG eventId = 0;
    State state = Starting;
};

// Allocates the event blocks for one event name; null when the client library refuses.
EventSubscription *createEventSubscription(const QByteArray &eventName);

// Makes callbacks for the subscription's result block reach the driver.
void registerEventBuffer(EventSubscription *subscription, QIBaseDriver *owner);

// Stops callbacks from reaching any driver, frees the event blocks and deletes the record.
void releaseEventBuffer(EventSubscription *subscription);

// The function given to isc_que_events.
void eventCallback(void *resultBuffer, ISC_USHORT length, const ISC_UCHAR *updated);

} // namespace KdIBase
