/*
 * Cuts a multipart body at its boundary into parts and looks up quoted parameters in a part's
 * disposition. The disposition text stored by parts is what dispositionValue searches, and the two
 * share no other state. Malformed input gives fewer parts or an empty value; no error is reported.
 */
#include "cloud_peer_form_data.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QString>

namespace TCloudPeerFormData {

QList<Part> parts(const QByteArray &contentType, const QByteArray &body)
{
    static const QRegularExpression boundaryPattern(QStringLiteral("boundary=\"?([^\";]+)\"?"));
    const QRegularExpressionMatch match = boundaryPattern.match(QString::fromLatin1(contentType));
    QList<Part> found;
    if (!match.hasMatch())
        return found;
    const QByteArray delimiter = "--" + match.captured(1).toLatin1();
    qsizetype start = body.indexOf(delimiter);
    while (start >= 0) {
        start += delimiter.size();
        if (body.mid(start, 2) == "--")
            break;
        start += 2; // CRLF after the delimiter
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", start);
        const qsizetype next = body.indexOf(QByteArray("\r\n" + delimiter), start);
        if (headersEnd < 0 || next < 0 || headersEnd > next)
            break;
        Part part;
        // Splitting at LF leaves a CR on each line, which the trim removes; the header name with
        // its colon is 20 characters, hence mid(20).
        for (const QByteArray &line : body.mid(start, headersEnd - start).split('\n')) {
            if (line.toLower().startsWith("content-disposition:"))
                part.disposition = line.mid(20).trimmed();
        }
        part.body = body.mid(headersEnd + 4, next - headersEnd - 4);
        found.append(part);
        // Skips only the CRLF, so start stands on the next delimiter, which the top of the loop
        // steps over.
        start = next + 2;
    }
    return found;
}

QByteArray dispositionValue(const QByteArray &disposition, const QByteArray &name)
{
    // A parameter begins the value or follows a separator, so "name" is not found inside "filename".
    const QByteArray key = name + "=\"";
    qsizetype start = -1;
    for (qsizetype at = disposition.indexOf(key); at >= 0; at = disposition.indexOf(key, at + 1)) {
        if (at == 0 || disposition.at(at - 1) == ';' || disposition.at(at - 1) == ' ') {
            start = at;
            break;
        }
    }
    if (start < 0)
        return {};
    // Without a closing quote the value counts as missing.
    const qsizetype end = disposition.indexOf('"', start + key.size());
    return end < 0 ? QByteArray() : disposition.mid(start + key.size(), end - start - key.size());
}

} // namespace TCloudPeerFormData
