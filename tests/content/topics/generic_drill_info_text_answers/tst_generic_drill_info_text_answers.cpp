/*
 * Checks how extended choice and single line text answers are assessed, which notation options
 * follow from a question and its usage, and which info text a drill gives. Qt Test runs the tables
 * row by row: a function ending in _data fills the columns, and the function of the same name
 * without that ending builds fresh objects, makes one call on TGenericDrillInfo and compares what
 * comes back. The comparing functions and extractOptionDefaults are static and get their input as
 * arguments, whereas assessTextSingle and drillInfo read engine state and so go through EngineRun.
 * The extended choice tests start from the same seven choices and three answer spots, so a change
 * there shifts the expected texts and scores of many rows.
 */
#include "../../../notation/notation_score_rows/score_widgets_fixture.h"

#include "content/library/content_question.h"
#include "content/library/question_choice.h"
#include "content/topics/extended_answer_item.h"
#include "content/topics/generic_drill.h"
#include "content/topics/generic_drill_choice.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_topic.h"
#include "content/topics/library_drill_records.h"
#include "core/task_result.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/model/notation_bar_widget_type.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"

#include <QtTest/QTest>

#include <memory>

using Q = TDrill::Question;
using U = TQuestionExtract;
using FKA = TFiguredChordsSelectionTypeNS::FiguredKeyAction;
using PU = TNotationContentOptions::PartsUsage;
using LibraryDrill::AssessorExtendedAnswer;
using LibraryDrill::AssessorExtendedQuestion;
using LibraryDrill::AssessorExtendedQuestions;

// Lets an optional record be the type of a test data column. The macro has to stand at global
// scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(std::optional<LibraryDrill::AssessorExtendedQuestions>)

namespace {

// The choices of the extended question below, numbered from 1.
const QStringList ChoiceTexts{QStringLiteral("C major"), QStringLiteral("G major"), QStringLiteral("A minor"),
                              QStringLiteral("E minor"), QStringLiteral("D dorian"), QStringLiteral("4/4"),
                              QStringLiteral("6/8")};

// Builds a new question with new choice objects on each call, so a test may alter a choice, as
// extendedChoicesAreCopies does, without affecting another test.
QSharedPointer<TContentQuestion> extendedQuestion()
{
    auto question = QSharedPointer<TContentQuestion>::create();
    question->questionNum = 30;
    question->questionType = Q::ExtendedChoices;
    for (int n = 0; n < ChoiceTexts.size(); ++n) {
        auto choice = TQuestionChoicePtr::create();
        choice->owner = question;
        choice->questionNum = question->questionNum;
        // Choice numbers start at 1 while the list index starts at 0: "C major" at index 0 is
        // choice 1 and "6/8" at index 6 is choice 7. The records refer to these numbers, not to
        // the index.
        choice->choiceNum = n + 1;
        choice->choiceSeqNum = n + 1;
        choice->choiceText.setText(ChoiceTexts.at(n));
        question->choices.append(choice);
    }
    return question;
}

// Makes one answer spot. offered and accepted hold choice numbers, and accepted is a subset of
// offered in the unaltered record. answerIndex says which entry of the user's choiceIndexes
// belongs to the spot, and score is what a right choice there earns.
AssessorExtendedAnswer spot(const QList<int> &offered, const QList<int> &accepted, int answerIndex, int score)
{
    AssessorExtendedAnswer answer;
    answer.choiceNums = offered;
    answer.correctNums = accepted;
    answer.answerIndex = answerIndex;
    answer.score = score;
    return answer;
}

// Two questions: the key (worth 2, one right choice) and the mode (worth 1, two accepted
// choices) of the first, the metre of the second.
AssessorExtendedQuestions extendedRecord()
{
    AssessorExtendedQuestions record;
    // The three spots are counted over both questions, two in the first and one in the second.
    // Their answerIndex values run on in the same way, 0 and 1 and then 2, instead of restarting
    // for each question.
    record.answerCount = 3;
    AssessorExtendedQuestion key;
    key.text = QStringLiteral("Key and mode");
    // The delimiter joins the texts of a question's spots, with a blank after it in the expected
    // texts: "C major; A minor". The comma of the second question never shows up, since that
    // question has one spot.
    key.delimiter = QStringLiteral(";");
    key.answers = {spot({1, 2}, {1}, 0, 2), spot({3, 4, 5}, {3, 4}, 1, 1)};
    AssessorExtendedQuestion metre;
    metre.text = QStringLiteral("Metre");
    metre.delimiter = QStringLiteral(",");
    metre.answers = {spot({6, 7}, {7}, 2, 1)};
    record.questions = {key, metre};
    return record;
}

// Keeps the order of the list, because the order of accepted choices is itself under test: the
// accepted choice that the user picked is expected first.
QStringList textsOf(const QList<TQuestionChoicePtr> &choices)
{
    QStringList texts;
    for (const TQuestionChoicePtr &choice : choices)
        texts.append(choice->choiceText.text());
    return texts;
}

// A library drill with an engine that is given its question by hand.
struct EngineRun
{
    EngineRun()
        : topic(1000001)
        , drill(&topic, nullptr)
        , engine(std::make_unique<TGenericDrillInfo>(&drill))
    {
    }

