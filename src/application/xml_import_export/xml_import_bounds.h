#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QXmlStreamReader>

// What an import document may build in memory once it is parsed: no more elements than the
// limit and no deeper nesting. A parsed element costs far more than its bytes (an empty
// element of 4 bytes some hundred), so the size of a document alone does not bound what it
// builds. The document is read in pieces as it is unpacked, so that one past a bound is
// refused before the rest of it is unpacked or parsed.
class TXmlImportBounds
{
public:
    struct Limits
    {
        qint64 elements = 0; // 0 or less: no limit
        int depth = 0;       // 0 or less: no limit
    };

    explicit TXmlImportBounds(Limits limits);

    // Reads the next piece of the document; false once the document is past a bound, with
    // error() naming the limit. What is not well-formed XML is left for the parser to refuse.
    bool add(const QByteArray &piece);
    // The user text of the bound the document went past; empty while it keeps within them.
    QString error() const { return mError; }

private:
    Limits mLimits;
    QXmlStreamReader mReader;
    qint64 mElements = 0;
    int mDepth = 0;
    bool mDone = false;
    QString mError;
};
