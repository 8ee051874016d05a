/*
 * Tests the drill that asks which key an instrument is in, and the assessor that marks a stored
 * question later without the drill. TDrillOn ties a level to a drill, and seeding TRandom before a
 * draw makes each question repeatable. The drill writes its choices, correct index and message
 * into the assessor through fillQuestion, and roundTrip sends that through JSON so that both
 * markings can be compared. Instruments come from the database or, where special keys are needed,
 * from instrumentInKeys.
 */
#include "content/reference/instrument_data.h"
#include "core/json/json_value.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "forms/results/result_form.h"
#include "packaged_test_database.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_inskey/z_inskey_assessor.h"
#include "topics/z_inskey/z_inskey_drill.h"
#include "topics/z_inskey/z_inskey_level.h"
#include "z_inskey_fixture.h"

#include <QtCore/QSet>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>

namespace {

// Numbers of instruments in the packaged database; the names expected for them are spelled out in
// the test rows.
constexpr int Flute = 4;
constexpr int Clarinet = 5;
constexpr int Trumpet = 8;
constexpr int Horn = 15;
constexpr int AltoSaxophone = 17;

// The order counts, since positions are used as answers: F is index 3 and Bb index 6 when all
// seven are offered.
const QStringList SevenKeys{"C", "D", "Eb", "F", "G", "A", "Bb"};

// Builds the result page under a temporary parent, which deletes it on return; the text is copied
// out before that. A missing page or label gives "no page", which no expected text equals, so it
// shows up as a failed comparison.
QString pageText(TZInsKeyDrill &drill)
{
    QWidget parent;
    auto *page = qobject_cast<TResultForm *>(drill.resultForm(&parent));
    const auto *label = page ? page->findChild<QLabel *>(QStringLiteral("messageText")) : nullptr;
    return label ? label->text() : QStringLiteral("no page");
}

// Writes the assessor's properties as JSON, less the excluded names, and reads them into another
// assessor. False means that either direction failed.
bool roundTrip(const TZInsKeyAssessor &stored, TZInsKeyAssessor &restored)
{
    const QJsonValue json = qobjectToJson(&stored, jsonExcludedNames());
    return json.isObject() && qobjectFromJson(json, &restored);
}

QSharedPointer<TInstrument> supplied(int number)
{
    return TInstrumentData::instance().instruments.findByNum(number);
}

// A drill on a level of these instruments asking these types.
struct TDrillOn
{
    TDrillOn(const TInstrumentList &instruments, bool common, bool others)
    {
        level.instruments.instruments = instruments;
        // The first flag allows the common key question, type 0, the second the question for other
        // keys, type 1.
        level.questions = {common, others};
        drill.setSingleLevel(&level, {});
    }

    // Draws until the instrument of that number is asked; false when 200 seeds do not.
    bool askFor(int number)
    {
        // The instrument is picked at random, so seeds are tried until the wanted one comes up. On
        // success the drill still holds that question, ready to be examined.
        for (unsigned seed = 1; seed <= 200; ++seed) {
            TRandom::seed(seed);
            // A non-empty text is an error, which ends the search at once; false can therefore
            // also mean that no question could be put.
            if (!drill.generateQuestion().isEmpty())
                return false;
            if (drill.instrument && drill.instrument->number == number)
                return true;
        }
        return false;
    }

    // Declared before the drill, which is given a pointer to it, so the level is destroyed last.
    TZInsKeyLevel level;
    TZInsKeyDrill drill{nullptr, nullptr};
};

} // namespace

class TstZInsKeyDrill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void commonKeyOfEachInstrument_data();
    void commonKeyOfEachInstrument();
    void otherKeysLeaveOutTheInstrumentsKeys_data();
    void otherKeysLeaveOutTheInstrumentsKeys();
    void questionsItCannotPut_data();
    void questionsItCannotPut();
    void listsKeptForTheDrill();
    void feedbackTexts_data();
    void feedbackTexts();
    void markupInNamesShownLiterally();
    void storedAnswerMarkedAsTheDrill_data();
    void storedAnswerMarkedAsTheDrill();
    void storedDataItCannotMark_data();
    void storedDataItCannotMark();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("inskeydrill")};
};

void TstZInsKeyDrill::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TInstrumentData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstZInsKeyDrill::commonKeyOfEachInstrument_data()
{
    QTest::addColumn<int>("instrument");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    QTest::newRow("clarinet") << Clarinet << "Clarinet" << "Bb";
    QTest::newRow("horn") << Horn << "Horn" << "F";
    QTest::newRow("alto saxophone") << AltoSaxophone << "Alto Saxophone" << "Eb";
    QTest::newRow("flute") << Flute << "Flute" << "C";
}

