#pragma once

#include "notation/io/notation_writer.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QList>

// Writes the JSON form of a notation document; RootObject gives it once the root
// element is closed. Integer attributes are JSON numbers, yes/no attributes booleans.
class TNotationJsonWriter : public INotationWriter
{
public:
    TNotationJsonWriter() = default;

    void DocumentStart(const QString &dtd, bool autoFormatting) override;
    void ElementStart(const QString &name) override;
    void EmptyElement(const QString &name) override;
    void Attribute(const QString &name, const QString &value) override;
    void EmptyElementEnd() override;
    // Keeps an empty children list when writeEmptyChildren is set; the root always has one.
    void ElementEnd(bool writeEmptyChildren = true) override;
    void DocumentEnd() override;
    void TextElement(const QString &name, const QString &text) override;
    void CData(const QString &text) override;
    void Characters(const QString &text) override;
    void AttributeBool(const QString &name, bool value, bool defaultValue) override;
    void AttributeInt(const QString &name, int value, int defaultValue) override;
    void TextElementInt(const QString &name, int value, int defaultValue) override;

    QJsonObject RootObject() const;

private:
    // False, with the error logged, for a name already written on the element or one of
    // the members that hold the element's name, children and texts.
    bool AttributeAccept(const QString &name, const QJsonValue &value) const;
    void AttributeSet(const QString &name, const QJsonValue &value);

    QList<QJsonObject> mObjects;
    QList<QJsonArray> mChildren;
};
