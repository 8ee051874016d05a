/*
 * Turns levels into compact strings and back, so that a test can state a level in one line and
 * check it with one comparison. Each setter replaces all of the part it covers, so nothing from an
 * earlier state remains. The setters do not validate their text: pair numbers must lie between 0
 * and CleTraTranspositionCount - 1, and each melody word needs at least its first two fields.
 */
#pragma once

#include "../key_sigs_text.h"
#include "topics/z_cletra/z_cletra_level.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// Clef-transposition levels written and read as short texts.
//
// Flags: "12" both question types; pairs "0 2o 9o": transpositions 0, 2 and 9 on, the last
// two octave-correct (octave flag 4 without its transposition reads "-4o").
// Melody: "1:4:7 2:14,15:5": tonality, note sets, largest interval in semitones.

inline QString questionDigits(const TZCleTraLevel &level)
{
    QString digits;
    for (int i = 0; i < TZCleTraLevel::QuestionTypeCount; ++i) {
        if (level.questionTypes[std::size_t(i)])
            digits.append(QChar(u'1' + i));
    }
    return digits;
}

// Tests only whether a digit occurs, so "21" sets the same types as "12", and a type that is not
// named is switched off.
inline void setQuestions(TZCleTraLevel &level, const QString &digits)
{
    for (int i = 0; i < TZCleTraLevel::QuestionTypeCount; ++i)
        level.questionTypes[std::size_t(i)] = digits.contains(QChar(u'1' + i));
}

inline QString pairsText(const TZCleTraLevel &level)
{
    QStringList words;
    for (int n = 0; n < CleTraTranspositionCount; ++n) {
        const bool on = level.transpositions[std::size_t(n)];
        const bool octave = level.octaveCorrect[std::size_t(n)];
        // A pair is listed if either flag is set, so an octave flag left on without its pair shows
        // up in a comparison instead of being lost.
        if (on || octave)
            words.append((on ? QString() : QStringLiteral("-")) + QString::number(n) + (octave ? QStringLiteral("o") : QString()));
    }
    return words.join(u' ');
}

inline void setPairs(TZCleTraLevel &level, const QString &text)
{
    level.transpositions.fill(false);
    level.octaveCorrect.fill(false);
    // Each word is a copy because the markers are cut off it. For "-4o" the trailing "o" goes
    // first, then the "-", which leaves 4 with the transposition off and the octave flag on.
    for (QString word : text.split(u' ', Qt::SkipEmptyParts)) {
        const bool octave = word.endsWith(u'o');
        if (octave)
            word.chop(1);
        const bool on = !word.startsWith(u'-');
        if (!on)
            word.remove(0, 1);
        const int n = word.toInt();
        level.transpositions[std::size_t(n)] = on;
        level.octaveCorrect[std::size_t(n)] = octave;
    }
}

// Leaves out the scale degrees, so a change in them does not show in this text.
inline QString melodyText(const TZCleTraLevel &level)
{
    QStringList words;
    for (const TLevelMelodyTonality *tonality : level.melody.tonalities()) {
        QStringList sets;
        for (const int set : tonality->noteSets)
            sets.append(QString::number(set));
        words.append(QStringLiteral("%1:%2:%3").arg(tonality->tonality).arg(sets.join(u',')).arg(tonality->intervalMax));
    }
    return words.join(u' ');
}

inline void setMelody(TZCleTraLevel &level, const QString &text)
{
    level.melody.clear();
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = word.split(u':');
        auto *tonality = new TLevelMelodyTonality;
        tonality->tonality = parts.at(0).toInt();
        for (const QString &set : parts.at(1).split(u',', Qt::SkipEmptyParts))
            tonality->noteSets.append(set.toInt());
        // value() gives an empty string when the third field is missing, so "1:4" sets a largest
        // interval of 0.
        tonality->intervalMax = parts.value(2).toInt();
        // The text has no field for the scale degrees; every tonality gets all seven.
        for (int degree = 1; degree <= 7; ++degree)
            tonality->scaleDegrees.append(degree);
        level.melody.append(tonality);
    }
}