// The common key question offers the seven keys in their order, the instrument's common
// key the right one, and says so in its message; the record holds the seven.
void TstZInsKeyDrill::commonKeyOfEachInstrument()
{
    QFETCH(int, instrument);
    QFETCH(QString, name);
    QFETCH(QString, key);
    // The second instrument must differ from the tested one, so Trumpet stands in when Flute
    // itself is tested. With two in the level, askFor really has to search.
    TDrillOn on({supplied(instrument), supplied(instrument == Flute ? Trumpet : Flute)}, true, false);
    QVERIFY(on.askFor(instrument));
    TZInsKeyDrill &drill = on.drill;
    QCOMPARE(drill.questionType, 0);
    QCOMPARE(drill.questionText, QStringLiteral("What key is the common %1 in?").arg(name));
    QCOMPARE(drill.slotTexts(), SevenKeys);
    // The correct index is resolved to its text, so the row names the key and not a position.
    QCOMPARE(drill.answerSlots.at(size_t(drill.correctIndex)).text, key);
    QCOMPARE(drill.shownKeyRange, supplied(instrument)->commonKeyRange());
    // In a common key question the shown key and the answer are the same key range; in the other
    // type they must differ.
    QCOMPARE(drill.answerKeyRange, drill.shownKeyRange);
    QCOMPARE(drill.correctMessage, QStringLiteral("The common %1 is in the key of %2.").arg(name, key));
    QCOMPARE(drill.drillInfo(), QStringLiteral("correct answer = ") + key);

    TDrill::Question question;
    TZInsKeyAssessor assessor;
    // Fills the question for display and the assessor for marking from the same drawn question.
    QVERIFY(drill.fillQuestion(question, &assessor));
    QCOMPARE(question.instructions, drill.questionText);
    QVERIFY(question.submitEnabled);
    QCOMPARE(question.choices->list.size(), 7);
    QCOMPARE(question.choices->list.at(drill.correctIndex).text, key);
    QCOMPARE(assessor.choice(), drill.correctIndex);
    QCOMPARE(assessor.questionType(), 0);
    // Both hold the same shared list of choices, not two equal ones.
    QCOMPARE(assessor.choices(), question.choices);
    QCOMPARE(assessor.correctMessage(), drill.correctMessage);
}

void TstZInsKeyDrill::otherKeysLeaveOutTheInstrumentsKeys_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("common");
    // The keys are given by their signature, sharps positive and flats negative: -2 is Bb, 3 is A,
    // 0 is C. The common column is an index into that list, with -1 for none marked. Of the seven
    // keys, the instrument's own are left out except the answer: two keys leave 7 - 1 = 6, three
    // leave 7 - 2 = 5.
    QTest::addColumn<int>("offered");
    QTest::addColumn<QString>("question");
    QTest::newRow("two keys, the common shown") << QList<int>{-2, 3} << 0 << 6
                                                << "The common Own is in the key of %1.\nWhich of these keys is it "
                                                   "also found in?";
    // Index 1 marks A as common, so A is shown and the answer is Bb or C, whichever is drawn; the
    // other one must not be offered, as it would be right too.
    QTest::newRow("three keys") << QList<int>{-2, 3, 0} << 1 << 5
                                << "The common Own is in the key of %1.\nWhich of these keys is it also found in?";
    QTest::newRow("two keys, none common") << QList<int>{-1, -3} << -1 << 6
                                           << "The Own is found in the key of %1.\nWhich of these keys is it also "
                                              "found in?";
}

