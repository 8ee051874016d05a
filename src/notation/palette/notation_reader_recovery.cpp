#include "notation/palette/notation_reader_recovery_p.h"

#include "notation/io/notation_reader.h"

#include <QtCore/QXmlStreamReader>

namespace {

// Skips children until an element ends that is named name, or the input ends. The XML
// reader tells the ended element by its current token; the JSON reader names it.
void skipUntilEnd(INotationReader &reader, QXmlStreamReader *xml, const QString &name)
{
    QString child;
    for (;;) {
        if (reader.NextStartElement(child)) {
            reader.SkipElement();
            continue;
        }
        if (xml) {
            if (xml->atEnd() || (xml->isEndElement() && xml->name() == name))
                return;
        } else if (child.isEmpty() || child == name) {
            return;
        }
    }
}

} // namespace

void elementRestSkip(INotationReader &reader, const QString &name)
{
    // The XML reader may already have taken the start of an offending child; the JSON
    // reader never moves past the element on its own, and a childless JSON element has
    // nothing left to read.
    if (auto *xml = dynamic_cast<QXmlStreamReader *>(&reader))
        skipUntilEnd(reader, xml, name);
    else
        reader.SkipElement();
}

void elementSkipTo(INotationReader &reader, const QString &name)
{
    skipUntilEnd(reader, dynamic_cast<QXmlStreamReader *>(&reader), name);
}
