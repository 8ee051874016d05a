/*
 * Puts the drill that asks one catalogue question about a drawn instrument through the draw, the
 * marking and the result page, and the assessor that marks the same question from stored data. A
 * test builds a level, hands it to the drill, seeds TRandom and calls generateQuestion; where one
 * particular instrument is needed, the seed is stepped until it comes up. Expected texts are read
 * from the TInstrumentData singleton, filled once by initTestCase, or written in the data rows. As
 * that catalogue is shared by the tests, the one fixture that alters it restores it in its
 * destructor.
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
#include "topics/z_inskno/z_inskno_assessor.h"
#include "topics/z_inskno/z_inskno_drill.h"
#include "topics/z_inskno/z_inskno_level.h"

#include <QtCore/QSet>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>

namespace {

// Record numbers in the packaged database, used with findByNum and instrumentsByNumbers. The rows
// below rest on the records behind them: 4, for example, has to be an instrument of the woodwind
// family.
constexpr int Violin = 1;
constexpr int Flute = 4;
constexpr int Trumpet = 8;
constexpr int Guitar = 11;
constexpr int Harp = 18;
constexpr int Tambourine = 27;
constexpr int Harpsichord = 30;
constexpr int Piano = 33;

QString pageText(TZInsKnoDrill &drill)
{
    // A form created as a child of this local widget is destroyed with it on return, so the text
    // is handed back by value and never the label itself.
    QWidget parent;
    auto *page = qobject_cast<TResultForm *>(drill.resultForm(&parent));
    // A form of another class, or one without a label of this object name, ends in "no page", so
    // the caller's comparison fails with a readable text instead of a null pointer being followed.
    const auto *label = page ? page->findChild<QLabel *>(QStringLiteral("messageText")) : nullptr;
    return label ? label->text() : QStringLiteral("no page");
}

bool roundTrip(const TZInsKnoAssessor &stored, TZInsKnoAssessor &restored)
{
    // What the assessor marks afterwards rests only on what survives the JSON form. A value that
    // is not an object gives false before any reading is tried, and so does a failed reading.
    const QJsonValue json = qobjectToJson(&stored, jsonExcludedNames());
    return json.isObject() && qobjectFromJson(json, &restored);
}

QStringList answerTexts(int question)
{
    // The catalogue's order is kept because an entry of knowledgeAnswers is a position in this
    // list. The question number must be a valid index, since at() does not accept others.
    QStringList texts;
    for (const auto &answer : TInstrumentData::instance().questions.at(question).answers)
        texts.append(answer.text());
    return texts;
}

// A drill on a level of these instruments asking these question types, with the question
// drawn on seed.
struct TDrillOn
{
    TDrillOn(const QList<int> &instruments, const QList<int> &questions)
    {
        // The level's own list is passed in to be filled, so the level holds the catalogue's
        // instruments before the drill is given it.
        TInstrumentData::instance().instrumentsByNumbers(instruments, level.instruments.instruments);
        // A question number is the index of its flag: {2, 8} sets flags 2 and 8 and leaves the
        // others as the level was built.
        for (const int question : questions)
            level.questions[size_t(question)] = true;
        // The drill gets the address of the member, not a level of its own, so both have to stay
        // alive together.
        drill.setSingleLevel(&level, {});
    }

    // Declared before the drill, so it is built first and destroyed last; swapping the two members
    // would leave the drill for a moment with the address of a destroyed level.
    TZInsKnoLevel level;
    TZInsKnoDrill drill{nullptr, nullptr};
};

// An instrument of the test's own whose name and answers hold markup, with the family
// question's answers replaced for the test's length.
struct TMarkupInstrument
{
    TMarkupInstrument()
    {
        auto &data = TInstrumentData::instance();
        // Taken before any change. Writing to the live list further down detaches it, so this copy
        // keeps the packaged questions.
        saved = data.questions;
        instrument->number = 5000;
        instrument->name.setSourceUtf8(QByteArrayLiteral("Horn <b> & bell"), true);
        instrument->groups = {3};
        // Answer 1 of question 0 is the right one, which is "Brass & <b>" in the list built below.
        // Answer 0, "Strings", is left to serve as a wrong choice without markup.
        instrument->knowledgeAnswers[0] = 1;
        TInstrumentQuestion question;
        question.text.setSourceUtf8(QByteArrayLiteral("Family <i>?"), true);
        for (const QByteArray &text : {QByteArrayLiteral("Strings"), QByteArrayLiteral("Brass & <b>")}) {
            TTranslatedField<24> answer;
            answer.setSourceUtf8(text, true);
            question.answers.append(answer);
        }
        // Only entry 0 is replaced. The index must exist already, so the fixture can be used only
        // after initTestCase has read the catalogue.
        data.questions[0] = question;
    }
    // Runs on a failed check too, as the Qt Test macros leave the test function early, so the
    // tests that follow find the packaged questions again.
    ~TMarkupInstrument() { TInstrumentData::instance().questions = saved; }

    // Not added to the catalogue: findByNum would not find it, and a test has to put it in a level
    // by hand.
    QSharedPointer<TInstrument> instrument = QSharedPointer<TInstrument>::create();
    QList<TInstrumentQuestion> saved;
};

} // namespace

// Qt Test runs initTestCase ahead of the other slots, so each of them may take the catalogue as
// loaded. A slot ending in _data supplies the rows for its namesake.
class TstZInsKnoDrill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void question_data();
    void question();
    void nothingToAsk_data();
    void nothingToAsk();
    void soundOfStringInstruments_data();
    void soundOfStringInstruments();
    void stringInstrumentWithTheMechanismKeepsIt();
    void feedbackTexts_data();
    void feedbackTexts();
    void markupInRecordsShownLiterally();
    void storedAnswerMarkedAsTheDrill_data();
    void storedAnswerMarkedAsTheDrill();
    void storedDataItCannotMark_data();
    void storedDataItCannotMark();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("insknodrill")};
};

void TstZInsKnoDrill::initTestCase()
{
    // When a check fails here, Qt Test runs none of the test functions, so they never compare
    // against an empty catalogue.
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TInstrumentData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstZInsKnoDrill::question_data()
{
    QTest::addColumn<QList<int>>("instruments");
    QTest::addColumn<QList<int>>("questions");
    QTest::newRow("family of two") << QList<int>{Flute, Trumpet} << QList<int>{0};
    // Flute has no answer to type 8, so a flute may come up only with type 2. Instrument and type
    // must fit as a pair, not just each be enabled.
    QTest::newRow("clef and tuning") << QList<int>{Violin, Flute, Guitar} << QList<int>{2, 8};
    // Flute and trumpet both answer type 0, but neither answers 3 or 7, so every draw on this row
    // has to fall on type 0.
    QTest::newRow("types without answers") << QList<int>{Flute, Trumpet} << QList<int>{0, 3, 7};
}

// On many seeds: an enabled type that the drawn instrument answers, the catalogue's answers
// in order with the instrument's own at the right index, and the question record.
void TstZInsKnoDrill::question()
{
    QFETCH(QList<int>, instruments);
    QFETCH(QList<int>, questions);
    TDrillOn on(instruments, questions);
    TZInsKnoDrill &drill = on.drill;
    QSet<int> drawnTypes;
    QSet<int> drawnInstruments;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        // A fixed seed makes each draw repeatable. Sixty of them give every type and instrument
        // the chance to appear, which the set comparisons after the loop count on.
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
        QVERIFY(drill.instrument);
        QVERIFY(instruments.contains(drill.instrument->number));
        QVERIFY(questions.contains(drill.questionIndex));
        const int answer = drill.instrument->knowledgeAnswers.at(size_t(drill.questionIndex));
        // A negative entry means that the instrument has no answer to this type, so such a pair
        // must not be drawn.
        QVERIFY(answer >= 0);
        QCOMPARE(drill.choices, answerTexts(drill.questionIndex));
        QCOMPARE(drill.correctIndex, answer);
        QCOMPARE(drill.questionText, TInstrumentData::instance().questions.at(drill.questionIndex).text.text());
        QCOMPARE(drill.chosenIndex, -1);
        drawnTypes.insert(drill.questionIndex);
        drawnInstruments.insert(drill.instrument->number);
    }
    // Only the types that some instrument answers are drawn, all of them.
    QSet<int> answered;
    // The expected types are worked out from the catalogue. One instrument with an answer is
    // enough: with violin, flute and guitar, type 8 counts although the flute lacks it.
    for (const int question : questions) {
        for (const int number : instruments) {
            if (TInstrumentData::instance().instruments.findByNum(number)->knowledgeAnswers.at(size_t(question)) >= 0)
                answered.insert(question);
        }
    }
    // Equality checks both directions: no type without an answer was drawn, and none with an
    // answer was missed over the sixty seeds.
    QCOMPARE(drawnTypes, answered);
    QVERIFY(drawnInstruments.size() >= 2);

    TDrill::Question record;
    TZInsKnoAssessor assessor;
    // Filled from the last draw, seed 60, whose values still stand in the drill's fields and are
    // what the checks below compare with.
    QVERIFY(drill.fillQuestion(record, &assessor));
    QCOMPARE(record.instructions, drill.questionText);
    QCOMPARE(record.instructions2, drill.instrument->name.text());
    QVERIFY(record.submitEnabled);
    QVERIFY(record.choices);
    QCOMPARE(record.choices->list.size(), drill.choices.size());
    for (int i = 0; i < drill.choices.size(); ++i)
        QCOMPARE(record.choices->list.at(i).text, drill.choices.at(i));
    // The assessor has to mark an answer later without the drill, so it carries the right index,
    // the choices, the type and the instrument number. The last two matter for the piano, which
    // has two right families.
    QCOMPARE(assessor.choice(), drill.correctIndex);
    // These are shared pointers, so the comparison asks for the very same list object in the
    // record and the assessor, not for an equal copy.
    QCOMPARE(assessor.choices(), record.choices);
    QCOMPARE(assessor.questionType(), drill.questionIndex);
    QCOMPARE(assessor.instrumentNum(), drill.instrument->number);
    QCOMPARE(assessor.questionText(), QStringLiteral("%1 (%2)").arg(drill.questionText, drill.instrument->name.text()));
    QCOMPARE(drill.drillInfo(), QStringLiteral("correct answer = ") + drill.choices.at(drill.correctIndex));
}

void TstZInsKnoDrill::nothingToAsk_data()
{
    QTest::addColumn<QList<int>>("instruments");
    QTest::addColumn<QList<int>>("questions");
    QTest::addColumn<QString>("error");
    // A level without instruments and one whose instruments answer nothing at all share this
    // error, even though a question type is enabled in both.
    QTest::newRow("no instruments") << QList<int>{} << QList<int>{0}
                                    << "TZInsKnoDrill.generateQuestion: Available list is empty";
    QTest::newRow("instruments without knowledge") << QList<int>{-1, -2} << QList<int>{0}
                                                   << "TZInsKnoDrill.generateQuestion: Available list is empty";
    QTest::newRow("no types") << QList<int>{Flute, Trumpet} << QList<int>{}
                              << "TZInsKnoDrill.generateQuestion: No question types selected.";
    // Both instruments have knowledge and three types are enabled, yet no pair of them fits. That
    // is a case of its own, with its own text.
    QTest::newRow("only types none of them answers")
        << QList<int>{Flute, Trumpet} << QList<int>{3, 7, 8}
        << "None of the level's instruments has an answer to the question types it asks.";
}

// The level's failures end the draw with a text, also when no instrument answers any of its
// types, and leave no question behind.
void TstZInsKnoDrill::nothingToAsk()
{
    QFETCH(QList<int>, instruments);
    QFETCH(QList<int>, questions);
    QFETCH(QString, error);
    // Built by hand and not through TDrillOn, because the bare instruments are not in the
    // catalogue and could not be fetched by number.
    TZInsKnoLevel level;
    for (const int number : instruments) {
        if (number > 0) {
            level.instruments.instruments.append(TInstrumentData::instance().instruments.findByNum(number));
        } else {
            auto bare = QSharedPointer<TInstrument>::create();
            // Negative numbers in the rows ask for instruments outside the catalogue: -1 becomes
            // 6001 and -2 becomes 6002. Their knowledgeAnswers stay at the default.
            bare->number = 6000 - number;
            level.instruments.instruments.append(bare);
        }
    }
    for (const int question : questions)
        level.questions[size_t(question)] = true;
    TZInsKnoDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // The same drill is asked again on several seeds, so the error must neither depend on the draw
    // nor go away on a second call.
    for (unsigned seed = 1; seed <= 5; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), error);
        QVERIFY(!drill.instrument);
        QVERIFY(drill.choices.isEmpty());
        QCOMPARE(drill.correctIndex, -1);
    }
}

void TstZInsKnoDrill::soundOfStringInstruments_data()
{
    QTest::addColumn<int>("instrument");
    QTest::addColumn<bool>("shortened");
    QTest::newRow("violin") << Violin << true;
    QTest::newRow("harp") << Harp << true;
    QTest::newRow("harpsichord, a keyboard first") << Harpsichord << false;
    QTest::newRow("flute") << Flute << false;
}

// The sound question leaves out the key mechanism for an instrument of the strings first,
// and the instrument's own answer stays the right one.
void TstZInsKnoDrill::soundOfStringInstruments()
{
    QFETCH(int, instrument);
    QFETCH(bool, shortened);
    // The second instrument gives the draw something to choose from. Trumpet takes the flute's
    // place when the flute itself is tested, so the level never holds one instrument twice.
    TDrillOn on({instrument, instrument == Flute ? Trumpet : Flute}, {1});
    const auto record = TInstrumentData::instance().instruments.findByNum(instrument);
    QStringList expected = answerTexts(1);
    // The entry left out stands at index 4 of the catalogue's list, so the answers after it move
    // up by one: the one at 5 is then found at 4.
    if (shortened)
        expected.removeAt(TZInsKnoDrill::SoundAnswerNotForStrings);
    // Looked up in the full list, because the stored answer is a catalogue position, while
    // correctIndex counts in the list offered, which may be shorter. Comparing texts avoids mixing
    // the two.
    const QString right = answerTexts(1).at(record->knowledgeAnswers.at(1));
    int asked = 0;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(on.drill.generateQuestion(), QString());
        // Seeds that drew the other instrument are passed over. The pointers are compared, so the
        // drill must hold the catalogue's own object.
        if (on.drill.instrument != record)
            continue;
        ++asked;
        QCOMPARE(on.drill.choices, expected);
        QCOMPARE(on.drill.choices.at(on.drill.correctIndex), right);
    }
    // Without this, a run that never drew the instrument would pass with nothing compared.
    QVERIFY(asked > 0);
}

// A string instrument whose own sound answer is the key mechanism is offered every answer,
// its own the right one.
void TstZInsKnoDrill::stringInstrumentWithTheMechanismKeepsIt()
{
    auto keyed = QSharedPointer<TInstrument>::create();
    keyed->number = 5000;
    keyed->name.setSourceUtf8(QByteArrayLiteral("Clavichord"), true);
    keyed->groups = {TZInsKnoLevel::StringGroupNum};
    // The stored answer is the very entry that is left out for strings. Removing it here would
    // leave the question without a right choice, so the list has to stay whole.
    keyed->knowledgeAnswers[TZInsKnoDrill::SoundQuestion] = TZInsKnoDrill::SoundAnswerNotForStrings;
    TZInsKnoLevel level;
    level.instruments.instruments = {keyed, TInstrumentData::instance().instruments.findByNum(Flute)};
    level.questions[TZInsKnoDrill::SoundQuestion] = true;
    TZInsKnoDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // Steps the seed until the instrument made here is drawn. Before the first draw the drill's
    // pointer is null, which also differs from keyed, so the body runs at least once. The limit
    // inside turns an endless search into a failure.
    for (unsigned seed = 1; drill.instrument != keyed; ++seed) {
        QVERIFY(seed < 100);
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
    }
    QCOMPARE(drill.choices, answerTexts(TZInsKnoDrill::SoundQuestion));
    QCOMPARE(drill.correctIndex, TZInsKnoDrill::SoundAnswerNotForStrings);
    QCOMPARE(drill.correctText(), QStringLiteral("Strings struck or plucked by a mechanism worked from keys"));
}

// Moving the right answer down with the removal: an instrument of the strings whose stored
// answer lies after the mechanism keeps it as the right text.
void TstZInsKnoDrill::feedbackTexts_data()
{
    QTest::addColumn<int>("instrument");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("feedback");
    QTest::addColumn<QString>("page");
    // Pattern of the result page: %1 is the instrument, %2 the right answer and %3 the closing
    // sentence, empty when the answer was right. The tags are the page's own, so they stand
    // unescaped.
    const QString question = QStringLiteral("The answer to the question <i>'To which family of instruments does this "
                                            "instrument belong?' (%1)</i> is <i>'%2'</i>.<br><br>%3");
    // With -1 chosen the feedback does not give the right answer away, while the page names it and
    // quotes an empty choice.
    QTest::newRow("none chosen") << Flute << -1 << "Answer not selected."
                                 << question.arg("Flute", "Woodwind", "Your answer was <i>''</i>.");
    QTest::newRow("right") << Flute << 1 << "" << question.arg("Flute", "Woodwind", "");
    QTest::newRow("wrong") << Flute << 2 << "The correct answer is \"Woodwind\".  You chose \"Brass\"."
                           << question.arg("Flute", "Woodwind", "Your answer was <i>'Brass'</i>.");
    // The piano has two right families, 3 for percussion and 4 for keyboard. Either gives an empty
    // feedback, and the page shows the combined text in both cases.
    QTest::newRow("piano as a keyboard") << Piano << 4 << ""
                                         << question.arg("Piano", "Keyboard or Percussion", "");
    QTest::newRow("piano as percussion") << Piano << 3 << ""
                                         << question.arg("Piano", "Keyboard or Percussion", "");
    // With the piano's combined answer the feedback puts no quotation marks around the answers,
    // unlike the flute and tambourine rows.
    QTest::newRow("piano as strings") << Piano << 0 << "The correct answer is Keyboard or Percussion.  You chose Strings."
                                      << question.arg("Piano", "Keyboard or Percussion",
                                                      "Your answer was <i>'Strings'</i>.");
    // Percussion is the tambourine's only family, so keyboard is wrong here: accepting both
    // belongs to the piano and not to percussion instruments in general.
    QTest::newRow("tambourine as a keyboard")
        << Tambourine << 4 << "The correct answer is \"Percussion\".  You chose \"Keyboard\"."
        << question.arg("Tambourine", "Percussion", "Your answer was <i>'Keyboard'</i>.");
}

void TstZInsKnoDrill::feedbackTexts()
{
    QFETCH(int, instrument);
    QFETCH(int, chosen);
    QFETCH(QString, feedback);
    QFETCH(QString, page);
    TDrillOn on({instrument, instrument == Flute ? Trumpet : Flute}, {0});
    // The null test comes first because a fresh drill has no instrument whose number could be
    // read.
    for (unsigned seed = 1; on.drill.instrument.isNull() || on.drill.instrument->number != instrument; ++seed) {
        QVERIFY(seed < 100);
        TRandom::seed(seed);
        QCOMPARE(on.drill.generateQuestion(), QString());
    }
    // Set only after the draw, straight in the field a form would fill, so that it applies to the
    // question now standing.
    on.drill.chosenIndex = chosen;
    const QString checked = on.drill.isAnswerCorrect();
    QCOMPARE(checked, feedback);
    // An empty feedback means right. The flag has to be set before the page is built, since the
    // page is made from the drill's state.
    on.drill.correct = checked.isEmpty();
    QCOMPARE(pageText(on.drill), page);
}

// An instrument name, a question and answers holding markup show it as text in the
// feedback, the result page and the stored captions; the question record keeps them plain.
void TstZInsKnoDrill::markupInRecordsShownLiterally()
{
    // Declared first and so destroyed last: the replaced question stays in the catalogue for as
    // long as the level and the drill exist.
    TMarkupInstrument markup;
    TZInsKnoLevel level;
    level.instruments.instruments = {markup.instrument, TInstrumentData::instance().instruments.findByNum(Flute)};
    level.questions[0] = true;
    TZInsKnoDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    for (unsigned seed = 1; drill.instrument != markup.instrument; ++seed) {
        QVERIFY(seed < 100);
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
    }
    drill.chosenIndex = 0;
    // Ampersand and angle brackets from the records are expected as entities, escaped once. The
    // quotation marks around the answers belong to the feedback's own wording.
    QCOMPARE(drill.isAnswerCorrect(), QStringLiteral("The correct answer is \"Brass &amp; &lt;b&gt;\".  You chose "
                                                     "\"Strings\"."));
    drill.correct = false;
    QCOMPARE(pageText(drill), QStringLiteral("The answer to the question <i>'Family &lt;i&gt;?' (Horn &lt;b&gt; &amp; "
                                             "bell)</i> is <i>'Brass &amp; &lt;b&gt;'</i>.<br><br>Your answer was "
                                             "<i>'Strings'</i>."));

    TDrill::Question question;
    TZInsKnoAssessor stored;
    QVERIFY(drill.fillQuestion(question, &stored));
    QCOMPARE(question.instructions2, QStringLiteral("Horn <b> & bell"));
    QCOMPARE(question.choices->list.at(1).text, QStringLiteral("Brass & <b>"));
    TZInsKnoAssessor assessor;
    QVERIFY(roundTrip(stored, assessor));
    // Still plain after the JSON trip. Escaping is left to assessAnswer, as the captions below
    // show; text stored already escaped would be escaped a second time there.
    QCOMPARE(assessor.questionText(), QStringLiteral("Family <i>? (Horn <b> & bell)"));
    TDrill::UserAnswer answer;
    answer.choice = 0;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(assessor.assessAnswer(answer, feedback, result));
    QVERIFY(!feedback.correct);
    QCOMPARE(feedback.message, QStringLiteral("Family &lt;i&gt;? (Horn &lt;b&gt; &amp; bell)"));
    QCOMPARE(feedback.questionCaption, QStringLiteral("The answer is <i>Brass &amp; &lt;b&gt;</i>."));
    QCOMPARE(feedback.answerCaption, QStringLiteral("You chose <i>Strings</i>."));
}

void TstZInsKnoDrill::storedAnswerMarkedAsTheDrill_data()
{
    QTest::addColumn<int>("instrument");
    QTest::addColumn<int>("question");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("correct");
    QTest::addColumn<QString>("rightText");
    QTest::newRow("flute's family, right") << Flute << 0 << 1 << true << "Woodwind";
    QTest::newRow("flute's family, wrong") << Flute << 0 << 0 << false << "Woodwind";
    QTest::newRow("piano's family, percussion") << Piano << 0 << 3 << true << "Keyboard or Percussion";
    QTest::newRow("piano's family, keyboard") << Piano << 0 << 4 << true << "Keyboard or Percussion";
    // Index 5 lies just past the two accepted families, 3 and 4, and shows that the allowance ends
    // there.
    QTest::newRow("piano's family, voice") << Piano << 0 << 5 << false << "Keyboard or Percussion";
    QTest::newRow("piano's sound, keys") << Piano << 1 << 4 << true
                                         << "Strings struck or plucked by a mechanism worked from keys";
    // Index 3 is right for the piano on type 0, but on type 1 only 4 is, so the assessor has to
    // look at the type as well as the instrument.
    QTest::newRow("piano's sound, percussion") << Piano << 1 << 3 << false
                                               << "Strings struck or plucked by a mechanism worked from keys";
    QTest::newRow("violin's tuning, wrong") << Violin << 8 << 1 << false << "G D A E";
}

// The stored question, read back from its JSON form, marks an answer as the drill does,
// the piano's two families only on the family question.
void TstZInsKnoDrill::storedAnswerMarkedAsTheDrill()
{
    QFETCH(int, instrument);
    QFETCH(int, question);
    QFETCH(int, chosen);
    QFETCH(bool, correct);
    QFETCH(QString, rightText);
    TDrillOn on({instrument, Violin == instrument ? Guitar : Violin}, {question});
    for (unsigned seed = 1; on.drill.instrument.isNull() || on.drill.instrument->number != instrument; ++seed) {
        QVERIFY(seed < 100);
        TRandom::seed(seed);
        QCOMPARE(on.drill.generateQuestion(), QString());
    }
    TDrill::Question record;
    TZInsKnoAssessor stored;
    // Stored before any choice is made, so the assessor learns the choice only through the
    // UserAnswer given to it later.
    QVERIFY(on.drill.fillQuestion(record, &stored));
    on.drill.chosenIndex = chosen;
    // Drill and assessor are held to the same expected flag for the same index, so the two ways of
    // marking cannot drift apart unnoticed.
    QCOMPARE(on.drill.isAnswerCorrect().isEmpty(), correct);

    TZInsKnoAssessor assessor;
    QVERIFY(roundTrip(stored, assessor));
    TDrill::UserAnswer answer;
    answer.choice = chosen;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY2(assessor.assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
    QCOMPARE(feedback.correct, correct);
    QCOMPARE(feedback.message,
             QStringLiteral("%1 (%2)").arg(on.drill.questionText, on.drill.instrument->name.text()));
    // The piano's "Keyboard or Percussion" joins two answers, so the right text comes from the row
    // and is not looked up among the choices.
    QCOMPARE(feedback.questionCaption, QStringLiteral("The answer is <i>%1</i>.").arg(rightText));
    // Only a wrong answer is quoted back to the user; after a right one the caption stays empty.
    QCOMPARE(feedback.answerCaption,
             correct ? QString() : QStringLiteral("You chose <i>%1</i>.").arg(on.drill.choices.at(chosen)));
}

void TstZInsKnoDrill::storedDataItCannotMark_data()
{
    QTest::addColumn<int>("choices");
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("instrumentNum");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("error");
    // The error type travels as an int, so its enum need not be registered as a column type.
    QTest::addColumn<int>("type");
    // -1 stands for no list set at all; the other rows give the length of the list.
    QTest::newRow("no choices") << -1 << 0 << Flute << 0 << "Invalid answer data" << int(TErrorTypeNS::etGeneralError);
    // Three choices have the indices 0 to 2, so a right index of 3 is the first one outside.
    QTest::newRow("right index outside") << 3 << 3 << Flute << 0 << "Invalid answer data"
                                         << int(TErrorTypeNS::etGeneralError);
    // Four choices end at index 3. The piano's percussion would still fit, but its keyboard, 4,
    // does not, and the whole question is refused.
    QTest::newRow("piano's family with four choices") << 4 << 4 << Piano << 0 << "Invalid answer data"
                                                      << int(TErrorTypeNS::etGeneralError);
    // The stored part is in order here, with right index 1 of three choices. The user's -1, and 3
    // in the next row, fall just outside, which is reported under another error type than bad
    // stored data.
    QTest::newRow("answer below") << 3 << 1 << Flute << -1 << "Invalid user answer"
                                  << int(TErrorTypeNS::etInvalidUserAnswer);
    QTest::newRow("answer above") << 3 << 1 << Flute << 3 << "Invalid user answer"
                                  << int(TErrorTypeNS::etInvalidUserAnswer);
}

// Stored data it cannot read is reported and leaves the feedback as it was.
void TstZInsKnoDrill::storedDataItCannotMark()
{
    QFETCH(int, choices);
    QFETCH(int, choice);
    QFETCH(int, instrumentNum);
    QFETCH(int, answer);
    QFETCH(QString, error);
    QFETCH(int, type);
    TZInsKnoAssessor assessor;
    if (choices >= 0) {
        auto list = QSharedPointer<TDrill::Choices>::create();
        for (int i = 0; i < choices; ++i)
            list->list.append(TDrill::Choice(QStringLiteral("answer %1").arg(i)));
        assessor.setChoices(list);
    }
    assessor.setChoice(choice);
    // Type 0 is the family question, the one on which the piano row can bring in its second right
    // answer.
    assessor.setQuestionType(0);
    assessor.setInstrumentNum(instrumentNum);
    assessor.setQuestionText(QStringLiteral("asked"));
    TDrill::UserAnswer given;
    given.choice = answer;
    TDrill::Feedback feedback;
    // A mark set beforehand: if the assessor wrote to the feedback before it noticed the bad data,
    // this text would be gone.
    feedback.questionCaption = QStringLiteral("before");
    TTaskResult result;
    QVERIFY(!assessor.assessAnswer(given, feedback, result));
    QCOMPARE(result.message(), error);
    QCOMPARE(int(result.errorType()), type);
    QCOMPARE(feedback.questionCaption, QStringLiteral("before"));
    QVERIFY(feedback.message.isEmpty());
}

// Creates the application object that the result form's widgets need. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstZInsKnoDrill)
#include "tst_z_inskno_drill.moc"