// On many seeds: the key shown is the common one (a random one without), the answer
// another of the instrument's keys, and the keys offered hold the answer but none of the
// instrument's other keys.
void TstZInsKeyDrill::otherKeysLeaveOutTheInstrumentsKeys()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, common);
    QFETCH(int, offered);
    QFETCH(QString, question);
    const auto own = instrumentInKeys(9001, "Own", keys, common);
    // Flute is in the level as well, yet each draw has to ask the made instrument: only one with
    // several keys suits this question type.
    TDrillOn on({own, supplied(Flute)}, false, true);
    // Collect the positions of the keys answered and shown over all seeds, to prove below that the
    // drill does not always take the same one.
    QSet<int> answers;
    QSet<int> shown;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(on.drill.generateQuestion(), QString());
        TZInsKeyDrill &drill = on.drill;
        QCOMPARE(drill.questionType, 1);
        QCOMPARE(drill.instrument, own);
        // Asking for the key already named in the question would give the answer away.
        QVERIFY(drill.answerKeyRange != drill.shownKeyRange);
        if (common >= 0)
            QCOMPARE(drill.shownKeyRange, own->keyRanges.at(common));
        const QStringList texts = drill.slotTexts();
        QCOMPARE(texts.size(), offered);
        const QString answer = drill.answerKeyRange->key.tonicText();
        QCOMPARE(texts.at(drill.correctIndex), answer);
        // Another of the instrument's keys among the choices would be a second right answer, so
        // only the answer itself may appear.
        for (const auto &range : std::as_const(own->keyRanges)) {
            if (range != drill.answerKeyRange)
                QVERIFY2(!texts.contains(range->key.tonicText()), qPrintable(range->key.tonicText()));
        }
        // The keys offered keep their order.
        QStringList ordered = SevenKeys;
        // Removing from the full list what was not offered keeps the order of the rest, which the
        // drill's texts must then equal.
        ordered.removeIf([&texts](const QString &key) { return !texts.contains(key); });
        QCOMPARE(texts, ordered);
        QCOMPARE(drill.questionText, question.arg(drill.shownKeyRange->key.tonicText()));
        // "common" would name a key the instrument may not have: the message names the instrument.
        QCOMPARE(drill.correctMessage, QStringLiteral("The Own is also in the key of %1.").arg(answer));
        answers.insert(int(own->keyRanges.indexOf(drill.answerKeyRange)));
        shown.insert(int(own->keyRanges.indexOf(drill.shownKeyRange)));
    }
    // A common key is shown each time and so is never the answer: {-2, 3, 0} gives two different
    // answers, plus one makes three. Without a common key each key must have been the answer once.
    QCOMPARE(answers.size() + (common >= 0 ? 1 : 0), keys.size());
    // With a common key a single position is ever shown; without one, each of the keys has to turn
    // up.
    QCOMPARE(shown.size(), common >= 0 ? 1 : int(keys.size()));
}

void TstZInsKeyDrill::questionsItCannotPut_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("common");
    QTest::addColumn<bool>("commonType");
    QTest::addColumn<bool>("othersType");
    QTest::addColumn<QString>("error");
    const QString notFound = QStringLiteral("TZInsKeyDrill.generateQuestion: Correct answer not found for instrument Own");
    // 4 is the key of E, which is not among the seven offered, so the right answer has no place in
    // the list.
    QTest::newRow("common key in E") << QList<int>{4} << 0 << true << false << notFound;
    // Bb is the common key and is shown, which leaves B as the answer, and B is not one of the
    // seven either.
    QTest::newRow("other key in B") << QList<int>{-2, 5} << 0 << false << true << notFound;
    // Two separate ranges both on F: leaving out the shown key also removes the text of the
    // answer.
    QTest::newRow("two keys on one tonic") << QList<int>{-1, -1} << 0 << false << true << notFound;
    QTest::newRow("no types") << QList<int>{-2, 3} << 0 << false << false
                              << "TZInsKeyTopic.generateQuestion: No question types selected.";
    // The instrument has a key but none marked as common, so there is nothing to ask for this
    // type.
    QTest::newRow("common asked, none marked") << QList<int>{-2} << -1 << true << false
                                               << "TZInsKeyDrill.generateQuestion: Available most common list is empty";
    // The other type needs a second key besides the one shown, and this instrument has one key.
    QTest::newRow("others asked, one key") << QList<int>{-2} << 0 << false << true
                                           << "TZInsKeyDrill.generateQuestion: Available multiple list is empty";
}

void TstZInsKeyDrill::questionsItCannotPut()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, common);
    QFETCH(bool, commonType);
    QFETCH(bool, othersType);
    QFETCH(QString, error);
    TDrillOn on({instrumentInKeys(9001, "Own", keys, common)}, commonType, othersType);
    // The error must not depend on the draw, so several seeds have to give the same text.
    for (unsigned seed = 1; seed <= 10; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(on.drill.generateQuestion(), error);
        // A failed question leaves no correct index behind.
        QCOMPARE(on.drill.correctIndex, -1);
    }
}

