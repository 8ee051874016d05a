/*
 * Runs the marking functions of TGenericDrillInfo on small scores and checks the outcome text, the
 * three counts and the notation they leave behind. The helpers build a correct score and a
 * student's answer, which differ in whether their chord boxes are editable, and the tests pass
 * both to the static compare functions with a rule object. An empty outcome means a right answer,
 * "Incorrect." a wrong one, and a text that names the function an error. EngineRun serves the
 * tests that go through an engine object and read the counts from its drill. The tests of supplied
 * rules read their rule sets from the packaged databases, which initTestCase loads first.
 */
#include "../../counterpoint/support/counterpoint_scores.h"
#include "../../part_writing/analysis/chromatic_progressions/chromatic_progressions.h"
#include "../../part_writing/drill/drill_answers.h"
#include "../../part_writing/drill/textbook_answers.h"

#include "content/counterpoint/drill/drill.h"
#include "content/library/content_question.h"
#include "content/part_writing/drill/part_writing_drill.h"
#include "content/part_writing/part_writing_ruleset_db.h"
#include "content/topics/generic_drill.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_topic.h"
#include "core/task_result.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/model/notation_bar_widget_type.h"
#include "topics/drill/drill_question.h"
#include "widget/skin/skinning.h"

#include <QtTest/QTest>

#include <memory>

using FKA = TFiguredChordsSelectionTypeNS::FiguredKeyAction;
using ScorePtr = QSharedPointer<TNotationScore>;

namespace {

// Rows below the staff can be of other kinds, such as labels, so the helpers compare each row's
// widget type with this value before they treat it as a row of Roman numerals.
constexpr int ChordRow = TNotationBarWidgetTypeNS::bwtChordSymbol;

// A one-bar four-part score with one chord box under each quarter; the boxes are editable
// in a student's answer.
ScorePtr fourPartScore(const QStringList &voices, const QList<int> &chords, bool editableBoxes = false)
{
    // An empty chord list still leaves a chord row, only without boxes; comparePartWritingFailures
    // relies on this to tell a missing row from an empty one.
    auto score = ScorePtr::create();
    writeDrillAnswer(*score, voices, chords);
    // Row -1 asks for the boxes of all rows, not of one.
    for (TNotationBarChord *box : score->BarChordList(false, -1))
        box->editable = editableBoxes;
    return score;
}

// Lays out a whole textbook answer. The default gives locked boxes, as in a correct notation; a
// student's answer passes true.
ScorePtr textbookAnswerScore(const TextbookAnswer &written, bool editableBoxes = false)
{
    auto score = ScorePtr::create();
    writeTextbookAnswer(*score, written);
    for (TNotationBarChord *box : score->BarChordList(false, -1))
        box->editable = editableBoxes;
    return score;
}

// The progression laid out as a one-bar answer in its key, the boxes editable as in fourPartScore.
ScorePtr progressionScore(const ChromaticProgression &progression, bool editableBoxes = false)
{
    auto score = ScorePtr::create();
    writeCheckAnswer(*score, progression.voices, progression.chords, progression.minor);
    for (TNotationBarChord *box : score->BarChordList(false, -1))
        box->editable = editableBoxes;
    return score;
}

// Gives the drill the default four-part rule set the program ships, as a question without one
// of its own uses; the error, empty when it was read.
QString useShippedFourPartRules(TPackagedTestDatabase &databases, TPartWriting::Drill &rules)
{
    TTaskResult result;
    TPartWritingRulesetList sets;
    // A failed load gives its reason through the task result, so the caller can print it as the
    // cause of the failed test.
    if (!sets.loadRulesets(result, databases.open()))
        return result.fullMessage();
    // The argument picks the kind of rule set: 1 gives the four-part set here, and
    // suppliedSpeciesRules passes 2 for the species set.
    const QSharedPointer<TPartWritingRuleset> fourPart = sets.defaultRuleset(1);
    if (!fourPart)
        return QStringLiteral("no default four-part rule set");
    // The drill reads its rules from the JSON text held in the rule set, the same entry point the
    // other tests use with drillRulesJson().
    rules.setRulesJson(fourPart->rulesBlob);
    return QString();
}

// The numbers of the boxes in one row, or in all rows when the row is -1, in the order
// BarChordList returns them.
QList<int> chordNumbers(TNotationScore &score, int row)
{
    QList<int> numbers;
    for (const TNotationBarChord *box : score.BarChordList(false, row))
        numbers.append(box->chordNum);
    return numbers;
}

// The chord numbers of each chord row below the staff, a text per row.
QStringList chordRows(TNotationScore &score)
{
    // A chord row without boxes gives an empty text and still counts as an entry, so a row that
    // was left behind shows up in the comparison. Two rows read for instance as "2 2 13 1" and "2
    // 2 10 1".
    QStringList rows;
    for (int r = 0; r < score.RowCount(false); ++r) {
        if (score.Row(false, r).widgetType != ChordRow)
            continue;
        QStringList numbers;
        for (int number : chordNumbers(score, r))
            numbers.append(QString::number(number));
        rows.append(numbers.join(QLatin1Char(' ')));
    }
    return rows;
}

// Counts rows by type and not by their boxes, so an empty chord row that should have been removed
// is still found.
int chordRowCount(const TNotationScore &score)
{
    int rows = 0;
    for (int r = 0; r < score.RowCount(false); ++r)
        rows += score.Row(false, r).widgetType == ChordRow ? 1 : 0;
    return rows;
}

// A library drill whose engine is given its question by hand.
struct EngineRun
{
    // The topic id is passed on as it is; the question, rules and notations are set by each test
    // on the engine, and what a test leaves out stays unset.
    EngineRun()
        : topic(1000001)
        , drill(&topic, nullptr)
        , engine(std::make_unique<TGenericDrillInfo>(&drill))
    {
    }

