/*
 * Turns short texts and number lists into level settings and back, so that a test table can
 * describe a level in a few characters. Setting and reading use the same notation, which lets a
 * test compare a saved level with plain text.
 */
#pragma once

#include "../key_sigs_text.h"
#include "content/reference/instrument_data.h"
#include "topics/level_keys/level_key_sigs.h"
#include "topics/z_instra/z_instra_level.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// Catalogue numbers of the supplied instruments the tests use.
namespace Instrument {
constexpr int Violin = 1;
constexpr int Clarinet = 5;
constexpr int Trumpet = 8;
constexpr int Guitar = 11;
constexpr int DoubleBass = 12;
constexpr int Piccolo = 14;
constexpr int Horn = 15;
constexpr int TenorSax = 16;
constexpr int AltoSax = 17;
constexpr int Xylophone = 21;
constexpr int EnglishHorn = 31;
constexpr int BassClarinet = 34;
constexpr int BaritoneSax = 36;
} // namespace Instrument

// The question types as digits from 1: "13" asks types 0 and 2.
inline void setQuestions(TZInsTraLevel &level, const QString &digits)
{
    // Each type is assigned, so one missing from the text is switched off. Order, repeats and
    // digits beyond the last type make no difference.
    for (int i = 0; i < TZInsTraLevel::QuestionTypeCount; ++i)
        level.questionTypes[std::size_t(i)] = digits.contains(QChar(u'1' + i));
}

inline QString questionDigits(const TZInsTraLevel &level)
{
    // The digits come out ascending whatever order they were set in: "31" reads back as "13".
    // Expected texts have to be written that way.
    QString digits;
    for (int i = 0; i < TZInsTraLevel::QuestionTypeCount; ++i) {
        if (level.questionTypes[std::size_t(i)])
            digits.append(QChar(u'1' + i));
    }
    return digits;
}

inline void setInstruments(TZInsTraLevel &level, const QList<int> &numbers)
{
    // The numbers are looked up in the shared TInstrumentData, so the instruments must be loaded
    // before this is called.
    TInstrumentData::instance().instrumentsByNumbers(numbers, level.instruments.instruments);
}

inline QList<int> instrumentNumbers(const TZInsTraLevel &level)
{
    return level.instruments.instruments.numbers();
}

// Every key signature the level editor offers, shown.
inline QString allKeySigs()
{
    QStringList words{QStringLiteral("0")};
    // With a maximum of 2 the whole text would be "0 1# 1b 2# 2b shown".
    for (int i = 1; i <= TLevelKeySigs::MaxAccidentals; ++i)
        words << QStringLiteral("%1#").arg(i) << QStringLiteral("%1b").arg(i);
    words << QStringLiteral("shown");
    return words.join(u' ');
}