    TGenericTopic topic;
    TGenericDrill drill;
    // Held by pointer and filled through its public state, choices and answerRecord, so a test
    // sets just the parts that the function it calls reads.
    std::unique_ptr<TGenericDrillInfo> engine;
};

} // namespace

// The slots come in pairs of table and test, and Qt Test matches them by name, so renaming one
// means renaming the other. extendedChoicesAreCopies has no table and runs once.
class TstGenericDrillInfoTextAnswers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void compareExtendedChoices_data();
    void compareExtendedChoices();
    void compareExtendedChoicesFailures_data();
    void compareExtendedChoicesFailures();
    void extendedChoicesAreCopies();

    void compareTextSingle_data();
    void compareTextSingle();
    void compareTextSingleRefusals_data();
    void compareTextSingleRefusals();
    void assessTextSingle_data();
    void assessTextSingle();

    void extractOptionDefaults_data();
    void extractOptionDefaults();
    void drillInfo_data();
    void drillInfo();
};

// Each row answers the same record, so expected stays at 4, the sum of the scores 2, 1 and 1,
// whatever is chosen. Only correct moves with the selections.
void TstGenericDrillInfoTextAnswers::compareExtendedChoices_data()
{
    // One entry per answer spot, found by answerIndex. The value is a position from 0 in the
    // choices offered at that spot, not a choice number: 2 at the second spot, which offers 3, 4
    // and 5, picks choice 5, "D dorian".
    QTest::addColumn<QList<int>>("selections");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("correct");
    // allRight, correctTexts and answerTexts have one entry per question, so two, while accepted
    // and wrong have one per answer spot, so three.
    QTest::addColumn<QList<bool>>("allRight");
    QTest::addColumn<QStringList>("correctTexts");
    QTest::addColumn<QStringList>("answerTexts");
    // Per answer spot over all questions: the accepted choices, and the wrong one chosen.
    QTest::addColumn<QStringList>("accepted");
    QTest::addColumn<QStringList>("wrong");

    QTest::newRow("all right") << QList<int>{0, 0, 1} << 4 << 4 << QList<bool>{true, true}
                               << QStringList{"C major; A minor or E minor", "6/8"}
                               << QStringList{"C major; A minor", "6/8"}
                               << QStringList{"C major", "A minor|E minor", "6/8"} << QStringList{"", "", ""};
    // Selections 0, 2, 1 pick choices 1, 5 and 7. Choice 5 is not among the accepted 3 and 4, so
    // its 1 point is lost and 2 + 0 + 1 gives 3. One wrong spot is enough to make allRight false
    // for its whole question.
    QTest::newRow("worth 2 right, worth 1 wrong")
        << QList<int>{0, 2, 1} << 4 << 3 << QList<bool>{false, true}
        << QStringList{"C major; A minor or E minor", "6/8"} << QStringList{"C major; D dorian", "6/8"}
        << QStringList{"C major", "A minor|E minor", "6/8"} << QStringList{"", "D dorian", ""};
    // Position 1 at the second spot is choice 4, "E minor", which is accepted and earns the full
    // point. The correct text then names it before "A minor", although the record lists 3 before
    // 4.
    QTest::newRow("second accepted choice picked goes first")
        << QList<int>{0, 1, 1} << 4 << 4 << QList<bool>{true, true}
        << QStringList{"C major; E minor or A minor", "6/8"} << QStringList{"C major; E minor", "6/8"}
        << QStringList{"C major", "E minor|A minor", "6/8"} << QStringList{"", "", ""};
    // Position 1 at the first spot is choice 2, "G major". That spot is worth 2, so correct falls
    // from 4 to 2: the result counts points, not spots.
    QTest::newRow("worth 2 wrong") << QList<int>{1, 0, 1} << 4 << 2 << QList<bool>{false, true}
                                   << QStringList{"C major; A minor or E minor", "6/8"}
                                   << QStringList{"G major; A minor", "6/8"}
                                   << QStringList{"C major", "A minor|E minor", "6/8"}
                                   << QStringList{"G major", "", ""};
    // Selections 1, 2, 0 pick choices 2, 5 and 6, none of them accepted. This is still a completed
    // comparison that returns true with 0 points, unlike the failures in the next table.
    QTest::newRow("everything wrong") << QList<int>{1, 2, 0} << 4 << 0 << QList<bool>{false, false}
                                      << QStringList{"C major; A minor or E minor", "6/8"}
                                      << QStringList{"G major; D dorian", "4/4"}
                                      << QStringList{"C major", "A minor|E minor", "6/8"}
                                      << QStringList{"G major", "D dorian", "4/4"};
}