    // The order of these members matters: the drill takes the topic's address and the engine takes
    // the drill's, so each must be built after the one it points to. They are destroyed in
    // reverse, which removes the engine first.
    TGenericTopic topic;
    TGenericDrill drill;
    std::unique_ptr<TGenericDrillInfo> engine;
};

} // namespace

// Qt Test runs each private slot as a test, and a slot with the suffix _data first fills the table
// whose rows the test of the same name is run with. Both names must therefore change together.
class TstGenericDrillInfoPartWriting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void comparePartWriting_data();
    void comparePartWriting();
    void comparePartWritingFailures_data();
    void comparePartWritingFailures();
    void nothingToMarkIsIncorrect();
    void romanNumerals_data();
    void romanNumerals();
    void compareRomanChords();
    void removeChordRows_data();
    void removeChordRows();
    void assessPartWriting_data();
    void assessPartWriting();
    void assessPartWritingWithoutRules();

    void compareCounterpoint_data();
    void compareCounterpoint();
    void compareCounterpointFailures();
    void suppliedFourPartRules_data();
    void suppliedFourPartRules();
    void suppliedFourPartRulesOnTextbookAnswers_data();
    void suppliedFourPartRulesOnTextbookAnswers();
    void suppliedFourPartRulesChromatic_data();
    void suppliedFourPartRulesChromatic();
    void suppliedSpeciesRules_data();
    void suppliedSpeciesRules();

private:
    // The supplied four-part rule set marks the answer against the correct score.
    void checkSuppliedFourPartRules(const ScorePtr &correct, const ScorePtr &answer, const QString &outcome);

    // Shared by the whole run: initTestCase loads from it, and the tests of supplied rules open it
    // again for each row.
    TPackagedTestDatabase databases{QStringLiteral("generic_part_writing")};
};

void TstGenericDrillInfoPartWriting::initTestCase()
{
    TSkinning::buildColorTable(0);
    // A failure here ends the run before any other test, since Qt Test does not go on after a
    // failed initTestCase. All the errors are joined so that one run shows them together.
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void TstGenericDrillInfoPartWriting::comparePartWriting_data()
{
    // The first three columns build the scores and the others hold what must come back. An empty
    // feedbackChords list means that the chord boxes were taken out of the feedback score, which
    // happens in the rows that have a correct notation.
    QTest::addColumn<QStringList>("voices");
    // The student's Roman numerals; the correct notation holds kCleanChords.
    QTest::addColumn<QList<int>>("answerChords");
    QTest::addColumn<bool>("withCorrect");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<bool>("marked");
    // The chords the feedback score is left with.
    QTest::addColumn<QList<int>>("feedbackChords");

    QTest::newRow("clean voices") << kCleanVoices << kCleanChords << true << "" << false << QList<int>();
    // The rules read the correct Roman numerals, not the student's.
    QTest::newRow("student's numerals not read") << kCleanVoices << QList<int>{1, 1, 1, 1} << true << "" << false
                                                 << QList<int>();
    // The numerals are the correct ones, so the marks lost here can only come from the voices.
    QTest::newRow("faulty voices") << kCompleteFaultyVoices << kCleanChords << true << "Incorrect." << true
                                   << QList<int>();
    // Without a correct notation the student's own numerals are analysed and stay.
    QTest::newRow("no correct notation, own numerals fit")
        << kCleanVoices << kCleanChords << false << "" << false << kCleanChords;
    QTest::newRow("no correct notation, own numerals wrong")
        << kCleanVoices << QList<int>{1, 1, 1, 1} << false << "Incorrect." << true << QList<int>{1, 1, 1, 1};
}

void TstGenericDrillInfoPartWriting::comparePartWriting()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, answerChords);
    QFETCH(bool, withCorrect);
    QFETCH(bool, marked);

    // A null pointer stands for a question without a correct notation, and the answer's own
    // numerals are then analysed.
    const ScorePtr correct = withCorrect ? fourPartScore(kCleanVoices, kCleanChords) : ScorePtr();
    const ScorePtr answer = fourPartScore(voices, answerChords, true);
    const ScorePtr feedback = ScorePtr::create();
    TPartWriting::Drill rules;
    rules.setRulesJson(drillRulesJson());
    // Left from an earlier answer: they must not count now.
    rules.romanErrors = 3;
    // With both chord flags off below, these old values must go back to 0. If they stayed, 8
    // points would be added to the summary for boxes that were not compared.
    rules.romanMaxMarks = 8;
    rules.romanMarks = 2;

    // The counts start at -1, which no finished marking gives, so a count that was never written
    // fails the checks below.
    int expected = -1;
    int incorrect = -1;
    int correctCount = -1;
    // The two flags after the scores turn on the marking of the chord boxes. Both are off here, so
    // the counts hold the rules' points alone.
    QTEST(TGenericDrillInfo::comparePartWriting(0, rules, correct, answer, feedback, false, false, expected, incorrect,
                                                correctCount),
          "outcome");
    QVERIFY(rules.analysis());
    QVERIFY(expected > 0);
    // Each point is either awarded or lost. The rule object's own summary has to give the same
    // figures, because the counts and the summary are two ways to read one result.
    QCOMPARE(expected, correctCount + incorrect);
    QCOMPARE(incorrect > 0, marked);
    const TDrill::PartWritingFeedback summary = rules.feedbackSummary();
    QCOMPARE(expected, summary.maximum);
    QCOMPARE(correctCount, summary.score);
    QCOMPARE(rules.romanErrors, 0);
    QCOMPARE(rules.romanMaxMarks, 0);
    QCOMPARE(rules.romanMarks, 0);

    // The failures are marked on the feedback score, a copy of the answer with its
    // editable parts; the answer itself is left alone.
    QCOMPARE(feedback->FeedbackItemsCount() > 0, marked);
    // The answer is passed by shared pointer, so a marking that worked on it directly would leave
    // feedback items on the student's own score.
    QCOMPARE(answer->FeedbackItemsCount(), 0);
    QCOMPARE(feedback->PartCount(), answer->PartCount());
    for (int p = 0; p < answer->PartCount(); ++p)
        QCOMPARE(feedback->Part(p)->editable, answer->Part(p)->editable);
    // The feedback score may lose its chord boxes, but the answer must keep the numerals as the
    // student wrote them.
    QCOMPARE(chordNumbers(*answer, -1), answerChords);
    QTEST(chordNumbers(*feedback, -1), "feedbackChords");
}

