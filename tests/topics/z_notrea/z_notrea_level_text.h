#pragma once

#include "topics/z_notrea/z_notrea_level.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// A note-reading level's settings as one short text, for tests to set and compare:
// "q<digits> c<clefs> a<accidentals> p<positions> +<above> -<below>", the question
// types as the digits of their columns, clefs as T treble, A alto, N tenor, B bass,
// accidentals as # sharp, x double sharp, b flat, d double flat, positions as L line
// and S space, and the ledger counts (each flag on exactly when its count is above 0).

inline void setNoteReadingLevel(TZNotReaLevel &level, const QString &text)
{
    const QStringList fields = text.split(u' ');
    for (const QString &field : fields) {
        const QChar kind = field.at(0);
        const QString value = field.mid(1);
        if (kind == u'q') {
            for (int i = 0; i < TZNotReaLevel::QuestionTypeCount; ++i)
                level.questionTypes[i] = value.contains(QChar(u'1' + i));
        } else if (kind == u'c') {
            level.clefs.treble = value.contains(u'T');
            level.clefs.alto = value.contains(u'A');
            level.clefs.tenor = value.contains(u'N');
            level.clefs.bass = value.contains(u'B');
        } else if (kind == u'a') {
            level.accSharp = value.contains(u'#');
            level.accDoubleSharp = value.contains(u'x');
            level.accFlat = value.contains(u'b');
            level.accDoubleFlat = value.contains(u'd');
        } else if (kind == u'p') {
            level.noteLine = value.contains(u'L');
            level.noteSpace = value.contains(u'S');
        } else if (kind == u'+') {
            level.lineAbove = value.toInt();
            level.ledgerAbove = level.lineAbove > 0;
        } else if (kind == u'-') {
            level.lineBelow = value.toInt();
            level.ledgerBelow = level.lineBelow > 0;
        }
    }
}

// A count whose flag disagrees with it is marked with "!".
inline QString ledgerText(bool flag, int count)
{
    return QString::number(count) + (flag == (count > 0) ? QString() : QStringLiteral("!"));
}

inline QString noteReadingLevelText(const TZNotReaLevel &level)
{
    QString questions;
    for (int i = 0; i < TZNotReaLevel::QuestionTypeCount; ++i) {
        if (level.questionTypes[i])
            questions.append(QChar(u'1' + i));
    }
    QString clefs;
    for (const auto &[on, letter] : {std::pair{level.clefs.treble, u'T'}, std::pair{level.clefs.alto, u'A'},
                                     std::pair{level.clefs.tenor, u'N'}, std::pair{level.clefs.bass, u'B'}}) {
        if (on)
            clefs.append(QChar(letter));
    }
    QString accidentals;
    for (const auto &[on, letter] : {std::pair{level.accSharp, u'#'}, std::pair{level.accDoubleSharp, u'x'},
                                     std::pair{level.accFlat, u'b'}, std::pair{level.accDoubleFlat, u'd'}}) {
        if (on)
            accidentals.append(QChar(letter));
    }
    QString positions;
    if (level.noteLine)
        positions.append(u'L');
    if (level.noteSpace)
        positions.append(u'S');
    return QStringLiteral("q%1 c%2 a%3 p%4 +%5 -%6")
        .arg(questions, clefs, accidentals, positions)
        .arg(ledgerText(level.ledgerAbove, level.lineAbove), ledgerText(level.ledgerBelow, level.lineBelow));
}
