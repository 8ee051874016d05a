#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QStringView>
#include <QtCore/QVarLengthArray>
#include <QtCore/QXmlStreamReader>

#include <unordered_set>

class QIODevice;

// Qt's pull reader with the names of the open elements kept beside it, checked range
// reads, and only the first error kept, so that a reader can go on after a failure and
// report the first cause with its line, column and element path at the end.
//
// Every reading method keeps the context in step with the stream; code that moves the
// stream itself must push and pop the context likewise (pushContext does it for the
// current token).
class TXmlStreamReader
{
    Q_DECLARE_TR_FUNCTIONS(TXmlStreamReader)

public:
    explicit TXmlStreamReader(const QString &text);
    // The device is not owned and must stay open while it is read.
    explicit TXmlStreamReader(QIODevice *device);
    virtual ~TXmlStreamReader();

    TXmlStreamReader(const TXmlStreamReader &) = delete;
    TXmlStreamReader &operator=(const TXmlStreamReader &) = delete;

    // The attribute's value, empty when missing.
    QString attribute(const QString &name) const;
    // The attribute as a decimal int; min when it is no number, the value itself when
    // outside [min, max], with an error raised in both cases.
    int attributeInt(const QString &name, int min, int max, const QString &label);
    int attributeIntRange(const QString &name, int min, int max);
    // The element text as a decimal int (the element is closed), checked like attributeInt.
    int elementInt(int min, int max);
    int elementIntNamed(int min, int max, const QString &label);
    // Element text already read, as a decimal int of the element named label, checked
    // like elementInt.
    int textInt(QStringView text, int min, int max, const QString &label);
    // "message, line, column and context" of the first error.
    QString errorText() const;
    // Raises the message unless an error is set already; returns false for one-line checks.
    bool fail(const QString &message);
    // Checks the current end element against the context and pops it.
    void popContext();
    // Pushes a current start element, pops a current end element; returns the token type.
    QXmlStreamReader::TokenType pushContext();
    QString readElementText();
    // Reads up to the first start element and pushes it. On the way, a document type
    // named dtdName gives its public identifier, when publicId is still empty.
    bool readFirstStartElement(const QString &dtdName, QString &publicId);
    bool readNextStartElement();
    void skipCurrentElement();

    // Names of the open elements, outermost first.
    QStringList context;
    QXmlStreamReader stream;

private:
    // For a byte that is no UTF-8 in a document read from a device that can be read
    // again: the line and column of that byte instead of the stream's.
    void encodingErrorPlace(qint64 &line, qint64 &column) const;
    int checkedInt(QStringView text, int min, int max, const QString &label, bool isAttribute);
    // The text of the current start element up to its end tag, read as
    // QXmlStreamReader::readElementText reads it, into a buffer that holds short texts
    // without the heap.
    void elementTextRead(QVarLengthArray<char16_t, 64> &text);
    // The name as one shared string: every element of a name shares it in the context.
    QString nameShared(QStringView name);
    void raiseError(const QString &message);

    struct TNameHash
    {
        using is_transparent = void;
        size_t operator()(QStringView name) const noexcept { return qHash(name); }
    };
    struct TNameEqual
    {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const noexcept { return a == b; }
    };
    std::unordered_set<QString, TNameHash, TNameEqual> names;
    // The name last opened at each depth.
    QStringList namesAtDepth;
};
