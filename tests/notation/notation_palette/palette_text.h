#pragma once

#include "../notation_xml_text.h"

#include "notation/model/notation_score.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The "palette" element of a score as text, and a reader that hands the element to the
// score between two siblings, so that a test sees whether the read stayed in step.
namespace PaletteText {

inline QByteArray paletteWritten(const TNotationScore &score, const QList<TNotationNoteIndexes> &courtesy = {})
{
    return xmlElementWritten("<doc", [&](TNotationXmlWriter &writer) {
        writer.ElementStart(QStringLiteral("doc"));
        writer.courtesyNotes = courtesy;
        score.PaletteWrite(writer);
        writer.ElementEnd(false);
    }).replace("<doc>", "").replace("</doc>", "").replace("<doc/>", "");
}

// Reads palette inside <doc>palette<next/></doc>; the names of the elements the document
// loop meets after the palette, which is "next" when the palette reader kept in step.
inline QString paletteRead(TNotationScore &score, const QByteArray &palette)
{
    const QByteArray xml = "<doc>" + palette + "<next/></doc>";
    QStringList after;
    const QString error = xmlElementRead(xml, QStringLiteral("doc"), [&](TNotationXmlReader &reader) {
        QString name;
        if (!reader.NextStartElement(name) || name != QLatin1String("palette"))
            return QStringLiteral("no palette");
        const QString result = score.PaletteRead(reader);
        while (reader.NextStartElement(name)) {
            after << name;
            reader.SkipElement();
        }
        return result;
    });
    return error.isEmpty() ? after.join(u',') : error;
}

} // namespace PaletteText
