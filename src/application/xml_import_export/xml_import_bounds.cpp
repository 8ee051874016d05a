#include "application/xml_import_export/xml_import_bounds.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <cstring>

namespace {

// What loading the document takes beside its own bytes, which are held while it is parsed:
// what the parsed document takes, as measured with the DOM of Qt 6.4 and rounded up: an
// element; the map of its attributes, made with the first one; an attribute; a character of
// a value or text, held as UTF-16 and built up in a string whose room grows; a text, comment
// or instruction node. A text of blanks only is held by the parser as any text, though the
// document keeps no node of it.
constexpr qint64 ElementCost = 320;
constexpr qint64 AttributeMapCost = 1800;
constexpr qint64 AttributeCost = 480;
constexpr qint64 ValueCharacterCost = 6;
constexpr qint64 NodeCost = 320;

// The tokeniser is given the document in pieces of this size, so that what it holds of a
// token not ended yet is looked at before it holds much more.
constexpr qsizetype ChunkBytes = 64 * 1024;
// The markup a text, comment, instruction or declaration may take beside its value.
constexpr qint64 MarkupBytes = ChunkBytes;

bool past(qint64 value, qint64 limit)
{
    return limit > 0 && value > limit;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Where the blanks from the index on end: at the first other byte, or at the end. Runs of
// spaces, as between the elements of an export, are passed eight at a time.
qsizetype blanksEnd(const QByteArray &bytes, qsizetype index)
{
    constexpr quint64 Spaces = 0x2020202020202020ULL;
    const char *data = bytes.constData();
    const qsizetype size = bytes.size();
    while (index < size) {
        quint64 word = 0;
        if (index + 8 <= size) {
            memcpy(&word, data + index, sizeof word);
            if (word == Spaces) {
                index += 8;
                continue;
            }
        }
        if (!isSpace(data[index]))
            break;
        ++index;
    }
    return index;
}

// The UTF-16 code units of a UTF-8 byte: none for a continuation byte, two for the first of
// four bytes.
int utf16Units(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return int((byte & 0xC0) != 0x80) + int(byte >= 0xF0);
}

// A surrogate pair, two units, takes four bytes: two for each.
qint64 utf8Bytes(QStringView text)
{
    qint64 bytes = text.size();
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        bytes += qint64(unit >= 0x80) + qint64(unit >= 0x800 && (unit < 0xD800 || unit > 0xDFFF));
    }
    return bytes;
}

QString boundText(const char *text, qint64 limit)
{
    return QCoreApplication::translate("TXmlImportBase", text).arg(limit);
}

QString valueText(qint64 limit)
{
    return boundText(QT_TRANSLATE_NOOP("TXmlImportBase",
                                       "The document holds a value or text of more than %1 bytes, the most the "
                                       "import reads (the setting import_value_max_bytes)."),
                     limit);
}

QString attributesText(qint64 limit)
{
    return boundText(QT_TRANSLATE_NOOP("TXmlImportBase",
                                       "An element of the document has more than %1 attributes, the most the "
                                       "import reads (the setting import_element_attributes_max)."),
                     limit);
}

QString memoryText(qint64 limit)
{
    return boundText(QT_TRANSLATE_NOOP("TXmlImportBase",
                                       "The document would take more than %1 bytes of memory once read, the most "
                                       "the import uses (the setting import_memory_max_bytes)."),
                     limit);
}

QString unreadableText()
{
    return QCoreApplication::translate("TXmlImportBase", "Unable to parse XML");
}

} // namespace

TXmlImportBounds::TXmlImportBounds(Limits limits)
    : mLimits(limits)
{
    // As the parser reads the document.
    mReader.setNamespaceProcessing(false);
}

bool TXmlImportBounds::fail(const QString &error)
{
    mError = error;
    return false;
}

bool TXmlImportBounds::add(const QByteArray &piece)
{
    if (!mError.isEmpty())
        return false;
    // The export writes UTF-8 only: a NUL byte is in no UTF-8 document but in the markup of
    // every UTF-16 or UTF-32 one, which the tokeniser would read in other units.
    if (piece.contains('\0'))
        return fail(unreadableText());
    mParsed += piece.size();
    for (qsizetype from = 0; from < piece.size(); from += ChunkBytes) {
        if (!readChunk(piece.mid(from, ChunkBytes)))
            return false;
    }
    return true;
}

