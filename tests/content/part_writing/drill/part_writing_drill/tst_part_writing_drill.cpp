/*
 * Tests the drill that assesses a written four-part answer, from the rule settings through the
 * analysis to the rows, summary and marks shown for it. The usual path is to write voices and
 * chord symbols into a score, hand the drill its settings, call applyRules, and then read the
 * feedback model or summary or have the chosen failures marked in the score. The settings must be
 * in place before applyRules, and the results read afterwards belong to the latest call. Several
 * tests overwrite the totals in the analysis after a real run, so that the arithmetic can be
 * checked without finding an answer that earns such marks.
 */
#include "../drill_answers.h"

#include "content/part_writing/analysis/four_part_analysis.h"
#include "content/part_writing/drill/part_writing_drill.h"
#include "content/part_writing/model/score_analysis.h"
#include "content/part_writing/part_writing_rule_feedback_item.h"
#include "content/part_writing/part_writing_rule_feedback_table_model.h"
#include "content/part_writing/rules/blob.h"
#include "core/task_result.h"
#include "widget/skin/skinning.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

namespace {

// Light grey of the marks of failures left out of a selection.
const int kDimmedRole = 44;

// One assessed answer, ready for a test to question. The drill's analysis keeps a pointer to the
// score, so the two live together here.
struct DrillAnswer
{
    // Declared before the drill and therefore destroyed after it, so the score outlives the drill
    // that points to it.
    TNotationScore score;
    Drill drill;
    TTaskResult result;
    bool applied = false;

    // By default the four checked rules are soloed. The settings are loaded before the rules are
    // applied, since the assessment runs with whatever the drill holds at that moment.
    DrillAnswer(const QStringList &voices, const QList<int> &chords, const QByteArray &rules = drillRulesJson())
    {
        writeDrillAnswer(score, voices, chords);
        drill.setRulesJson(rules);
        // The outcome is stored rather than verified here, because a failing QVERIFY only returns
        // from the function it stands in and would not stop the test. Each test checks it first.
        applied = drill.applyRules(result, &score);
    }

    // The ids come in the order of the model's rows, so an index into this list is a row number.
    QList<int> failureIds() const
    {
        QList<int> ids;
        for (const RuleFeedbackItem &item : drill.feedbackModel()->items())
            ids.append(item.failureId);
        return ids;
    }

    QSet<int> allFailureIds() const
    {
        const QList<int> ids = failureIds();
        return QSet<int>(ids.cbegin(), ids.cend());
    }
};

// Turns row numbers into the ids markScore expects. A negative row becomes 999, standing for an id
// that no failure has; any other row must exist in the model, so the row count is checked before
// this is used.
QSet<int> idsOfRows(const DrillAnswer &answer, const QList<int> &rows)
{
    QSet<int> ids;
    for (int row : rows)
        ids.insert(row < 0 ? 999 : answer.failureIds().at(row));
    return ids;
}

} // namespace

class tst_PartWritingDrill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void rulesJson();
    void appliesTheRules();
    void withoutChordSymbols_data();
    void withoutChordSymbols();
    void isPerfect_data();
    void isPerfect();
    void marksAndPercent_data();
    void marksAndPercent();
    void tips_data();
    void tips();
    void shownParts_data();
    void shownParts();
    void voices();
    void markScore_data();
    void markScore();

private:
    // A member, so the databases that initTestCase loads stay in place for all the tests.
    TPackagedTestDatabase databases{QStringLiteral("part_writing_drill")};
};

