#include "database/http_ibase_common/xml_byte_reader_p.h"

#include <cstring>

namespace THttpIBase::Private {

namespace {

bool isBlank(char c)
{
    // A carriage return is declined: XML reads it as a line feed.
    return c == ' ' || c == '\n' || c == '\t';
}

bool isNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isNameChar(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// The characters XML admits, as code points.
bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// One reference after its '&', up to and past its ';': the character it stands for.
bool readReference(const char *&at, const char *end, char32_t &c)
{
    const char *semicolon = static_cast<const char *>(std::memchr(at, ';', size_t(end - at)));
    if (!semicolon)
        return false;
    const QByteArrayView name(at, semicolon);
    at = semicolon + 1;
    if (name == "lt")
        c = '<';
    else if (name == "gt")
        c = '>';
    else if (name == "amp")
        c = '&';
    else if (name == "quot")
        c = '"';
    else if (name == "apos")
        c = '\'';
    else if (name.size() >= 2 && name.at(0) == '#') {
        const bool hex = name.at(1) == 'x';
        const QByteArrayView digits = name.sliced(hex ? 2 : 1);
        if (digits.isEmpty() || digits.size() > 8)
            return false;
        char32_t value = 0;
        for (const char digit : digits) {
            const int d = hex ? hexDigit(digit) : (digit >= '0' && digit <= '9' ? digit - '0' : -1);
            if (d < 0)
                return false;
            value = value * (hex ? 16 : 10) + char32_t(d);
        }
        if (!isXmlChar(value))
            return false;
        c = value;
    } else {
        return false; // no other entity is declared
    }
    return true;
}

// One UTF-8 sequence from its first byte (0x80 or above) on, in its shortest form.
bool readUtf8(const char *&at, const char *end)
{
    const auto byte = [](char c) { return uchar(c); };
    const uchar lead = byte(*at);
    int length = 0;
    char32_t c = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
    } else {
        return false;
    }
    if (end - at < length)
        return false;
    for (int i = 1; i < length; ++i) {
        const uchar next = byte(at[i]);
        if ((next & 0xC0) != 0x80)
            return false;
        c = (c << 6) | (next & 0x3F);
    }
    static constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < shortest[length] || !isXmlChar(c))
        return false;
    at += length;
    return true;
}

} // namespace

XmlByteReader::XmlByteReader(QByteArrayView document)
    : mBegin(document.data())
    , mAt(document.data())
    , mEnd(document.data() + document.size())
{
}

const XmlByteReader::Attribute *XmlByteReader::attribute(QByteArrayView name) const
{
    for (const Attribute &attribute : mAttributes) {
        if (attribute.name == name)
            return &attribute;
    }
    return nullptr;
}

bool XmlByteReader::checkText(const char *from, const char *to, bool inAttribute, bool &plain) const
{
    plain = true;
    const char *at = from;
    while (at < to) {
        const char c = *at;
        if (c >= 0x20 && c < 0x7F && c != '&' && c != '>') {
            ++at;
            continue;
        }
        if (c == '&') {
            ++at;
            char32_t resolved = 0;
            if (!readReference(at, to, resolved))
                return false;
            plain = false;
        } else if (c == '>') {
            // "]]>" may not stand in text.
            if (!inAttribute && at - from >= 2 && at[-1] == ']' && at[-2] == ']')
                return false;
            ++at;
        } else if (uchar(c) >= 0x80) {
            if (!readUtf8(at, to))
                return false;
            plain = false;
        } else if ((c == '\n' || c == '\t') && !inAttribute) {
            ++at;
        } else {
            // other control characters; in an attribute also the blanks XML turns into spaces
            return false;
        }
    }
    return true;
}

bool XmlByteReader::readEnd()
{
    skipBlanks();
    return mAt == mEnd;
}

bool XmlByteReader::readName(QByteArrayView &name)
{
    const char *from = mAt;
    if (mAt == mEnd || !isNameStart(*mAt))
        return false;
    ++mAt;
    while (mAt < mEnd && isNameChar(*mAt))
        ++mAt;
    name = QByteArrayView(from, mAt);
    return true;
}