void TstGenericDrillInfoPartWriting::comparePartWritingFailures_data()
{
    // Each row breaks one precondition of comparePartWriting and names the message it gives. The
    // messages start with the function's name, which sets them apart from the "Incorrect." of a
    // marked answer.
    QTest::addColumn<bool>("withAnswer");
    // 0 no correct notation, 1 correct without a chord row, 2 with an empty chord row, 3
    // with its chords.
    QTest::addColumn<int>("correctKind");
    QTest::addColumn<QList<int>>("answerChords");
    QTest::addColumn<QString>("message");

    QTest::newRow("no answer") << false << 3 << kCleanChords << "comparePartWriting: Notation missing in answer.";
    QTest::newRow("correct without chord row") << true << 1 << kCleanChords
                                               << "comparePartWriting: Correct notation missing roman chords row.";
    QTest::newRow("correct without chords") << true << 2 << kCleanChords
                                            << "comparePartWriting: Correct notation missing roman chords.";
    // With no correct notation and no numerals in the answer there is no chord to test the voices
    // against, so this is an error and not a wrong answer.
    QTest::newRow("nothing to analyse")
        << true << 0 << QList<int>()
        << "comparePartWriting: Unable to apply part writing rules - no Roman chord symbols found.";
}

void TstGenericDrillInfoPartWriting::comparePartWritingFailures()
{
    QFETCH(bool, withAnswer);
    QFETCH(int, correctKind);
    QFETCH(QList<int>, answerChords);

    ScorePtr correct;
    if (correctKind > 0) {
        // Kinds 1 and 2 both start with an empty chord list. Kind 1 then loses the row itself, so
        // the two messages, missing row and missing chords, are tested apart.
        correct = fourPartScore(kCleanVoices, correctKind == 3 ? kCleanChords : QList<int>());
        if (correctKind == 1)
            correct->RowDelete(false, 0);
    }
    const ScorePtr answer = withAnswer ? fourPartScore(kCleanVoices, answerChords, true) : ScorePtr();
    TPartWriting::Drill rules;
    rules.setRulesJson(drillRulesJson());
    int expected = -1;
    int incorrect = -1;
    int correctCount = -1;
    // Both chord flags are on, so the missing rows and boxes are met with the marking of the boxes
    // asked for as well.
    QTEST(TGenericDrillInfo::comparePartWriting(0, rules, correct, answer, ScorePtr::create(), true, true, expected,
                                                incorrect, correctCount),
          "message");
    // An error returns before any count is written. The caller's values stay as they were, which
    // keeps a failed marking from passing for a result of zero.
    QCOMPARE(expected, -1);
    QCOMPARE(incorrect, -1);
    QCOMPARE(correctCount, -1);
}

void TstGenericDrillInfoPartWriting::nothingToMarkIsIncorrect()
{
    // No note the student wrote: the rules have nothing to award, which is no right answer.
    TPartWriting::Drill rules;
    // The default way to decide, no points lost means right, would give a wrong result here:
    // nothing is lost because nothing could be won.
    rules.setRulesJson(drillRulesJson());
    const ScorePtr answer = fourPartScore(kCleanVoices, kCleanChords, true);
    for (int p = 0; p < answer->PartCount(); ++p) {
        // The score has a single bar, so measure 0 of each part covers all its notes.
        TNotationMeasure *measure = answer->Part(p)->Measure(0);
        for (int v = 0; v < measure->VoiceCount(); ++v) {
            for (int e = 0; e < measure->Voice(v)->Count(); ++e)
                measure->Voice(v)->Event(e)->editable = false;
        }
    }
    int expected = -1;
    int incorrect = -1;
    int correctCount = -1;
    // No correct score is passed, so the answer's own numerals are used and the rules do run; only
    // the points are missing.
    QCOMPARE(TGenericDrillInfo::comparePartWriting(0, rules, ScorePtr(), answer, ScorePtr::create(), false, false,
                                                   expected, incorrect, correctCount),
             QStringLiteral("Incorrect."));
    // Both counts are 0 while the outcome is "Incorrect.", so code that looks only at the
    // incorrect count would take this answer for right.
    QCOMPARE(expected, 0);
    QCOMPARE(incorrect, 0);

    // A counterpoint rule set that gives no marks at all.
    TCounterpoint::Drill counterpoint;
    // The marks per note and the separate maxima of the four named rules are all set to 0. If one
    // of them kept its own maximum, the total would no longer be 0 and the case would not be
    // reached.
    counterpoint.setRulesJson(R"({"rule_settings": {"max_marks_per_note": 0,
        "CP01.02": {"error_general_max_marks": 0}, "CP50.02": {"error_general_max_marks": 0},
        "CP50.03": {"error_general_max_marks": 0}, "CP60.15": {"error_general_max_marks": 0}}})");
    counterpoint.setSpecies(QStringLiteral("first"));
    auto exercise = ScorePtr::create();
    CounterpointFixture::firstSpeciesAbove(*exercise);
    // The exercise itself has no fault, so the outcome comes from the zero maximum and not from a
    // broken rule.
    QCOMPARE(TGenericDrillInfo::compareCounterpoint({}, counterpoint, exercise, expected, incorrect, correctCount),
             QStringLiteral("Incorrect."));
    QCOMPARE(expected, 0);
    QCOMPARE(incorrect, 0);
}

