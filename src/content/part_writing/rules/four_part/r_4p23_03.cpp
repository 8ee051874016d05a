/*
 * Checks how the voices of a German sixth chord move into the next chord. test walks the chord
 * positions, and checkChord hands each one to checkResolutionRows with the table built in the
 * constructor. The lines to be judged come back through checkDegree, which turns a line's degree
 * text into a scale degree and has the voice's motion compared with the wording by
 * matchesResolution.
 */
#include "content/part_writing/rules/four_part/r_4p23_03.h"

#include "content/part_writing/model/analysed_chord.h"
#include "content/part_writing/model/chord_number_sets.h"
#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/rules/rule_checks.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

// Chord 3 has two rows because the third degree behaves differently by mode. In major the flat
// third has to rise: in C, E flat to E natural keeps its letter name, hence "up by half step",
// while the same pitch written as D sharp, degree #2, reaches E by step. In the other row the
// third already belongs to the key and is held.
R_4P23_03::R_4P23_03()
    : resolutionRows{
          {{13}, ResolutionRow::Mode::Any, {"#4: up by step", "1: down by step", "b3: down by step"}},
          {{30}, ResolutionRow::Mode::Any, {"#4: down by half step", "1: down by step", "b3: down by step"}},
          {{3},
           ResolutionRow::Mode::Major,
           {"#4: up by step", "1: common tone", "b3: up by half step", "#2: up by step"}},
          {{3}, ResolutionRow::Mode::Other, {"#4: up by step", "1: common tone", "3: common tone"}},
          {frenchSixthChords, ResolutionRow::Mode::Any, {"#4: common tone", "1: common tone", "b3: down by step"}},
          {italianSixthChords, ResolutionRow::Mode::Any, {"#4: common tone", "1: common tone", "b3: down by 3rd"}},
      }
{
    id = QStringLiteral("4P23.03");
    name = QStringLiteral("Gr6 Resolutions");
    type = Type::Resolution;
    description = QStringLiteral("Resolution rules for Gr6");
    resultAdapter = 1;
    // Qt looks up a translation by context and source text together, so changing either string
    // loses the existing translation.
    errorType = QCoreApplication::translate("R_4P23_03", "Ger+6 Resolution");
    errorDesc = QCoreApplication::translate("R_4P23_03", "Scale degree %1 is incorrectly resolved.");
    // The sixth-chord rules' definitions share many lines, but each is one text translated in
    // its own rule's context.
    definition = QCoreApplication::translate("R_4P23_03",
        "Ger+6 chords need to be resolved in a particular manner.\n"
        "\n"
        "The bass resolves down to scale degree 5.\n"
        "\n"
        "Moving to V:\n"
        "\n"
        "Scale degree #4: resolves up to 5\n"
        "Scale degree 1: resolves down to 7\n"
        "Scale Degree (b)3: resolves down to 2\n"
        "Moving to V7:\n"
        "\n"
        "Scale degree #4: resolves down to 4\n"
        "Scale degree 1: resolves down to 7\n"
        "Scale Degree (b)3: resolves down to 2\n"
        "Moving to I64:\n"
        "\n"
        "Scale degree #4: resolves up to 5\n"
        "Scale degree 1: stays on 1\n"
        "Scale Degree (b)3: stays on 3 in minor and resolves up to 3 in major\n"
        "Moving to It+6\n"
        "\n"
        "Scale degree #4: stays on #4\n"
        "Scale degree 1: stays on 1\n"
        "Scale Degree (b)3: resolves down to 1\n"
        "Moving to Fr+6\n"
        "\n"
        "Scale degree #4: stays on #4\n"
        "Scale degree 1: stays on 1\n"
        "Scale Degree (b)3: resolves down to 2");
}


RuleResult R_4P23_03::test(const ScoreMap &scoreMap) const
{
    return testChordPositions(scoreMap, [this](const ChordPosition &position) { return checkChord(position); });
}

RuleResult R_4P23_03::checkChord(const ChordPosition &position) const
{
    return checkResolutionRows(position, germanSixthChords, QStringLiteral("not Gr6 chord"), resolutionRows,
                               [&](const ResolutionSpec &line) { return checkDegree(line, position); });
}

RuleResult R_4P23_03::checkDegree(const ResolutionSpec &line, const ChordPosition &position) const
{
    return checkResolutionLine(*this, line, degreeFromText(line.degree), position, &R_4P23_03::matchesResolution);
}

// The list holds the five degree spellings used in the table rows; keep the two in step when a row
// gains a new spelling.
TScaDeg R_4P23_03::degreeFromText(const QString &text)
{
    return resolutionDegree(text, {QLatin1StringView("#4"), QLatin1StringView("1"), QLatin1StringView("#2"),
                                   QLatin1StringView("b3"), QLatin1StringView("3")});
}

// The wordings tested here take precedence over the shared matcher of the same name, which sees
// only what is left, such as "down by step" or "common tone".
bool R_4P23_03::matchesResolution(const QString &word, const Note &note)
{
    const NoteInterval &motion = note.toNext;
    if (word == QLatin1String("up by half step"))
        return motion.ascends && motion.bySemitone;
    if (word == QLatin1String("down by 3rd"))
        return motion.descends && motion.byThird;
    if (word == QLatin1String("up by 3rd"))
        return false;
    // The namespace qualifier is needed: a plain call would find this member again and recurse
    // without end.
    return TPartWriting::matchesResolution(word, note);
}

} // namespace TPartWriting
