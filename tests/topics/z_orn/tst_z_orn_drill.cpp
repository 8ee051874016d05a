/*
 * Checks the ornament drill from drawing a question to marking a stored answer. The tests set up a
 * TZOrnLevel, hand it to a TZOrnDrill and seed TRandom, so the random draws repeat from run to
 * run. A question then takes two paths that must agree: the drill judges its own chosenIndex,
 * while a TZOrnAssessor filled by fillQuestion marks the same choice from stored data. Ornaments
 * come from the one TOrnamentData instance, which is read from the database before the first test,
 * so a test that changes it has to put it back.
 */
#include "content/reference/ornament.h"
#include "core/json/json_value.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_orn/z_orn_assessor.h"
#include "topics/z_orn/z_orn_drill.h"
#include "topics/z_orn/z_orn_level.h"
#include "z_orn_fixture.h"

#include <QtCore/QSet>
#include <QtTest/QtTest>

namespace {

// The assessor's stored form read back into a fresh assessor.
bool roundTrip(const TZOrnAssessor &stored, TZOrnAssessor &restored)
{
    // A value that is not a JSON object stops here, before anything is written to restored.
    const QJsonValue json = qobjectToJson(&stored, jsonExcludedNames());
    return json.isObject() && qobjectFromJson(json, &restored);
}

// Copies of the list's ornaments, so that a test may change them.
QList<QSharedPointer<TOrnament>> copiesOf(const QList<int> &numbers)
{
    // Each entry is a new object, so setting useInTypeQuestions on it does not reach the ornaments
    // that other tests read.
    QList<QSharedPointer<TOrnament>> copies;
    for (const auto &ornament : ornamentsNumbered(numbers))
        copies.append(QSharedPointer<TOrnament>::create(*ornament));
    return copies;
}

// The instructions expected for questionKind 0, answered by picking an example picture, and for
// questionKind 1, answered by picking a name.
const QString KindZero = QStringLiteral("Which of these examples shows how this ornament would be played or interpreted?");
const QString KindOne = QStringLiteral("What is this ornament called?");

} // namespace

class TstZOrnDrill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void kindsAndOrnamentsDrawn_data();
    void kindsAndOrnamentsDrawn();
    void failingLevelReturnsItsCheck_data();
    void failingLevelReturnsItsCheck();
    void tooFewOrnamentsForExamples();
    void examplesFromTheGroupFirst_data();
    void examplesFromTheGroupFirst();
    void questionRecord_data();
    void questionRecord();
    void answerJudged_data();
    void answerJudged();
    void storedAnswerMarkedAsTheDrill_data();
    void storedAnswerMarkedAsTheDrill();
    void storedDataRefused_data();
    void storedDataRefused();
    void captionsEscapeTheTypeName();

private:
    // Built with the test object, so it is ready before initTestCase runs and lasts until the
    // tests are over.
    TPackagedTestDatabase mDatabases{QStringLiteral("orndrill")};
};

// QtTest runs this before the other tests and skips them if it fails, so none of them runs on an
// ornament list that could not be read.
void TstZOrnDrill::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TOrnamentData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstZOrnDrill::kindsAndOrnamentsDrawn_data()
{
    QTest::addColumn<bool>("examples");
    QTest::addColumn<bool>("names");
    QTest::addColumn<QString>("ornaments");
    QTest::addColumn<QString>("unusable"); // left out of name questions
    QTest::addColumn<QString>("kindsSeen");

    QTest::newRow("examples only") << true << false << "1,6,7" << "" << "0";
    // Ornament 6 stays in the level but may not be asked by name, so only 1 and 7 can come up.
    QTest::newRow("names only, one unusable") << false << true << "1,6,7" << "6" << "1";
    QTest::newRow("both kinds") << true << true << "2,3,4" << "" << "01";
}

