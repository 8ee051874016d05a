/*
 * Judges URLs by their text alone, with no name lookup: posting needs https or an allowed loopback
 * http host, while a redirect needs https and a host and port that sameHost() finds among the
 * posting endpoint and the service endpoints.
 */
#include "database/http_ibase/endpoint_policy.h"

#include <QtNetwork/QHostAddress>

namespace THttpIBase {

namespace {

int defaultPort(const QUrl &url)
{
    return url.scheme() == QLatin1String("https") ? 443 : 80;
}

} // namespace

TEndpointPolicy::TEndpointPolicy(bool loopbackHttpAllowed, const QStringList &serviceEndpoints)
    : mLoopbackHttpAllowed(loopbackHttpAllowed)
    , mServiceEndpoints(serviceEndpoints)
{
}

bool TEndpointPolicy::isEndpointAllowed(const QUrl &url) const
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && mLoopbackHttpAllowed && isLoopbackHost(url.host());
}

bool TEndpointPolicy::isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // QHostAddress parses literal addresses only, so a host name gives a null address and counts
    // as not loopback.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool TEndpointPolicy::isRedirectAllowed(const QUrl &from, const QUrl &target) const
{
    // The loopback setting is not consulted: a redirect to plain http is refused even where
    // posting to it is allowed.
    if (!target.isValid() || target.scheme() != QLatin1String("https") || target.host().isEmpty())
        return false;
    if (sameHost(from, target))
        return true;
    for (const QString &endpoint : mServiceEndpoints) {
        if (sameHost(QUrl(endpoint, QUrl::TolerantMode), target))
            return true;
    }
    return false;
}

// Host names compare without regard to case; the port counts too, since another port
// on the same host may be another service.
bool TEndpointPolicy::sameHost(const QUrl &a, const QUrl &b)
{
    // A missing port counts as the scheme's default: an https URL without one equals the same host
    // on 443, not on 8443.
    return !a.host().isEmpty() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
           && a.port(defaultPort(a)) == b.port(defaultPort(b));
}

} // namespace THttpIBase
