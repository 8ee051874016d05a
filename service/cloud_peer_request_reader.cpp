#include "cloud_peer_request_reader.h"

#include <QtCore/QXmlStreamReader>

bool TCloudPeerRequestReader::readHead(const QByteArray &body, Head &head, QString *error)
{
    QXmlStreamReader reader(body);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            head.name = reader.name().toString();
            head.sessionId = reader.attributes().value(QLatin1String("sessionId")).toString();
            return true;
        }
    }
    *error = reader.hasError() ? reader.errorString() : QStringLiteral("no document element");
    return false;
}

bool TCloudPeerRequestReader::checkBody(const QByteArray &body, QString *error)
{
    QXmlStreamReader reader(body);
    int depth = 0;
    qsizetype elements = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > MaxDepth || ++elements > MaxElements) {
                *error = QStringLiteral("the document nests deeper or holds more elements than a request may");
                return false;
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            *error = QStringLiteral("a request may not declare or use entities");
            return false;
        default:
            break;
        }
    }
    if (reader.hasError()) {
        *error = reader.errorString();
        return false;
    }
    return true;
}
