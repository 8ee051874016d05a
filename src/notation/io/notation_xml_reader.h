#pragma once

#include "notation/io/notation_reader.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QXmlStreamReader>

// Reads the XML form of a notation document from a device that the caller owns and
// keeps open while the reader lives.
class TNotationXmlReader : public QXmlStreamReader, public INotationReader
{
    Q_DECLARE_TR_FUNCTIONS(TNotationXmlReader)

public:
    explicit TNotationXmlReader(QIODevice *device);

    int AttributeCount() override;
    void Attribute(int index, QString &name, QString &value) override;
    // Comments, processing instructions and text inside the element are skipped.
    QString ElementEndRead(const QString &name) override;
    // The CDATA sections up to the element's end; anything else is skipped.
    QString CDataRead() override;
    QString ElementText() override;
    bool NextStartElement(QString &name) override;
    QString TopElementRead(const QString &expectedName) override;
    void SkipElement() override;

private:
    bool AtInputEnd() const;
    // Reads the next token that is not whitespace-only text.
    void NextSignificantToken();
};