void TstGenericDrillInfoPartWriting::romanNumerals_data()
{
    // Mode 0 is the assessment and mode 1 the check while the student is still answering.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("answerChords");
    QTest::addColumn<bool>("keyAsked");
    QTest::addColumn<QString>("outcome");
    // Points of the chord boxes beyond the rules' maximum, and those lost.
    QTest::addColumn<int>("chordExpected");
    QTest::addColumn<int>("chordIncorrect");
    QTest::addColumn<int>("wrongBoxes");
    // The chord rows the feedback score is left with.
    QTest::addColumn<QStringList>("feedbackRows");

    // Only the third box differs from the correct row 2 2 13 1. The four boxes are worth 8 points
    // and the wrong one costs 2, so 6 of the 8 are awarded.
    const QList<int> oneWrong{2, 2, 10, 1};
    QTest::newRow("numerals right") << 0 << kCleanChords << false << "" << 8 << 0 << 0 << QStringList{"2 2 13 1"};
    // With an error in mode 0 the feedback holds two chord rows, the correct numerals first and
    // the student's below. With all boxes right, as in the row above, a single row is left.
    QTest::newRow("one numeral wrong") << 0 << oneWrong << false << "Incorrect." << 8 << 2 << 1
                                       << QStringList{"2 2 13 1", "2 2 10 1"};
    // The key question adds one point, 8 + 1 = 9. The loss stays at 2 because the student's key is
    // right and only the third numeral is wrong.
    QTest::newRow("key asked at the first box") << 0 << oneWrong << true << "Incorrect." << 9 << 2 << 1
                                                << QStringList{"2 2 13 1", "2 2 10 1"};
    // A check while answering leaves only the student's boxes, marked.
    QTest::newRow("check while answering") << 1 << oneWrong << false << "Incorrect." << 8 << 2 << 1
                                           << QStringList{"2 2 10 1"};
}

void TstGenericDrillInfoPartWriting::romanNumerals()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, answerChords);
    QFETCH(bool, keyAsked);
    QFETCH(int, chordExpected);
    QFETCH(int, chordIncorrect);
    QFETCH(int, wrongBoxes);

    // Both scores have the same clean voices, so any point lost in this test belongs to a chord
    // box.
    const ScorePtr correct = fourPartScore(kCleanVoices, kCleanChords);
    const ScorePtr answer = fourPartScore(kCleanVoices, answerChords, true);
    if (keyAsked) {
        // The first box starts the key and asks for it; the student gave C major.
        TNotationBarChord *question = correct->BarChordList(false, -1).at(0);
        // The question marks the key as set and editable, and the answer marks it as set with both
        // its parts answered. The extra point needs the two sides together.
        question->figureKeySet = true;
        question->figureKeyEditable = true;
        TNotationBarChord *given = answer->BarChordList(false, -1).at(0);
        given->figureKeySet = true;
        given->figureKeyMinorAnswered = true;
        given->figureKeySigAnswered = true;
    }
    TPartWriting::Drill rules;
    rules.setRulesJson(drillRulesJson());

    // The rules alone, for their maximum.
    int ruleMaximum = -1;
    // This run gives the baseline: with both chord flags off the total is the rules' maximum, and
    // the second run is expected to exceed it by exactly the points of the boxes.
    int incorrect = -1;
    int correctCount = -1;
    QCOMPARE(TGenericDrillInfo::comparePartWriting(mode, rules, correct, answer, ScorePtr::create(), false, false,
                                                   ruleMaximum, incorrect, correctCount),
             QString());
    QVERIFY(ruleMaximum > 0);

    // The same rule object is used again, so the second marking has to start its counts afresh and
    // not add to those of the first.
    const ScorePtr feedback = ScorePtr::create();
    int expected = -1;
    // One flag is on in each row, the first when the key is asked and the second otherwise. Either
    // of them is enough to have the boxes marked.
    QTEST(TGenericDrillInfo::comparePartWriting(mode, rules, correct, answer, feedback, keyAsked, !keyAsked, expected,
                                                incorrect, correctCount),
          "outcome");
    QCOMPARE(expected, ruleMaximum + chordExpected);
    QCOMPARE(incorrect, chordIncorrect);
    QCOMPARE(correctCount, expected - incorrect);
    // Points and boxes are counted apart: for one wrong numeral the maximum is 8, the marks are 6
    // and the errors are 1, since romanErrors counts boxes and not points.
    QCOMPARE(rules.romanMaxMarks, chordExpected);
    QCOMPARE(rules.romanMarks, chordExpected - chordIncorrect);
    QCOMPARE(rules.romanErrors, wrongBoxes);
    // The summary the feedback panel shows counts the boxes too.
    const TDrill::PartWritingFeedback summary = rules.feedbackSummary();
    QCOMPARE(summary.maximum, expected);
    QCOMPARE(summary.score, correctCount);
    QCOMPARE(summary.showRomanErrors, true);
    // The rows are compared as texts in their order from the top, so a correct row placed below
    // the student's would fail.
    QTEST(chordRows(*feedback), "feedbackRows");
    QCOMPARE(chordNumbers(*answer, -1), answerChords);
}

