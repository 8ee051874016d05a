#pragma once

#include "notation/io/notation_writer.h"

#include <QtCore/QStringList>
#include <QtCore/QXmlStreamWriter>

// Writes the XML form of a notation document to a device that the caller owns.
class TNotationXmlWriter : public INotationWriter
{
public:
    explicit TNotationXmlWriter(QIODevice *device);

    void DocumentStart(const QString &dtd, bool autoFormatting) override;
    void ElementStart(const QString &name) override;
    void EmptyElement(const QString &name) override;
    void Attribute(const QString &name, const QString &value) override;
    // The empty element closes itself.
    void EmptyElementEnd() override;
    void ElementEnd(bool writeEmptyChildren = true) override;
    void DocumentEnd() override;
    void TextElement(const QString &name, const QString &text) override;
    void CData(const QString &text) override;
    void Characters(const QString &text) override;
    void AttributeBool(const QString &name, bool value, bool defaultValue) override;
    void AttributeInt(const QString &name, int value, int defaultValue) override;
    void TextElementInt(const QString &name, int value, int defaultValue) override;

protected:
    QXmlStreamWriter mWriter;

private:
    // Attributes of the start tag being written.
    QStringList mTagAttributes;
};
