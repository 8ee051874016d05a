#pragma once

#include "topics/z_sca/z_sca_level.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <utility>

// A scale level's settings as short texts, for tests to set and compare.

// Clefs as letters: T treble, A alto, N tenor, B bass.
inline void setClefs(TLevelClefs &clefs, const QString &letters)
{
    clefs.treble = letters.contains(u'T');
    clefs.alto = letters.contains(u'A');
    clefs.tenor = letters.contains(u'N');
    clefs.bass = letters.contains(u'B');
}

inline QString clefLetters(const TLevelClefs &clefs)
{
    QString letters;
    const std::pair<bool, QChar> flags[] = {
        {clefs.treble, u'T'}, {clefs.alto, u'A'}, {clefs.tenor, u'N'}, {clefs.bass, u'B'}};
    for (const auto &[on, letter] : flags) {
        if (on)
            letters.append(letter);
    }
    return letters;
}

// Question types as the digits 1 to 3 of their columns.
inline void setQuestions(TZScaLevel &level, const QString &digits)
{
    for (int i = 0; i < TZScaLevel::QuestionTypeCount; ++i)
        level.questionTypes[i] = digits.contains(QChar(u'1' + i));
}

inline QString questionDigits(const TZScaLevel &level)
{
    QString digits;
    for (int i = 0; i < TZScaLevel::QuestionTypeCount; ++i) {
        if (level.questionTypes[i])
            digits.append(QChar(u'1' + i));
    }
    return digits;
}

// Directions as letters: U up, D down, B up then down.
inline void setDirections(TLevelScale &scales, const QString &letters)
{
    scales.scaleUp = letters.contains(u'U');
    scales.scaleDown = letters.contains(u'D');
    scales.scaleUpDown = letters.contains(u'B');
}

inline QString directionLetters(const TLevelScale &scales)
{
    QString letters;
    if (scales.scaleUp)
        letters.append(u'U');
    if (scales.scaleDown)
        letters.append(u'D');
    if (scales.scaleUpDown)
        letters.append(u'B');
    return letters;
}

// Key signatures as signed counts, sharps positive, joined by commas ("0,1,-1"); the
// signature without accidentals is "0" when either of its flags is set.
inline void setKeySigs(TLevelKeySigs &keySigs, const QString &text)
{
    keySigs.sharps.fill(false);
    keySigs.flats.fill(false);
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts)) {
        const int count = part.toInt();
        if (count >= 0)
            keySigs.sharps[count] = true;
        if (count <= 0)
            keySigs.flats[-count] = true;
    }
}

inline QString keySigText(const TLevelKeySigs &keySigs)
{
    QStringList parts;
    if (keySigs.sharps[0] || keySigs.flats[0])
        parts.append(QStringLiteral("0"));
    for (int count = 1; count <= TLevelKeySigs::MaxAccidentals; ++count) {
        if (keySigs.sharps[count])
            parts.append(QString::number(count));
        if (keySigs.flats[count])
            parts.append(QString::number(-count));
    }
    return parts.join(u',');
}

inline QString scaleNumsText(const TLevelScale &scales)
{
    QStringList parts;
    for (const int num : scales.scales.nums())
        parts.append(QString::number(num));
    return parts.join(u',');
}

inline void setScaleNums(TLevelScale &scales, const QString &text)
{
    QList<int> nums;
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts))
        nums.append(part.toInt());
    scales.scales = TScaleData::instance()->fromNums(nums);
}
