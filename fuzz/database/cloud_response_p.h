#pragma once

// What the harnesses of the cloud connection's responses share: the transport as the driver
// holds it, and the check the round trip makes of a body before it is read.

#include "core/task_result.h"
#include "database/http_ibase/request_transport.h"
#include "database/http_ibase_common/request_base.h"

#include <QtCore/QByteArray>

namespace kdfuzz {

// A transport as the driver holds it, kept from input to input as the driver keeps its own.
struct TCloudConnection
{
    TTaskResult taskResult;
    THttpIBase::TRequestTransport transport{taskResult, THttpIBase::TRequestTransport::LastErrorSink()};
};

// Whether the round trip passes the body on to be read: it refuses one that is not XML.
inline bool arrivesAsXml(const QByteArray &body)
{
    THttpIBase::RequestBase arrival;
    return arrival.checkResponseBody(body);
}

} // namespace kdfuzz