// Compares each question's item with the per question columns, then flattens the spots of all
// items into two lists to compare them with the per spot columns.
void TstGenericDrillInfoTextAnswers::compareExtendedChoices()
{
    QFETCH(QList<int>, selections);
    QFETCH(QList<bool>, allRight);
    QFETCH(QStringList, correctTexts);
    QFETCH(QStringList, answerTexts);
    QFETCH(QStringList, accepted);
    QFETCH(QStringList, wrong);

    TDrill::UserAnswer answer;
    answer.choiceIndexes = selections;
    QList<TExtendedAnswerItem> items;
    // Both counts start at -1, a value no row expects, so a call that leaves one of them unwritten
    // is noticed even where 0 points are right.
    int expected = -1;
    int correct = -1;
    TTaskResult result;
    QVERIFY(TGenericDrillInfo::compareExtendedChoices(result, extendedQuestion(), answer, extendedRecord(), items,
                                                      expected, correct));
    QVERIFY(result.isOk());
    // QTEST fetches the column by its name. That is why expected and correct have no QFETCH above:
    // it would declare variables that clash with these two locals.
    QTEST(expected, "expected");
    QTEST(correct, "correct");

    // A failed QCOMPARE leaves the function, so the loop below runs only with two items, and at(i)
    // stays inside the expected lists, which have two entries each.
    QCOMPARE(items.size(), 2);
    QStringList acceptedTexts;
    QStringList wrongTexts;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const TExtendedAnswerItem &item = items.at(i);
        QCOMPARE(item.questionText, extendedRecord().questions.at(i).text);
        QCOMPARE(item.allRight, allRight.at(i));
        QCOMPARE(item.correctText, correctTexts.at(i));
        QCOMPARE(item.answerText, answerTexts.at(i));
        for (const TExtendedAnswerItem::Answer &entry : item.answers) {
            // Joins the accepted choices of one spot into one string, giving "A minor|E minor" for
            // the second spot. The flat list so keeps one entry per spot, however many choices
            // that spot accepts.
            acceptedTexts.append(textsOf(entry.accepted).join(QLatin1Char('|')));
            // wrong is null where the chosen choice was accepted. It is turned into an empty
            // string rather than left out, so that the entries of later spots keep their position.
            wrongTexts.append(entry.wrong ? entry.wrong->choiceText.text() : QString());
        }
    }
    QCOMPARE(acceptedTexts, accepted);
    QCOMPARE(wrongTexts, wrong);
}

// Each row breaks one thing in an otherwise good record or answer, and the message has to name the
// place. Faults in the record are reported as general errors, faults in the user's selections as
// invalid user answers.
void TstGenericDrillInfoTextAnswers::compareExtendedChoicesFailures_data()
{
    QTest::addColumn<std::optional<AssessorExtendedQuestions>>("record");
    QTest::addColumn<QList<int>>("selections");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("errorType");
    // Questions finished before the failure keep their items.
    QTest::addColumn<int>("items");

    const int general = TErrorTypeNS::etGeneralError;
    const int invalid = TErrorTypeNS::etInvalidUserAnswer;
    const QList<int> good{0, 0, 1};
    const QString prefix = QStringLiteral("assessAnswer/ExtendedChoices: ");

    // A missing record and, in the next row, a record without questions lead to the same message,
    // so a caller can't tell them apart.
    QTest::newRow("no record") << std::optional<AssessorExtendedQuestions>() << good << prefix + "not initialised."
                               << general << 0;
    QTest::newRow("no questions") << std::optional<AssessorExtendedQuestions>(AssessorExtendedQuestions()) << good
                                  << prefix + "not initialised." << general << 0;

    // record is reused for several rows and is set back to the full record before each later
    // change, otherwise the faults would pile up and an earlier one would be reported. A row keeps
    // its own copy, so changing the variable afterwards doesn't reach rows already added.
    AssessorExtendedQuestions record = extendedRecord();
    record.questions[1].answers.clear();
    QTest::newRow("question without answers")
        << std::optional(record) << good << prefix + "Question answers not initialised for question Metre." << general
        << 1;

    // The first spot of this question is in order and the second fails, yet no item is expected. A
    // question contributes its item once all its spots have passed, not spot by spot.
    record = extendedRecord();
    record.questions[0].answers[1].score = 0;
    QTest::newRow("answer worth nothing")
        << std::optional(record) << good << prefix + "Answer choiceNums or score not initialised for answerIndex 1."
        << general << 0;
    record = extendedRecord();
    record.questions[0].answers[0].correctNums.clear();
    QTest::newRow("answer without accepted choices")
        << std::optional(record) << good << prefix + "Answer choiceNums or score not initialised for answerIndex 0."
        << general << 0;
    // The broken spot is the first of the second question, but the message gives 2, its
    // answerIndex in the whole record, and not its position 0 within the question. The first
    // question is finished by then, hence one item.
    record = extendedRecord();
    record.questions[1].answers[0].choiceNums.clear();
    QTest::newRow("answer without offered choices")
        << std::optional(record) << good << prefix + "Answer choiceNums or score not initialised for answerIndex 2."
        << general << 1;

    // A position of -1 at the second spot stands for no choice made. It is refused as an invalid
    // answer instead of being scored as wrong.
    QTest::newRow("spot left empty") << std::optional(extendedRecord()) << QList<int>{0, -1, 1}
                                     << prefix + "No answer selected, or invalid index for answerIndex 1." << invalid
                                     << 0;
    // The second spot offers three choices, so 0 to 2 are valid positions and 3 is the first one
    // past the end.
    QTest::newRow("selection past the offered choices")
        << std::optional(extendedRecord()) << QList<int>{0, 3, 1}
        << prefix + "No answer selected, or invalid index for answerIndex 1." << invalid << 0;
    // With two selections there is no entry for answerIndex 2. The first question can still be
    // assessed from the entries 0 and 1, so its item is kept.
    QTest::newRow("answer shorter than the spots")
        << std::optional(extendedRecord()) << QList<int>{0, 0}
        << prefix + "No answer selected, or invalid index for answerIndex 2." << invalid << 1;

    // The choices are numbered 1 to 7, so 99 can't be looked up. The user's own choice, 7, exists,
    // which leaves the accepted number as the sole cause of the failure.
    record = extendedRecord();
    record.questions[1].answers[0].correctNums = {99};
    QTest::newRow("accepted choice unknown")
        << std::optional(record) << good << prefix + "Unknown correct choice number 99 for answerIndex 2." << general
        << 1;
    // Position 0 of the offered 98 and 7 is 98. It isn't the accepted 7, so it is looked up as an
    // incorrect choice, and that lookup fails. The position itself is in range, so the fault lies
    // in the record and the error is a general one.
    record = extendedRecord();
    record.questions[1].answers[0].choiceNums = {98, 7};
    QTest::newRow("chosen choice unknown") << std::optional(record) << QList<int>{0, 0, 0}
                                           << prefix + "Unknown incorrect choice number 98 for answerIndex 2."
                                           << general << 1;
}

