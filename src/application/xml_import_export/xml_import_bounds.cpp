#include "application/xml_import_export/xml_import_bounds.h"

#include <QtCore/QCoreApplication>

namespace {

// What loading the document takes beside its own bytes, which are held while it is parsed:
// what the parsed document takes, as measured with the DOM of Qt 6.4 and rounded up: an
// element; the map of its attributes, made with the first one; an attribute; a byte of a
// value or text, held as UTF-16 and built up in a string whose room grows; a text, comment
// or instruction node.
constexpr qint64 ElementCost = 320;
constexpr qint64 AttributeMapCost = 1800;
constexpr qint64 AttributeCost = 480;
constexpr qint64 ValueByteCost = 6;
constexpr qint64 NodeCost = 320;

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

bool past(qint64 value, qint64 limit)
{
    return limit > 0 && value > limit;
}

QString boundText(const char *text, qint64 limit)
{
    return QCoreApplication::translate("TXmlImportBase", text).arg(limit);
}

} // namespace

TXmlImportBounds::TXmlImportBounds(Limits limits)
    : mLimits(limits)
{
}

bool TXmlImportBounds::fail(const QString &error)
{
    mError = error;
    return false;
}

// One more byte of the value, text, comment or instruction being read.
bool TXmlImportBounds::countValueByte()
{
    if (!past(++mValue, mLimits.valueBytes))
        return true;
    return fail(boundText(QT_TRANSLATE_NOOP("TXmlImportBase",
                                            "The document holds a value or text of more than %1 bytes, the most the "
                                            "import reads (the setting import_value_max_bytes)."),
                          mLimits.valueBytes));
}

// A text ends where markup begins; only one with more than blanks becomes a node.
void TXmlImportBounds::endText()
{
    if (mTextHasContent)
        mParsed += NodeCost + ValueByteCost * mValue;
    mValue = 0;
    mTextHasContent = false;
}

bool TXmlImportBounds::add(const QByteArray &piece)
{
    if (!mError.isEmpty())
        return false;
    if (mDone)
        return true;
    mParsed += piece.size();
    for (const char c : piece) {
        switch (mState) {
        case State::Text:
            if (c == '<') {
                endText();
                mState = State::TagOpen;
            } else {
                if (!countValueByte())
                    return false;
                if (!isSpace(c))
                    mTextHasContent = true;
            }
            break;
        case State::TagOpen:
            mValue = 0;
            mRun = 0;
            mPrevious = c;
            if (c == '/') {
                mState = State::EndTag;
            } else if (c == '!') {
                mState = State::Bang;
            } else if (c == '?') {
                mState = State::Instruction;
            } else {
                mState = State::StartTag;
                mAttributes = 0;
                mParsed += ElementCost;
                if (past(++mElements, mLimits.elements))
                    return fail(boundText(QT_TRANSLATE_NOOP("TXmlImportBase",
                                                            "The document has more than %1 elements, the most the "
                                                            "import reads (the setting import_elements_max)."),
                                          mLimits.elements));
                if (past(++mDepth, mLimits.depth))
                    return fail(boundText(QT_TRANSLATE_NOOP("TXmlImportBase",
                                                            "The document nests elements deeper than %1 levels, the "
                                                            "most the import reads (the setting import_depth_max)."),
                                          mLimits.depth));
            }
            break;
        case State::Bang:
            if (c == '-') {
                mState = State::Comment;
            } else if (c == '[') {
                mState = State::CData;
            } else {
                // A document type, which is refused before the document is parsed.
                mDone = true;
                return true;
            }
            break;
        case State::StartTag:
            if (c == '"' || c == '\'') {
                mQuote = c;
                mValue = 0;
                mState = State::Value;
            } else if (c == '=') {
                mParsed += AttributeCost + (mAttributes == 0 ? AttributeMapCost : 0);
                if (past(++mAttributes, mLimits.elementAttributes))
                    return fail(boundText(QT_TRANSLATE_NOOP("TXmlImportBase",
                                                            "An element of the document has more than %1 attributes, "
                                                            "the most the import reads (the setting "
                                                            "import_element_attributes_max)."),
                                          mLimits.elementAttributes));
            } else if (c == '>') {
                // An empty element ends with its start tag.
                if (mPrevious == '/')
                    --mDepth;
                mState = State::Text;
                mValue = 0;
            }
            if (!isSpace(c))
                mPrevious = c;
            break;
        case State::Value:
            if (c == mQuote) {
                mParsed += ValueByteCost * mValue;
                mPrevious = c;
                mState = State::StartTag;
            } else if (!countValueByte()) {
                return false;
            }
            break;
        case State::EndTag:
            if (c == '>') {
                --mDepth;
                mState = State::Text;
                mValue = 0;
            }
            break;
        case State::Instruction:
        case State::Comment:
        case State::CData: {
            const char closing = mState == State::Instruction ? '?' : mState == State::Comment ? '-' : ']';
            const int needed = mState == State::Instruction ? 1 : 2;
            if (c == '>' && mRun >= needed) {
                mParsed += NodeCost + ValueByteCost * mValue;
                mState = State::Text;
                mValue = 0;
                break;
            }
            if (!countValueByte())
                return false;
            mRun = c == closing ? mRun + 1 : 0;
            break;
        }
        }
        if (past(mParsed, mLimits.parsedBytes))
            return fail(boundText(QT_TRANSLATE_NOOP("TXmlImportBase",
                                                    "The document would take more than %1 bytes of memory once read, "
                                                    "the most the import uses (the setting import_memory_max_bytes)."),
                                  mLimits.parsedBytes));
    }
    return true;
}
