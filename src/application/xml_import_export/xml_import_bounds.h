#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// What an import document may build in memory once it is parsed. A parsed element or
// attribute costs far more than its bytes (an empty element of 4 bytes some hundred, an
// attribute of a few bytes with its element some thousand), so the size of a document alone
// does not bound what it builds; and the parser holds a value or a start tag whole, and
// checks the attributes of one element against each other, before anything of it can be
// counted. The document's bytes are therefore scanned as they are unpacked, before the
// parser sees them: one past a bound is refused before the rest of it is unpacked, and
// before any value past its bound is held whole.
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

    // Reads the next piece of the document; false once the document is past a bound, with
    // error() naming the limit. What is not well-formed XML is left for the parser to refuse.
    bool add(const QByteArray &piece);
    // The user text of the bound the document went past; empty while it keeps within them.
    QString error() const { return mError; }
    // What the bytes read so far and their parsed document take in memory, as estimated.
    qint64 parsedBytes() const { return mParsed; }

private:
    enum class State {
        Text,
        TagOpen,      // after "<"
        Bang,         // after "<!"
        StartTag,     // in a start tag, outside values
        Value,        // in an attribute value
        EndTag,
        Instruction,  // "<?...?>"
        Comment,      // "<!--...-->"
        CData,        // "<![...]]>"
    };

    bool fail(const QString &error);
    bool countValueByte();
    void endText();

    Limits mLimits;
    State mState = State::Text;
    qint64 mElements = 0;
    int mDepth = 0;
    int mAttributes = 0;       // of the current start tag
    qint64 mValue = 0;         // bytes of the current value, text, comment or instruction
    bool mTextHasContent = false;
    char mQuote = 0;
    char mPrevious = 0;        // the byte before, within a tag or a closing sequence
    int mRun = 0;              // closing characters seen in a row ("-" or "]" or "?")
    qint64 mParsed = 0;
    bool mDone = false;
    QString mError;
};
