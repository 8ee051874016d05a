#pragma once

#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"

#include <QtCore/QStringList>

// A score of two bars whose parts take turns: the first part plays C D E F in bar 1 and
// rests in bar 2, the second rests in bar 1 and plays the same notes in bar 2, on the same
// instrument. What sounds in a bar is then one part alone.
inline void twoPartScoreFill(TNotationScore &score, const QStringList &names)
{
    score.Reset();
    score.BarAdd(-1);
    score.BarAdd(-1);
    for (const QString &name : names)
        score.PartAdd(-1)->partName = name;
    score.PartsMeasuresEqualize();
    const QString notes = QStringLiteral("O5 L4 C D E F");
    const QString rest = QStringLiteral("L1 R");
    for (int p = 0; p < score.PartCount(); ++p) {
        for (int bar = 0; bar < 2; ++bar)
            score.Part(p)->MeasureAt(bar)->VoicePlayStringLoad(bar == p % 2 ? notes : rest, 0, 0, 1);
    }
    score.Relayout();
}