// Each type's instruments are taken from the level the first time the type is asked and
// kept when the drill's level changes later.
void TstZInsKeyDrill::listsKeptForTheDrill()
{
    TDrillOn on({supplied(Clarinet), supplied(Trumpet)}, true, false);
    TRandom::seed(1);
    // This first draw is what fixes the list for the common type to Clarinet and Trumpet.
    QCOMPARE(on.drill.generateQuestion(), QString());
    TZInsKeyLevel other;
    // None of the new instruments was in the first level, so a list taken anew would show at once
    // in the numbers collected.
    other.instruments.instruments = {supplied(Horn), supplied(Flute)};
    // Both types are allowed now, so the seeds below reach the kept list as well as the one not
    // used before.
    other.questions = {true, true};
    on.drill.setSingleLevel(&other, {});
    QSet<int> common;
    QSet<int> several;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        TRandom::seed(seed);
        const QString error = on.drill.generateQuestion();
        QCOMPARE(error, on.drill.questionType == 1
                            ? QStringLiteral("TZInsKeyDrill.generateQuestion: Available multiple list is empty")
                            : QString());
        (on.drill.questionType == 0 ? common : several).insert(on.drill.instrument ? on.drill.instrument->number : 0);
    }
    QCOMPARE(common, (QSet<int>{Clarinet, Trumpet}));
    // Exactly {0} proves two things: the type was drawn at least once, or the set would be empty,
    // and no instrument was set on any of those draws.
    QCOMPARE(several, (QSet<int>{0}));
}

void TstZInsKeyDrill::feedbackTexts_data()
{
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("feedback");
    QTest::addColumn<QString>("page");
    const QString message = QStringLiteral("The common Horn is in the key of F.");
    // -1 stands for nothing chosen, and both places report that in place of the key message.
    QTest::newRow("none chosen") << -1 << "Answer not selected." << "Answer not selected.";
    // A right answer has empty feedback, since empty is how isAnswerCorrect says right; the page
    // still states the key.
    QTest::newRow("right") << 3 << "" << message;
    QTest::newRow("wrong") << 6 << message + "<br><br>You chose Bb." << message + "<br><br>You chose Bb.";
}

void TstZInsKeyDrill::feedbackTexts()
{
    QFETCH(int, chosen);
    QFETCH(QString, feedback);
    QFETCH(QString, page);
    TDrillOn on({supplied(Horn), supplied(Flute)}, true, false);
    QVERIFY(on.askFor(Horn));
    // F stands at index 3, on which the chosen indexes 3 and 6 in the rows depend.
    QCOMPARE(on.drill.correctIndex, 3);
    on.drill.chosenIndex = chosen;
    // Despite its name this returns the feedback text, from which the correct flag is set below,
    // so it has to run after chosenIndex is set and before the page is made.
    on.drill.feedbackText = on.drill.isAnswerCorrect();
    QCOMPARE(on.drill.feedbackText, feedback);
    on.drill.correct = on.drill.feedbackText.isEmpty();
    QCOMPARE(pageText(on.drill), page);
}

// An instrument's name holding markup shows it as text in the feedback, the result page
// and the stored captions; the question stays plain text.
void TstZInsKeyDrill::markupInNamesShownLiterally()
{
    // The common key is F and the only other is Bb, so shown key and answer are fixed whatever the
    // seed.
    const auto own = instrumentInKeys(9001, "Horn <b> & bell", {-1, -2}, 0);
    TDrillOn on({own, supplied(Flute)}, false, true);
    TRandom::seed(4);
    QCOMPARE(on.drill.generateQuestion(), QString());
    QCOMPARE(on.drill.questionText,
             QStringLiteral("The common Horn <b> & bell is in the key of F.\nWhich of these keys is it also found in?"));
    // The message is shown as rich text with its own line breaks, so the name's markup characters
    // must be escaped in it while the question above keeps them raw.
    const QString message = QStringLiteral("The Horn &lt;b&gt; &amp; bell is also in the key of Bb.");
    QCOMPARE(on.drill.correctMessage, message);
    // F is left out of the choices as the shown key, but C still comes first, so index 0 is a
    // wrong answer.
    on.drill.chosenIndex = 0;
    on.drill.feedbackText = on.drill.isAnswerCorrect();
    QCOMPARE(on.drill.feedbackText, message + QStringLiteral("<br><br>You chose C."));
    on.drill.correct = false;
    QCOMPARE(pageText(on.drill), message + QStringLiteral("<br><br>You chose C."));

    TDrill::Question question;
    TZInsKeyAssessor stored;
    QVERIFY(on.drill.fillQuestion(question, &stored));
    TZInsKeyAssessor assessor;
    QVERIFY(roundTrip(stored, assessor));
    TDrill::UserAnswer answer;
    answer.choice = 0;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(assessor.assessAnswer(answer, feedback, result));
    // The drill joins both sentences with line breaks; the assessor returns them as two captions,
    // and the name must not be escaped a second time on the way through JSON.
    QCOMPARE(feedback.questionCaption, message);
    QCOMPARE(feedback.answerCaption, QStringLiteral("You chose C."));
}

