#pragma once

#include "topics/z_notrea/z_notrea_level.h"

#include <QtCore/QString>

// A note-reading level written as short words. clefs: T treble, A alto, N tenor, B bass.
// places: L lines, S spaces. accidentals: any of "#", "##", "b", "bb" separated by blanks.
// types: the question types asked, as digits 0 to 2.
struct TNotReaLevelSetup
{
    QString clefs = QStringLiteral("T");
    QString places = QStringLiteral("L");
    int above = 0;
    int below = 0;
    QString accidentals;
    QString types = QStringLiteral("0");
};

inline void applySetup(TZNotReaLevel &level, const TNotReaLevelSetup &setup)
{
    level.clefs.treble = setup.clefs.contains(u'T');
    level.clefs.alto = setup.clefs.contains(u'A');
    level.clefs.tenor = setup.clefs.contains(u'N');
    level.clefs.bass = setup.clefs.contains(u'B');
    level.noteLine = setup.places.contains(u'L');
    level.noteSpace = setup.places.contains(u'S');
    level.ledgerAbove = setup.above > 0;
    level.lineAbove = setup.above;
    level.ledgerBelow = setup.below > 0;
    level.lineBelow = setup.below;
    const QStringList accidentals = setup.accidentals.split(u' ', Qt::SkipEmptyParts);
    level.accSharp = accidentals.contains(QStringLiteral("#"));
    level.accDoubleSharp = accidentals.contains(QStringLiteral("##"));
    level.accFlat = accidentals.contains(QStringLiteral("b"));
    level.accDoubleFlat = accidentals.contains(QStringLiteral("bb"));
    for (int type = 0; type < TZNotReaLevel::QuestionTypeCount; ++type)
        level.questionTypes[std::size_t(type)] = setup.types.contains(QChar(u'0' + type));
}

Q_DECLARE_METATYPE(TNotReaLevelSetup)