// The call must return false and also leave its message and error type in result. The items are
// compared by number alone, which shows how far the comparison came.
void TstGenericDrillInfoTextAnswers::compareExtendedChoicesFailures()
{
    QFETCH(std::optional<AssessorExtendedQuestions>, record);
    QFETCH(QList<int>, selections);

    TDrill::UserAnswer answer;
    answer.choiceIndexes = selections;
    QList<TExtendedAnswerItem> items;
    int expected = 0;
    int correct = 0;
    TTaskResult result;
    QVERIFY(!TGenericDrillInfo::compareExtendedChoices(result, extendedQuestion(), answer, record, items, expected,
                                                       correct));
    QTEST(result.message(), "message");
    QTEST(int(result.errorType()), "errorType");
    QTEST(int(items.size()), "items");
}

void TstGenericDrillInfoTextAnswers::extendedChoicesAreCopies()
{
    // The result frame keeps the items after the question is gone: they must not share the
    // library's choices.
    const QSharedPointer<TContentQuestion> question = extendedQuestion();
    TDrill::UserAnswer answer;
    // Picks choice 2, "G major", at the first spot. That spot then holds both a wrong choice and
    // an accepted one, so one answer is enough to test both kinds of copy.
    answer.choiceIndexes = {1, 0, 1};
    QList<TExtendedAnswerItem> items;
    int expected = 0;
    int correct = 0;
    TTaskResult result;
    QVERIFY(TGenericDrillInfo::compareExtendedChoices(result, question, answer, extendedRecord(), items, expected,
                                                      correct));
    const TExtendedAnswerItem::Answer &first = items.at(0).answers.at(0);
    // Comes before the lines that follow wrong and read accepted.at(0), because a null pointer or
    // an empty list there would crash the test instead of failing it.
    QVERIFY(first.wrong && first.accepted.size() == 1);
    QVERIFY(first.wrong != question->choices.findChoice(2));
    QVERIFY(first.accepted.at(0) != question->choices.findChoice(1));
    // Different pointers alone would not show that the text is independent, so the library's
    // choice is changed after the comparison and the item must still have the old text.
    question->choices.findChoice(2)->choiceText.setText(QStringLiteral("changed"));
    QCOMPARE(first.wrong->choiceText.text(), QStringLiteral("G major"));
}

// allowed holds one accepted answer per line. allowedList is the list expected back from the call,
// and several rows show that its entries keep their text even where the comparison itself ignores
// blanks or case.
void TstGenericDrillInfoTextAnswers::compareTextSingle_data()
{
    QTest::addColumn<QString>("allowed");
    QTest::addColumn<bool>("caseInsensitive");
    QTest::addColumn<bool>("stripInternal");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QStringList>("allowedList");

    const QStringList fifth{"Perfect fifth", "P5"};
    QTest::newRow("first allowed") << "Perfect fifth\nP5" << false << false << "Perfect fifth" << true << fifth;
    QTest::newRow("second allowed") << "Perfect fifth\nP5" << false << false << "P5" << true << fifth;
    QTest::newRow("surrounding white space") << "Perfect fifth\nP5" << false << false << " \tP5  " << true << fifth;
    QTest::newRow("none allowed") << "Perfect fifth\nP5" << false << false << "P4" << false << fifth;
    // Three of the five pieces between the line breaks are empty and drop out of the list, which
    // leaves the two real answers.
    QTest::newRow("empty lines dropped") << "\nPerfect fifth\n\nP5\n" << false << false << "P5" << true << fifth;
    // A line of blanks is not an empty line: it stays in allowedList. It must not count as a match
    // for an answer such as "x".
    QTest::newRow("a blank line matches nothing")
        << "P5\n   " << false << false << "x" << false << QStringList{"P5", "   "};
    // Splitting at the line feed leaves the carriage return on the first entry, and the list shows
    // it. The answer matches all the same, so white space around an allowed text is ignored when
    // comparing and not when the list is made.
    QTest::newRow("Windows line ends") << "Perfect fifth\r\nP5" << false << false << "Perfect fifth" << true
                                       << QStringList{"Perfect fifth\r", "P5"};
    QTest::newRow("inner blank removed") << "Perfectfifth" << false << true << "Perfect fifth" << true
                                         << QStringList{"Perfectfifth"};
    // Blanks inside the text are removed from the allowed side as well as from the answer. Both
    // blanks go, not just one, while the list still shows the text as it was written.
    QTest::newRow("allowed inner blank removed")
        << "Perfect  fifth" << false << true << "Perfectfifth" << true << QStringList{"Perfect  fifth"};
    QTest::newRow("inner blank kept") << "Perfectfifth" << false << false << "Perfect fifth" << false
                                      << QStringList{"Perfectfifth"};
    QTest::newRow("case ignored") << "Perfect Fifth" << true << false << "perfect fifth" << true
                                  << QStringList{"Perfect Fifth"};
    QTest::newRow("case counts") << "Perfect Fifth" << false << false << "perfect fifth" << false
                                 << QStringList{"Perfect Fifth"};
    QTest::newRow("markup is plain text")
        << "<b>x</b> & y" << false << false << "<b>x</b> & y" << true << QStringList{"<b>x</b> & y"};
}

