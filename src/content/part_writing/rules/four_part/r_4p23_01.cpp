/*
 * Tests how an Italian sixth moves into the next chord. The constructor holds a table with one row
 * per kind of target chord. test walks the chord positions, checkChord hands the table to
 * checkResolutionChord with a callback for a row, and that callback has checkDegree judge the
 * lines of the row.
 */
#include "content/part_writing/rules/four_part/r_4p23_01.h"

#include "content/part_writing/model/analysed_chord.h"
#include "content/part_writing/model/chord_number_sets.h"
#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/rules/rule_checks.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>

namespace TPartWriting {

// Each row gives the numbers of the next chord, then lines of a degree and its motions. Degree 1
// is doubled, so its line names two: towards 13 or 30 one note rises to 2 and the other falls to
// 7, towards 3 one stays and the other rises to 3. #4 rises to 5 except towards 30, where it falls
// a half step to 4.
R_4P23_01::R_4P23_01()
    : resolutionRows{
          {{13}, ResolutionRow::Mode::Any, {"#4: up by step", "1: up by step, down by step"}},
          {{30}, ResolutionRow::Mode::Any, {"#4: down by half step", "1: up by step, down by step"}},
          {{3}, ResolutionRow::Mode::Any, {"#4: up by step", "1: common tone, up by 3rd"}},
      }
{
    id = QStringLiteral("4P23.01");
    name = QStringLiteral("It6 Resolutions");
    type = Type::Resolution;
    description = QStringLiteral("Resolution rules for It6");
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P23_01", "It+6 Resolution");
    errorDesc = QCoreApplication::translate("R_4P23_01", "Scale degree %1 is incorrectly resolved.");
    definition = QCoreApplication::translate("R_4P23_01",
        "It+6 chords need to be resolved in a particular manner.\n"
        "\n"
        "The bass resolves down to scale degree 5.\n"
        "\n"
        "Moving to V:\n"
        "\n"
        "Scale degree #4: resolves up to 5\n"
        "Scale degree 1 (Doubled): one note resolves up to 2, the other resolves down to 7\n"
        "Moving to V7:\n"
        "\n"
        "Scale degree #4: resolves down to 4\n"
        "Scale degree 1 (Doubled): one note resolves up to 2, the other resolves down to 7\n"
        "Moving to I64:\n"
        "\n"
        "Scale degree #4: resolves up to 5\n"
        "Scale degree 1 (Doubled): one note resolves up to 3, the other stays on 1");
}


RuleResult R_4P23_01::test(const ScoreMap &scoreMap) const
{
    return testChordPositions(scoreMap, [this](const ChordPosition &position) { return checkChord(position); });
}

RuleResult R_4P23_01::checkChord(const ChordPosition &position) const
{
    return checkResolutionChord(position, italianSixthChords, QStringLiteral("not It6 chord"), resolutionRows,
                                [&](const ResolutionRow &row) {
                                    const RuleResult result =
                                        checkResolutionLines(row, position, [&](const ResolutionSpec &line) {
                                            return checkDegree(line, position);
                                        });
                                    // Writes a debug line for the row of 30 only; the result goes
                                    // back unchanged.
                                    if (row.chords == QList<int>{30}) {
                                        // Relies on #4 being the first line of that row, since
                                        // child 0 is taken as its result; with the lines reordered
                                        // the log would describe another degree.
                                        const RuleResult &sharpFour = result.children.at(0);
                                        qDebug().noquote() << QStringLiteral("4P23.01 sharp 4 items %1 result %2")
                                                                  .arg(sharpFour.feedbackItems.size())
                                                                  .arg(sharpFour.statusText());
                                    }
                                    return result;
                                });
}

RuleResult R_4P23_01::checkDegree(const ResolutionSpec &line, const ChordPosition &position) const
{
    // These two texts are the degrees used in resolutionRows; keep the list and the table in step
    // when a row gains a further degree.
    const TScaDeg degree = resolutionDegree(line.degree, {QLatin1StringView("#4"), QLatin1StringView("1")});
    return checkResolutionLine(*this, line, degree, position, &TPartWriting::matchesResolution);
}

} // namespace TPartWriting
