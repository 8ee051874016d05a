#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// Reads a request body with a streaming reader before any document is built from it: the
// name and attributes of its root element first, so that the session can be checked
// before anything else is read, then the whole body once for well-formedness within a
// depth and an element count, so that building the document afterwards costs time in
// proportion to its size.
class TCloudPeerRequestReader
{
public:
    // Deeper than any protocol document nests (a transaction holds statements that hold
    // binds).
    static constexpr int MaxDepth = 16;
    static constexpr qsizetype MaxElements = 1000000;
    // How much of a body the head is looked for in at a time.
    static constexpr qsizetype HeadPieceBytes = 16 * 1024;

    struct Head
    {
        QString name;
        QString sessionId;
    };

    // The root element's name and session; false with the reason when the body does not
    // begin with an element.
    static bool readHead(const QByteArray &body, Head &head, QString *error);
    // Whether the body is well formed within the limits; false with the reason.
    static bool checkBody(const QByteArray &body, QString *error);
};