// Over many seeded questions only kinds switched on come up, only the level's ornaments
// are asked, names never of an ornament unusable for them, and every ornament is asked.
void TstZOrnDrill::kindsAndOrnamentsDrawn()
{
    QFETCH(bool, examples);
    QFETCH(bool, names);
    QFETCH(QString, ornaments);
    QFETCH(QString, unusable);
    QFETCH(QString, kindsSeen);
    TZOrnLevel level;
    level.examplesOn = examples;
    level.namesOn = names;
    level.ornaments = copiesOf(numbersOf(ornaments));
    const QList<int> left = numbersOf(unusable);
    // The list is read as const so that the loop does not detach it; the flag is still written,
    // because it belongs to the ornament the pointer leads to.
    for (const auto &ornament : std::as_const(level.ornaments))
        ornament->useInTypeQuestions = !left.contains(ornament->number);
    TZOrnDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(11);
    QSet<int> kinds;
    QSet<int> asked;
    // With three ornaments and at most two kinds, 300 draws leave ample room for each to turn up,
    // and the fixed seed gives the same sequence on each run.
    for (int i = 0; i < 300; ++i) {
        QCOMPARE(drill.generateQuestion(), QString());
        kinds.insert(drill.questionKind);
        QVERIFY(drill.ornament);
        asked.insert(drill.ornament->number);
        QVERIFY(numbersOf(ornaments).contains(drill.ornament->number));
        if (drill.questionKind == 1) {
            QVERIFY(!left.contains(drill.ornament->number));
            QCOMPARE(drill.instructions, KindOne);
            // Names are offered in the order of their type numbers, so the ornament's type is
            // itself the index of the right answer.
            QCOMPARE(drill.correctIndex, drill.ornament->type);
        } else {
            // The example at the correct index must be the very object that was drawn, since the
            // shared pointers are compared and not the ornaments' contents.
            QCOMPARE(drill.instructions, KindZero);
            QCOMPARE(drill.examples.at(drill.correctIndex), drill.ornament);
        }
        QCOMPARE(drill.typeNames, TOrnamentData::ornamentTypeNames());
        // A new question comes with the first choice set, which differs from -1, the value that
        // stands for no answer.
        QCOMPARE(drill.chosenIndex, 0);
    }
    // A QSet has no fixed order, so the kinds are written out ascending to compare with the row's
    // text: a set holding 1 and 0 gives "01".
    QString seen;
    for (int kind = 0; kind < 2; ++kind) {
        if (kinds.contains(kind))
            seen.append(QString::number(kind));
    }
    QCOMPARE(seen, kindsSeen);
    // Unusable ornaments are subtracted only when names are the sole kind, as an example question
    // may still ask them. For "names only, one unusable" this is 3 - 1 = 2; in the other rows all
    // three ornaments must have been asked.
    QCOMPARE(int(asked.size()), int(numbersOf(ornaments).size() - (names && !examples ? left.size() : 0)));
}

void TstZOrnDrill::failingLevelReturnsItsCheck_data()
{
    QTest::addColumn<bool>("examples");
    QTest::addColumn<bool>("names");
    QTest::addColumn<QString>("ornaments");
    QTest::addColumn<QString>("unusable");

    QTest::newRow("two ornaments, no kind") << false << false << "1,2" << "";
    // Two ornaments are listed, but 1 is barred from name questions, which leaves only 6 to ask.
    QTest::newRow("names, usable ornaments left the list") << false << true << "1,6" << "1";
    QTest::newRow("one ornament left") << true << false << "3" << "";
}

// A level stored without passing its check, or whose ornaments left the list when it was
// read, gives its check's message instead of drawing forever.
void TstZOrnDrill::failingLevelReturnsItsCheck()
{
    QFETCH(bool, examples);
    QFETCH(bool, names);
    QFETCH(QString, ornaments);
    QFETCH(QString, unusable);
    TZOrnLevel level;
    level.examplesOn = examples;
    level.namesOn = names;
    level.ornaments = copiesOf(numbersOf(ornaments));
    for (const auto &ornament : std::as_const(level.ornaments))
        ornament->useInTypeQuestions = !numbersOf(unusable).contains(ornament->number);
    TZOrnDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    const QString message = level.check();
    // An empty text means the level passed. Without this line a level that passes by mistake would
    // turn the next comparison into a check for success.
    QVERIFY(!message.isEmpty());
    QCOMPARE(drill.generateQuestion(), message);
    // Only the first row has both kinds off, so it alone fixes the wording; the other rows just
    // require the drill to return the same text as the check.
    if (!examples && !names && level.ornaments.size() == 2)
        QCOMPARE(message, QStringLiteral("You must select some question types!"));
}

