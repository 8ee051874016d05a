/*
 * Builds the JSON tree bottom-up on two stacks that grow together: mObjects holds the open
 * elements with their attributes and texts, mChildren the finished children of each. ElementStart
 * pushes onto both, and ElementEnd pops both and appends the completed element to its parent's
 * children. The root is the exception: it stays in mObjects after its end so that RootObject can
 * return it.
 */
#include "notation/io/notation_json_writer.h"

#include "notation/io/notation_json_keys_p.h"
#include "notation/model/notation_logging.h"

namespace {

using NotationJsonKeys::elementNameKey;
using NotationJsonKeys::childrenKey;
using NotationJsonKeys::charactersKey;
using NotationJsonKeys::cdataKey;

} // namespace

void TNotationJsonWriter::Attribute(const QString &name, const QString &value)
{
    AttributeSet(name, value);
}

bool TNotationJsonWriter::AttributeAccept(const QString &name, const QJsonValue &value) const
{
    if (mObjects.isEmpty()) {
        qCCritical(lcNotationSymbol) << "Attribute written outside an element:" << name;
        return false;
    }
    // An attribute under one of these names would overwrite the element's own structure, for
    // example "$" its name.
    if (name == elementNameKey || name == childrenKey || name == charactersKey || name == cdataKey) {
        qCCritical(lcNotationSymbol) << "Reserved name written as an attribute, dropped:" << name << value;
        return false;
    }
    if (mObjects.last().contains(name)) {
        qCCritical(lcNotationSymbol) << "Attribute written twice, second value dropped:" << name << value;
        return false;
    }
    return true;
}

void TNotationJsonWriter::AttributeBool(const QString &name, bool value, bool defaultValue)
{
    // A value equal to the default is left out, so a reader has to assume the same default.
    if (value != defaultValue)
        AttributeSet(name, value);
}

void TNotationJsonWriter::AttributeInt(const QString &name, int value, int defaultValue)
{
    if (value != defaultValue)
        AttributeSet(name, value);
}

void TNotationJsonWriter::AttributeSet(const QString &name, const QJsonValue &value)
{
    if (AttributeAccept(name, value))
        mObjects.last().insert(name, value);
}

void TNotationJsonWriter::CData(const QString &text)
{
    if (!mObjects.isEmpty())
        mObjects.last().insert(cdataKey, text);
}

void TNotationJsonWriter::Characters(const QString &text)
{
    if (!mObjects.isEmpty())
        mObjects.last().insert(charactersKey, text);
}

void TNotationJsonWriter::DocumentEnd()
{
}

void TNotationJsonWriter::DocumentStart(const QString &, bool)
{
}

void TNotationJsonWriter::ElementEnd(bool writeEmptyChildren)
{
    // No children list is left once the root has closed, so a surplus end does nothing.
    if (mChildren.isEmpty())
        return;
    if (mObjects.size() == 1) {
        // The root stays at the bottom of the stack for RootObject.
        mObjects.first().insert(childrenKey, mChildren.last());
        mChildren.clear();
        return;
    }
    QJsonObject element = mObjects.takeLast();
    const QJsonArray children = mChildren.takeLast();
    if (writeEmptyChildren || !children.isEmpty())
        element.insert(childrenKey, children);
    // The parent receives a copy, so the element must be complete by now; later changes to it
    // would not show in the tree.
    mChildren.last().append(element);
}

void TNotationJsonWriter::ElementStart(const QString &name)
{
    mObjects.append(QJsonObject{{elementNameKey, name}});
    mChildren.append(QJsonArray());
}

void TNotationJsonWriter::EmptyElement(const QString &name)
{
    // Attributes may follow until EmptyElementEnd, which leaves out the children member, so
    // TNotationJsonReader sees the element as childless.
    ElementStart(name);
}

void TNotationJsonWriter::EmptyElementEnd()
{
    ElementEnd(false);
}

QJsonObject TNotationJsonWriter::RootObject() const
{
    // Before the root is closed the object still lacks its children member.
    return mObjects.isEmpty() ? QJsonObject() : mObjects.first();
}

void TNotationJsonWriter::TextElement(const QString &name, const QString &text)
{
    if (mChildren.isEmpty())
        return;
    // The element goes straight to the parent's children without being pushed, so an Attribute
    // call after it lands on the enclosing element.
    mChildren.last().append(QJsonObject{{elementNameKey, name}, {charactersKey, text}});
}

void TNotationJsonWriter::TextElementInt(const QString &name, int value, int defaultValue)
{
    if (value != defaultValue)
        TextElement(name, QString::number(value));
}
