#pragma once

#include <QtCore/QByteArrayView>
#include <QtCore/QString>
#include <QtCore/QVarLengthArray>

namespace THttpIBase::Private {

// Reads an XML document straight from its UTF-8 bytes, in the markup that peers of the
// protocol write: an XML declaration, elements with attributes in either quote, text with
// the predefined entities and character references, blanks between elements. It reads
// such a document as an XML parser reads it, checking that it is well-formed, without
// building a token or a text of its own for what nobody asks for.
//
// Whatever it does not read that way it declines: a failing call means "give this document
// to a real XML parser", which then reads it or reports why it cannot. Declined are
// comments, processing instructions, CDATA sections, a document type, a carriage return
// outside a reference, a tab or line feed inside an attribute value, names beyond ASCII
// letters, digits, '_', '-' and '.', and every document that is not well-formed.
class XmlByteReader
{
public:
    struct Attribute
    {
        QByteArrayView name;
        QByteArrayView raw; // between the quotes, references unresolved
        bool plain = false; // printable ASCII without references: the raw bytes are the text
    };

    enum class Token { StartTag, EndTag, Declined };

    explicit XmlByteReader(QByteArrayView document);

    // Bytes read so far.
    qsizetype position() const { return mAt - mBegin; }

    // The XML declaration and the blanks after it, up to the root's start tag.
    bool readProlog();
    // A start tag at the position: its name, attributes, and whether it closes itself.
    bool readStartTag();
    QByteArrayView name() const { return mName; }
    bool isEmptyElement() const { return mEmpty; }
    // The attribute of the start tag last read; null when it has none of the name.
    const Attribute *attribute(QByteArrayView name) const;
    // Inside an element named openName: passes over text to the next start tag (read as
    // readStartTag reads it) or past the element's end tag.
    Token readNextChild(QByteArrayView openName);
    // Passes over the rest of the element whose start tag was read last, whatever it holds.
    bool skipElement();
    // The text of the element whose start tag was read last, up to and past its end tag;
    // declined when the element holds anything but text.
    bool readTextContent(QByteArrayView &raw, bool &plain);
    // Nothing but blanks after the root element.
    bool readEnd();

    // The text of raw bytes this reader has checked, references resolved.
    static QString text(QByteArrayView raw, bool plain);

private:
    bool checkText(const char *from, const char *to, bool inAttribute, bool &plain) const;
    bool readName(QByteArrayView &name);
    void skipBlanks();

    const char *mBegin;
    const char *mAt;
    const char *mEnd;
    QByteArrayView mName;
    bool mEmpty = false;
    QVarLengthArray<Attribute, 4> mAttributes;
};

} // namespace THttpIBase::Private
