#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPair>

// One HTTP/1.1 request as the service received it.
struct TCloudPeerHttpRequest
{
    QByteArray method;
    QByteArray path; // without the query
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // The client's IP address as text; empty when it is not known.
    QByteArray clientAddress;
    // Set by the service itself, never from what a client sends: a sign-in asked again
    // once it has waited for its turn.
    bool turnTaken = false;

    // The value of the header (names as received: lower case), empty without one.
    QByteArray header(const QByteArray &name) const
    {
        for (const auto &[key, value] : headers) {
            if (key == name)
                return value;
        }
        return {};
    }
};
