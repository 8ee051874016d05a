/*
 * Reads and writes the range list as "phrase" elements, one per range. On reading, the attributes
 * fill a default Range, RangeInScore decides whether its part and bars exist, and only then is it
 * appended. Malformed input stops the read with a message, while a well-formed range outside the
 * score is merely skipped. Offsets are not checked against the music here; the list's layout does
 * that later.
 */
#include "notation/range/notation_range_list.h"

#include "notation/io/notation_attribute_helpers.h"
#include "notation/io/notation_reader.h"
#include "notation/io/notation_writer.h"
#include "notation/model/notation_logging.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"

#include <QtCore/QMetaEnum>

namespace Notation {

namespace {

const QString PhraseElement = QStringLiteral("phrase");

// The kind named exactly as one of the enumeration's keys; false for anything else.
bool rangeTypeParse(const QString &text, RangeType &type)
{
    // The comparison is exact, so "Crescendo" is accepted and "crescendo" is not. On failure type
    // keeps the value it had.
    const QMetaEnum meta = QMetaEnum::fromType<RangeType>();
    const QByteArray key = text.toLatin1();
    for (int i = 0; i < meta.keyCount(); ++i) {
        if (key == meta.key(i)) {
            type = RangeType(meta.value(i));
            return true;
        }
    }
    return false;
}

// Reads the attributes of one "phrase" into range; the first problem, empty when none.
QString rangeAttributesRead(INotationReader &reader, Range &range)
{
    struct IntAttribute
    {
        const char *name;
        qint32 Range::*field;
        const char *message;
    };
    // Each row ties an attribute name to the Range member it fills and to the message for a bad
    // number. A further integer attribute needs a row here and a matching line in rangesWrite.
    static const IntAttribute ints[] = {
        {"part-index", &Range::partIndex, "Unrecognised phrase part-index %1"},
        {"start-bar-index", &Range::startBar, "Invalid phrase start bar index %1"},
        {"start-bar-offset", &Range::startOffset, "Invalid phrase start bar offset %1"},
        {"end-bar-index", &Range::endBar, "Invalid phrase end bar index %1"},
        {"end-bar-offset", &Range::endOffset, "Invalid phrase end bar offset %1"},
    };
    QString name;
    QString value;
    for (int i = 0; i < reader.AttributeCount(); ++i) {
        reader.Attribute(i, name, value);
        if (name == QLatin1String("above")) {
            range.above = attributeYesNo(value);
            continue;
        }
        if (name == QLatin1String("range-type")) {
            if (!rangeTypeParse(value, range.rangeType))
                return QStringLiteral("Unexpected range-type %1").arg(value);
            continue;
        }
        const IntAttribute *match = nullptr;
        for (const IntAttribute &candidate : ints) {
            if (name == QLatin1String(candidate.name))
                match = &candidate;
        }
        if (!match)
            return QStringLiteral("Unrecognised phrase attribute name=%1 value=%2").arg(name, value);
        int number = 0;
        if (!attributeIntParse(value, number, 0, 0))
            return QString::fromLatin1(match->message).arg(value);
        range.*(match->field) = number;
    }
    return QString();
}

} // namespace

QString RangeList::rangesRead(INotationReader &reader)
{
    // The test looks at the ranges held, not at elements seen, so the list must be empty before a
    // read, and an earlier element that left no range does not trip it.
    if (!ranges.isEmpty())
        return QStringLiteral("More than one phrases element encountered");
    QString name;
    while (reader.NextStartElement(name)) {
        if (name != PhraseElement)
            return QStringLiteral("Unexpected phrases element name %1").arg(name);
        Range range;
        QString error = rangeAttributesRead(reader, range);
        if (!error.isEmpty())
            return error;
        // A dropped range does not end the loop: its element is still closed below so that the
        // reader stands ready for the next one.
        if (RangeInScore(range))
            ranges.append(range);
        else
            qCWarning(lcNotationRange).nospace()
                << "Phrase dropped: part " << range.partIndex << " bars " << range.startBar << " to "
                << range.endBar << " lie outside the score";
        error = reader.ElementEndRead(PhraseElement);
        if (!error.isEmpty())
            return error;
    }
    return QString();
}

void RangeList::rangesWrite(INotationWriter &writer) const
{
    const QMetaEnum meta = QMetaEnum::fromType<RangeType>();
    for (const Range &range : ranges) {
        writer.EmptyElement(PhraseElement);
        // The false and 0 passed last equal the defaults in Range, which are what a read keeps for
        // an absent attribute.
        writer.AttributeBool(QStringLiteral("above"), range.above, false);
        writer.AttributeInt(QStringLiteral("part-index"), range.partIndex, 0);
        writer.AttributeInt(QStringLiteral("start-bar-index"), range.startBar, 0);
        writer.AttributeInt(QStringLiteral("start-bar-offset"), range.startOffset, 0);
        writer.AttributeInt(QStringLiteral("end-bar-index"), range.endBar, 0);
        writer.AttributeInt(QStringLiteral("end-bar-offset"), range.endOffset, 0);
        // Phrase is the default kind, so leaving it out reads back the same.
        if (range.rangeType != RangeType::Phrase)
            writer.Attribute(QStringLiteral("range-type"), QString::fromLatin1(meta.valueToKey(int(range.rangeType))));
        writer.EmptyElementEnd();
    }
}

bool RangeList::RangeInScore(const Range &range) const
{
    if (!owner)
        return true;
    if (range.partIndex < 0 || range.partIndex >= owner->PartCount())
        return false;
    // A bar must exist in both the part and the score: with 8 measures in the part and 10 bars in
    // the score, bar 8 is refused.
    const int bars = std::min(owner->Part(range.partIndex)->MeasureCount(), owner->BarCount());
    return range.startBar >= 0 && range.startBar < bars && range.endBar >= 0 && range.endBar < bars;
}

} // namespace Notation
