#pragma once

#include "../notation_voice/voice_text.h"

#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/range/notation_range_list.h"

#include <QtCore/QDebug>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

namespace RangeText {

// Ranges as text: "p1 0:2400-2:0" is part 1 from bar 0 offset 2400 to bar 2 offset 0;
// several are joined by "; ". Other fields keep their defaults.
inline Notation::Range rangeFromText(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^p(\\d+) (\\d+):(\\d+)-(\\d+):(\\d+)$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    Notation::Range range;
    if (!match.hasMatch()) {
        qWarning() << "bad range text" << text;
        range.partIndex = -99;
        return range;
    }
    range.partIndex = match.captured(1).toInt();
    range.startBar = match.captured(2).toInt();
    range.startOffset = match.captured(3).toInt();
    range.endBar = match.captured(4).toInt();
    range.endOffset = match.captured(5).toInt();
    return range;
}

inline void rangesFromText(Notation::RangeList &list, const QString &text)
{
    list.rangesClear();
    for (const QString &part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        list.rangesAppend(rangeFromText(part));
}

inline QString rangesToText(const Notation::RangeList &list)
{
    QStringList parts;
    for (int i = 0; i < list.rangesCount(); ++i) {
        const Notation::Range &r = list.rangesAt(i);
        parts << QStringLiteral("p%1 %2:%3-%4:%5")
                     .arg(r.partIndex)
                     .arg(r.startBar)
                     .arg(r.startOffset)
                     .arg(r.endBar)
                     .arg(r.endOffset);
    }
    return parts.join(QStringLiteral("; "));
}

// A score whose part p holds one measure per text of bars.at(p), voice 1 written as in
// voiceFromText, with the event columns a layout would register.
inline void scoreFill(TNotationScore &score, const QList<QStringList> &bars)
{
    for (const QStringList &texts : bars) {
        TNotationPart *part = score.PartAdd(-1);
        for (int m = 0; m < texts.size(); ++m) {
            TNotationMeasure *measure = part->Measure(m);
            if (texts.at(m).isEmpty())
                continue;
            voiceFromText(*measure->Voice(0), texts.at(m));
            measure->VoiceAt(0)->ColumnsRegister(measure->divisions, 0);
        }
    }
    score.PartsMeasuresEqualize();
}

} // namespace RangeText