// Passes a plain options object where compareTextSingleRefusals passes an optional one. assessType
// is not set, so these rows depend on the default of a new question being accepted for automatic
// assessment.
void TstGenericDrillInfoTextAnswers::compareTextSingle()
{
    QFETCH(QString, allowed);
    QFETCH(bool, caseInsensitive);
    QFETCH(bool, stripInternal);
    QFETCH(QString, answer);
    QFETCH(bool, right);

    auto question = QSharedPointer<TContentQuestion>::create();
    question->questionType = Q::EnterText;
    LibraryDrill::AssessorTextSingle options;
    options.allowed = allowed;
    options.caseInsensitive = caseInsensitive;
    options.stripInternal = stripInternal;
    QStringList allowedList;
    TDrill::Feedback feedback;
    // Starts with the opposite of the expected value, so the comparison must set the flag itself
    // in each row. The counts start at -1 for the same reason.
    feedback.correct = !right;
    int expected = -1;
    int incorrect = -1;
    int correct = -1;
    const QString outcome =
        TGenericDrillInfo::compareTextSingle(question, answer, options, allowedList, feedback, expected, incorrect, correct);
    QCOMPARE(outcome, right ? QString() : QStringLiteral("Incorrect."));
    QCOMPARE(feedback.correct, right);
    // A single line is one thing to get right, however many answers are allowed: expected is 1,
    // and correct and incorrect share it as 1 and 0 or as 0 and 1.
    QCOMPARE(expected, 1);
    QCOMPARE(correct, right ? 1 : 0);
    QCOMPARE(incorrect, right ? 0 : 1);
    QTEST(allowedList, "allowedList");
}

// These answers are not marked as wrong but refused with a message. The first three rows hold an
// answer that would match, so the assess type or the lack of options is what stops them.
void TstGenericDrillInfoTextAnswers::compareTextSingleRefusals_data()
{
    QTest::addColumn<int>("assessType");
    QTest::addColumn<bool>("withOptions");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message");

    const QString unexpected = QStringLiteral("Unexpected automatic assessment for text single line.");
    QTest::newRow("assessed by the instructor") << int(TContentQuestion::AssessTeacher) << true << "P5" << unexpected;
    QTest::newRow("compared as notation") << int(TContentQuestion::AssessCompareNotation) << true << "P5" << unexpected;
    QTest::newRow("no text options") << int(TContentQuestion::AssessAuto) << false << "P5" << unexpected;
    // The answer is trimmed before the check for emptiness, so three blanks get the same message
    // as no text at all.
    QTest::newRow("only blanks") << int(TContentQuestion::AssessAuto) << true << "   "
                                 << "Empty trimmed answer for text single line.";
    QTest::newRow("empty") << int(TContentQuestion::AssessAuto) << true << ""
                           << "Empty trimmed answer for text single line.";
}

void TstGenericDrillInfoTextAnswers::compareTextSingleRefusals()
{
    QFETCH(int, assessType);
    QFETCH(bool, withOptions);
    QFETCH(QString, answer);

    auto question = QSharedPointer<TContentQuestion>::create();
    question->questionType = Q::EnterText;
    question->assessType = assessType;
    // Stays without a value unless the row asks for options. emplace must come before allowed is
    // set, since an empty optional has no object to write to.
    std::optional<LibraryDrill::AssessorTextSingle> options;
    if (withOptions) {
        options.emplace();
        options->allowed = QStringLiteral("P5");
    }
    QStringList allowedList;
    TDrill::Feedback feedback;
    // The flag starts as true and the counts as 7, values a real comparison of one line would not
    // leave in all three counts. Finding them unchanged shows that a refusal returns before it
    // writes any outcome.
    feedback.correct = true;
    int expected = 7;
    int incorrect = 7;
    int correct = 7;
    QTEST(TGenericDrillInfo::compareTextSingle(question, answer, options, allowedList, feedback, expected, incorrect,
                                               correct),
          "message");
    QVERIFY(feedback.correct);
    QCOMPARE(expected, 7);
    QCOMPARE(incorrect, 7);
    QCOMPARE(correct, 7);
}

