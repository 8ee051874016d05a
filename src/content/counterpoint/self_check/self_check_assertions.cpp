/*
 * Checks a drill's analysis against expected values, one function per assertion key. A caller
 * finds the function with selfCheckFor() and calls it with the drill and an assertion; the
 * function reads assertion.expected and writes assertion.passed and assertion.message. The checks
 * only read the drill, so the analysis must have been carried out beforehand. Those that look at
 * single results share filtered(), which narrows a list by the keys of the expected object.
 */
#include "content/counterpoint/self_check/self_check_assertions.h"

#include "content/counterpoint/analysis/position.h"
#include "content/counterpoint/drill/drill.h"
#include "content/counterpoint/failures/counterpoint_failure_list.h"
#include "content/counterpoint/feedback/counterpoint_rule_feedback_table_model.h"
#include "content/counterpoint/rules/rule_set.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/voice/notation_voice.h"

#include <QtCore/QJsonObject>
#include <QtCore/QStringList>

namespace TCounterpoint {

namespace {

// A truth value, or true for an expected value of another type.
bool expectedBool(const QJsonValue &value)
{
    // A string or a number is not converted: the text "false" still expects true.
    return value.isBool() ? value.toBool() : true;
}

// A number, or 1 for an expected value of another type.
int expectedInt(const QJsonValue &value)
{
    // JSON numbers are doubles to Qt, so isDouble() also accepts whole numbers. One with a
    // fraction, such as 2.5, becomes 0 in toInt().
    return value.isDouble() ? value.toInt() : 1;
}

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// The message is written for a passed check too, with both values as 1 or 0, so a report can show
// it either way.
void compareBool(SelfCheckAssertion &assertion, const QString &key, bool actual)
{
    const bool expected = expectedBool(assertion.expected);
    assertion.passed = expected == actual;
    assertion.message = QStringLiteral("%1: expected: %2 actual: %3").arg(key, flag(expected), flag(actual));
}

void compareInt(SelfCheckAssertion &assertion, const QString &key, int actual)
{
    const int expected = expectedInt(assertion.expected);
    assertion.passed = expected == actual;
    assertion.message = QStringLiteral("%1: expected: %2 actual: %3").arg(key).arg(expected).arg(actual);
}

QString describe(const QString &key, const QString &value)
{
    return QStringLiteral("%1: %2").arg(key, value);
}

// The failures or passes the object's "rule", "bar", "beat" and "event" keep, with the
// description of each key used.
QList<RuleResult> filtered(QList<RuleResult> results, const QJsonObject &object, bool barByIndex, bool useBeat,
                           QStringList &descriptions)
{
    // Each key present narrows the list further, so the conditions combine as "and"; a missing key
    // restricts nothing. The descriptions follow the order of these steps, not the order of the
    // keys in the object.
    if (object.contains(QLatin1String("rule"))) {
        const QString rule = object.value(QLatin1String("rule")).toString();
        results = resultsForRule(results, rule);
        descriptions << describe(QStringLiteral("rule"), rule);
    }
    if (object.contains(QLatin1String("bar"))) {
        const int bar = object.value(QLatin1String("bar")).toInt();
        // Bars are written from 1. With barByIndex, bar 3 is looked up as index 2; otherwise the
        // number 3 is passed on unchanged. The caller must choose the form that suits its results.
        results = barByIndex ? resultsWithBarIndex(results, bar - 1) : resultsInBar(results, bar);
        descriptions << describe(QStringLiteral("bar"), QString::number(bar));
    }
    // Without useBeat a "beat" key neither filters nor shows up in the description.
    if (useBeat && object.contains(QLatin1String("beat"))) {
        const int beat = object.value(QLatin1String("beat")).toInt();
        results = resultsOnBeat(results, beat);
        descriptions << describe(QStringLiteral("beat"), QString::number(beat));
    }
    if (object.contains(QLatin1String("event"))) {
        const int event = object.value(QLatin1String("event")).toInt();
        // Events are also written from 1, so event 1 selects index 0.
        results = resultsWithEventIndex(results, event - 1);
        descriptions << describe(QStringLiteral("event"), QString::number(event));
    }
    return results;
}

// Passes when the number of matching failures equals "failure_count", or when there is at least
// one if that key is missing. An expected value that is not an object turns into an empty one, so
// all failures are counted.
void ruleFailure(const Drill &drill, SelfCheckAssertion &assertion)
{
    const QJsonObject object = assertion.expected.toObject();
    QStringList descriptions;
    const qsizetype found = filtered(drill.analysis.results, object, false, true, descriptions).size();
    // Testing for the key, rather than for a number above 0, lets a count of 0 demand that a
    // failure is absent: with "bar" 3 and "failure_count" 0 the check passes only if nothing was
    // found in bar 3.
    if (object.contains(QLatin1String("failure_count"))) {
        const int count = object.value(QLatin1String("failure_count")).toInt();
        descriptions << describe(QStringLiteral("failure_count"), QString::number(count));
        assertion.passed = found == count;
    } else {
        descriptions << describe(QStringLiteral("failure_count"), QStringLiteral(">0"));
        assertion.passed = found > 0;
    }
    // The descriptions contain text from the expected object and are inserted last, so a percent
    // sign and digit in them are not taken for a place holder.
    assertion.message = QStringLiteral("rule_failure: found %1 failures [%2]")
                            .arg(found)
                            .arg(descriptions.join(QStringLiteral(", ")));
}

// Needs at least one matching pass; there is no way to ask for an exact count here.
void rulePass(const Drill &drill, SelfCheckAssertion &assertion)
{
    const QJsonObject object = assertion.expected.toObject();
    QStringList descriptions;
    // Passes are taken from the rule set's own results rather than from the analysis results the
    // failure checks use. Without a current rule set the list is empty and the check fails.
    const QList<RuleResult> all = drill.analysis.currentRuleSet ? drill.analysis.currentRuleSet->results
                                                                : QList<RuleResult>();
    // The status filter comes first, so the object's keys select among passes only. Bars go by
    // index here, and "beat" is ignored.
    const qsizetype found =
        filtered(resultsWithStatus(all, RuleResult::Pass), object, true, false, descriptions).size();
    assertion.passed = found > 0;
    assertion.message =
        QStringLiteral("rule_pass: found %1 passes [%2]").arg(found).arg(descriptions.join(QStringLiteral(", ")));
}

// Compares the failures in each bar, joined by colons, with the expected text. The object's
// filters apply before counting, but every bar keeps its place: with "bar" 2 in a score of four
// bars and two failures there, the text is "0:2:0:0".
void failsPerBar(const Drill &drill, SelfCheckAssertion &assertion)
{
    const QJsonObject object = assertion.expected.toObject();
    QStringList descriptions;
    const QList<RuleResult> results = filtered(drill.analysis.results, object, false, false, descriptions);
    QStringList counts;
    for (int bar = 1; bar <= drill.analysis.barCount; ++bar)
        counts << QString::number(resultsInBar(results, bar).size());
    const QString actual = counts.join(QLatin1Char(':'));
    // Going through a variant also accepts a bare number, which is enough for a score of one bar:
    // 2 becomes "2".
    const QString expected = object.value(QLatin1String("fails_per_bar")).toVariant().toString();
    assertion.passed = expected == actual;
    assertion.message = QStringLiteral("fails_per_bar [%1] expected: %2 actual: %3")
                            .arg(descriptions.join(QStringLiteral(", ")), expected, actual);
}

// Works like failsPerBar(), except that the marks object lays out the counts, so the expected text
// must follow the format of failureCountsText().
void failsPerElement(const Drill &drill, SelfCheckAssertion &assertion)
{
    const QJsonObject object = assertion.expected.toObject();
    QStringList descriptions;
    const QList<RuleResult> results = filtered(drill.analysis.results, object, false, false, descriptions);
    const QString actual = drill.analysis.marks.failureCountsText(results);
    const QString expected = object.value(QLatin1String("fails_per_el")).toVariant().toString();
    assertion.passed = expected == actual;
    assertion.message = QStringLiteral("%1 [%2] expected: %3 actual: %4")
                            .arg(QStringLiteral("fails_per_el"), descriptions.join(QStringLiteral(", ")), expected,
                                 actual);
}

// The pitch at the object's address; an address outside the score fails with a message
// instead of being read.
void noteOctave(const Drill &drill, SelfCheckAssertion &assertion)
{
    const QJsonObject object = assertion.expected.toObject();
    const QString expected = object.value(QLatin1String("value")).toString();
    // Any value other than "upper", a missing one included, means part 1.
    const int part = object.value(QLatin1String("part")).toString() == QLatin1String("upper") ? 0 : 1;
    // Bar and event are written from 1 and looked up from 0. A missing key reads as 0 and so
    // becomes -1, which addresses no bar or event.
    const int measure = object.value(QLatin1String("bar")).toInt() - 1;
    const int event = object.value(QLatin1String("event")).toInt() - 1;
    TNotationScore *score = drill.analysis.score;
    const Position position(score, part, measure, 0, event, 0);
    // This test must come before pitch() is asked for. The message adds 1 back to bar and event,
    // but shows the part as its index, 0 or 1.
    if (!position.refs.note) {
        assertion.passed = false;
        assertion.message = QStringLiteral("note_octave: expected: %1 actual: no note at part %2, bar %3, event %4")
                                .arg(expected)
                                .arg(part)
                                .arg(measure + 1)
                                .arg(event + 1);
        return;
    }
    const QString actual = position.pitch().toString();
    assertion.passed = expected == actual;
    assertion.message = QStringLiteral("note_octave: expected: %1 actual: %2").arg(expected, actual);
}

// Pairs each assertion key with its check. The lambdas capture nothing: all they need arrives
// through the drill and the assertion, so one table serves every drill. A new check only needs an
// entry here, under a key not yet in use, since the lookup stops at the first match.
QList<std::pair<QString, SelfCheck>> buildTable()
{
    return {
        {QStringLiteral("notation_null"),
         [](const Drill &drill, SelfCheckAssertion &assertion) {
             // An expected false turns the check round and demands that a score exists.
             const bool missing = drill.analysis.score == nullptr;
             assertion.passed = expectedBool(assertion.expected) == missing;
             assertion.message = missing ? QStringLiteral("Notation was null") : QStringLiteral("Notation was not null");
         }},
        {QStringLiteral("cp_isUpper"),
         [](const Drill &drill, SelfCheckAssertion &assertion) {
             const bool expected = expectedBool(assertion.expected);
             assertion.passed = expected == drill.analysis.cpUpper;
             assertion.message = (assertion.passed ? QStringLiteral("cp_isUpper: %1 matched actual")
                                                   : QStringLiteral("cp_isUpper: %1 didn't match"))
                                     .arg(flag(expected));
         }},
        {QStringLiteral("cp_species"),
         [](const Drill &drill, SelfCheckAssertion &assertion) {
             // An expected value that is not a string reads as empty text here; unlike the truth
             // values, it has no fallback that stands for a real answer.
             const QString expected = assertion.expected.toString();
             assertion.passed = expected == drill.analysis.species;
             assertion.message =
                 QStringLiteral("cp_species: expected: %1 actual: %2").arg(expected, drill.analysis.species);
         }},
        {QStringLiteral("cf_valid"),
         [](const Drill &drill, SelfCheckAssertion &assertion) {
             compareBool(assertion, QStringLiteral("cf_valid"), drill.analysis.cantusFirmusValid);
         }},
        {QStringLiteral("cp_basically_valid"),
         [](const Drill &drill, SelfCheckAssertion &assertion) {
             compareBool(assertion, QStringLiteral("cp_basically_valid"), drill.analysis.counterpointValid);
         }},
        {QStringLiteral("cp_species_valid"),
         [](const Drill &drill, SelfCheckAssertion &assertion) {
             compareBool(assertion, QStringLiteral("cp_species_valid"), drill.analysis.speciesValid);
         }},
        {QStringLiteral("rule_failure"), ruleFailure},
        {QStringLiteral("fails_per_bar"), failsPerBar},
        {QStringLiteral("fails_per_el"), failsPerElement},
        {QStringLiteral("rule_pass"), rulePass},
        {QStringLiteral("has_failures"),
         [](const Drill &drill, SelfCheckAssertion &assertion) {
             // Looks at the error texts, while "failure_count" below counts results, so the two
             // keys check different data.
             compareBool(assertion, QStringLiteral("has_failures"), !drill.analysis.errorTexts.isEmpty());
         }},
        {QStringLiteral("failure_count"),
         [](const Drill &drill, SelfCheckAssertion &assertion) {
             // This is the total over the whole analysis, unlike the key of the same name inside a
             // "rule_failure" object, which applies to the filtered list. An expected value that
             // is not a number means 1.
             compareInt(assertion, QStringLiteral("failure_count"), int(drill.analysis.results.size()));
         }},
        {QStringLiteral("note_octave"), noteOctave},
        {QStringLiteral("max_score"),
         [](const Drill &drill, SelfCheckAssertion &assertion) {
             compareInt(assertion, QStringLiteral("max_score"), drill.analysis.marks.maxMarks);
         }},
        {QStringLiteral("total_score"),
         [](const Drill &drill, SelfCheckAssertion &assertion) {
             compareInt(assertion, QStringLiteral("total_score"), drill.analysis.marks.awardedMarks);
         }},
        {QStringLiteral("score_per_el"),
         [](const Drill &drill, SelfCheckAssertion &assertion) {
             // The variant lets a single mark be given as a number as well as text; the comparison
             // itself is between texts, so separators must match exactly.
             const QString expected = assertion.expected.toVariant().toString();
             const QString actual = drill.analysis.marks.noteMarksText();
             assertion.passed = expected == actual;
             assertion.message =
                 QStringLiteral("%1: expected: %2 actual: %3").arg(QStringLiteral("score_per_el"), expected, actual);
         }},
        {QStringLiteral("text_feedback_displayed_count"),
         [](const Drill &drill, SelfCheckAssertion &assertion) {
             // A drill without a feedback model counts as showing 0 rows instead of being an
             // error.
             compareInt(assertion, QStringLiteral("text_feedback_displayed_count"),
                        drill.feedbackModel() ? drill.feedbackModel()->rowCount() : 0);
         }},
        {QStringLiteral("notation_feedback_displayed_count"),
         [](const Drill &drill, SelfCheckAssertion &assertion) {
             compareInt(assertion, QStringLiteral("notation_feedback_displayed_count"),
                        int(drill.analysis.results.size()));
         }},
    };
}

} // namespace

// The table is built on the first call and lives until the program ends, so the reference and the
// entries in it can be kept.
const QList<std::pair<QString, SelfCheck>> &selfCheckAssertions()
{
    static const QList<std::pair<QString, SelfCheck>> table = buildTable();
    return table;
}

// Compares the keys exactly, including case, in table order. An unknown key gives an empty
// SelfCheck, which the caller must test for before calling it.
SelfCheck selfCheckFor(const QString &key)
{
    for (const auto &[name, check] : selfCheckAssertions()) {
        if (name == key)
            return check;
    }
    return {};
}

} // namespace TCounterpoint
