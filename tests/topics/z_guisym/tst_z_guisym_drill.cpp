/*
 * Tests the guitar chord symbol drill together with the assessor that marks an answer from stored
 * data. Symbols are read once from the test database into the shared TGuitarSymbolData instance,
 * and levels then name them by number. A question is generated from a seeded random generator,
 * written by fillQuestion() into a question and an assessor, and answered through userIndex or a
 * UserAnswer. The later tests send the assessor through JSON, or fill it by hand with good and bad
 * data, to check marking, captions and refusals without relying on the drill's state.
 */
#include "content/reference/guitar_symbol.h"
#include "core/json/json_value.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_guisym/z_guisym_assessor.h"
#include "topics/z_guisym/z_guisym_drill.h"
#include "topics/z_guisym/z_guisym_level.h"

#include <QtCore/QJsonObject>
#include <QtTest/QtTest>

namespace {

// An empty text gives an empty list, which the rows use for a level without symbols or an assessor
// without values.
QList<int> numbers(const QString &text)
{
    QList<int> list;
    for (const QString &item : text.split(u',', Qt::SkipEmptyParts))
        list.append(item.toInt());
    return list;
}

QString choiceTexts(const TDrill::Choices &choices)
{
    QStringList texts;
    for (const TDrill::Choice &choice : choices.list)
        texts.append(choice.text);
    return texts.join(u',');
}

QString imageUrl(int number)
{
    return QStringLiteral("/static/img/guisym/guisym%1.svg").arg(number);
}

// The assessor's stored form read back into a fresh assessor.
bool roundTrip(const TZGuiSymAssessor &stored, TZGuiSymAssessor &restored)
{
    // Both directions have to work: a result that is not an object returns false at once, and the
    // restored assessor is then left untouched.
    const QJsonValue json = qobjectToJson(&stored, jsonExcludedNames());
    return json.isObject() && qobjectFromJson(json, &restored);
}

} // namespace

class TstZGuiSymDrill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void question_data();
    void question();
    void unableToChoose_data();
    void unableToChoose();
    void barreChoiceText();
    void storedAnswerMarkedAsTheDrill_data();
    void storedAnswerMarkedAsTheDrill();
    void storedDataRefused_data();
    void storedDataRefused();
    void captionsEscapeTheChordText();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("guisymdrill")};
};

void TstZGuiSymDrill::initTestCase()
{
    // Has to run before any question is generated, because the symbol numbers in a level are
    // looked up in the data loaded here.
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TGuitarSymbolData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstZGuiSymDrill::question_data()
{
    QTest::addColumn<QString>("symbols");
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("count");

    // The expected count is the number of symbols in the level, up to four: two symbols give two
    // choices, while five or eight give four.
    QTest::newRow("two symbols") << "1,6" << 3u << 2;
    QTest::newRow("open majors, seed 1") << "1,2,3,4,5" << 1u << 4;
    QTest::newRow("open majors, seed 7") << "1,2,3,4,5" << 7u << 4;
    QTest::newRow("jazz shapes") << "34,35,36,37,38,39,40,41" << 5u << 4;
}

// A generated question: its choices are the drill's symbols in order with their numbers
// stored, the image is the correct symbol's, the same seed gives the same question, and
// only the correct index is right.
void TstZGuiSymDrill::question()
{
    QFETCH(QString, symbols);
    QFETCH(unsigned, seed);
    QFETCH(int, count);
    TZGuiSymLevel level;
    level.symbols = numbers(symbols);
    TZGuiSymDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});

    TRandom::seed(seed);
    QCOMPARE(drill.generateQuestion(), QString());
    QCOMPARE(int(drill.symbols.size()), count);
    QVERIFY(drill.correctIndex >= 0 && drill.correctIndex < count);
    // No answer is chosen in a new question, and -1 stands for that.
    QCOMPARE(drill.userIndex, -1);
    // The texts are taken as a copy now, because the second generateQuestion() below replaces the
    // drill's symbols. They are compared later with the choices of that second question, which
    // shows that the same seed gives the same symbols in the same order.
    const QString firstTexts = [&drill] {
        QStringList texts;
        for (const TGuitarSymbol *symbol : drill.symbols)
            texts.append(symbol->description);
        return texts.join(u',');
    }();
    const int firstCorrect = drill.correctIndex;
    // Seeding again restarts the random sequence; without it the second question would continue
    // from where the first one stopped.
    TRandom::seed(seed);
    QCOMPARE(drill.generateQuestion(), QString());
    QCOMPARE(drill.correctIndex, firstCorrect);

    TDrill::Question question;
    TZGuiSymAssessor assessor;
    // One call fills both objects: the question holds what is shown, and the assessor holds what
    // is needed to mark it later.
    QVERIFY(drill.fillQuestion(question, &assessor));
    QCOMPARE(question.instructions, QStringLiteral("Which of these chord symbols best represents this chord?"));
    QVERIFY(question.choices);
    QCOMPARE(choiceTexts(*question.choices), firstTexts);
    QCOMPARE(assessor.choices(), question.choices);
    QCOMPARE(assessor.choice(), drill.correctIndex);
    // The stored values are symbol numbers, parallel to the choices, so value i belongs to choice
    // i. The assessor later needs them to find the pictures.
    QList<int> expectedValues;
    for (const TGuitarSymbol *symbol : drill.symbols)
        expectedValues.append(symbol->number);
    QCOMPARE(assessor.values(), expectedValues);
    QVERIFY(question.image.has_value());
    const TGuitarSymbol *correct = drill.correctSymbol();
    QCOMPARE(question.image->url, imageUrl(correct->number));
    QCOMPARE(question.image->width, 140);
    QCOMPARE(question.image->height, 130);
    QCOMPARE(int(question.image->alignment), int(TDrill::Image::AlignCenter));
    QCOMPARE(drill.drillInfo(), correct->description);

    for (int chosen = 0; chosen < count; ++chosen) {
        drill.userIndex = chosen;
        QCOMPARE(drill.isAnswerCorrect(), chosen == drill.correctIndex ? QString() : QStringLiteral("Incorrect."));
    }
    // An unanswered question is marked the same way as a wrong one.
    drill.userIndex = -1;
    QCOMPARE(drill.isAnswerCorrect(), QStringLiteral("Incorrect."));
}