XmlByteReader::Token XmlByteReader::readNextChild(QByteArrayView openName)
{
    const char *open = static_cast<const char *>(std::memchr(mAt, '<', size_t(mEnd - mAt)));
    bool plain = false;
    if (!open || open + 1 >= mEnd || !checkText(mAt, open, false, plain))
        return Token::Declined;
    mAt = open;
    if (open[1] != '/')
        return readStartTag() ? Token::StartTag : Token::Declined;
    mAt += 2;
    QByteArrayView name;
    if (!readName(name) || name != openName)
        return Token::Declined;
    skipBlanks();
    if (mAt == mEnd || *mAt != '>')
        return Token::Declined;
    ++mAt;
    return Token::EndTag;
}

bool XmlByteReader::readProlog()
{
    static constexpr QByteArrayView declarations[] = {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                                                      "<?xml version=\"1.0\"?>"};
    const QByteArrayView rest(mAt, mEnd);
    for (const QByteArrayView declaration : declarations) {
        if (rest.startsWith(declaration)) {
            mAt += declaration.size();
            skipBlanks();
            return mAt < mEnd && *mAt == '<';
        }
    }
    return false;
}

bool XmlByteReader::readStartTag()
{
    mAttributes.clear();
    if (mAt == mEnd || *mAt != '<')
        return false;
    ++mAt;
    if (!readName(mName))
        return false;
    for (;;) {
        const char *beforeBlanks = mAt;
        skipBlanks();
        if (mAt == mEnd)
            return false;
        if (*mAt == '>') {
            ++mAt;
            mEmpty = false;
            return true;
        }
        if (*mAt == '/') {
            if (mEnd - mAt < 2 || mAt[1] != '>')
                return false;
            mAt += 2;
            mEmpty = true;
            return true;
        }
        // Attributes stand apart.
        if (mAt == beforeBlanks)
            return false;
        Attribute attribute;
        if (!readName(attribute.name))
            return false;
        skipBlanks();
        if (mAt == mEnd || *mAt != '=')
            return false;
        ++mAt;
        skipBlanks();
        if (mAt == mEnd || (*mAt != '"' && *mAt != '\''))
            return false;
        const char quote = *mAt++;
        const char *close = static_cast<const char *>(std::memchr(mAt, quote, size_t(mEnd - mAt)));
        if (!close || std::memchr(mAt, '<', size_t(close - mAt)) || !checkText(mAt, close, true, attribute.plain))
            return false;
        attribute.raw = QByteArrayView(mAt, close);
        mAt = close + 1;
        if (this->attribute(attribute.name))
            return false; // an attribute given twice
        mAttributes.append(attribute);
    }
}

bool XmlByteReader::readTextContent(QByteArrayView &raw, bool &plain)
{
    raw = QByteArrayView();
    plain = true;
    if (mEmpty)
        return true;
    const char *open = static_cast<const char *>(std::memchr(mAt, '<', size_t(mEnd - mAt)));
    if (!open || open + 1 >= mEnd || open[1] != '/' || !checkText(mAt, open, false, plain))
        return false;
    raw = QByteArrayView(mAt, open);
    mAt = open + 2;
    QByteArrayView name;
    if (!readName(name) || name != mName)
        return false;
    skipBlanks();
    if (mAt == mEnd || *mAt != '>')
        return false;
    ++mAt;
    return true;
}

bool XmlByteReader::skipElement()
{
    if (mEmpty)
        return true;
    QVarLengthArray<QByteArrayView, 16> open{mName};
    while (!open.isEmpty()) {
        switch (readNextChild(open.last())) {
        case Token::EndTag:
            open.removeLast();
            break;
        case Token::StartTag:
            if (!mEmpty)
                open.append(mName);
            break;
        case Token::Declined:
            return false;
        }
    }
    return true;
}

void XmlByteReader::skipBlanks()
{
    while (mAt < mEnd && isBlank(*mAt))
        ++mAt;
}

QString XmlByteReader::text(QByteArrayView raw, bool plain)
{
    if (plain)
        return raw.isEmpty() ? QString() : QString::fromLatin1(raw.data(), raw.size());
    QString text;
    text.reserve(raw.size());
    const char *at = raw.data();
    const char *end = raw.data() + raw.size();
    while (at < end) {
        const char *amp = static_cast<const char *>(std::memchr(at, '&', size_t(end - at)));
        const char *runEnd = amp ? amp : end;
        if (runEnd > at)
            text += QString::fromUtf8(at, runEnd - at);
        if (!amp)
            break;
        at = amp + 1;
        char32_t c = 0;
        readReference(at, end, c); // checked when read
        const char32_t one[] = {c};
        text += QString::fromUcs4(one, 1);
    }
    return text;
}

} // namespace THttpIBase::Private
