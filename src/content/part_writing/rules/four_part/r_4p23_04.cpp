/*
 * Checks how selected voices of a first-inversion Neapolitan chord move into the next chord. The
 * constructor pairs sets of following chords with one table string each; checkChord works from the
 * row that applies, checkTable splits its string at the semicolons, checkEntries parses the
 * pieces, and checkEntry finds a voice and tests its motion. The entry results are then combined
 * into one for the chord. Entries are judged independently, so one voice may fail while others
 * pass or do not apply.
 */
#include "content/part_writing/rules/four_part/r_4p23_04.h"

#include "content/part_writing/model/analysed_chord.h"
#include "content/part_writing/model/chord_harmony.h"
#include "content/part_writing/model/chord_number_sets.h"
#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/model/failure_marks.h"
#include "content/part_writing/rules/rule_checks.h"

#include <QtCore/QCoreApplication>

#include <algorithm>

namespace TPartWriting {

namespace {

// The tables of the following chords, each entry "<voice selector>: <term>, <term>".
const QString tableA = QStringLiteral(
    "b2 not_doubled: down_to 7;b2 doubled soprano: down_to 7;b2 doubled not_soprano: down_to 7, up_to 2;"
    "b6 major_key: down_to 5;6 minor_key: down_to 5;4 doubled not_bass: down_to 2");
// Differs from tableA only in the last entry: a doubled 4 outside the bass is held instead of
// falling to 2. The semicolon that closes the first literal matters, because adjacent literals are
// joined and the b2 and b6 entries would otherwise run together.
const QString tableB = QStringLiteral(
    "b2 not_doubled: down_to 7;b2 doubled soprano: down_to 7;b2 doubled not_soprano: down_to 7, up_to 2;"
    "b6 major_key: down_to 5;6 minor_key: down_to 5;4 doubled not_bass: stays_on 4");
// A doubled b2 needs no soprano distinction here: one entry lets the chosen voice fall to 1 or
// rise to 3, whichever voice it is.
const QString tableC = QStringLiteral(
    "b2 not_doubled: down_to 1;b2 doubled: down_to 1, up_to 3;b6 major_key: down_to 5;6 minor_key: down_to 5;"
    "4 doubled not_bass: down_to 3");
const QString tableD = QStringLiteral(
    "b2 not_doubled: down_to 7;b2 doubled soprano: down_to 7;b2 doubled not_soprano: down_to 7, up_to 4;"
    "b6 major_key: down_to 5;6 minor_key: down_to 5;4 doubled not_bass: stays_on 4");
// The sixth degree is held, with one entry per mode because the same pitch is written b6 in a
// major key and 6 in a minor key; in C it is A flat either way.
const QString tableE = QStringLiteral(
    "b2 not_doubled: down_to 7;b2 doubled soprano: down_to 7;b2 doubled not_soprano: down_to 7, up_to 2;"
    "b6 major_key: stays_on b6;6 minor_key: stays_on 6;4 doubled not_bass: down_to 2");
// The sixth rises by a chromatic semitone: in C, A flat to A natural reads b6 to 6 in major and 6
// to #6 in minor.
const QString tableF = QStringLiteral(
    "b2 not_doubled: down_to 1;b2 doubled soprano: down_to 1;b2 doubled not_soprano: down_to 1, up_to 2;"
    "b6 major_key: up_to 6;6 minor_key: up_to #6;4 doubled not_bass: down_to 2");
// Matches tableF but for the doubled 4, which falls to the third degree. That takes two entries,
// as E flat in C is b3 in major and 3 in minor.
const QString tableG = QStringLiteral(
    "b2 not_doubled: down_to 1;b2 doubled soprano: down_to 1;b2 doubled not_soprano: down_to 1, up_to 2;"
    "b6 major_key: up_to 6;6 minor_key: up_to #6;4 doubled not_bass major_key: down_to b3;"
    "4 doubled not_bass minor_key: down_to 3");

} // namespace

R_4P23_04::R_4P23_04()
    : resolutionRows{
          {{13}, ResolutionRow::Mode::Any, {tableA}},
          {{30}, ResolutionRow::Mode::Any, {tableB}},
          {{3}, ResolutionRow::Mode::Any, {tableC}},
          {{32}, ResolutionRow::Mode::Any, {tableD}},
          {{33}, ResolutionRow::Mode::Any, {tableA}},
          {diminishedSeventhSecondInversionChords, ResolutionRow::Mode::Any, {tableE}},
          {{618}, ResolutionRow::Mode::Any, {tableF}},
          {neapolitanFinalTargetChords, ResolutionRow::Mode::Any, {tableG}},
      }
{
    id = QStringLiteral("4P23.04");
    name = QStringLiteral("Neapolitan Resolutions");
    type = Type::Resolution;
    description = QStringLiteral("Resolution rules for neapolitan chords");
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P23_04", "♭II6 Resolution");
    errorDesc = QCoreApplication::translate("R_4P23_04", "Scale degree %1 is incorrectly resolved.");
    definition = QCoreApplication::translate("R_4P23_04",
        "bII6 chords need to be resolved in a particular manner.\n"
        "\n"
        "Moving to V\n"
        "\n"
        "Scale degree b2: Resolves down to 7, or if doubled and not in the top voice, one voice will "
        "resolve up to 2\n"
        "Scale degree 4 (If doubled with the bass): Resolves down to 2\n"
        "Scale degree (b)6: Resolves down to 5\n"
        "Moving to V7\n"
        "\n"
        "Scale degree b2: Resolves down to 7, or if doubled and not in the top voice, one voice will "
        "resolve up to 2\n"
        "Scale degree 4 (If doubled with the bass): Stays on 4\n"
        "Scale degree (b)6: Resolves down to 5\n"
        "Moving to V64\n"
        "\n"
        "Scale degree b2: Resolves down to 1, or if doubled, one voice will resolve up to 3\n"
        "Scale degree 4 (If doubled with the bass): Resolves down to 3\n"
        "Scale degree (b)6: Resolves down to 5\n"
        "Other resolutions are also possible to inversions of V7, viio7 and applied chords.");
}

RuleResult R_4P23_04::test(const ScoreMap &scoreMap) const
{
    return testChordPositions(scoreMap, [this](const ChordPosition &position) { return checkChord(position); });
}

// Each row holds its whole table as a single string, so lines.at(0) is the complete table; a row
// added without a string would break that access.
RuleResult R_4P23_04::checkChord(const ChordPosition &position) const
{
    return checkResolutionChord(position, neapolitanSixthChords, QStringLiteral("not neopolitan (1st inv) chord"),
                                resolutionRows,
                                [&](const ResolutionRow &row) { return checkTable(row.lines.at(0), position); });
}

RuleResult R_4P23_04::checkTable(const QString &table, const ChordPosition &position) const
{
    return combineRuleResults(checkEntries(table.split(QLatin1Char(';')), position), position.chord,
                              position.toString());
}

QList<RuleResult> R_4P23_04::checkEntries(const QStringList &entries, const ChordPosition &position) const
{
    QList<RuleResult> results;
    for (const QString &entry : entries)
        results.append(checkEntry(parseResolutionSpec(entry), position));
    return results;
}

// An entry ends in one of three ways: status 1 when some term fits, status 2 when none does, or
// the untouched default status with a message when it cannot be judged. For "b2 doubled
// not_soprano: down_to 7, up_to 2", the first doubled b2 outside the soprano is picked, and moving
// to either 7 or 2 passes.
RuleResult R_4P23_04::checkEntry(const ResolutionSpec &entry, const ChordPosition &position) const
{
    RuleResult result;
    const VoiceSelector selector = parseVoiceSelector(entry.degree);
    const TScaDeg degree = degreeFromText(selector.degree);
    if (!degree.isValid()) {
        result.message = QStringLiteral(": invalid scale degree specified: %1").arg(selector.degree);
        return result;
    }
    const ChordHarmony &harmony = *position.chord->harmony;
    const Note *voice = nullptr;
    // The search stops at the first note that has the degree and meets every condition, so the
    // order of the chord's notes decides which of two matching voices is judged.
    for (const Note &note : position.chord->notes) {
        const bool meets = std::all_of(selector.conditions.cbegin(), selector.conditions.cend(),
                                       [&](const QString &word) { return noteMeetsCondition(word, note, harmony); });
        if (note.scoreDegree == degree && meets) {
            voice = &note;
            break;
        }
    }
    if (!voice) {
        // QString::arg fills the lowest-numbered marker present, so the lone %2 receives the
        // selector text.
        result.message = QStringLiteral(": no voice that satisfies conditions (%2)").arg(entry.degree);
        return result;
    }
    if (entry.resolutions.isEmpty()) {
        result.message = QStringLiteral("no resolutions specified");
        return result;
    }
    for (const QString &term : entry.resolutions) {
        if (matchesResolutionTerm(term, *voice, &R_4P23_04::degreeFromText)) {
            result.status = 1;
            result.message = QStringLiteral("resolves: %1").arg(term);
            return result;
        }
    }
    result.status = 2;
    result.notes = {voice->note, voice->toNext.to};
    result.feedbackItems = shortLineItems(result.notes, position.map);
    // The bare degree is passed on, such as b2, without the selector's conditions.
    return decorateResolutionFailure(*this, result, selector.degree, position);
}

TScaDeg R_4P23_04::degreeFromText(const QString &text)
{
    return resolutionDegree(text);
}

} // namespace TPartWriting