void tst_PartWritingDrill::initTestCase()
{
    // The colour table has to be built before tips and markScore compare colours with those of the
    // skin.
    TSkinning::buildColorTable(0);
    const QStringList errors = loadCheckHarmony(databases);
    // An empty list means success. A failure here makes QtTest skip the remaining tests, which
    // need the harmony data.
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

// The bytes are kept as given; what is no JSON object leaves every setting at its default,
// also one a previous document had changed.
void tst_PartWritingDrill::rulesJson()
{
    Drill drill;
    // The model exists from the start and can be handed to a view, whereas the analysis appears
    // only with a successful assessment.
    QVERIFY(drill.feedbackModel());
    QVERIFY(!drill.analysis());
    // Both options are set against their defaults, since error_name starts on and assign_zero_vl
    // off. A document that is ignored but fails to reset them would therefore be noticed.
    drill.setRulesJson(drillRulesJson(QJsonObject{{"error_name", "off"}}, QJsonObject{{"assign_zero_vl", "on"}}));
    QVERIFY(!drill.settings()->feedback.errorName.isOn());
    QVERIFY(drill.settings()->marking.assignZeroVl.isOn());

    // The second document is valid JSON but an array, and the third is empty. Like the plain text,
    // each counts as no object, yet rulesJson hands back exactly the bytes given.
    for (const QByteArray &bytes : {QByteArray("not json"), QByteArray("[1, 2]"), QByteArray()}) {
        drill.setRulesJson(bytes);
        QCOMPARE(drill.rulesJson(), bytes);
        QVERIFY(drill.settings()->feedback.errorName.isOn());
        QVERIFY(!drill.settings()->marking.assignZeroVl.isOn());
    }
}

// The soloed rules run over the answer, are marked and become the model's rows; a second
// assessment starts from nothing, the marks the score carried included.
void tst_PartWritingDrill::appliesTheRules()
{
    DrillAnswer answer(kFaultyVoices, kFaultyChords);
    QVERIFY2(answer.applied, qPrintable(answer.result.fullMessage()));
    QVERIFY(answer.drill.analysis());
    QCOMPARE(answer.drill.scoreAnalysis()->score, &answer.score);
    // One failure for each of the first three chords and two for the last, whose divided alto
    // leaves the tenor resting.
    QCOMPARE(answer.drill.feedbackModel()->rowCount(), 5);
    QCOMPARE(answer.drill.analysis()->spellingErrorCount, 5);
    QVERIFY(answer.drill.analysis()->marksAwarded < answer.drill.analysis()->marksAvailable);

    // Puts marks into the score so that the next assessment has something to clear; without them
    // the later count of 0 would prove nothing.
    answer.drill.markScore(&answer.score, answer.allFailureIds());
    QVERIFY(answer.score.FeedbackItemsCount() > 0);

    // The four voices are replaced in turn, two in each part, and the layout is renewed before the
    // score is assessed again.
    pwVoiceSet(answer.score, 0, 0, 0, kCleanVoices.at(0));
    pwVoiceSet(answer.score, 0, 1, 0, kCleanVoices.at(1));
    pwVoiceSet(answer.score, 1, 0, 0, kCleanVoices.at(2));
    pwVoiceSet(answer.score, 1, 1, 0, kCleanVoices.at(3));
    pwLayOut(answer.score);
    QVERIFY(answer.drill.applyRules(answer.result, &answer.score));
    // No call to markScore comes in between, so it is applyRules itself that removes the old
    // marks.
    QCOMPARE(answer.score.FeedbackItemsCount(), 0);
    // The chord symbols of the faulty bar stay: only the I6 over a root bass is left.
    QCOMPARE(answer.drill.feedbackModel()->rowCount(), 1);
    // The symbols are still 2, 1, 13, 1, while the clean voices were written for 2, 2, 13, 1. Only
    // the second quarter disagrees, where symbol 1 stands over the bass E4, and that gives the
    // single row.
    QCOMPARE(answer.drill.feedbackModel()->items().at(0).ruleCode, QStringLiteral("4P01.02"));
}

void tst_PartWritingDrill::withoutChordSymbols_data()
{
    QTest::addColumn<bool>("nullScore");
    QTest::newRow("voices without chord symbols") << false;
    QTest::newRow("no score") << true;
}

// After a successful assessment, one without chord symbols fails with the error and leaves
// no analysis, no rows and no marks behind.
void tst_PartWritingDrill::withoutChordSymbols()
{
    QFETCH(bool, nullScore);
    // A full assessment comes first, so that there are an analysis, rows and marks for the failing
    // one to drop.
    DrillAnswer answer(kFaultyVoices, kFaultyChords);
    QVERIFY(answer.applied);
    answer.drill.markScore(&answer.score, answer.allFailureIds());
    QVERIFY(answer.drill.feedbackModel()->rowCount() > 0);

    TNotationScore bare;
    writeDrillAnswer(bare, kFaultyVoices, {});
    // Attached after the first assessment, so the spy counts only what the failing call does: the
    // model must be reset once, not once per row or step.
    QSignalSpy resets(answer.drill.feedbackModel(), &QAbstractItemModel::modelReset);
    TTaskResult result;
    QVERIFY(!answer.drill.applyRules(result, nullScore ? nullptr : &bare));
    QCOMPARE(result.message(), QStringLiteral("Unable to apply part writing rules - no Roman chord symbols found."));
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
    QVERIFY(!answer.drill.analysis());
    // The score analysis is there even when the score was null, unlike the rule analysis, so the
    // two cannot stand in for each other.
    QVERIFY(answer.drill.scoreAnalysis());
    QCOMPARE(answer.drill.feedbackModel()->rowCount(), 0);
    QCOMPARE(resets.size(), 1);
    QCOMPARE(bare.FeedbackItemsCount(), 0);
    // These getters have to answer without an analysis. Not assessed means not perfect, but also
    // that no voice is reported missing, and the summary equals a default one.
    QVERIFY(!answer.drill.isPerfect());
    QVERIFY(answer.drill.voicesComplete());
    QCOMPARE(answer.drill.feedbackSummary(), TDrill::PartWritingFeedback());

    // Without an analysis, marking clears the score it is given.
    QVERIFY(answer.score.FeedbackItemsCount() > 0);
    // The model is empty by now, so value falls back to the id 1. The marks go although the
    // selection is not empty, because there is no analysis to draw from. They were still there
    // because the failed assessment was given another score or none.
    answer.drill.markScore(&answer.score, {answer.failureIds().value(0, 1)});
    QCOMPARE(answer.score.FeedbackItemsCount(), 0);
}

// Both totals are rounded before they are compared: 11.6 and 12.4 both give 12 and are equal,
// while 11.4 and 11.6 give 11 and 12. A single Roman numeral error rules out perfection even with
// full marks.
void tst_PartWritingDrill::isPerfect_data()
{
    QTest::addColumn<double>("available");
    QTest::addColumn<double>("awarded");
    QTest::addColumn<int>("romanErrors");
    QTest::addColumn<bool>("perfect");
    QTest::newRow("equal") << 11.5 << 11.5 << 0 << true;
    QTest::newRow("equal once rounded") << 11.6 << 12.4 << 0 << true;
    QTest::newRow("rounding apart") << 11.4 << 11.6 << 0 << false;
    QTest::newRow("halves round away from zero") << 12.5 << 12.4 << 0 << false;
    QTest::newRow("roman error") << 10.0 << 10.0 << 1 << false;
    QTest::newRow("nothing to mark") << 0.0 << 0.0 << 0 << true;
}

void tst_PartWritingDrill::isPerfect()
{
    QFETCH(double, available);
    QFETCH(double, awarded);
    QFETCH(int, romanErrors);
    QFETCH(bool, perfect);
    DrillAnswer answer(kCleanVoices, kCleanChords);
    QVERIFY(answer.applied);
    // The real totals are overwritten here. The answer only has to be assessed so that there is an
    // analysis to hold them.
    answer.drill.analysis()->marksAvailable = available;
    answer.drill.analysis()->marksAwarded = awarded;
    answer.drill.romanErrors = romanErrors;
    QCOMPARE(answer.drill.isPerfect(), perfect);
}

// Marks are rounded first and the percentage is taken from the whole numbers: 7.6 and 1.2 become 8
// and 1, and 12.5 percent rounds to 13. Roman marks join both totals, so 5 of 10 with 4 of 4 is 9
// of 14, or 64 percent. With nothing to earn the result is 0 rather than a division by zero.
void tst_PartWritingDrill::marksAndPercent_data()
{
    QTest::addColumn<double>("available");
    QTest::addColumn<double>("awarded");
    QTest::addColumn<int>("romanMaxMarks");
    QTest::addColumn<int>("romanMarks");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("percentage");
    QTest::newRow("no marks possible") << 0.0 << 0.0 << 0 << 0 << 0 << 0 << 0;
    // From the rounded totals: 8 of 12, not 8.4 of 11.5.
    QTest::newRow("rounded totals") << 11.5 << 8.4 << 0 << 0 << 12 << 8 << 67;
    QTest::newRow("percent rounds half up") << 7.6 << 1.2 << 0 << 0 << 8 << 1 << 13;
    QTest::newRow("roman marks added") << 10.0 << 5.0 << 4 << 4 << 14 << 9 << 64;
    QTest::newRow("only roman marks") << 0.0 << 0.0 << 2 << 1 << 2 << 1 << 50;
}

void tst_PartWritingDrill::marksAndPercent()
{
    QFETCH(double, available);
    QFETCH(double, awarded);
    QFETCH(int, romanMaxMarks);
    QFETCH(int, romanMarks);
    DrillAnswer answer(kCleanVoices, kCleanChords);
    QVERIFY(answer.applied);
    answer.drill.analysis()->marksAvailable = available;
    answer.drill.analysis()->marksAwarded = awarded;
    answer.drill.romanMaxMarks = romanMaxMarks;
    answer.drill.romanMarks = romanMarks;
    const TDrill::PartWritingFeedback summary = answer.drill.feedbackSummary();
    QTEST(summary.maximum, "maximum");
    QTEST(summary.score, "score");
    QTEST(summary.percentage, "percentage");
    // Whether the Roman part is shown depends on marks being available for it, not on errors
    // having been made.
    QCOMPARE(summary.showRomanErrors, romanMaxMarks > 0);
}

// The first tip is about spelling and the second about Roman numerals, each filled on its own.
// "|||" is four empty fields, a tip with no text and no colours. The clean row has assign_zero_vl
// on and still expects no tip, so the option matters only together with spelling errors.
void tst_PartWritingDrill::tips_data()
{
    QTest::addColumn<bool>("faulty");
    QTest::addColumn<bool>("assignZero");
    QTest::addColumn<int>("romanErrors");
    // heading|heading colour role|message|message colour role, role -1 for black; then the
    // same of the second tip.
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("tip2");
    QTest::newRow("clean") << false << true << 0 << "|||" << "|||";
    QTest::newRow("spelling errors") << true << false << 0 << "||Tip: Review chord spelling errors first.|54"
                                     << "|||";
    QTest::newRow("spelling errors, voice leading zeroed")
        << true << true << 0 << "Chord Spelling Errors|59|Fix the errors for voice-leading to be assessed.|-1" << "|||";
    QTest::newRow("roman errors")
        << false << false << 2 << "|||"
        << "Roman Numerals|59|There are errors with the Roman numerals and/or key(s) that you have entered.|-1";
}

void tst_PartWritingDrill::tips()
{
    QFETCH(bool, faulty);
    QFETCH(bool, assignZero);
    QFETCH(int, romanErrors);
    QFETCH(QString, tip);
    QFETCH(QString, tip2);
    // The faulty voices are the complete ones, without the divided alto, so the last chord is in
    // order and three spelling errors remain instead of five.
    DrillAnswer answer(faulty ? kCompleteFaultyVoices : kCleanVoices, faulty ? kFaultyChords : kCleanChords,
                       drillRulesJson({}, QJsonObject{{"assign_zero_vl", assignZero ? "on" : "off"}}));
    QVERIFY(answer.applied);
    answer.drill.romanErrors = romanErrors;
    const TDrill::PartWritingFeedback summary = answer.drill.feedbackSummary();
    QCOMPARE(summary.spellingErrors, faulty ? 3 : 0);
    QCOMPARE(summary.numRomanErrors, romanErrors);

    // Turns a colour back into the role used in the table, so that the rows need not name the
    // skin's actual colours. An invalid colour, meaning none was set, becomes an empty field.
    auto colourRole = [](const QColor &colour) {
        if (!colour.isValid())
            return QString();
        if (colour == QColor(Qt::black))
            return QStringLiteral("-1");
        for (int role : {54, 59}) {
            if (colour == TSkinning::color(role))
                return QString::number(role);
        }
        // A colour of neither role is given by its own name, so a failed comparison prints what
        // was really set.
        return colour.name();
    };
    QCOMPARE(QStringList({summary.tipHeading, colourRole(summary.tipHeadingColor), summary.tipMessage,
                          colourRole(summary.tipMessageColor)})
                 .join(QLatin1Char('|')),
             tip);
    QCOMPARE(QStringList({summary.tip2Heading, colourRole(summary.tip2HeadingColor), summary.tip2Message,
                          colourRole(summary.tip2MessageColor)})
                 .join(QLatin1Char('|')),
             tip2);
}

// The score has more conditions than the other parts. It needs complete voices in every case, and
// then either grading mode, which overrides both the option and showDrillScore, or those two
// together. Detail, position and type follow their feedback options and are not changed by
// grading.
void tst_PartWritingDrill::shownParts_data()
{
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QJsonObject>("feedback");
    QTest::addColumn<bool>("showDrillScore");
    QTest::addColumn<bool>("gradingMode");
    // showDetail, showPosition, showScore, showType.
    QTest::addColumn<QList<bool>>("shown");
    const QJsonObject allOff{{"error_detail_tip", "off"},
                             {"error_location_voice", "off"},
                             {"error_name", "off"},
                             {"score_in_drill", "off"}};
    QTest::newRow("defaults") << true << QJsonObject() << true << false << QList{true, true, true, true};
    QTest::newRow("options off") << true << allOff << true << false << QList{false, false, false, false};
    QTest::newRow("options off, grading") << true << allOff << true << true << QList{false, false, true, false};
    QTest::newRow("drill score not shown") << true << QJsonObject() << false << false << QList{true, true, false, true};
    QTest::newRow("drill score not shown, grading") << true << QJsonObject() << false << true
                                                    << QList{true, true, true, true};
    QTest::newRow("voices missing, grading") << false << QJsonObject() << true << true
                                             << QList{true, true, false, true};
}

void tst_PartWritingDrill::shownParts()
{
    QFETCH(bool, complete);
    QFETCH(QJsonObject, feedback);
    QFETCH(bool, showDrillScore);
    QFETCH(bool, gradingMode);
    QFETCH(QList<bool>, shown);
    // The divided alto over a resting tenor is what makes the voices incomplete in the last row.
    DrillAnswer answer(complete ? kCompleteFaultyVoices : kFaultyVoices, kFaultyChords, drillRulesJson(feedback));
    QVERIFY(answer.applied);
    answer.drill.showDrillScore = showDrillScore;
    answer.drill.gradingMode = gradingMode;
    const TDrill::PartWritingFeedback summary = answer.drill.feedbackSummary();
    QCOMPARE((QList<bool>{summary.showDetail, summary.showPosition, summary.showScore, summary.showType}), shown);
}

void tst_PartWritingDrill::voices()
{
    DrillAnswer divided(kFaultyVoices, kFaultyChords);
    QVERIFY(divided.applied);
    // Completeness is read from the outcome of rule 4P06.01 and not counted from the notes, as the
    // third answer below shows: the same voices pass once that rule is disabled.
    QVERIFY(!divided.drill.voicesComplete());
    QCOMPARE(divided.drill.voicesMessage(), QStringLiteral("EACH CHORD NEEDS TO HAVE 4 NOTES, WITH ONE IN EACH VOICE"));

    DrillAnswer complete(kCompleteFaultyVoices, kFaultyChords);
    QVERIFY(complete.applied);
    QVERIFY(complete.drill.voicesComplete());

    // Switched off, the rule cannot fail.
    QJsonObject rules{{"4P06.01", QJsonObject{{"enabled", false}}}};
    // This document has no solo list, so the other rules run with their defaults and 4P06.01 alone
    // is left out.
    DrillAnswer unchecked(kFaultyVoices, kFaultyChords,
                          QJsonDocument(QJsonObject{{"rule_settings", rules}}).toJson(QJsonDocument::Compact));
    QVERIFY(unchecked.applied);
    QVERIFY(unchecked.drill.voicesComplete());
}

// Five failures make four marks, because rows 3 and 4 share a circle. Choosing either or both of
// them gives 1, and choosing all rows gives 4.
void tst_PartWritingDrill::markScore_data()
{
    // Rows of the faulty answer's model, in its order (bass, range, spelling, then the two
    // rows of the divided chord); -1 an id no failure has.
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<int>("markCount");
    QTest::newRow("none") << QList<int>{} << 0;
    QTest::newRow("one failure") << QList{1} << 1;
    QTest::newRow("two failures") << QList{0, 2} << 2;
    // The two failures of the divided chord share one circle, drawn for either.
    QTest::newRow("one of a shared circle") << QList{3} << 1;
    QTest::newRow("both of a shared circle") << QList{3, 4} << 1;
    QTest::newRow("all") << QList{0, 1, 2, 3, 4} << 4;
    QTest::newRow("unknown id") << QList{-1} << 0;
}

// Exactly the marks of the selected failures, undimmed, replace what the score carried.
void tst_PartWritingDrill::markScore()
{
    QFETCH(QList<int>, rows);
    QFETCH(int, markCount);
    DrillAnswer answer(kFaultyVoices, kFaultyChords);
    QVERIFY(answer.applied);
    QCOMPARE(answer.drill.feedbackModel()->rowCount(), 5);
    // All failures are marked first, so the second call must take away what was not selected and
    // not merely add to it.
    answer.drill.markScore(&answer.score, idsOfRows(answer, {0, 1, 2, 3, 4}));

    const QSet<int> selection = idsOfRows(answer, rows);
    answer.drill.markScore(&answer.score, selection);
    const TNotationFeedbackItemList marks = answer.score.FeedbackItemsGet();
    QCOMPARE(marks.size(), markCount);
    QSet<int> marked;
    for (const TNotationFeedbackItem &mark : marks) {
        QVERIFY(mark.color != TSkinning::color(kDimmedRole));
        // A mark can carry the ids of several failures, as the shared circle does. It has to touch
        // the selection, but may also name a failure that was not selected.
        const QSet<int> ids(mark.failureIds.cbegin(), mark.failureIds.cend());
        QVERIFY(ids.intersects(selection));
        marked.unite(ids);
    }
    // The unknown id can never be found on a mark, so that row expects no ids at all. In the other
    // rows every selected failure must appear on some mark, which is why the union is tested for
    // containing the selection and not for equalling it.
    if (selection.contains(999))
        QVERIFY(marked.isEmpty());
    else
        QVERIFY(marked.contains(selection));

    // A null score is accepted and leaves the marks of the earlier score as they were.
    answer.drill.markScore(nullptr, selection);
    QCOMPARE(answer.score.FeedbackItemsCount(), markCount);
}

QTEST_MAIN(tst_PartWritingDrill)
#include "tst_part_writing_drill.moc"