bool TXmlImportBounds::readChunk(const QByteArray &chunk)
{
    // What is behind the last token's end is dropped once it is the larger part.
    if (mPendingStart > mPendingBytes.size() / 2) {
        mPendingBytes.remove(0, mPendingStart);
        mScanned -= mPendingStart;
        mTerminatorFrom -= mPendingStart;
        mTerminatorFound -= mPendingStart;
        mPendingStart = 0;
    }
    mPendingBytes += chunk;
    // The tokeniser counts no byte order mark.
    if (mAtStart && mPendingBytes.size() >= 3) {
        mAtStart = false;
        if (mPendingBytes.startsWith("\xEF\xBB\xBF"))
            mPendingStart = mScanned = 3;
    }
    mReader.addData(chunk);
    // Each token is looked at before the tokeniser reads it, as far as its bytes are there.
    while (true) {
        if (!checkPending())
            return false;
        if (mPending == Pending::Held)
            return true;
        const QXmlStreamReader::TokenType token = mReader.readNext();
        if (mReader.hasError()) {
            // The rest of the token, or of the document, is still to come; a held token that
            // did not end where its terminator was found is held again up to the next one.
            if (mReader.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
                if (mTerminator && mPending == Pending::Other) {
                    mPending = Pending::Held;
                    mScanned = mTerminatorFrom = mTerminatorFound + 1;
                }
                return true;
            }
            return fail(unreadableText());
        }
        if (!countToken(token))
            return false;
        markTokenEnd(token);
    }
}

bool TXmlImportBounds::countValue(QStringView value)
{
    // A character takes one to three bytes (a pair of units four), so the bytes are counted
    // only where that could decide.
    const qint64 limit = mLimits.valueBytes;
    if (limit > 0 && 3 * value.size() > limit && past(utf8Bytes(value), limit))
        return fail(valueText(limit));
    mParsed += ValueCharacterCost * value.size();
    return true;
}

bool TXmlImportBounds::countToken(QXmlStreamReader::TokenType token)
{
    switch (token) {
    case QXmlStreamReader::StartDocument: {
        // The bounds could not follow the markup of another encoding.
        const QStringView encoding = mReader.documentEncoding();
        if (!encoding.isEmpty() && encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0)
            return fail(unreadableText());
        return true;
    }
    case QXmlStreamReader::DTD:
        // The export writes none, and one could make the parser expand entities without bound.
        return fail(unreadableText());
    case QXmlStreamReader::StartElement: {
        mParsed += ElementCost;
        if (past(++mElements, mLimits.elements))
            return fail(boundText(QT_TRANSLATE_NOOP("TXmlImportBase",
                                                    "The document has more than %1 elements, the most the import "
                                                    "reads (the setting import_elements_max)."),
                                  mLimits.elements));
        if (past(++mDepth, mLimits.depth))
            return fail(boundText(QT_TRANSLATE_NOOP("TXmlImportBase",
                                                    "The document nests elements deeper than %1 levels, the most "
                                                    "the import reads (the setting import_depth_max)."),
                                  mLimits.depth));
        const QXmlStreamAttributes attributes = mReader.attributes();
        if (past(attributes.size(), mLimits.elementAttributes))
            return fail(attributesText(mLimits.elementAttributes));
        if (!attributes.isEmpty())
            mParsed += AttributeMapCost;
        for (const QXmlStreamAttribute &attribute : attributes) {
            mParsed += AttributeCost;
            if (!countValue(attribute.value()))
                return false;
        }
        break;
    }
    case QXmlStreamReader::EndElement:
        --mDepth;
        break;
    case QXmlStreamReader::Characters:
    case QXmlStreamReader::Comment:
    case QXmlStreamReader::EntityReference: {
        mParsed += NodeCost;
        if (!countValue(mReader.text()))
            return false;
        break;
    }
    case QXmlStreamReader::ProcessingInstruction: {
        mParsed += NodeCost;
        const QStringView data = mReader.processingInstructionData();
        if (!countValue(data))
            return false;
        break;
    }
    default:
        break;
    }
    if (past(mParsed, mLimits.parsedBytes))
        return fail(memoryText(mLimits.parsedBytes));
    return true;
}

// Moves the start of the pending bytes to where the tokeniser's last token ended. The
// tokeniser counts UTF-16 units; a text ends once the "<" after it is read, and a document
// without a declaration starts with no token of its own.
void TXmlImportBounds::markTokenEnd(QXmlStreamReader::TokenType token)
{
    qint64 end = mReader.characterOffset();
    if (token == QXmlStreamReader::Characters && !mReader.isCDATA())
        --end;
    if (token == QXmlStreamReader::StartDocument && mReader.documentVersion().isEmpty())
        return;
    const char *bytes = mPendingBytes.constData();
    const qsizetype size = mPendingBytes.size();
    // A block of bytes holds at most one unit more than its bytes (a four-byte character
    // begun at its end), so a block that many units short of the end is counted whole.
    constexpr qsizetype Block = 256;
    while (end - mTokenEndCharacter > Block && size - mPendingStart >= Block) {
        int units = 0;
        for (qsizetype i = 0; i < Block; ++i)
            units += utf16Units(bytes[mPendingStart + i]);
        mTokenEndCharacter += units;
        mPendingStart += Block;
    }
    while (mTokenEndCharacter < end && mPendingStart < size)
        mTokenEndCharacter += utf16Units(bytes[mPendingStart++]);
    while (mPendingStart < mPendingBytes.size() && utf16Units(mPendingBytes.at(mPendingStart)) == 0)
        ++mPendingStart;
    mScanned = mPendingStart;
    mPending = Pending::Unknown;
    mTerminator = nullptr;
    mTagAttributes = 0;
    mTagMarkupBytes = 0;
}

