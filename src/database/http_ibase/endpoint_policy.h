#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

namespace THttpIBase {

// Where cloud requests may go. Requests travel over https only; plain http is allowed
// just for a loopback host, and only when the developer setting asks for it. A redirect
// may lead only to https and only to a host of the configured service: the endpoint the
// request was posted to or one of the service's endpoints.
class TEndpointPolicy
{
public:
    explicit TEndpointPolicy(bool loopbackHttpAllowed = false, const QStringList &serviceEndpoints = {});

    // Whether a request may be posted to the URL.
    bool isEndpointAllowed(const QUrl &url) const;
    // 127.0.0.0/8, ::1 or "localhost" (any case).
    static bool isLoopbackHost(const QString &host);
    // Whether a request posted to from may follow a redirect to target.
    bool isRedirectAllowed(const QUrl &from, const QUrl &target) const;
    bool loopbackHttpAllowed() const { return mLoopbackHttpAllowed; }
    const QStringList &serviceEndpoints() const { return mServiceEndpoints; }

private:
    static bool sameHost(const QUrl &a, const QUrl &b);

    bool mLoopbackHttpAllowed;
    QStringList mServiceEndpoints;
};

} // namespace THttpIBase
