#pragma once

#include <QtCore/QString>

// Reads a notation document, XML or its JSON form, one element at a time. Operations
// that can fail return an error text, empty for success; element readers hand the first
// error up unchanged and the whole read stops there.
//
// An element reader is called right after NextStartElement (or TopElementRead) delivered
// its element. It reads the attributes, then either its children with NextStartElement
// until that returns false (which consumes the end) or, without children, ends with
// ElementEndRead, ElementText or CDataRead.
class INotationReader
{
public:
    virtual ~INotationReader() = default;

    virtual int AttributeCount() = 0;
    // Attributes come in document order from XML and in name order from JSON.
    virtual void Attribute(int index, QString &name, QString &value) = 0;
    // Reads to the end of an element that must have no children.
    virtual QString ElementEndRead(const QString &name) = 0;
    // The element's CDATA text, read to its end.
    virtual QString CDataRead() = 0;
    // The element's character text, read to its end.
    virtual QString ElementText() = 0;
    // True with the name while a child of the current element starts; false at its end.
    virtual bool NextStartElement(QString &name) = 0;
    // Finds the document's top element, which must be named expectedName.
    virtual QString TopElementRead(const QString &expectedName) = 0;
    // Skips the rest of the current element, children included.
    virtual void SkipElement() = 0;

    // The notation format version of the document, set by the document reader.
    int version = 0;
};
