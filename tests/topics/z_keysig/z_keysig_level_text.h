#pragma once

#include "topics/z_keysig/z_keysig_level.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <utility>

// A key-signature level's settings as short texts, for tests to set and compare.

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

// Question types as the digits 1 to 4 of their columns.
inline void setQuestions(TZKeySigLevel &level, const QString &digits)
{
    for (int i = 0; i < TZKeySigLevel::QuestionTypeCount; ++i)
        level.questionTypes[i] = digits.contains(QChar(u'1' + i));
}

inline QString questionDigits(const TZKeySigLevel &level)
{
    QString digits;
    for (int i = 0; i < TZKeySigLevel::QuestionTypeCount; ++i) {
        if (level.questionTypes[i])
            digits.append(QChar(u'1' + i));
    }
    return digits;
}

// Keys as "tonality:accidentals" with # or b, joined by commas ("1:2#,2:0b").
inline void setKeys(TZKeySigLevel &level, const QString &text)
{
    level.keys.keys.clear();
    for (const QString &key : text.split(u',', Qt::SkipEmptyParts)) {
        const int colon = key.indexOf(u':');
        level.keys.keys.appendKey(TTonality(key.left(colon).toInt()), key.mid(colon + 1).chopped(1).toInt(),
                                  key.endsWith(u'#'));
    }
}

inline QString keysText(const TZKeySigLevel &level)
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
