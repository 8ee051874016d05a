#include "cloud_peer_request_reader.h"

#include <QtCore/QXmlStreamReader>

#include <algorithm>

bool TCloudPeerRequestReader::readHead(const QByteArray &body, Head &head, QString *error)
{
    // The reader decodes all the data it is given before it reads on: it is given the
    // body a piece at a time, so that the head of a large body costs no more than that of
    // a small one.
    QXmlStreamReader reader;
    qsizetype given = 0;
    do {
        const qsizetype piece = std::min(HeadPieceBytes, body.size() - given);
        reader.addData(body.mid(given, piece));
        given += piece;
        do {
            if (reader.readNext() == QXmlStreamReader::StartElement) {
                head.name = reader.name().toString();
                head.sessionId = reader.attributes().value(QLatin1String("sessionId")).toString();
                return true;
            }
        } while (!reader.atEnd());
    } while (reader.error() == QXmlStreamReader::PrematureEndOfDocumentError && given < body.size());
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