// What the tokeniser holds of the token not ended yet, and whether it is to read on: a
// start tag's attributes are counted as they come, up to its end; each of its values and any
// other token is bounded as a value is, and all of it within the memory estimate. The
// tokeniser reads a comment, an instruction or a character data section from its start
// again each time more of it comes, so it reads on only once the bytes that end it are there.
bool TXmlImportBounds::checkPending()
{
    const qsizetype size = mPendingBytes.size();
    for (; mScanned < size && mPending != Pending::Other && mPending != Pending::TagEnd; ++mScanned) {
        const char c = mPendingBytes.at(mScanned);
        switch (mPending) {
        case Pending::Unknown:
            if (isSpace(c)) {
                mScanned = blanksEnd(mPendingBytes, mScanned + 1) - 1;
                break;
            }
            if (c != '<') {
                mPending = Pending::Other;
                break;
            }
            if (!classifyMarkup())
                return false;
            if (mPending == Pending::Unknown)
                return true; // what follows the "<" is still to come
            break;
        case Pending::Tag:
            if (mLimits.valueBytes > 0 && ++mTagMarkupBytes > mLimits.valueBytes + MarkupBytes)
                return fail(valueText(mLimits.valueBytes));
            if (c == '"' || c == '\'') {
                mQuote = c;
                mTagValueBytes = 0;
                mPending = Pending::Value;
            } else if (c == '=' && past(++mTagAttributes, mLimits.elementAttributes)) {
                return fail(attributesText(mLimits.elementAttributes));
            } else if (c == '>') {
                mPending = Pending::TagEnd;
            }
            break;
        case Pending::Value: {
            // Up to the closing quote, or to the end of what is there.
            const auto *quote = static_cast<const char *>(
                memchr(mPendingBytes.constData() + mScanned, mQuote, size_t(size - mScanned)));
            const qsizetype end = quote ? quote - mPendingBytes.constData() : size;
            mTagValueBytes += end - mScanned;
            if (past(mTagValueBytes, mLimits.valueBytes))
                return fail(valueText(mLimits.valueBytes));
            if (quote)
                mPending = Pending::Tag;
            mScanned = end - (quote ? 0 : 1);
            break;
        }
        case Pending::Held: {
            // From the first byte that could begin the terminator on.
            const qsizetype from = std::max(mTerminatorFrom, mScanned - qsizetype(qstrlen(mTerminator)) + 1);
            const qsizetype found = mPendingBytes.indexOf(mTerminator, from);
            if (found >= 0) {
                mPending = Pending::Other;
                mTerminatorFound = found;
            }
            mScanned = size - 1;
            break;
        }
        case Pending::TagEnd:
        case Pending::Other:
            break;
        }
    }
    const qint64 pending = size - mPendingStart;
    // A start tag is bounded above, by its values, attributes and markup.
    const bool tag = mPending == Pending::Tag || mPending == Pending::Value || mPending == Pending::TagEnd;
    if (!tag && mLimits.valueBytes > 0 && pending > mLimits.valueBytes + MarkupBytes)
        return fail(valueText(mLimits.valueBytes));
    if (past(mParsed + ValueCharacterCost * pending, mLimits.parsedBytes))
        return fail(memoryText(mLimits.parsedBytes));
    return true;
}

// The kind of the markup whose "<" is at mScanned, once its first bytes are there: a start
// tag, a comment, an instruction or a character data section (held until its end comes), an
// end tag; a document type declaration is refused.
bool TXmlImportBounds::classifyMarkup()
{
    const QByteArrayView rest = QByteArrayView(mPendingBytes).sliced(mScanned);
    const auto opens = [&rest](QByteArrayView opening) { return rest.startsWith(opening); };
    if (rest.size() < 2)
        return true;
    if (rest.at(1) == '/') {
        mPending = Pending::Other;
    } else if (rest.at(1) == '?') {
        hold("?>", 2);
    } else if (rest.at(1) != '!') {
        mPending = Pending::Tag;
    } else if (rest.size() < 3) {
        return true;
    } else if (rest.at(2) == '-') {
        if (rest.size() < 4)
            return true;
        if (opens("<!--"))
            hold("-->", 4);
        else
            mPending = Pending::Other; // not well-formed, which the tokeniser tells
    } else if (rest.at(2) == '[') {
        if (rest.size() < 9 && QByteArrayView("<![CDATA[").startsWith(rest))
            return true;
        if (opens("<![CDATA["))
            hold("]]>", 9);
        else
            mPending = Pending::Other;
    } else {
        // A document type declaration, which the export never writes and which could make
        // the parser expand entities without bound; or what is no XML.
        return fail(unreadableText());
    }
    return true;
}

void TXmlImportBounds::hold(const char *terminator, qsizetype opening)
{
    mPending = Pending::Held;
    mTerminator = terminator;
    mTerminatorFrom = mScanned + opening;
}