// With fewer than three other ornaments in the whole list there are no four examples: the
// question is refused with a message, not drawn forever or out of range.
void TstZOrnDrill::tooFewOrnamentsForExamples()
{
    TOrnamentData &all = TOrnamentData::instance();
    // A copy by value, which serves both to look up the three ornaments kept below and to restore
    // the full list afterwards.
    const TOrnamentData kept = all;
    all = TOrnamentData();
    // Whichever of these three is asked, only two others remain, one short of the three needed
    // beside it.
    for (const int number : {1, 2, 6})
        all.append(kept.findByNum(number));
    TZOrnLevel level;
    level.examplesOn = true;
    level.ornaments = ornamentsNumbered({1, 2, 6});
    TZOrnDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(3);
    const QString error = drill.generateQuestion();
    // Called directly as well, to see that the refusal comes back as false and not only as
    // generateQuestion's message.
    const bool chosen = drill.chooseExamples();
    // The list is restored before the results are compared, because a failing QCOMPARE returns at
    // once and would leave the later tests with three ornaments.
    all = kept;
    QCOMPARE(error, QStringLiteral("There are not enough other ornaments to show as examples."));
    QVERIFY(!chosen);
}

void TstZOrnDrill::examplesFromTheGroupFirst_data()
{
    QTest::addColumn<int>("ornament");
    // How many of the three other examples share the asked ornament's group; the asked one itself
    // is not counted.
    QTest::addColumn<int>("sameGroupExamples");

    // Group 1 has the trill alone, group 2 the two turns, group 4 the two mordents.
    QTest::newRow("trill: all from other groups") << 1 << 0;
    QTest::newRow("turn: the inverted turn first") << 2 << 1;
    QTest::newRow("lower mordent: the upper first") << 7 << 1;
}

// Four different ornaments, the asked one at the correct index, as many of its own group
// as there are, the rest from other groups.
void TstZOrnDrill::examplesFromTheGroupFirst()
{
    QFETCH(int, ornament);
    QFETCH(int, sameGroupExamples);
    // The drill gets no level here: chooseExamples works from the ornament set below and the whole
    // ornament list.
    TZOrnDrill drill(nullptr, nullptr);
    // A single seed could bring in the group's other ornament by luck; holding over 40 seeds shows
    // that it is preferred.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        TRandom::seed(seed);
        drill.clearQuestion();
        drill.ornament = TOrnamentData::instance().findByNum(ornament);
        QVERIFY(drill.chooseExamples());
        QSet<int> numbers;
        int sameGroup = 0;
        for (const auto &example : std::as_const(drill.examples)) {
            QVERIFY(example);
            // Equal numbers collapse in the set, so its size reaches ExampleCount only if no
            // ornament appears twice.
            numbers.insert(example->number);
            if (example->number != ornament && example->group == drill.ornament->group)
                ++sameGroup;
        }
        QCOMPARE(int(numbers.size()), TZOrnDrill::ExampleCount);
        QCOMPARE(drill.examples.at(drill.correctIndex)->number, ornament);
        QCOMPARE(sameGroup, sameGroupExamples);
    }
}

void TstZOrnDrill::questionRecord_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("accidentals");
    QTest::addColumn<bool>("turns");
    QTest::addColumn<int>("ornament");
    QTest::addColumn<QString>("questionUrl");
    QTest::addColumn<QString>("exampleUrl"); // the asked ornament's example

    QTest::newRow("names, plain") << 1 << false << false << 1 << "/static/img/ornaments/orn_q_1.png" << "";
    QTest::newRow("names, accidental present") << 1 << true << false << 6 << "/static/img/ornaments/orn_q_6_acc.png"
                                               << "";
    // The level's flag alone does not change the address: ornament 3 keeps the plain pictures with
    // accidentals on, while 6 and 2 get the "_acc" ones.
    QTest::newRow("examples, accidental absent") << 0 << true << false << 3 << "/static/img/ornaments/orn_q_3.png"
                                                 << "/static/img/ornaments/orn_a_3.png";
    // With both flags on, the accidental decides the example's picture and no "_turn" appears in
    // its address.
    QTest::newRow("examples, accidental before turn") << 0 << true << true << 2
                                                      << "/static/img/ornaments/orn_q_2_acc.png"
                                                      << "/static/img/ornaments/orn_a_2_acc.png";
    // The turn flag changes only the example's picture; the question's picture stays the plain
    // one.
    QTest::newRow("examples, turn") << 0 << false << true << 2 << "/static/img/ornaments/orn_q_2.png"
                                    << "/static/img/ornaments/orn_a_2_turn.png";
}