void TstGenericDrillInfoPartWriting::compareRomanChords()
{
    // The correct score has a label row before its two chord rows; the feedback score has
    // chord rows of its own, which are replaced.
    TNotationScore correct;
    // Two bars with empty chord lists give a chord row without boxes, which is filled by hand
    // below.
    writeDrillAnswer(correct, {kCleanVoices, kCleanVoices}, {{}, {}});
    // The label row goes in at index 0 and moves the chord row to 1. Row numbers therefore differ
    // between the two scores, and a copy that kept them as they are would put the boxes in the
    // wrong rows.
    correct.RowInsert(false, 0, TNotationBarWidgetTypeNS::bwtLabel, 0, 20, TNotationAlignNS::AlignCenter);
    QCOMPARE(correct.RowIndexOf(false, ChordRow), 1);
    // Adds the second chord row at index 2, directly below the first.
    correct.ChordRowBelowEnsure(1);
    pwChordAdd(correct, 0, 0, 1, false, 1);
    // The key flag on this box shows that the copy takes over more than the chord number.
    pwChordAdd(correct, 0, kQuarterTicks, 13, false, 1)->figureKeySet = true;
    pwChordAdd(correct, 0, kQuarterTicks, 10, false, 2);
    // Placed on the third quarter of the second bar, so the bar, the offset and the row all have
    // to be carried over.
    pwChordAdd(correct, 1, 2 * kQuarterTicks, 13, false, 1);

    TNotationScore feedback;
    // The feedback score starts with five boxes numbered 5, a number the correct score does not
    // use, so any old box that stays is seen in the list of places.
    writeDrillAnswer(feedback, {kCleanVoices, kCleanVoices}, {{5, 5, 5, 5}, {5}});
    QCOMPARE(TGenericDrillInfo::compareRomanChords(feedback, correct), QString());
    QCOMPARE(chordRowCount(feedback), 2);
    // The feedback score has no label row, so its chord rows have to be 0 and 1 where the correct
    // score has 1 and 2.
    const int row = feedback.RowIndexOf(false, ChordRow);
    QCOMPARE(row, 0);
    QCOMPARE(feedback.NextChordRowBelow(row), 1);

    const QList<TNotationBarChord *> boxes = feedback.BarChordList(false, -1);
    // Each box becomes bar/quarter/row:number, with a k when it sets a key. The box 10 at the
    // second quarter of the first bar, in row 2 of the correct score, is expected as 0/1/1:10.
    QStringList places;
    for (const TNotationBarChord *box : boxes)
        places.append(QStringLiteral("%1/%2/%3:%4%5")
                          .arg(box->barIndex)
                          .arg(box->offset / kQuarterTicks)
                          .arg(box->row)
                          .arg(box->chordNum)
                          .arg(box->figureKeySet ? QStringLiteral("k") : QString()));
    // Sorted so that the check does not depend on the order in which the boxes are listed.
    places.sort();
    QCOMPARE(places, (QStringList{"0/0/0:1", "0/1/0:13k", "0/1/1:10", "1/2/0:13"}));
    // The correct score keeps its boxes.
    QCOMPARE(correct.BarChordList(false, -1).size(), 4);
}

void TstGenericDrillInfoPartWriting::removeChordRows_data()
{
    // The label row must survive the removal, and the last row of the table has no chord row at
    // all, where the call has to leave the score unchanged.
    QTest::addColumn<bool>("labelRow");
    QTest::addColumn<int>("chordRows");

    QTest::newRow("one chord row") << false << 1;
    QTest::newRow("two chord rows") << false << 2;
    QTest::newRow("two chord rows after a label row") << true << 2;
    QTest::newRow("none") << true << 0;
}

void TstGenericDrillInfoPartWriting::removeChordRows()
{
    QFETCH(bool, labelRow);
    QFETCH(int, chordRows);

    TNotationScore score;
    pwScoreSetUp(score, 1, 2);
    // The set-up brings a row of its own. It is deleted so that the score holds only the rows this
    // test adds and the final row count can be exact.
    score.RowDelete(false, 0);
    if (labelRow)
        score.RowInsert(false, 0, TNotationBarWidgetTypeNS::bwtLabel, 0, 20, TNotationAlignNS::AlignCenter);
    if (chordRows > 0) {
        // The returned index is 1 with a label row and 0 without, so it is used for the boxes in
        // place of a fixed number.
        const int row = score.ChordRowEnsure(false);
        pwChordAdd(score, 0, 0, 1, false, row);
        if (chordRows > 1)
            pwChordAdd(score, 0, 0, 13, false, score.ChordRowBelowEnsure(row));
    }
    // With two chord rows next to each other, removing one moves the other up an index, so a
    // removal that went on to the next index would miss it.
    TGenericDrillInfo::removeChordRows(score);
    QCOMPARE(chordRowCount(score), 0);
    QVERIFY(score.BarChordList(false, -1).isEmpty());
    QCOMPARE(score.RowCount(false), labelRow ? 1 : 0);
}

void TstGenericDrillInfoPartWriting::assessPartWriting_data()
{
    // keyAction, modsAction and chordsEdit are the three settings that can ask the student for
    // something in the chord boxes. When none of them does, chordPoints is 0.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("answerChords");
    QTest::addColumn<int>("keyAction");
    QTest::addColumn<int>("modsAction");
    QTest::addColumn<bool>("chordsEdit");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<bool>("stored");
    // Points of the chord boxes in the stored counts.
    QTest::addColumn<int>("chordPoints");

    const QList<int> oneWrong{2, 2, 10, 1};
    // Taken as int because Qt Test requires the type of each value in a row to match the type of
    // its column.
    const int show = FKA::Show;
    const int edit = FKA::Edit;
    QTest::newRow("assessment, right") << 0 << kCleanVoices << kCleanChords << show << show << false << "" << true << 0;
    QTest::newRow("assessment, wrong") << 0 << kCompleteFaultyVoices << kCleanChords << show << show << false
                                       << "Incorrect." << true << 0;
    // A check while answering reports the fault but must leave the drill's counts alone, since the
    // answer is not finished.
    QTest::newRow("check while answering") << 1 << kCompleteFaultyVoices << kCleanChords << show << show << false
                                           << "Incorrect." << false << 0;
    // Numerals the student was not asked for do not count.
    QTest::newRow("numerals not asked") << 0 << kCleanVoices << oneWrong << show << show << false << "" << true << 0;
    // This row and the two after it turn on one setting each, with the same wrong third numeral.
    // Each alone must bring in the 8 points of the boxes and turn the outcome to "Incorrect.".
    QTest::newRow("chords entered") << 0 << kCleanVoices << oneWrong << show << show << true << "Incorrect." << true
                                    << 8;
    QTest::newRow("modifications entered") << 0 << kCleanVoices << oneWrong << show << edit << false << "Incorrect."
                                           << true << 8;
    QTest::newRow("key entered") << 0 << kCleanVoices << oneWrong << edit << show << false << "Incorrect." << true
                                 << 8;
}

