/*
 * Decides whether a response body can be accepted and records the reason when it cannot.
 * readResponse runs the steps in a fixed order: unscramble, check the beginning, parse, then check
 * the root; the first failure ends it. checkStartVersion is not among them and has to be called
 * separately for a start response.
 */
#include "database/http_ibase_common/request_base.h"

#include "core/text/scramble.h"
#include "database/http_ibase_common/request_base_p.h"

namespace THttpIBase {

bool RequestBase::checkResponseBody(const QByteArray &body)
{
    if (body.isEmpty()) {
        setError(QStringLiteral("Server response is empty."), TErrorTypeNS::etNetworkError);
        return false;
    }
    if (!body.startsWith("<?xml")) {
        setError(QStringLiteral("Server response is not xml."), TErrorTypeNS::etNetworkError);
        return false;
    }
    return true;
}

bool RequestBase::checkResponseRoot(const QDomElement &root, const QString &requestName)
{
    const QString tag = root.tagName();
    // Comes before the version and name checks, so that the peer's own message is reported and not
    // a mismatch. Without a usable "type" the error counts as an invalid server response.
    if (tag.toLower() == QLatin1String("error")) {
        setError(root.text(),
                 Private::peerErrorType(intAttribute(root, QStringLiteral("type"), int(TErrorTypeNS::etInvalidServerResponse))));
        return false;
    }

    const QString version = root.attribute(QStringLiteral("version"));
    // "1031" matches "1025" through the shared "10", while "1125" or a missing version is refused.
    if (version.left(2) != protocolVersion().left(2)) {
        setError(QStringLiteral("Unexpected server version %2 in document element %1. Client version %3.")
                     .arg(tag, version, protocolVersion()),
                 TErrorTypeNS::etInvalidServerResponse);
        return false;
    }

    if (tag != requestName + QStringLiteral("Response")) {
        setError(QStringLiteral("'%1' unexpected response tag '%2'").arg(requestName, tag),
                 TErrorTypeNS::etInvalidServerResponse);
        return false;
    }
    return true;
}

bool RequestBase::checkStartVersion(const QDomElement &root)
{
    const QString version = root.attribute(QStringLiteral("version"));
    // A missing version is an empty text, which compares below any other and is refused.
    if (version < minimumServerVersion()) {
        setError(QStringLiteral("Server version %1 is too old for this client. Version %2 is required.")
                     .arg(version, minimumServerVersion()),
                 TErrorTypeNS::etInvalidServerResponse);
        return false;
    }
    return true;
}

bool RequestBase::isScrambled(const QByteArray &body)
{
    // An empty body counts as scrambled too; checkResponseBody then reports it as empty.
    return !body.startsWith('<');
}

bool RequestBase::readResponse(QByteArray body, const QString &requestName, const QByteArray &responseKey,
                               QDomDocument &response)
{
    response = QDomDocument();
    // Must precede checkResponseBody, which looks for readable XML. The body is a copy, so the
    // caller's bytes stay as received.
    if (isScrambled(body))
        xorResponse(body, responseKey);
    if (!checkResponseBody(body))
        return false;

    QString parseError;
    int line = 0;
    if (!response.setContent(body, false, &parseError, &line)) {
        setError(QStringLiteral("invalid xml, line %1 %2").arg(line).arg(parseError),
                 TErrorTypeNS::etInvalidServerResponse);
        return false;
    }
    return checkResponseRoot(response.documentElement(), requestName);
}

void RequestBase::xorResponse(QByteArray &body, const QByteArray &responseKey)
{
    xorWithKey(body, responseKey);
}

namespace Private {

TErrorType peerErrorType(int kind)
{
    // Both bounds are excluded, so the number for "no error" and unknown numbers become an invalid
    // server response.
    if (kind <= int(TErrorTypeNS::etNoError) || kind >= int(TErrorTypeNS::ERROR_TYPE_COUNT))
        return TErrorTypeNS::etInvalidServerResponse;
    return TErrorType(kind);
}

} // namespace Private

} // namespace THttpIBase
