#pragma once

#include "content/theory_reference/scale.h"

#include <QtCore/QString>

// Scales for the scale benchmarks, put into the program's scale data without a database:
// the major, minor, modal and symmetric scales, as many times as asked, numbered from 1.
inline void fillBenchScales(int count)
{
    struct Row
    {
        const char *name;
        const char *notes;
        int tonality;
        bool enharmonic;
    };
    static const Row rows[] = {
        {"Major", "CDEFGAB>C", 1, false},          {"Natural minor", "<AB>CDEFGA", 2, false},
        {"Melodic minor", "<AB>CDEF#G#A", 2, false}, {"Harmonic minor", "<AB>CDEFG#A", 2, false},
        {"Dorian", "DEFGAB>CD", 1, false},         {"Lydian", "FGAB>CDEF", 1, false},
        {"Blues", "CE-FG-GB->C", 1, true},         {"Chromatic", "CC#DD#EFF#GG#AA#B>C", 1, true},
        {"Whole tone", "CDEF#G#A#>C", 1, true},    {"Half-whole diminished", "CD-E-EF#GAB->C", 1, true},
    };
    TScaleData &data = *TScaleData::instance();
    data.clear();
    for (int i = 0; i < count; ++i) {
        const Row &row = rows[i % std::size(rows)];
        auto scale = QSharedPointer<TScale>::create();
        scale->scaleNum = i + 1;
        scale->customName = QStringLiteral("%1 %2").arg(QLatin1String(row.name)).arg(i / int(std::size(rows)) + 1);
        scale->notes = QLatin1String(row.notes);
        scale->tonality = row.tonality;
        scale->enharmonicEntry = row.enharmonic;
        data.append(scale);
    }
}
