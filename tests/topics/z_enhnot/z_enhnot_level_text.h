/*
 * Converts between level settings and short strings, so that tests can write a level in one line
 * and compare it as text. setLevel() goes from text to level and levelText() goes back, both using
 * the same letters for clefs and double accidentals. Notes pass through spellingOf() and
 * spellingText(), which share one numbering: letter index in CDEFGAB times 5, plus accidental
 * index from double flat (0) to double sharp (4).
 */
#pragma once

#include "content/music/note_name.h"
#include "topics/z_enhnot/z_enhnot_level.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// An enharmonic-notes level's settings as short texts, for tests to set and compare.

// A spelling as its letter and "bb", "b", "", "#" or "##".
inline QString spellingText(int noteName)
{
    static const char *const accidentals[] = {"bb", "b", "", "#", "##"};
    // Keeps the two table lookups below in range; negative numbers and nnNone or above give
    // "none".
    if (noteName < 0 || noteName >= TNoteNameNS::nnNone)
        return QStringLiteral("none");
    // For 19, 19 / 5 = 3 picks F and 19 % 5 = 4 picks the double sharp, giving "F##".
    return QString(QChar(u"CDEFGAB"[noteName / 5])) + QLatin1String(accidentals[noteName % 5]);
}

inline TNoteName spellingOf(const QString &text)
{
    // The first character is the letter and the rest must match an accidental exactly. "Bb" gives
    // letter 6 and accidental 1, so 6 * 5 + 1 = 31; an unknown letter or ending gives nnNone.
    const int letter = QStringLiteral("CDEFGAB").indexOf(text.left(1));
    static const QStringList accidentals{QStringLiteral("bb"), QStringLiteral("b"), QString(), QStringLiteral("#"),
                                         QStringLiteral("##")};
    const int accidental = int(accidentals.indexOf(text.mid(1)));
    if (letter < 0 || accidental < 0)
        return TNoteNameNS::nnNone;
    return TNoteName(letter * 5 + accidental);
}

inline QList<TNoteName> spellingsOf(const QString &text)
{
    QList<TNoteName> notes;
    // Empty parts are skipped, so an empty text gives an empty list. A name that cannot be read is
    // not dropped but added as nnNone.
    for (const QString &name : text.split(u',', Qt::SkipEmptyParts))
        notes.append(spellingOf(name));
    return notes;
}

inline QString spellingsText(const QList<TNoteName> &notes)
{
    QStringList names;
    for (const TNoteName note : notes)
        names.append(spellingText(note));
    return names.join(u',');
}

// Question types as the digits 1 and 2, clefs as letters (T treble, A alto, N tenor,
// B bass, V voice), the double accidentals as F (flats) and S (sharps).
inline void setLevel(TZEnhNotLevel &level, const QString &questions, const QString &clefs, const QString &doubles,
                     const QString &notes)
{
    // Every setting handled here is overwritten, so a letter left out switches its flag off. The
    // order of letters does not matter.
    level.questionTypes[0] = questions.contains(u'1');
    level.questionTypes[1] = questions.contains(u'2');
    level.clefs.treble = clefs.contains(u'T');
    level.clefs.alto = clefs.contains(u'A');
    level.clefs.tenor = clefs.contains(u'N');
    level.clefs.bass = clefs.contains(u'B');
    level.clefs.percussion = clefs.contains(u'V');
    level.allowDoubleFlat = doubles.contains(u'F');
    level.allowDoubleSharp = doubles.contains(u'S');
    level.notes = spellingsOf(notes);
}

// "q12 cTB dFS n<notes>"
inline QString levelText(const TZEnhNotLevel &level)
{
    QString questions;
    for (int i = 0; i < TZEnhNotLevel::QuestionTypeCount; ++i) {
        if (level.questionTypes[std::size_t(i)])
            questions.append(QChar(u'1' + i));
    }
    QString clefs;
    // The table fixes the order of the clef letters, so "BT" given to setLevel() reads back as
    // "TB". Notes, in contrast, keep the order they have in the level.
    const std::pair<bool, QChar> flags[] = {{level.clefs.treble, u'T'}, {level.clefs.alto, u'A'},
                                            {level.clefs.tenor, u'N'},  {level.clefs.bass, u'B'},
                                            {level.clefs.percussion, u'V'}};
    for (const auto &[on, letter] : flags) {
        if (on)
            clefs.append(letter);
    }
    QString doubles;
    if (level.allowDoubleFlat)
        doubles.append(u'F');
    if (level.allowDoubleSharp)
        doubles.append(u'S');
    return QStringLiteral("q%1 c%2 d%3 n%4").arg(questions, clefs, doubles, spellingsText(level.notes));
}