// The question record and the assessor's stored question: the pictures' addresses for the
// flags, the seven names or four example pictures, the kind and the correct index.
void TstZOrnDrill::questionRecord()
{
    QFETCH(int, kind);
    QFETCH(bool, accidentals);
    QFETCH(bool, turns);
    QFETCH(int, ornament);
    QFETCH(QString, questionUrl);
    QFETCH(QString, exampleUrl);
    TZOrnLevel level;
    level.examplesOn = kind == 0;
    level.namesOn = kind == 1;
    level.accidentals = accidentals;
    level.trillTurns = turns;
    // A level with a single ornament fails its check, so a second one is added: 1, or 6 when 1 is
    // the ornament under test.
    level.ornaments = ornamentsNumbered({ornament, ornament == 1 ? 6 : 1});
    TZOrnDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(3);
    // The drill picks between the two ornaments itself, so questions are drawn until the wanted
    // one comes up. A failed draw ends the test through QCOMPARE and does not keep the loop going.
    do {
        QCOMPARE(drill.generateQuestion(), QString());
    } while (drill.ornament->number != ornament);

    TDrill::Question question;
    TZOrnAssessor assessor;
    QVERIFY(drill.fillQuestion(question, &assessor));
    QCOMPARE(question.instructions, kind == 0 ? KindZero : KindOne);
    QVERIFY(question.image.has_value());
    QCOMPARE(question.image->url, questionUrl);
    QCOMPARE(question.image->width, 600);
    QCOMPARE(question.image->height, 200);
    QCOMPARE(int(question.image->alignment), int(TDrill::Image::AlignCenter));
    QCOMPARE(question.image->zoom, 50);
    QVERIFY(question.choices);
    // The question and the assessor must share one list of choices, as the pointers are compared
    // here.
    QCOMPARE(assessor.choices(), question.choices);
    QCOMPARE(assessor.questionType(), kind);
    QCOMPARE(assessor.choice(), drill.correctIndex);
    QCOMPARE(assessor.questionImage(), *question.image);
    const QList<TDrill::Choice> &choices = question.choices->list;
    if (kind == 1) {
        QCOMPARE(int(choices.size()), 7);
        QCOMPARE(question.choices->fixed, qlonglong(0));
        for (int i = 0; i < 7; ++i)
            QCOMPARE(choices.at(i).text, TOrnamentData::ornamentTypeName(i));
    } else {
        QCOMPARE(int(choices.size()), 4);
        QCOMPARE(question.choices->fixed, qlonglong(2));
        for (int i = 0; i < 4; ++i) {
            // Picture choices carry no text, so the name of an ornament is not given away beside
            // its example.
            QCOMPARE(choices.at(i).text, QString());
            QVERIFY(choices.at(i).image.has_value());
            QCOMPARE(choices.at(i).image->url, drill.examples.at(i)->answerImagePath(accidentals, turns));
            QCOMPARE(choices.at(i).image->zoom, 50);
        }
        // The loop above takes its expected addresses from answerImagePath itself; this line holds
        // the asked ornament's one against the address written out in the row.
        QCOMPARE(choices.at(drill.correctIndex).image->url, exampleUrl);
    }
    QCOMPARE(drill.drillInfo(), QStringLiteral("correctIndex: %1").arg(drill.correctIndex));
}

void TstZOrnDrill::answerJudged_data()
{
    QTest::addColumn<int>("kind");
    // The drill decides where the right answer lies, so the rows give a distance from it and not
    // an index.
    QTest::addColumn<int>("chosen"); // -1 none, else offset from the correct index

    QTest::newRow("examples, right") << 0 << 0;
    QTest::newRow("examples, wrong") << 0 << 1;
    QTest::newRow("examples, none") << 0 << -1;
    QTest::newRow("names, right") << 1 << 0;
    QTest::newRow("names, wrong") << 1 << 3;
    QTest::newRow("names, none") << 1 << -1;
}

