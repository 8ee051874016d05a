#include "notation/model/notation_note_indexes.h"

#include "notation/io/notation_attribute_helpers.h"
#include "notation/io/notation_reader.h"
#include "notation/io/notation_writer.h"

#include <climits>

int TNotationNoteIndexes::Compare(const TNotationNoteIndexes &other) const
{
    // Differences of far-apart indexes must not wrap round.
    const auto sign = [](qint64 difference) { return difference < 0 ? -1 : 1; };
    const qint64 pairs[][2] = {{partIndex, other.partIndex},
                               {measureIndex, other.measureIndex},
                               {voiceIndex, other.voiceIndex},
                               {eventIndex, other.eventIndex},
                               {noteIndex, other.noteIndex}};
    for (const auto &pair : pairs) {
        const qint64 difference = pair[0] - pair[1];
        if (difference != 0)
            return difference > INT_MAX || difference < INT_MIN ? sign(difference) * INT_MAX : int(difference);
    }
    return 0;
}

QString TNotationNoteIndexes::Parse(INotationReader &reader, const QString &elementName, const QString &name)
{
    *this = TNotationNoteIndexes();
    QString attribute;
    QString value;
    for (int i = 0; i < reader.AttributeCount(); ++i) {
        reader.Attribute(i, attribute, value);
        qint32 *field = nullptr;
        const char *fieldName = nullptr;
        if (attribute == QLatin1String("p")) {
            field = &partIndex;
            fieldName = "partIndex";
        } else if (attribute == QLatin1String("m")) {
            field = &measureIndex;
            fieldName = "measureIndex";
        } else if (attribute == QLatin1String("v")) {
            field = &voiceIndex;
            fieldName = "voiceIndex";
        } else if (attribute == QLatin1String("e")) {
            field = &eventIndex;
            fieldName = "eventIndex";
        } else if (attribute == QLatin1String("n") || attribute == QLatin1String("i")) {
            field = &noteIndex;
            fieldName = "noteIndex";
        } else {
            continue;
        }
        int read = 0;
        if (!attributeIntParse(value, read, 0, 0))
            return QStringLiteral("Invalid %2 %3 %1").arg(value, name, QLatin1String(fieldName));
        *field = read;
    }
    return reader.ElementEndRead(elementName);
}

QString TNotationNoteIndexes::ToString() const
{
    return QStringLiteral("[p%1 m%2 v%3 e%4 n%5]")
        .arg(partIndex)
        .arg(measureIndex)
        .arg(voiceIndex)
        .arg(eventIndex)
        .arg(noteIndex);
}

void TNotationNoteIndexes::Write(INotationWriter &writer, const QString &elementName) const
{
    writer.EmptyElement(elementName);
    writer.AttributeInt(QStringLiteral("p"), partIndex, 0);
    writer.AttributeInt(QStringLiteral("m"), measureIndex, 0);
    writer.AttributeInt(QStringLiteral("v"), voiceIndex, 0);
    writer.AttributeInt(QStringLiteral("e"), eventIndex, 0);
    writer.AttributeInt(QStringLiteral("n"), noteIndex, 0);
    writer.EmptyElementEnd();
}