// Covers the step around compareTextSingle: the options come from the engine's state, the answer
// from its answerRecord, and the counts end up in the drill.
void TstGenericDrillInfoTextAnswers::assessTextSingle_data()
{
    QTest::addColumn<bool>("singleLine");
    QTest::addColumn<bool>("caseInsensitive");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("outcome");
    // Expected, incorrect and correct as the drill keeps them; 9 where nothing was stored.
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QStringList>("correctAnswers");

    const QStringList both{"P5", "Perfect fifth"};
    // "perfect FIFTH" equals the second allowed answer once case is ignored. The counts read
    // expected 1, incorrect 0, correct 1.
    QTest::newRow("right, case ignored") << true << true << "perfect FIFTH" << "" << QList<int>{1, 0, 1} << both;
    QTest::newRow("wrong, case counts") << true << false << "p5" << "Incorrect." << QList<int>{1, 1, 0} << both;
    // "P5" is an allowed answer, so the missing single line option alone causes the refusal.
    // Nothing is stored: the counts keep their 9s and correctAnswers stays empty.
    QTest::newRow("not single line") << false << true << "P5" << "Unexpected automatic assessment for text single line."
                                     << QList<int>{9, 9, 9} << QStringList();
    QTest::newRow("blank answer") << true << true << "  " << "Empty trimmed answer for text single line."
                                  << QList<int>{9, 9, 9} << QStringList();
}

void TstGenericDrillInfoTextAnswers::assessTextSingle()
{
    QFETCH(bool, singleLine);
    QFETCH(bool, caseInsensitive);
    QFETCH(QString, answer);

    EngineRun run;
    auto question = QSharedPointer<TContentQuestion>::create();
    question->questionType = Q::EnterText;
    run.engine->state.question = question;
    run.engine->state.textOptions.textSingleLine = singleLine;
    run.engine->state.textOptions.textSingleAssessList = QStringLiteral("P5\nPerfect fifth");
    run.engine->state.textOptions.textSingleCaseInsensitive = caseInsensitive;
    // answerRecord is used without being created here, so a newly built engine must already own
    // one.
    run.engine->answerRecord->text = answer;
    // Fills the counts with 9 before the call. Results of one line are 0 or 1, so a 9 that is
    // still there means the drill was not written to.
    run.drill.setComplexResult(9, 9, 9);

    QTEST(run.engine->assessTextSingle(), "outcome");
    // The extra parentheses keep the commas inside the braces from being read as separators
    // between the arguments of the macro.
    QTEST((QList<int>{run.drill.complexExpected, run.drill.complexIncorrect, run.drill.complexCorrect}), "counts");
    QTEST(run.engine->state.correctAnswers, "correctAnswers");
}