void TstZOrnDrill::answerJudged()
{
    QFETCH(int, kind);
    QFETCH(int, chosen);
    TZOrnLevel level;
    level.examplesOn = kind == 0;
    level.namesOn = kind == 1;
    level.ornaments = ornamentsNumbered({2, 5, 7});
    TZOrnDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(8);
    QCOMPARE(drill.generateQuestion(), QString());
    const int count = kind == 0 ? 4 : 7;
    // The remainder keeps the index within the choices. For names with the right answer at 5, an
    // offset of 3 gives 8 % 7 = 1; for examples at 3, an offset of 1 gives 4 % 4 = 0. Offsets in
    // the rows are smaller than the count, so a nonzero one never lands on the right answer.
    drill.chosenIndex = chosen < 0 ? -1 : (drill.correctIndex + chosen) % count;
    // Stays empty for a right answer, which is how isAnswerCorrect reports one. A wrong name is
    // answered with both names, a wrong example with a plain "Incorrect.".
    QString expected;
    if (chosen < 0)
        expected = QStringLiteral("Answer not selected.");
    else if (chosen > 0 && kind == 0)
        expected = QStringLiteral("Incorrect.");
    else if (chosen > 0)
        expected = QStringLiteral("The correct answer was '%1'.  You chose '%2'")
                       .arg(TOrnamentData::ornamentTypeName(drill.ornament->type),
                            TOrnamentData::ornamentTypeName(drill.chosenIndex));
    QCOMPARE(drill.isAnswerCorrect(), expected);
}

void TstZOrnDrill::storedAnswerMarkedAsTheDrill_data()
{
    // QTest requires row values of exactly the column's type, hence the u suffix on the seeds
    // below.
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("offset"); // the answer's distance from the correct index

    QTest::newRow("right, seed 1") << 1u << 0;
    QTest::newRow("right, seed 6") << 6u << 0;
    QTest::newRow("wrong by one, seed 2") << 2u << 1;
    QTest::newRow("wrong by two, seed 5") << 5u << 2;
    QTest::newRow("wrong by three, seed 13") << 13u << 3;
}