void TstGenericDrillInfoPartWriting::assessPartWriting()
{
    QFETCH(int, mode);
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, answerChords);
    QFETCH(int, keyAction);
    QFETCH(int, modsAction);
    QFETCH(bool, chordsEdit);
    QFETCH(bool, stored);
    QFETCH(int, chordPoints);

    EngineRun run;
    auto question = QSharedPointer<TContentQuestion>::create();
    question->questionType = TDrill::Question::FourPartWriting;
    run.engine->state.question = question;
    run.engine->state.figuredKeyAction = keyAction;
    run.engine->state.figuredModsAction = modsAction;
    run.engine->state.entryOptions.chordsEdit = chordsEdit;
    // The method takes only the mode as an argument; the rules and both notations are read from
    // the engine, so they have to be in place before the call.
    run.engine->partWritingRules = QSharedPointer<TPartWriting::Drill>::create();
    run.engine->partWritingRules->setRulesJson(drillRulesJson());
    run.engine->correctNotation = fourPartScore(kCleanVoices, kCleanChords);
    run.engine->answerNotation = fourPartScore(voices, answerChords, true);
    // No marking gives -5, so these values show whether the drill's counts were written or left
    // alone.
    run.drill.setComplexResult(-5, -5, -5);

    QTEST(run.engine->assessPartWriting(mode), "outcome");
    // The test never sets a feedback score, so the call itself must have made one, in both modes.
    QVERIFY(run.engine->feedbackNotation);
    QCOMPARE(run.engine->feedbackNotation->PartCount(), 2);
    const TDrill::PartWritingFeedback summary = run.engine->partWritingRules->feedbackSummary();
    QCOMPARE(run.engine->partWritingRules->romanMaxMarks, chordPoints);
    // The order is maximum, lost, awarded. With a maximum of 20 and a score of 18 the stored
    // counts would have to be 20, 2, 18.
    const QList<int> counts{run.drill.complexExpected, run.drill.complexIncorrect, run.drill.complexCorrect};
    if (stored)
        QCOMPARE(counts, (QList<int>{summary.maximum, summary.maximum - summary.score, summary.score}));
    else
        QCOMPARE(counts, (QList<int>{-5, -5, -5}));
}

void TstGenericDrillInfoPartWriting::assessPartWritingWithoutRules()
{
    EngineRun run;
    // Only the answer is set. The missing rule object has to be reported before anything is
    // marked, so the counts keep their -5.
    run.engine->answerNotation = fourPartScore(kCleanVoices, kCleanChords, true);
    run.drill.setComplexResult(-5, -5, -5);
    QCOMPARE(run.engine->assessPartWriting(0), QStringLiteral("assessPartWriting: part writing rules missing."));
    QCOMPARE(run.drill.complexExpected, -5);
}

void TstGenericDrillInfoPartWriting::compareCounterpoint_data()
{
    // model_ is an index into modelAnswers(), so a change to the order of that list changes what
    // these rows test. faultBar counts from 1, and 0 means that the model is used as it is.
    QTest::addColumn<int>("model_");
    QTest::addColumn<int>("faultBar");
    QTest::addColumn<QString>("faultNotes");
    QTest::addColumn<QString>("outcome");
    // The rules that the copy breaks, sorted.
    QTest::addColumn<QStringList>("failedRules");

    // The stored model answers (by their place in the fixtures' list), and copies of them with
    // one fault in one bar.
    QTest::newRow("first species above") << 0 << 0 << QString() << "" << QStringList{};
    QTest::newRow("first species below") << 1 << 0 << QString() << "" << QStringList{};
    QTest::newRow("second species above") << 4 << 0 << QString() << "" << QStringList{};
    QTest::newRow("fourth species below") << 7 << 0 << QString() << "" << QStringList{};
    QTest::newRow("first species above, unraised 7th") << 0 << 10 << "C6:1" << "Incorrect." << QStringList{"CP10.01"};
    QTest::newRow("first species below, unraised 7th") << 1 << 10 << "C4:1" << "Incorrect." << QStringList{"CP10.01"};
    QTest::newRow("first species above, parallel fifths")
        << 2 << 7 << "D6:1" << "Incorrect." << QStringList{"CP40.02"};
    QTest::newRow("second species above, a dissonance reached by leap on beat 3")
        << 4 << 8 << "G6:2 C6:2" << "Incorrect." << QStringList{"CP30.04"};
    // One broken tie fails two rules, so both ids are expected, in sorted order.
    QTest::newRow("fourth species below, a broken tie at a suspension")
        << 7 << 4 << "G4:2 F4:2" << "Incorrect." << QStringList{"CP30.02", "CP60.01"};
    QTest::newRow("fourth species above, a broken tie at a suspension")
        << 10 << 9 << "C6:2 D6:2" << "Incorrect." << QStringList{"CP30.02", "CP60.01"};
}