void TstZInsKeyDrill::storedAnswerMarkedAsTheDrill_data()
{
    QTest::addColumn<bool>("others");
    // The distance of the chosen answer from the correct one: 0 is right, any other value used
    // here is wrong.
    QTest::addColumn<int>("offset");
    QTest::newRow("common key, right") << false << 0;
    QTest::newRow("common key, wrong") << false << 2;
    QTest::newRow("other key, right") << true << 0;
    QTest::newRow("other key, wrong") << true << 1;
}

// The stored question, read back from its JSON form, marks an answer as the drill does.
void TstZInsKeyDrill::storedAnswerMarkedAsTheDrill()
{
    QFETCH(bool, others);
    QFETCH(int, offset);
    // Allows one of the two types only, so the row decides which question is drawn.
    TDrillOn on({supplied(Clarinet), supplied(Trumpet)}, !others, others);
    TRandom::seed(7);
    QCOMPARE(on.drill.generateQuestion(), QString());
    TDrill::Question question;
    TZInsKeyAssessor stored;
    QVERIFY(on.drill.fillQuestion(question, &stored));
    const int offered = int(on.drill.slotTexts().size());
    // The remainder wraps the index back into the choices: correct index 6 with offset 2 among 7
    // gives 8 % 7 = 1. The offsets are smaller than the number of choices, so a wrong answer
    // cannot land on the right one.
    on.drill.chosenIndex = (on.drill.correctIndex + offset) % offered;
    QCOMPARE(on.drill.isAnswerCorrect().isEmpty(), offset == 0);

    TZInsKeyAssessor assessor;
    // Marking uses only the restored copy, so a property lost in the JSON form would show in the
    // results below.
    QVERIFY(roundTrip(stored, assessor));
    TDrill::UserAnswer answer;
    answer.choice = on.drill.chosenIndex;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY2(assessor.assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
    QCOMPARE(feedback.correct, offset == 0);
    // The type survives storage as a number: false becomes 0, the common key, and true becomes 1,
    // the other keys.
    QCOMPARE(assessor.questionType(), int(others));
    QCOMPARE(feedback.questionCaption, on.drill.correctMessage);
    // The answer caption is filled for a wrong answer only; the question caption states the key in
    // both cases.
    QCOMPARE(feedback.answerCaption, offset == 0 ? QString()
                                                 : QStringLiteral("You chose %1.").arg(on.drill.slotTexts().at(
                                                       on.drill.chosenIndex)));
}

void TstZInsKeyDrill::storedDataItCannotMark_data()
{
    QTest::addColumn<int>("choices");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("type");
    // -1 choices means that the assessor never gets a list, which is reported as a fault of the
    // stored data and not of the answer.
    QTest::newRow("no choices") << -1 << 0 << "Invalid assessor data" << int(TErrorTypeNS::etGeneralError);
    QTest::newRow("answer below") << 7 << -1 << "Invalid user answer" << int(TErrorTypeNS::etInvalidUserAnswer);
    // Six choices have indexes 0 to 5, so 6 is the first one out of range; -1 in the row before is
    // the nearest one below.
    QTest::newRow("answer above") << 6 << 6 << "Invalid user answer" << int(TErrorTypeNS::etInvalidUserAnswer);
}

void TstZInsKeyDrill::storedDataItCannotMark()
{
    QFETCH(int, choices);
    QFETCH(int, answer);
    QFETCH(QString, error);
    QFETCH(int, type);
    TZInsKeyAssessor assessor;
    // Without this step the assessor keeps the state it was constructed with.
    if (choices >= 0) {
        auto list = QSharedPointer<TDrill::Choices>::create();
        for (int i = 0; i < choices; ++i)
            list->list.append(TDrill::Choice(SevenKeys.at(i)));
        assessor.setChoices(list);
    }
    // A usable choice and message are set, so the missing list or the given answer is the only
    // cause for the refusal.
    assessor.setChoice(1);
    assessor.setCorrectMessage(QStringLiteral("stated"));
    TDrill::UserAnswer given;
    given.choice = answer;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(!assessor.assessAnswer(given, feedback, result));
    QCOMPARE(result.message(), error);
    QCOMPARE(int(result.errorType()), type);
    // The stored message must not leak into the feedback when marking is refused.
    QVERIFY(feedback.questionCaption.isEmpty());
}

// The result page is a widget, so this test needs the full application object.
QTEST_MAIN(TstZInsKeyDrill)
#include "tst_z_inskey_drill.moc"
