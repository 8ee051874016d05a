#pragma once

#include "topics/z_scadeg/z_scadeg_level.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <utility>

// A scale-degree level's settings as short texts, for tests to set and compare.

// Clefs as letters: T treble, A alto, N tenor, B bass, V voice.
inline void setClefs(TLevelClefs &clefs, const QString &letters)
{
    clefs.treble = letters.contains(u'T');
    clefs.alto = letters.contains(u'A');
    clefs.tenor = letters.contains(u'N');
    clefs.bass = letters.contains(u'B');
    clefs.percussion = letters.contains(u'V');
}

inline QString clefLetters(const TLevelClefs &clefs)
{
    QString letters;
    const std::pair<bool, QChar> flags[] = {{clefs.treble, u'T'},
                                            {clefs.alto, u'A'},
                                            {clefs.tenor, u'N'},
                                            {clefs.bass, u'B'},
                                            {clefs.percussion, u'V'}};
    for (const auto &[on, letter] : flags) {
        if (on)
            letters.append(letter);
    }
    return letters;
}

// Flags as the digits of their columns, from 1: "12" for QUESTION_1 and QUESTION_2.
template <std::size_t N>
void setDigits(std::array<bool, N> &flags, const QString &digits)
{
    for (std::size_t i = 0; i < N; ++i)
        flags[i] = digits.contains(QChar(u'1' + int(i)));
}

template <std::size_t N>
QString digitsOf(const std::array<bool, N> &flags)
{
    QString digits;
    for (std::size_t i = 0; i < N; ++i) {
        if (flags[i])
            digits.append(QChar(u'1' + int(i)));
    }
    return digits;
}

// Terminologies as letters: T technical, N numeric, S solfege.
inline void setTerminology(TZScaDegLevel &level, const QString &letters)
{
    level.terminology = {letters.contains(u'T'), letters.contains(u'N'), letters.contains(u'S')};
}

inline QString terminologyLetters(const TZScaDegLevel &level)
{
    QString letters;
    const char names[] = "TNS";
    for (int i = 0; i < TZScaDegLevel::TerminologyCount; ++i) {
        if (level.terminology[std::size_t(i)])
            letters.append(QLatin1Char(names[i]));
    }
    return letters;
}

// Keys as "tonality:accidentals" with # or b, joined by commas ("1:2#,2:0b").
inline void setKeys(TZScaDegLevel &level, const QString &text)
{
    level.keys.keys.clear();
    for (const QString &key : text.split(u',', Qt::SkipEmptyParts)) {
        const int colon = key.indexOf(u':');
        level.keys.keys.appendKey(TTonality(key.left(colon).toInt()), key.mid(colon + 1).chopped(1).toInt(),
                                  key.endsWith(u'#'));
    }
}

inline QString keysText(const TZScaDegLevel &level)
{
    QStringList texts;
    for (const TKey &key : level.keys.keys) {
        texts.append(QStringLiteral("%1:%2%3")
                         .arg(int(key.keyTonality))
                         .arg(key.keySignature.accidentals)
                         .arg(QChar(key.keySignature.sharps ? u'#' : u'b')));
    }
    return texts.join(u',');
}

// A level that passes check: the given question types, degrees and terminologies, treble
// clef and the keys.
inline void setLevel(TZScaDegLevel &level, const QString &questions, const QString &degrees,
                     const QString &terminology, const QString &keys, int bars = 1)
{
    setDigits(level.questionTypes, questions);
    setDigits(level.degrees, degrees);
    setTerminology(level, terminology);
    setClefs(level.clefs, QStringLiteral("T"));
    setKeys(level, keys);
    level.numberOfBars = bars;
}
