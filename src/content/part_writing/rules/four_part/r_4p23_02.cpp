/*
 * Tests how a French sixth moves on, with four kinds of target in a table of rows. test visits the
 * chord positions, checkChord passes the table and a callback to checkResolutionRows, and
 * checkDegree turns the degree text of a line into a TScaDeg and has the line checked for that
 * degree.
 */
#include "content/part_writing/rules/four_part/r_4p23_02.h"

#include "content/part_writing/model/analysed_chord.h"
#include "content/part_writing/model/chord_number_sets.h"
#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/rules/rule_checks.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

// Degree 2 shows why the targets need separate rows: it stays as the fifth of the dominant for 13
// and 30, rises to 3 for the six-four, and falls to 1 for an Italian sixth, which has no 2. In
// that last row #4 and 1 belong to both chords and hold.
R_4P23_02::R_4P23_02()
    : resolutionRows{
          {{13}, ResolutionRow::Mode::Any, {"#4: up by step", "1: down by step", "2: common tone"}},
          {{30}, ResolutionRow::Mode::Any, {"#4: down by half step", "1: down by step", "2: common tone"}},
          {{3}, ResolutionRow::Mode::Any, {"#4: up by step", "1: common tone", "2: up by step"}},
          {italianSixthChords, ResolutionRow::Mode::Any, {"#4: common tone", "1: common tone", "2: down by step"}},
      }
{
    id = QStringLiteral("4P23.02");
    name = QStringLiteral("Fr6 Resolutions");
    type = Type::Resolution;
    description = QStringLiteral("Resolution rules for Fr6");
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P23_02", "Fr+6 Resolution");
    errorDesc = QCoreApplication::translate("R_4P23_02", "Scale degree %1 is incorrectly resolved.");
    definition = QCoreApplication::translate("R_4P23_02",
        "Fr+6 chords need to be resolved in a particular manner.\n"
        "\n"
        "The bass resolves down to scale degree 5.\n"
        "\n"
        "Moving to V:\n"
        "\n"
        "Scale degree #4: resolves up to 5\n"
        "Scale degree 1: resolves down to 7\n"
        "Scale Degree 2: stays on 2\n"
        "Moving to V7:\n"
        "\n"
        "Scale degree #4: resolves down to 4\n"
        "Scale degree 1: resolves down to 7\n"
        "Scale Degree 2: stays on 2\n"
        "Moving to I64:\n"
        "\n"
        "Scale degree #4: resolves up to 5\n"
        "Scale degree 1: stays on 1\n"
        "Scale Degree 2: resolves up to 3\n"
        "Moving to It+6\n"
        "\n"
        "Scale degree #4: stays on #4\n"
        "Scale degree 1: stays on 1\n"
        "Scale Degree 2: resolves down to 1");
}


RuleResult R_4P23_02::test(const ScoreMap &scoreMap) const
{
    // The callback takes nothing but the position, so no result of one chord influences the
    // judgement of the next.
    return testChordPositions(scoreMap, [this](const ChordPosition &position) { return checkChord(position); });
}

RuleResult R_4P23_02::checkChord(const ChordPosition &position) const
{
    return checkResolutionRows(position, frenchSixthChords, QStringLiteral("not Fr6 chord"), resolutionRows,
                               [&](const ResolutionSpec &line) { return checkDegree(line, position); });
}

RuleResult R_4P23_02::checkDegree(const ResolutionSpec &line, const ChordPosition &position) const
{
    return checkResolutionLine(*this, line, degreeFromText(line.degree), position, &TPartWriting::matchesResolution);
}

// Names the three degree texts that stand in the table; a row with another degree has to be
// matched by an entry here.
TScaDeg R_4P23_02::degreeFromText(const QString &text)
{
    return resolutionDegree(text, {QLatin1StringView("#4"), QLatin1StringView("1"), QLatin1StringView("2")});
}

} // namespace TPartWriting
