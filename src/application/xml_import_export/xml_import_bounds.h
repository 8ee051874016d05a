#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QXmlStreamReader>

// What an import document may build in memory once it is parsed. A parsed element or
// attribute costs far more than its bytes (an empty element of 4 bytes some hundred, an
// attribute of a few bytes with its element some thousand), so the size of a document alone
// does not bound what it builds. The document's bytes are therefore read as they are
// unpacked, before the parser sees them whole, by the tokeniser the parser uses: each token
// is counted as it comes, and one past a bound is refused before the rest is unpacked.
// The tokeniser holds a token whole until it ends (a text, a value, a start tag with all its
// attributes, whose names it compares with each other once the tag ends), so what it holds
// of a token not ended yet is bounded too: a token past the bounds is refused before it ends.
class TXmlImportBounds
{
public:
    // 0 or less: no limit.
    struct Limits
    {
        qint64 elements = 0;          // elements in the document
        int depth = 0;                // nesting of elements
        qint64 valueBytes = 0;        // one attribute value, text, comment or instruction
        int elementAttributes = 0;    // attributes of one element
        qint64 parsedBytes = 0;       // the memory the document and its parsed form take, as estimated
    };

    explicit TXmlImportBounds(Limits limits);

    // Reads the next piece of the document; false once the document is past a bound, or is
    // no well-formed UTF-8 XML without a document type as far as it goes, with error() naming
    // the limit (or "Unable to parse XML"). Whether the document is complete is left to the
    // parser.
    bool add(const QByteArray &piece);
    // The user text of the refusal; empty while the document keeps within the bounds.
    QString error() const { return mError; }
    // What the bytes read so far and their parsed document take in memory, as estimated.
    qint64 parsedBytes() const { return mParsed; }

private:
    // What the tokeniser holds of the token not ended yet, as its first bytes tell.
    enum class Pending {
        Unknown,  // blanks only so far, or a "<" whose next bytes are still to come
        Tag,      // a start tag, outside its values
        Value,    // a start tag, in an attribute value
        TagEnd,   // a start tag up to its ">"
        Held,     // a comment, instruction or character data section whose end is still to come
        Other,    // a text, an end tag, or one of the held kinds with its end come
    };

    bool fail(const QString &error);
    bool readChunk(const QByteArray &chunk);
    bool countToken(QXmlStreamReader::TokenType token);
    bool countValue(QStringView value);
    void markTokenEnd(QXmlStreamReader::TokenType token);
    bool checkPending();
    bool classifyMarkup();
    void hold(const char *terminator, qsizetype opening);

    Limits mLimits;
    QXmlStreamReader mReader;
    qint64 mElements = 0;
    int mDepth = 0;
    qint64 mParsed = 0;
    QString mError;

    // The bytes fed to the tokeniser from the end of its last token on (the first
    // mPendingStart of them are already past it), and the character the end is at.
    QByteArray mPendingBytes;
    qsizetype mPendingStart = 0;
    qint64 mTokenEndCharacter = 0;
    bool mAtStart = true;
    // How far the pending token has been looked at, and what it is.
    qsizetype mScanned = 0;
    Pending mPending = Pending::Unknown;
    char mQuote = 0;
    int mTagAttributes = 0;
    qint64 mTagValueBytes = 0;
    qint64 mTagMarkupBytes = 0;   // of the start tag outside its values
    const char *mTerminator = nullptr;
    qsizetype mTerminatorFrom = 0;  // where the held token's terminator may begin
    qsizetype mTerminatorFound = 0; // where it was found
};