// The columns up to keyChangeBox are input, the rest is the expected outcome. keyActionBefore is
// the figured key action already in the options, keyAction the one found after the call. Enum
// values travel as int and are converted back in the test.
void TstGenericDrillInfoTextAnswers::extractOptionDefaults_data()
{
    QTest::addColumn<int>("questionType");
    QTest::addColumn<int>("chordEntry");
    QTest::addColumn<int>("appNum");
    QTest::addColumn<int>("usage");
    QTest::addColumn<int>("keyActionBefore");
    QTest::addColumn<bool>("keyChangeBox");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<int>("partsUsage");
    QTest::addColumn<int>("keyAction");
    QTest::addColumn<int>("modsAction");
    QTest::addColumn<bool>("partWritingPalette");

    const int figured = TContentQuestion::EnterChordFigured;
    const int jazz = TContentQuestion::EnterChordJazz;
    const int view = int(PU::View);
    const int play = int(PU::Play);
    const int edit = int(PU::Edit);

    // For notation that is merely shown, the figured key actions stay hidden even though a chord
    // box of the score sets a key. The same question type with NotationUpdate, further down, gets
    // them as editable.
    QTest::newRow("shown") << int(Q::UpdateNotation) << figured << 0 << int(U::NotationShow) << int(FKA::Hide) << true
                           << true << view << int(FKA::Hide) << int(FKA::Hide) << false;
    QTest::newRow("second shown") << int(Q::MultipleChoice) << figured << 0 << int(U::NotationShow2)
                                  << int(FKA::Hide) << false << true << view << int(FKA::Hide) << int(FKA::Hide)
                                  << false;
    QTest::newRow("choice shown") << int(Q::MultipleChoice) << figured << 0 << int(U::ChoiceDrillNotation)
                                  << int(FKA::Hide) << false << true << view << int(FKA::Hide) << int(FKA::Hide)
                                  << false;
    QTest::newRow("choice played") << int(Q::MultipleChoice) << figured << 0 << int(U::ChoiceResultNotationPlay)
                                   << int(FKA::Hide) << false << true << play << int(FKA::Hide) << int(FKA::Hide)
                                   << false;
    QTest::newRow("played") << int(Q::Tap) << figured << 0 << int(U::NotationPlay) << int(FKA::Hide) << false << true
                            << play << int(FKA::Hide) << int(FKA::Hide) << false;
    QTest::newRow("starting") << int(Q::Tap) << figured << 0 << int(U::NotationStarting) << int(FKA::Hide) << false
                              << true << play << int(FKA::Hide) << int(FKA::Hide) << false;
    // handled is false for a usage without notation, and the options must come back as they went
    // in. Edit is the value the test put there before the call.
    QTest::newRow("audio is no notation") << int(Q::Tap) << figured << 0 << int(U::DrillAudio) << int(FKA::Hide)
                                          << false << false << edit << int(FKA::Hide) << int(FKA::Hide) << false;

    // The notation itself is for viewing, yet both figured key actions allow editing: the student
    // enters chords, not notes. With NotationCorrect, in the next row, the same actions become
    // Show.
    QTest::newRow("figured chords to enter") << int(Q::EnterChordSymbols) << figured << 0 << int(U::NotationUpdate)
                                             << int(FKA::Hide) << false << true << view << int(FKA::Edit)
                                             << int(FKA::Edit) << false;
    QTest::newRow("figured chords, correct") << int(Q::EnterChordSymbols) << figured << 0 << int(U::NotationCorrect)
                                             << int(FKA::Hide) << false << true << view << int(FKA::Show)
                                             << int(FKA::Show) << false;
    QTest::newRow("update with figured chords") << int(Q::UpdateNotation) << figured << 0 << int(U::NotationUpdate)
                                                << int(FKA::Hide) << false << true << edit << int(FKA::Edit)
                                                << int(FKA::Edit) << false;
    // Differs from the row above in appNum alone. The key at the start is then shown instead of
    // entered, while later key changes are still to be entered.
    QTest::newRow("update with figured chords, application 1")
        << int(Q::UpdateNotation) << figured << 1 << int(U::NotationUpdate) << int(FKA::Hide) << false << true << edit
        << int(FKA::Show) << int(FKA::Edit) << false;
    // A key action that is already something other than Hide is left alone, and the modulation
    // action isn't derived either. It stays at Hide although the score has a key change.
    QTest::newRow("figured key already shown") << int(Q::UpdateNotation) << figured << 0 << int(U::NotationUpdate)
                                               << int(FKA::Show) << true << true << edit << int(FKA::Show)
                                               << int(FKA::Hide) << false;
    QTest::newRow("jazz chords, no key change") << int(Q::EnterChordSymbols) << jazz << 0 << int(U::NotationUpdate)
                                                << int(FKA::Hide) << false << true << view << int(FKA::Hide)
                                                << int(FKA::Hide) << false;
    // For jazz chords the score decides: a chord box that sets a key turns both actions to Show,
    // while the row before, without such a box, keeps both hidden.
    QTest::newRow("jazz chords, key change box") << int(Q::EnterChordSymbols) << jazz << 0 << int(U::NotationUpdate)
                                                 << int(FKA::Hide) << true << true << view << int(FKA::Show)
                                                 << int(FKA::Show) << false;
    // The highlight question follows the same rule as the jazz rows in spite of its figured chord
    // entry type, as this row and the next one show.
    QTest::newRow("highlight, key change box") << int(Q::HighlightNotation) << figured << 0 << int(U::NotationCorrect)
                                               << int(FKA::Hide) << true << true << edit << int(FKA::Show)
                                               << int(FKA::Show) << false;
    QTest::newRow("highlight, no key change") << int(Q::HighlightNotation) << figured << 0 << int(U::NotationCorrect)
                                              << int(FKA::Hide) << false << true << edit << int(FKA::Hide)
                                              << int(FKA::Hide) << false;

    QTest::newRow("four-part answer") << int(Q::FourPartWriting) << figured << 0 << int(U::NotationUpdate)
                                      << int(FKA::Hide) << false << true << edit << int(FKA::Show) << int(FKA::Show)
                                      << true;
    // The Edit set beforehand survives and the modulation action stays at Hide, but the part
    // writing palette is still chosen. The palette doesn't depend on whether the key actions were
    // derived.
    QTest::newRow("four-part, key entry kept") << int(Q::FourPartWriting) << figured << 0 << int(U::NotationUpdate)
                                               << int(FKA::Edit) << false << true << edit << int(FKA::Edit)
                                               << int(FKA::Hide) << true;
    QTest::newRow("counterpoint, correct") << int(Q::Counterpoint) << figured << 0 << int(U::NotationCorrect)
                                           << int(FKA::Hide) << false << true << edit << int(FKA::Show)
                                           << int(FKA::Show) << true;
    // The palette depends on the usage as well as on the question type: a four-part question that
    // merely shows its notation keeps the normal one.
    QTest::newRow("four-part shown") << int(Q::FourPartWriting) << figured << 0 << int(U::NotationShow)
                                     << int(FKA::Hide) << false << true << view << int(FKA::Hide) << int(FKA::Hide)
                                     << false;
}