void TstZGuiSymDrill::unableToChoose_data()
{
    QTest::addColumn<QString>("symbols");
    QTest::newRow("no symbols") << "";
    // These numbers are well formed but match no loaded symbol, so the level has entries and still
    // nothing to choose from.
    QTest::newRow("none in the symbol list") << "4040,4041";
}

void TstZGuiSymDrill::unableToChoose()
{
    QFETCH(QString, symbols);
    TZGuiSymLevel level;
    level.symbols = numbers(symbols);
    TZGuiSymDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(2);
    // generateQuestion() reports failure through its returned text, and an empty string means
    // success. After a failure the drill must hold no symbols and no correct index.
    QCOMPARE(drill.generateQuestion(), QStringLiteral("TZGuiSymDrill.generateQuestion: Unable to choose symbols"));
    QVERIFY(drill.symbols.isEmpty());
    QCOMPARE(drill.correctIndex, -1);
}

void TstZGuiSymDrill::barreChoiceText()
{
    TZGuiSymLevel level;
    level.symbols = {22, 23};
    TZGuiSymDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(4);
    QCOMPARE(drill.generateQuestion(), QString());
    TDrill::Question question;
    // The assessor is optional: with a null pointer only the question is filled.
    QVERIFY(drill.fillQuestion(question, nullptr));
    // Both symbols are F chords, so the barre shape needs its suffix to be told apart from the
    // other choice.
    QCOMPARE(choiceTexts(*question.choices), QStringLiteral("F,F (Barre)"));
}

void TstZGuiSymDrill::storedAnswerMarkedAsTheDrill_data()
{
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("offset"); // the answer's distance from the correct index

    QTest::newRow("right, seed 1") << 1u << 0;
    QTest::newRow("right, seed 9") << 9u << 0;
    // An offset of 1 or 3 can never wrap round to the correct index when there are four choices,
    // so these rows are wrong whichever symbol the seed makes correct.
    QTest::newRow("wrong by one") << 5u << 1;
    QTest::newRow("wrong by three") << 12u << 3;
}

// A question stored by the drill and an answer, both read back from JSON, are marked as
// the drill marked them, the captions naming the symbols in italics with their pictures.
void TstZGuiSymDrill::storedAnswerMarkedAsTheDrill()
{
    QFETCH(unsigned, seed);
    QFETCH(int, offset);
    TZGuiSymLevel level;
    // Eight symbols are more than the choices needed, so all four places are filled and any index
    // from the line below that sets userIndex has a symbol.
    level.symbols = {1, 2, 3, 4, 5, 6, 7, 8};
    TZGuiSymDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(seed);
    QCOMPARE(drill.generateQuestion(), QString());
    TDrill::Question question;
    TZGuiSymAssessor stored;
    QVERIFY(drill.fillQuestion(question, &stored));
    // The remainder keeps the index within the choices: with correct index 2 and offset 3, 5 % 4 =
    // 1.
    drill.userIndex = (drill.correctIndex + offset) % TZGuiSymDrill::ChoiceCount;
    const bool drillRight = drill.isAnswerCorrect().isEmpty();

    TZGuiSymAssessor assessor;
    QVERIFY(roundTrip(stored, assessor));
    TDrill::UserAnswer answer;
    answer.choice = drill.userIndex;
    TDrill::UserAnswer answerRead;
    // The answer makes the same trip through JSON as the assessor, so marking uses only what
    // survives storage.
    QVERIFY(gadgetFromJson(gadgetToJson(&answer, TDrill::UserAnswer::staticMetaObject, jsonExcludedNames()),
                           &answerRead, TDrill::UserAnswer::staticMetaObject));

    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY2(assessor.assessAnswer(answerRead, feedback, result), qPrintable(result.fullMessage()));
    QCOMPARE(feedback.correct, drillRight);
    // Compared with the offset as well as with the drill, so that drill and assessor cannot pass
    // by being wrong in the same way.
    QCOMPARE(feedback.correct, offset == 0);
    const TGuitarSymbol *correct = drill.correctSymbol();
    const TGuitarSymbol *chosen = drill.chosenSymbol();
    QCOMPARE(feedback.questionCaption, QStringLiteral("The symbol was <i>%1</i>.").arg(correct->description));
    QVERIFY(feedback.questionImage.has_value());
    QCOMPARE(feedback.questionImage->url, imageUrl(correct->number));
    // A right answer leaves the answer caption and picture empty; the question's own caption and
    // picture already show the symbol.
    if (offset == 0) {
        QCOMPARE(feedback.answerCaption, QString());
        QVERIFY(!feedback.answerImage.has_value());
    } else {
        QCOMPARE(feedback.answerCaption, QStringLiteral("You chose <i>%1</i>.").arg(chosen->description));
        QVERIFY(feedback.answerImage.has_value());
        QCOMPARE(feedback.answerImage->url, imageUrl(chosen->number));
    }
}