void TstGenericDrillInfoPartWriting::compareCounterpoint()
{
    QFETCH(int, model_);
    QFETCH(int, faultBar);
    QFETCH(QString, faultNotes);
    QFETCH(QString, outcome);
    QFETCH(QStringList, failedRules);

    CounterpointFixture::ModelAnswer model = CounterpointFixture::modelAnswers().at(model_);
    // Bars count from 1 in the table and from 0 in the list, so bar 10 replaces entry 9. The model
    // is a local copy, and the fault does not reach other rows.
    if (faultBar > 0)
        model.counterpoint[faultBar - 1] = faultNotes;
    auto answer = ScorePtr::create();
    CounterpointFixture::modelAnswerSet(*answer, model);
    CounterpointFixture::layOut(*answer);
    TCounterpoint::Drill rules;
    // An empty JSON object gives no settings, so the rules run with the values they have without a
    // rule set. The shipped settings are tested in suppliedSpeciesRules.
    rules.setRulesJson("{}");
    rules.setSpecies(model.species);
    int expected = -1;
    int incorrect = -1;
    int correctCount = -1;
    QCOMPARE(TGenericDrillInfo::compareCounterpoint({}, rules, answer, expected, incorrect, correctCount), outcome);
    const TCounterpoint::FeedbackFlags flags = rules.feedbackFlags();
    QVERIFY(expected > 0);
    // The counts and the rule object's feedback flags must describe the same marking; the lost
    // points are the difference between the two.
    QCOMPARE(expected, flags.maxMarks);
    QCOMPARE(correctCount, flags.awardedMarks);
    QCOMPARE(incorrect, expected - correctCount);
    QCOMPARE(incorrect == 0, outcome.isEmpty());
    // The failures are marked on the answer score.
    QCOMPARE(answer->feedbackItems.isEmpty(), outcome.isEmpty());
    // A faulty copy fails the rules its fault breaks, and no others.
    QStringList failed;
    // A rule can fail at more than one place, so the ids are reduced to one each and sorted before
    // they are compared with the table.
    for (const TCounterpoint::RuleResult &result : rules.analysis.results)
        failed.append(result.ruleId);
    failed.removeDuplicates();
    failed.sort();
    QCOMPARE(failed, failedRules);
}

void TstGenericDrillInfoPartWriting::compareCounterpointFailures()
{
    TCounterpoint::Drill rules;
    int expected = -1;
    int incorrect = -1;
    int correctCount = -1;
    // The null answer is reported first, although the rule object has no species yet either.
    QCOMPARE(TGenericDrillInfo::compareCounterpoint({}, rules, ScorePtr(), expected, incorrect, correctCount),
             QStringLiteral("compareCounterpoint: Notation missing in answer."));

    auto answer = ScorePtr::create();
    CounterpointFixture::firstSpeciesAbove(*answer);
    // A species the rules do not know stops the analysis, and its message is added to the
    // function's own after an empty line.
    rules.setSpecies(QStringLiteral("sixth"));
    QCOMPARE(TGenericDrillInfo::compareCounterpoint({}, rules, answer, expected, incorrect, correctCount),
             QStringLiteral("compareCounterpoint: Error occurred while analysing counterpoint.\n\n"
                            "Counterpoint species is invalid"));
    // Neither of the two failed calls may have written a count.
    QCOMPARE(expected, -1);
    QCOMPARE(incorrect, -1);
    QCOMPARE(correctCount, -1);
}

void TstGenericDrillInfoPartWriting::suppliedFourPartRules_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QString>("outcome");

    QTest::newRow("clean voices") << kCleanVoices << "";
    QTest::newRow("faulty voices") << kCompleteFaultyVoices << "Incorrect.";
    // A single kind of fault in the voices must be enough for the shipped rules to reject the
    // answer.
    QTest::newRow("parallel fifths only") << kParallelFifthsVoices << "Incorrect.";
}

void TstGenericDrillInfoPartWriting::suppliedFourPartRules()
{
    // The default rule set the program ships, as a question without one of its own uses.
    QFETCH(QStringList, voices);
    QFETCH(QString, outcome);

    // Both scores carry the same numerals, so the outcome depends on the voices alone.
    checkSuppliedFourPartRules(fourPartScore(kCleanVoices, kCleanChords), fourPartScore(voices, kCleanChords, true),
                               outcome);
}

// The macros return only from this function when a check fails, not from the test that called it.
// The callers therefore make it their last statement; code added after the call would still run
// following a failure.
void TstGenericDrillInfoPartWriting::checkSuppliedFourPartRules(const ScorePtr &correct, const ScorePtr &answer,
                                                                const QString &outcome)
{
    TPartWriting::Drill rules;
    const QString loaded = useShippedFourPartRules(databases, rules);
    QVERIFY2(loaded.isEmpty(), qPrintable(loaded));
    int expected = -1;
    int incorrect = -1;
    int correctCount = -1;
    QCOMPARE(TGenericDrillInfo::comparePartWriting(0, rules, correct, answer, ScorePtr::create(), false, false,
                                                   expected, incorrect, correctCount),
             outcome);
    // A maximum of 0 would also give "Incorrect.", so this check makes sure that a faulty answer
    // was rejected for its faults and not because the rule set awarded nothing.
    QVERIFY(expected > 0);
    QCOMPARE(incorrect > 0, !outcome.isEmpty());
    QCOMPARE(correctCount, expected - incorrect);
}

void TstGenericDrillInfoPartWriting::suppliedFourPartRulesOnTextbookAnswers_data()
{
    // model is the correct notation and answer the student's score. The right cases pass the same
    // answer twice, which must lose no point.
    QTest::addColumn<TextbookAnswer>("model");
    QTest::addColumn<TextbookAnswer>("answer");
    QTest::addColumn<QString>("outcome");

    QTest::newRow("cadence in C major") << cadenceInMajor() << cadenceInMajor() << "";
    QTest::newRow("cadence in A minor") << cadenceInMinor() << cadenceInMinor() << "";
    QTest::newRow("leading-note seventh in C major") << leadingSeventhInMajor() << leadingSeventhInMajor() << "";
    QTest::newRow("leading-note seventh in A minor") << leadingSeventhInMinor() << leadingSeventhInMinor() << "";
    QTest::newRow("pivot to G major") << pivotToDominant() << pivotToDominant() << "";
    QTest::newRow("pivot to C major") << pivotToRelativeMajor() << pivotToRelativeMajor() << "";
    // The faulty answers are marked against the correct version of the exercise, whose numerals
    // the rules read.
    QTest::newRow("leading tone falls in the soprano") << cadenceInMajor() << leadingToneFallsInSoprano()
                                                       << "Incorrect.";
    QTest::newRow("seventh leaps") << pivotToDominant() << seventhLeaps() << "Incorrect.";
    QTest::newRow("parallel unisons") << cadenceInMinor() << parallelUnisons() << "Incorrect.";
}

