#pragma once

#include "content/drumming/drum_sticking.h"
#include "topics/z_drusti/z_drusti_level.h"

#include <QtCore/QStringList>

// A drum sticking level as one text: its row values, then each block as note value, tempo
// and pattern numbers ("-1@60[]" for an unused one).
inline QString stickingLevelText(const TZDruStiLevel &level)
{
    QStringList blocks;
    for (const TDrumStickingData &block : level.blocks) {
        QStringList numbers;
        for (const TDruStiPattern *pattern : block)
            numbers.append(QString::number(pattern->number));
        blocks.append(QStringLiteral("%1@%2[%3]").arg(block.noteValue).arg(block.tempo).arg(numbers.join(u',')));
    }
    return QStringLiteral("rep%1 single%2 combine%3 bars%4 acc%5 %6")
        .arg(level.repetitions)
        .arg(int(level.patternSingle))
        .arg(int(level.patternCombine))
        .arg(level.patternCombineBars)
        .arg(level.accuracy)
        .arg(blocks.join(u' '));
}

// Puts the reference patterns of the numbers into the level's blocks of their note values.
inline void setStickingPatterns(TZDruStiLevel &level, const QList<int> &numbers)
{
    for (TDrumStickingData &block : level.blocks) {
        block.clear();
        block.noteValue = -1;
    }
    for (const int number : numbers) {
        TDruStiPattern *pattern = TDrumStickingData::instance().findPattern(number);
        if (!pattern)
            continue;
        TDrumStickingData &block = level.blocks[pattern->noteValue - 1];
        block.append(pattern);
        block.noteValue = pattern->noteValue;
    }
}