void TstZGuiSymDrill::storedDataRefused_data()
{
    QTest::addColumn<QString>("choices");
    QTest::addColumn<QString>("values");
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("errorType");
    QTest::addColumn<QString>("message");

    // Two kinds of error are told apart: stored data that does not fit together is a general
    // error, while an index outside the choices is an invalid user answer.
    const int general = int(TErrorTypeNS::etGeneralError);
    const int user = int(TErrorTypeNS::etInvalidUserAnswer);
    QTest::newRow("no choices") << "" << "1,2" << 0 << 0 << general << "Invalid answer data";
    QTest::newRow("fewer values than choices") << "C,D" << "1" << 0 << 0 << general << "Invalid answer data";
    // With two choices the valid indexes are 0 and 1, so 2 is the first one outside. The answer is
    // 0 here, which leaves the correct index as the only thing wrong.
    QTest::newRow("correct index outside") << "C,D" << "1,2" << 2 << 0 << general << "Invalid answer data";
    // The stored data is consistent in this row and the next, so the refusal comes from the answer
    // alone.
    QTest::newRow("answer below 0") << "C,D" << "1,2" << 1 << -1 << user << "Invalid user answer";
    QTest::newRow("answer past the choices") << "C,D" << "1,2" << 1 << 2 << user << "Invalid user answer";
}

void TstZGuiSymDrill::storedDataRefused()
{
    QFETCH(QString, choices);
    QFETCH(QString, values);
    QFETCH(int, correct);
    QFETCH(int, answer);
    QFETCH(int, errorType);
    QFETCH(QString, message);
    TZGuiSymAssessor assessor;
    // For the row without choices the assessor is left with no list set at all, rather than with
    // an empty one.
    if (!choices.isEmpty()) {
        auto list = QSharedPointer<TDrill::Choices>::create();
        for (const QString &text : choices.split(u','))
            list->list.append(TDrill::Choice(text));
        assessor.setChoices(list);
    }
    assessor.setValues(numbers(values));
    assessor.setChoice(correct);
    TDrill::UserAnswer userAnswer;
    userAnswer.choice = answer;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(!assessor.assessAnswer(userAnswer, feedback, result));
    // The type is compared as well as the message, since callers can tell the two kinds of refusal
    // apart by it.
    QCOMPARE(int(result.errorType()), errorType);
    QCOMPARE(result.message(), message);
}

// A chord text with markup characters shows as text inside the caption's markup.
void TstZGuiSymDrill::captionsEscapeTheChordText()
{
    TZGuiSymAssessor assessor;
    auto list = QSharedPointer<TDrill::Choices>::create();
    list->list.append(TDrill::Choice(QStringLiteral("C<b>7</b>")));
    list->list.append(TDrill::Choice(QStringLiteral("D&m")));
    assessor.setChoices(list);
    // The values differ from the choice indexes on purpose: choice 1 has value 8, so the answer's
    // picture must be number 8, not number 1.
    assessor.setValues({13, 8});
    assessor.setChoice(0);
    TDrill::UserAnswer answer;
    answer.choice = 1;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY2(assessor.assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
    QVERIFY(!feedback.correct);
    // The angle brackets of the chord text come out as entities, while the italic tags around it
    // stay real markup. The ampersand in the second chord is escaped in the same way.
    QCOMPARE(feedback.questionCaption, QStringLiteral("The symbol was <i>C&lt;b&gt;7&lt;/b&gt;</i>."));
    QCOMPARE(feedback.answerCaption, QStringLiteral("You chose <i>D&amp;m</i>."));
    QCOMPARE(feedback.answerImage->url, imageUrl(8));
}

QTEST_GUILESS_MAIN(TstZGuiSymDrill)
#include "tst_z_guisym_drill.moc"
