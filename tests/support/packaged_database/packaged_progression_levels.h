#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The chord progression levels of copies of the packaged database, for the tests of the
// script and the school copy that mend the rows an earlier build supplied: the queries that
// read the levels of the basic topic holding V65 (31) among their major chords and the
// length rows of the advanced levels (TPackagedTestDatabase::rows), and the statements that
// put back what the earlier build supplied.
namespace TPackagedProgressionLevels {

inline const QString V65Levels =
    QStringLiteral("SELECT C.LEVEL_DEF_NUM FROM L_HARMONY_CHORD C JOIN G_LEVEL L ON L.LEVEL_DEF_NUM = C.LEVEL_DEF_NUM "
                   "WHERE L.TOPIC_NUM = 157 AND C.TONALITY = 1 AND C.CHORD_NUM = 31 ORDER BY 1");

inline const QString AdvancedLengths =
    QStringLiteral("SELECT LEVEL_DEF_NUM, LENGTH_BAR, NUMBER_CHORD FROM Z_ADVCHOPRO ORDER BY 1");

// "Adding ii and vi" without V65 among its major chords, and the advanced levels with 4 as
// their length in chords.
inline const QStringList EarlierLevels{
    QStringLiteral("DELETE FROM L_HARMONY_CHORD WHERE LEVEL_DEF_NUM = 157002 AND TONALITY = 1 AND CHORD_NUM = 31"),
    QStringLiteral("UPDATE Z_ADVCHOPRO SET NUMBER_CHORD = 4")};

// A copy of "Adding ii and vi" into the supplied syllabus as level number, made as the
// syllabus copy makes its levels.
inline QString copyOfAddingIiAndVi(int levelNum)
{
    return QStringLiteral("EXECUTE PROCEDURE PROC_LEVEL_COPY_TO_SYLLABUS(157002, 99, %1, 47, 'Adding ii and vi')")
        .arg(levelNum);
}

// The levels of the advanced topic: number, syllabus (0 for none), place in it, how many of
// the secondary dominants V/V, V7/V and V65/V (501, 618, 619) their chords hold, and their
// description.
inline const QString SecondaryDominantLevels =
    QStringLiteral("SELECT L.LEVEL_DEF_NUM, COALESCE(L.SYLLABUS_NUM, 0), L.LEVEL_SEQ_NUM, (SELECT COUNT(*) "
                   "FROM L_HARMONY_CHORD C WHERE C.LEVEL_DEF_NUM = L.LEVEL_DEF_NUM AND C.CHORD_NUM IN (501, 618, 619)), "
                   "L.LEVEL_DESC FROM G_LEVEL L WHERE L.TOPIC_NUM = 158 ORDER BY 1");

// "Secondary dominants" in the supplied syllabus at its first place, and "Chromatic chords
// together" with the secondary dominants and its earlier description.
inline const QStringList EarlierSecondaryDominantLevels{
    QStringLiteral("UPDATE G_LEVEL SET SYLLABUS_NUM = 47 WHERE LEVEL_DEF_NUM = 158001"),
    QStringLiteral("UPDATE G_LEVEL SET LEVEL_SEQ_NUM = LEVEL_DEF_NUM - 158000 WHERE LEVEL_DEF_NUM BETWEEN 158001 AND 158005"),
    QStringLiteral("INSERT INTO L_HARMONY_CHORD (LEVEL_DEF_NUM, TONALITY, CHORD_NUM) VALUES (158005, 1, 501)"),
    QStringLiteral("INSERT INTO L_HARMONY_CHORD (LEVEL_DEF_NUM, TONALITY, CHORD_NUM) VALUES (158005, 1, 618)"),
    QStringLiteral("INSERT INTO L_HARMONY_CHORD (LEVEL_DEF_NUM, TONALITY, CHORD_NUM) VALUES (158005, 1, 619)"),
    QStringLiteral("UPDATE G_LEVEL SET LEVEL_DESC = 'Secondary dominants and leading-note sevenths in major keys, the "
                   "Neapolitan sixth and diminished sevenths in minor keys.' WHERE LEVEL_DEF_NUM = 158005")};

} // namespace TPackagedProgressionLevels