void TstGenericDrillInfoTextAnswers::extractOptionDefaults()
{
    QFETCH(int, questionType);
    QFETCH(int, chordEntry);
    QFETCH(int, appNum);
    QFETCH(int, usage);
    QFETCH(int, keyActionBefore);
    QFETCH(bool, keyChangeBox);
    QFETCH(bool, handled);
    QFETCH(bool, partWritingPalette);

    TContentQuestion question;
    question.questionType = questionType;
    question.enterChordSymbolType = chordEntry;
    question.appNum = appNum;
    TNotationScore score;
    // Two bars are needed so that a key change can stand in a bar after the first. The chord
    // symbol row is inserted before the boxes are added to it.
    scoreBarsFill(score, {QStringLiteral("4=C 4=D 4=E 4=F"), QStringLiteral("4=G 4=A 4=B 4=C")});
    score.RowInsert(false, 0, TNotationBarWidgetTypeNS::bwtChordSymbol, 0, 20, TNotationAlignNS::AlignCenter);
    for (int bar = 0; bar < 2; ++bar) {
        // static_cast makes no check at run time, so the widget type asked for here has to be the
        // one that TNotationBarChord implements.
        auto *box =
            static_cast<TNotationBarChord *>(widgetAdd(score, bar, 0, false, 0, TNotationBarWidgetTypeNS::bwtChordSymbol));
        box->chordNum = 1;
        // Only the second bar sets a key, and only in rows with keyChangeBox. Looking at the first
        // bar alone would miss it.
        box->figureKeySet = keyChangeBox && bar == 1;
    }

    TNotationContentOptions options;
    options.partsUsage = PU::Edit;
    options.figuredKeyStart = FKA(keyActionBefore);
    // Taken before the call, which may replace the palette. Rows without part writing must end
    // with this same value.
    const TNotePaletteFlags paletteBefore = options.palette;
    QCOMPARE(TGenericDrillInfo::extractOptionDefaults(question, U::TExtractUsage(usage), score, options), handled);
    QTEST(int(options.partsUsage), "partsUsage");
    QTEST(int(options.figuredKeyStart), "keyAction");
    QTEST(int(options.figuredKeyMods), "modsAction");
    QCOMPARE(options.palette == TNotePaletteFlags(4300569), partWritingPalette);
    // Jazz chords are switched off together with the change to the part writing palette, so one
    // column covers both options.
    QCOMPARE(options.jazzChordsShown, !partWritingPalette);
    if (!partWritingPalette)
        QCOMPARE(options.palette, paletteBefore);
    // The one part of the notation is described, editable when the student edits it.
    QCOMPARE(options.parts.size(), handled ? 1 : 0);
    // Reads the part only when the usage was handled, since otherwise parts is empty and at(0)
    // would be out of range.
    if (handled)
        QCOMPARE(options.parts.at(0).voice1, options.partsUsage == PU::Edit ? TNotationContentOptions::VoiceUsage::Editable
                                                                            : TNotationContentOptions::VoiceUsage::Active);
}

// order maps a position on screen to an index in labels, and correctPosition is a position on
// screen. With the order 2, 1, 0, position 0 leads to index 2, "Diminished".
void TstGenericDrillInfoTextAnswers::drillInfo_data()
{
    QTest::addColumn<int>("questionType");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<int>("correctPosition");
    QTest::addColumn<QString>("text");

    const QList<int> reversed{2, 1, 0};
    const QStringList labels{"Major", "Minor", "Diminished"};
    // Position 1 maps to index 1 in this order, so this row would also pass without the mapping.
    // The next row is the one that tells the two apart.
    QTest::newRow("correct choice shown second") << int(Q::MultipleChoice) << labels << reversed << 1
                                                 << "First correct answer is Minor.";
    QTest::newRow("correct choice shown first") << int(Q::MultipleChoice) << labels << reversed << 0
                                                << "First correct answer is Diminished.";
    // Both ends of the range are tried: -1 here, and 3 in the next row, one past the last of three
    // positions. They give a message instead of an access outside the list.
    QTest::newRow("no correct position") << int(Q::MultipleChoice) << labels << reversed << -1
                                         << "Invalid correctIndex, or no text?";
    QTest::newRow("position past the choices") << int(Q::MultipleChoice) << labels << reversed << 3
                                               << "Invalid correctIndex, or no text?";
    QTest::newRow("correct choice without a label")
        << int(Q::MultipleChoice) << QStringList{"Major", "", "Diminished"} << reversed << 1
        << "Invalid correctIndex, or no text?";
    // Has the same labels, order and position as the first row, so the question type alone
    // accounts for the different text.
    QTest::newRow("text entry") << int(Q::EnterText) << labels << reversed << 1 << "";
    QTest::newRow("four-part writing") << int(Q::FourPartWriting) << QStringList() << QList<int>() << -1 << "";
}

void TstGenericDrillInfoTextAnswers::drillInfo()
{
    QFETCH(int, questionType);
    QFETCH(QStringList, labels);
    QFETCH(QList<int>, order);
    QFETCH(int, correctPosition);

    EngineRun run;
    auto question = QSharedPointer<TContentQuestion>::create();
    question->questionType = questionType;
    run.engine->state.question = question;
    // The choices are added in the order of the labels, as choiceOrder refers to them by index. In
    // the four-part row there are none, and the order is empty too.
    for (const QString &label : labels) {
        auto choice = QSharedPointer<TGenericDrillChoice>::create();
        choice->drillLabel = label;
        run.engine->choices.append(choice);
    }
    run.engine->state.choiceOrder = order;
    run.engine->state.correctChoicePosition = correctPosition;
    QTEST(run.engine->drillInfo(), "text");
}

// Provides main, which runs the slots of the class. The class is declared in a source file and not
// in a header, so the code moc generates for it has to be included below, after the declaration.
QTEST_MAIN(TstGenericDrillInfoTextAnswers)
#include "tst_generic_drill_info_text_answers.moc"