// A question stored by the drill and an answer, both read back from JSON, are marked as
// the drill marked them, with the captions and pictures of the kind.
void TstZOrnDrill::storedAnswerMarkedAsTheDrill()
{
    QFETCH(unsigned, seed);
    QFETCH(int, offset);
    TZOrnLevel level;
    level.examplesOn = true;
    level.namesOn = true;
    // Only accidentals are switched on; trillTurns keeps its default, which the
    // answerImagePath(true, false) calls below take to be off.
    level.accidentals = true;
    level.ornaments = ornamentsNumbered({1, 2, 3, 4, 5, 6, 7});
    TZOrnDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(seed);
    // Both kinds are checked in each row, drawing from one seeded sequence until the wanted kind
    // comes up.
    for (int kind = 0; kind < 2; ++kind) {
        do {
            QCOMPARE(drill.generateQuestion(), QString());
        } while (drill.questionKind != kind);
        TDrill::Question question;
        TZOrnAssessor stored;
        QVERIFY(drill.fillQuestion(question, &stored));
        // The list holds 4 or 7 choices and the offset is at most 3, so a nonzero offset gives a
        // wrong answer for both kinds: index 3 of 4 with offset 3 becomes 6 % 4 = 2.
        drill.chosenIndex = (drill.correctIndex + offset) % int(question.choices->list.size());
        const bool drillRight = drill.isAnswerCorrect().isEmpty();

        // Marking is done by an assessor filled from the JSON alone, so anything it needs that
        // does not survive storage shows up as a difference.
        TZOrnAssessor assessor;
        QVERIFY(roundTrip(stored, assessor));
        TDrill::UserAnswer answer;
        answer.choice = drill.chosenIndex;
        TDrill::Feedback feedback;
        TTaskResult result;
        QVERIFY2(assessor.assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
        QCOMPARE(feedback.correct, drillRight);
        // Agreement with the drill is not enough, since both could be wrong alike; the row's
        // offset settles it independently.
        QCOMPARE(feedback.correct, offset == 0);
        QVERIFY(feedback.questionImage.has_value());
        if (kind == 0) {
            QCOMPARE(feedback.questionCaption, QStringLiteral("The correct interpretation is:"));
            // An example question is resolved with the asked ornament's answer picture. The chosen
            // picture and its caption are added only after a wrong answer.
            QCOMPARE(feedback.questionImage->url, drill.ornament->answerImagePath(true, false));
            QCOMPARE(feedback.answerCaption, offset == 0 ? QString() : QStringLiteral("You chose:"));
            QCOMPARE(feedback.answerImage.has_value(), offset != 0);
            if (offset != 0)
                QCOMPARE(feedback.answerImage->url, drill.examples.at(drill.chosenIndex)->answerImagePath(true, false));
        } else {
            QCOMPARE(feedback.questionCaption, QStringLiteral("The ornament was <i>%1</i>.")
                                                   .arg(TOrnamentData::ornamentTypeName(drill.ornament->type)));
            // A name question shows its own picture again and has no answer picture even when the
            // answer is wrong, because the choices were names.
            QCOMPARE(feedback.questionImage->url, drill.ornament->questionImagePath(true));
            QCOMPARE(feedback.answerCaption,
                     offset == 0 ? QString()
                                 : QStringLiteral("You chose <i>%1</i>.")
                                       .arg(TOrnamentData::ornamentTypeName(drill.chosenIndex)));
            QVERIFY(!feedback.answerImage.has_value());
        }
    }
}

void TstZOrnDrill::storedDataRefused_data()
{
    QTest::addColumn<int>("choices"); // -1 no list
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("errorType");
    QTest::addColumn<QString>("message");

    // The two error types separate stored data that cannot be used from an answer that does not
    // fit it. Enum values travel as int, to match the column.
    const int general = int(TErrorTypeNS::etGeneralError);
    const int user = int(TErrorTypeNS::etInvalidUserAnswer);
    QTest::newRow("no choices") << -1 << 0 << 0 << general << "Invalid answer data";
    // Four choices have indexes 0 to 3, so 4 is the first value outside. The answer 0 would fit,
    // which leaves the correct index as the cause of the refusal.
    QTest::newRow("correct index outside") << 4 << 4 << 0 << general << "Invalid answer data";
    QTest::newRow("answer below 0") << 7 << 1 << -1 << user << "Invalid user answer";
    // The same boundary for the answer: the stored index 1 is within the four choices, the answer
    // 4 is just past them.
    QTest::newRow("answer past the choices") << 4 << 1 << 4 << user << "Invalid user answer";
}

// Stored data or answers the assessor cannot mark are reported, the feedback untouched.
void TstZOrnDrill::storedDataRefused()
{
    QFETCH(int, choices);
    QFETCH(int, correct);
    QFETCH(int, answer);
    QFETCH(int, errorType);
    QFETCH(QString, message);
    TZOrnAssessor assessor;
    // For -1 setChoices is not called at all, which differs from storing an empty list.
    if (choices >= 0) {
        auto list = QSharedPointer<TDrill::Choices>::create();
        for (int i = 0; i < choices; ++i)
            list->list.append(TDrill::Choice(QString::number(i)));
        assessor.setChoices(list);
    }
    assessor.setQuestionType(1);
    assessor.setChoice(correct);
    TDrill::UserAnswer userAnswer;
    userAnswer.choice = answer;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(!assessor.assessAnswer(userAnswer, feedback, result));
    QCOMPARE(int(result.errorType()), errorType);
    QCOMPARE(result.message(), message);
    // The caption is still empty, so the refusal came before any feedback was written.
    QCOMPARE(feedback.questionCaption, QString());
}

// Stored names with markup characters show as text inside the captions' markup.
void TstZOrnDrill::captionsEscapeTheTypeName()
{
    // The names come from the stored choices, not from the ornament list, so any text can be
    // tried. Choice 0 is right and choice 1 is given, because only a wrong answer fills both
    // captions.
    TZOrnAssessor assessor;
    auto list = QSharedPointer<TDrill::Choices>::create();
    list->list.append(TDrill::Choice(QStringLiteral("<b>Trill</b>")));
    list->list.append(TDrill::Choice(QStringLiteral("Turn & more")));
    assessor.setChoices(list);
    assessor.setQuestionType(1);
    assessor.setChoice(0);
    TDrill::UserAnswer answer;
    answer.choice = 1;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY2(assessor.assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
    // Angle brackets and the ampersand from the names become entities, while the caption's own
    // italic tags remain markup.
    QCOMPARE(feedback.questionCaption, QStringLiteral("The ornament was <i>&lt;b&gt;Trill&lt;/b&gt;</i>."));
    QCOMPARE(feedback.answerCaption, QStringLiteral("You chose <i>Turn &amp; more</i>."));
}

// No widgets are created and pictures are compared by address only, so a core application without
// a GUI is enough.
QTEST_GUILESS_MAIN(TstZOrnDrill)
#include "tst_z_orn_drill.moc"