void TstGenericDrillInfoPartWriting::suppliedFourPartRulesOnTextbookAnswers()
{
    // The supplied rule set on whole textbook answers, against the answer written correctly.
    QFETCH(TextbookAnswer, model);
    QFETCH(TextbookAnswer, answer);
    QFETCH(QString, outcome);

    // Only the second score has editable boxes, which makes it the student's.
    checkSuppliedFourPartRules(textbookAnswerScore(model), textbookAnswerScore(answer, true), outcome);
}

void TstGenericDrillInfoPartWriting::suppliedFourPartRulesChromatic_data()
{
    QTest::addColumn<ChromaticProgression>("correctProgression");
    QTest::addColumn<ChromaticProgression>("answerProgression");
    QTest::addColumn<QString>("outcome");

    // The rows come from the shared lists, so a progression added there is tested here without a
    // change. Each name becomes a row name and should be unique to be found in the output.
    for (const ChromaticProgression &progression : kTextbookProgressions)
        QTest::newRow(progression.name) << progression << progression << "";
    for (const FaultyProgression &copy : kFaultyProgressions) {
        // The faulty copy names the progression it was made from, and that one is looked up to
        // serve as the correct notation.
        QTest::newRow(copy.progression.name) << textbookProgression(copy.original) << copy.progression
                                             << "Incorrect.";
    }
}

void TstGenericDrillInfoPartWriting::suppliedFourPartRulesChromatic()
{
    // Neapolitan and augmented-sixth answers under the default rule set the program ships.
    QFETCH(ChromaticProgression, correctProgression);
    QFETCH(ChromaticProgression, answerProgression);
    QFETCH(QString, outcome);
    // Catches a lookup that gave no progression: without voices there is no correct score to mark
    // against, and the failure would otherwise appear as an error of the marking.
    QVERIFY(!correctProgression.voices.isEmpty());

    checkSuppliedFourPartRules(progressionScore(correctProgression), progressionScore(answerProgression, true),
                               outcome);
}

void TstGenericDrillInfoPartWriting::suppliedSpeciesRules_data()
{
    // The columns mean the same as in compareCounterpoint_data, without the list of failed rules:
    // the shipped settings are tested for the outcome and the counts only.
    QTest::addColumn<int>("model_");
    QTest::addColumn<int>("faultBar");
    QTest::addColumn<QString>("faultNotes");
    QTest::addColumn<QString>("outcome");

    QTest::newRow("model answer") << 0 << 0 << QString() << "";
    QTest::newRow("unraised 7th before the final") << 0 << 10 << "C6:1" << "Incorrect.";
    QTest::newRow("second species model answer") << 4 << 0 << QString() << "";
    QTest::newRow("second species, a dissonance reached by leap on beat 3") << 4 << 8 << "G6:2 C6:2" << "Incorrect.";
    QTest::newRow("fourth species model answer") << 7 << 0 << QString() << "";
    QTest::newRow("fourth species, a broken tie at a suspension") << 7 << 4 << "G4:2 F4:2" << "Incorrect.";
}

void TstGenericDrillInfoPartWriting::suppliedSpeciesRules()
{
    // The model answers pass the shipped species rules; a copy with one fault does not.
    QFETCH(int, model_);
    QFETCH(int, faultBar);
    QFETCH(QString, faultNotes);
    QFETCH(QString, outcome);
    TTaskResult result;
    TPartWritingRulesetList sets;
    QVERIFY2(sets.loadRulesets(result, databases.open()), qPrintable(result.fullMessage()));
    // A missing default set gives a null pointer, which is checked before its rules are read
    // below.
    const QSharedPointer<TPartWritingRuleset> species = sets.defaultRuleset(2);
    QVERIFY(species);
    int expected = -1;
    int incorrect = -1;
    int correctCount = -1;
    TCounterpoint::Drill counterpoint;
    counterpoint.setRulesJson(species->rulesBlob);
    CounterpointFixture::ModelAnswer model = CounterpointFixture::modelAnswers().at(model_);
    // The fault is put in before the score is written, since modelAnswerSet takes the notes from
    // the model.
    if (faultBar > 0)
        model.counterpoint[faultBar - 1] = faultNotes;
    counterpoint.setSpecies(model.species);
    auto exercise = ScorePtr::create();
    CounterpointFixture::modelAnswerSet(*exercise, model);
    CounterpointFixture::layOut(*exercise);
    QCOMPARE(TGenericDrillInfo::compareCounterpoint({}, counterpoint, exercise, expected, incorrect, correctCount),
             outcome);
    QVERIFY(expected > 0);
    // The outcome must be empty exactly when all points are awarded. The check above for a maximum
    // over 0 keeps 0 of 0 from counting as full marks.
    QCOMPARE(correctCount == expected, outcome.isEmpty());
    QCOMPARE(incorrect, expected - correctCount);
}

// Supplies the main function that runs the slots. The class is declared with Q_OBJECT in a source
// file and not in a header, so its moc file has to be included here, after the class.
QTEST_MAIN(TstGenericDrillInfoPartWriting)
#include "tst_generic_drill_info_part_writing.moc"
