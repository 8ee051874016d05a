#pragma once

#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"

// Fills an empty score with the benchmarks' four parts of quarters and halves, with eighths,
// sixteenths and accidentals in the upper two and ties in the lower two; the bars alternate
// between two patterns of a full 4/4 bar. More than four parts repeat the four in turn.
inline void fillFourPartBenchScore(TNotationScore &score, int barCount, int partCount = 4)
{
    constexpr int PatternCount = 4;
    static const QString rhythms[PatternCount][2] = {
        {QStringLiteral("L4 C D E F#"), QStringLiteral("L4 E L16 A B > C D L8 E D L4 C")},
        {QStringLiteral("L2 E L4 G B-"), QStringLiteral("L2 C L4 B A")},
        {QStringLiteral("O4 L4 C G C~ C"), QStringLiteral("O4 L2 C L4 E G")},
        {QStringLiteral("O3 L2 C L4 E G"), QStringLiteral("O3 L4 C G L2 G")},
    };
    for (int bar = 0; bar < barCount; ++bar)
        score.BarAdd(-1);
    for (int p = 0; p < partCount; ++p) {
        TNotationPart *part = score.PartAdd(-1);
        part->partName = QStringLiteral("Part %1").arg(p + 1);
        if (p % PatternCount >= 2)
            part->ClefSet(TClefTypeNS::ctBass);
    }
    score.PartsMeasuresEqualize();
    for (int p = 0; p < partCount; ++p) {
        for (int bar = 0; bar < barCount; ++bar)
            score.Part(p)->MeasureAt(bar)->VoicePlayStringLoad(rhythms[p % PatternCount][bar % 2], 0, 0, 1);
    }
}
