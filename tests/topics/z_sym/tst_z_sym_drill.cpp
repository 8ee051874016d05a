/*
 * Follows a symbol question through its whole life: symbols go on a level, the level into a drill,
 * generateQuestion draws a symbol with five meanings, fillQuestion hands them to the question
 * record and an assessor, and the assessor marks an answer without the drill. Symbols come from
 * the shared TSymbolData list, which initTestCase fills, or from madeSymbol. A seed is set before
 * drawing where the outcome should repeat. An empty text from generateQuestion or isAnswerCorrect
 * means success, and an index of -1 means that nothing is chosen.
 */
#include "content/topics/topic_manager.h"
#include "core/json/json_value.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_image.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_sym/z_sym_assessor.h"
#include "topics/z_sym/z_sym_drill.h"
#include "topics/z_sym/z_sym_level.h"
#include "topics/z_sym/z_sym_topic.h"

#include <QtCore/QJsonObject>
#include <QtCore/QSet>
#include <QtTest/QtTest>

#include <memory>

namespace {

QString imageUrl(int number)
{
    return QStringLiteral("/static/img/symbols/symbol_%1.png").arg(number);
}

// The assessor's stored form read back into a fresh assessor.
bool roundTrip(const TZSymAssessor &stored, TZSymAssessor &restored)
{
    // Properties named by jsonExcludedNames are left out of the stored form. The reading is tried
    // only if the writing gave a JSON object, and the result is false when either step fails.
    const QJsonValue json = qobjectToJson(&stored, jsonExcludedNames());
    return json.isObject() && qobjectFromJson(json, &restored);
}

// A symbol of the test's own: answer i is text i, rated as given.
QSharedPointer<TSymbol> madeSymbol(int number, const QStringList &texts, const TRatedAnswers::Ratings &ratings)
{
    auto symbol = QSharedPointer<TSymbol>::create();
    symbol->number = number;
    // Goes over all the answers, not just the given texts. Past the end of the list value(i) gives
    // an empty string, so with five texts the answers from index 5 on are empty meanings.
    for (int i = 0; i < TRatedAnswers::Count; ++i)
        symbol->answers.at(size_t(i)).setSource(texts.value(i), false);
    symbol->ratings = ratings;
    return symbol;
}

} // namespace

class TstZSymDrill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void choices_data();
    void choices();
    void durationTags_data();
    void durationTags();
    void generationFails_data();
    void generationFails();
    void restartStartsANewRound();
    void answerChecked_data();
    void answerChecked();
    void storedAnswerMarkedAsTheDrill_data();
    void storedAnswerMarkedAsTheDrill();
    void storedDataRefused_data();
    void storedDataRefused();
    void escapedTexts();
    void topicRegistered();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("symdrill")};
};

void TstZSymDrill::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    // This list is one instance for the whole program. The tests take their supplied symbols from
    // it, and the picture sizes in the assessor's feedback depend on it as well, so it has to be
    // filled before any test runs.
    QVERIFY2(TSymbolData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstZSymDrill::choices_data()
{
    QTest::addColumn<int>("symbolNum");
    for (int number = 1; number <= 15; ++number)
        QTest::addRow("symbol %d", number) << number;
}

// Over several seeds every supplied symbol gives five different meanings of its own, the one
// rated 1 at the correct index, which takes every position; the question record and the
// assessor carry them with the symbol's picture.
void TstZSymDrill::choices()
{
    QFETCH(int, symbolNum);
    const TSymbolList found = TSymbolData::instance().fromNums({symbolNum});
    QCOMPARE(found.size(), 1);
    const QSharedPointer<TSymbol> symbol = found.first();
    TZSymLevel level;
    level.setSymbols(found);
    // The drill is given the level's address. Declared after the level, it is destroyed before it;
    // the other tests keep the same order.
    TZSymDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // Gathers the correct index of each of the 40 seeds. Five different values at the end, all
    // within 0 to 4, prove that the right meaning has no fixed place.
    QSet<int> positions;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
        QCOMPARE(drill.currentSymbol, symbol);
        QCOMPARE(drill.answerTexts.size(), 5);
        QVERIFY(drill.correctIndex >= 0 && drill.correctIndex < 5);
        positions.insert(drill.correctIndex);
        QCOMPARE(drill.answerTexts.at(drill.correctIndex), symbol->correctAnswer());
        // Equal texts fall together in a set, so a size of 5 means that no meaning is offered
        // twice.
        QCOMPARE(QSet<QString>(drill.answerTexts.begin(), drill.answerTexts.end()).size(), 5);
        for (const QString &text : std::as_const(drill.answerTexts)) {
            // Each offered text must be found among the symbol's own answers, so a meaning
            // borrowed from another symbol would fail here.
            bool own = false;
            for (const auto &answer : symbol->answers)
                own = own || answer.text() == text;
            QVERIFY2(own, qPrintable(text));
        }
        // -1 stands until a choice is made; isAnswerCorrect takes it as no answer selected.
        QCOMPARE(drill.chosenIndex, -1);
        QCOMPARE(drill.drillInfo(), QStringLiteral("CorrectIndex = %1").arg(drill.correctIndex));

        TDrill::Question question;
        TZSymAssessor assessor;
        QVERIFY(drill.fillQuestion(question, &assessor));
        QCOMPARE(question.instructions, QStringLiteral("Define:"));
        QVERIFY(question.image.has_value());
        QCOMPARE(question.image->url, imageUrl(symbolNum));
        QCOMPARE(QSize(question.image->width, question.image->height), symbol->pictureSize);
        QCOMPARE(question.image->zoom, 25);
        QCOMPARE(int(question.image->alignment), 4);
        // The list is held by pointer, so it is tested before the lines below look into it.
        QVERIFY(question.choices);
        QCOMPARE(question.choices->list.size(), 5);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(question.choices->list.at(i).text, drill.answerTexts.at(i));
        // This compares pointers: the question record and the assessor share one list, not two
        // equal copies.
        QCOMPARE(assessor.choices(), question.choices);
        QCOMPARE(assessor.choice(), drill.correctIndex);
        QCOMPARE(assessor.questionSymbolNum(), symbolNum);
    }
    QCOMPARE(positions.size(), 5);
}

void TstZSymDrill::durationTags_data()
{
    QTest::addColumn<bool>("american");
    QTest::addColumn<QString>("meaning");

    QTest::newRow("British names") << false << QStringLiteral("Lasts a crotchet");
    QTest::newRow("American names") << true << QStringLiteral("Lasts a quarter note");
}

// A meaning holding a duration tag is offered in the note-value names of the drill options.
void TstZSymDrill::durationTags()
{
    QFETCH(bool, american);
    QFETCH(QString, meaning);
    TZSymLevel level;
    // The tagged text is the one answer rated 1, so it is sure to be offered and to stand at
    // correctIndex, whatever else is drawn.
    level.setSymbols({madeSymbol(900, {QStringLiteral("Lasts a [[duration=4]]"), QStringLiteral("b"), QStringLiteral("c"),
                                       QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f"), QStringLiteral("g"),
                                       QStringLiteral("h")},
                                 {1, 2, 2, 3, 3, 4, 4, 4})});
    TZSymDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // Set before generateQuestion, because the texts it leaves in answerTexts already hold the
    // note names.
    drill.options.rhythmUS = american;
    drill.options.rhythmUK = !american;
    TRandom::seed(3);
    QCOMPARE(drill.generateQuestion(), QString());
    QCOMPARE(drill.answerTexts.value(drill.correctIndex), meaning);
}

void TstZSymDrill::generationFails_data()
{
    QTest::addColumn<bool>("withLevel");
    // How many meanings get a text. With 0 the level receives no symbol at all; with fewer than
    // the full number the remaining answers stay empty.
    QTest::addColumn<int>("answers");
    QTest::addColumn<bool>("rightOne");
    QTest::addColumn<QString>("error");

    const QString none = QStringLiteral("There are no symbols to choose from.");
    const QString unusable = QStringLiteral("The symbol 900 has no right meaning or fewer than four other meanings.");
    // The smallest symbol that can be asked: one right meaning and four others fill the five
    // choices.
    QTest::newRow("four other meanings") << true << 5 << true << QString();
    QTest::newRow("no level") << false << 8 << true << none;
    QTest::newRow("a level without symbols") << true << 0 << true << none;
    // There are meanings enough, but all are rated 2, so none can be the right one.
    QTest::newRow("no meaning rated 1") << true << 8 << false << unusable;
    // One right meaning and three others give four choices. The empty answers do not count towards
    // the fifth.
    QTest::newRow("three other meanings, the rest empty") << true << 4 << true << unusable;
}

// What a level cannot ask gives an error text, never a question with missing choices.
void TstZSymDrill::generationFails()
{
    QFETCH(bool, withLevel);
    QFETCH(int, answers);
    QFETCH(bool, rightOne);
    QFETCH(QString, error);
    TZSymLevel level;
    if (answers > 0) {
        QStringList texts;
        // The braces set all ratings to 0, so answers without a text keep that rating: four
        // answers give 1, 2, 2, 2 and then zeros.
        TRatedAnswers::Ratings ratings{};
        for (int i = 0; i < answers; ++i) {
            texts.append(QStringLiteral("meaning %1").arg(i));
            ratings.at(size_t(i)) = i == 0 && rightOne ? 1 : 2;
        }
        level.setSymbols({madeSymbol(900, texts, ratings)});
    }
    TZSymDrill drill(nullptr, nullptr);
    if (withLevel)
        drill.setSingleLevel(&level, {});
    QCOMPARE(drill.generateQuestion(), error);
    // After a failure there is neither a symbol nor a correct index, so no half-made question is
    // left behind; after a success both are set.
    QCOMPARE(drill.currentSymbol.isNull(), !error.isEmpty());
    QCOMPARE(drill.correctIndex < 0, !error.isEmpty());
}

// After a restart the level's next questions ask each of its symbols once, whatever the
// questions drawn before had used up of the round.
void TstZSymDrill::restartStartsANewRound()
{
    const TSymbolList symbols = TSymbolData::instance().fromNums({6, 7, 8});
    QCOMPARE(symbols.size(), 3);
    TZSymLevel level;
    level.setSymbols(symbols);
    TZSymDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    for (unsigned seed = 1; seed <= 20; ++seed) {
        TRandom::seed(seed);
        // Uses up one symbol of the round before the restart. If symbol 7 went here and the round
        // simply continued, 6 and 8 would follow and the third question could be either of them
        // again, which the comparison below would catch. Several seeds are tried because the third
        // could also be 7 by luck.
        QCOMPARE(drill.generateQuestion(), QString());
        level.restartQuestions();
        QList<int> asked;
        for (qsizetype i = 0; i < symbols.size(); ++i) {
            QCOMPARE(drill.generateQuestion(), QString());
            asked.append(drill.currentSymbol->number);
        }
        // The order within a round is left to chance, so only the numbers themselves are compared.
        std::sort(asked.begin(), asked.end());
        QCOMPARE(asked, QList<int>({6, 7, 8}));
        // Lets the next seed begin with a full round as well.
        level.restartQuestions();
    }
}

void TstZSymDrill::answerChecked_data()
{
    // Steps from the correct index to the chosen one, so the rows need not know where the right
    // meaning was drawn.
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("chosen");

    QTest::newRow("right") << 0 << true;
    QTest::newRow("wrong") << 2 << true;
    QTest::newRow("none chosen") << 0 << false;
}

void TstZSymDrill::answerChecked()
{
    QFETCH(int, offset);
    QFETCH(bool, chosen);
    TZSymLevel level;
    // With a single symbol on the level the expected text can name its meaning outright.
    level.setSymbols(TSymbolData::instance().fromNums({6}));
    TZSymDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(7);
    QCOMPARE(drill.generateQuestion(), QString());
    // The remainder keeps the choice within the five: with the right meaning at 4, an offset of 2
    // chooses index 1.
    drill.chosenIndex = chosen ? (drill.correctIndex + offset) % 5 : -1;
    // Stays empty for the right answer, since isAnswerCorrect returns a text only when there is
    // something to tell.
    QString expected;
    if (!chosen)
        expected = QStringLiteral("Answer not selected.");
    else if (offset != 0)
        expected = QStringLiteral("The symbol means <i>Loud</i>.<p>You chose <i>%1</i>, which is incorrect.")
                       .arg(drill.answerTexts.at(drill.chosenIndex));
    QCOMPARE(drill.isAnswerCorrect(), expected);
}

void TstZSymDrill::storedAnswerMarkedAsTheDrill_data()
{
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("offset");

    // Four seeds with five offsets make 20 rows, so for each of the four questions all five
    // choices are marked, the right one at offset 0.
    for (unsigned seed = 1; seed <= 4; ++seed) {
        for (int offset = 0; offset < 5; ++offset)
            QTest::addRow("seed %u, offset %d", seed, offset) << seed << offset;
    }
}

// A question stored by the drill and an answer, both read back from JSON, are marked as the
// drill marked them, with the captions and the symbol's picture.
void TstZSymDrill::storedAnswerMarkedAsTheDrill()
{
    QFETCH(unsigned, seed);
    QFETCH(int, offset);
    TZSymLevel level;
    level.setSymbols(TSymbolData::instance().fromNums({3, 9, 12}));
    TZSymDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(seed);
    QCOMPARE(drill.generateQuestion(), QString());
    TDrill::Question question;
    TZSymAssessor stored;
    QVERIFY(drill.fillQuestion(question, &stored));
    drill.chosenIndex = (drill.correctIndex + offset) % 5;
    const bool drillRight = drill.isAnswerCorrect().isEmpty();

    // From here on the marking is done by the restored assessor, which knows only what came
    // through JSON and the shared symbol list. Anything the stored form lost would show in the
    // comparisons below.
    TZSymAssessor assessor;
    QVERIFY(roundTrip(stored, assessor));
    QCOMPARE(assessor.questionSymbolNum(), drill.currentSymbol->number);
    TDrill::UserAnswer answer;
    answer.choice = drill.chosenIndex;
    TDrill::UserAnswer answerRead;
    // The answer takes the same way through JSON, so a choice that was not stored or not read back
    // would be marked wrongly.
    QVERIFY(gadgetFromJson(gadgetToJson(&answer, TDrill::UserAnswer::staticMetaObject, jsonExcludedNames()),
                           &answerRead, TDrill::UserAnswer::staticMetaObject));
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY2(assessor.assessAnswer(answerRead, feedback, result), qPrintable(result.fullMessage()));
    QCOMPARE(feedback.correct, drillRight);
    // Agreement with the drill alone would also hold if both were wrong in the same way, so the
    // mark is checked against the offset too.
    QCOMPARE(feedback.correct, offset == 0);
    QCOMPARE(feedback.questionCaption,
             QStringLiteral("The symbol means <i>%1</i>.").arg(drill.currentSymbol->correctAnswer()));
    QVERIFY(feedback.questionImage.has_value());
    QCOMPARE(feedback.questionImage->url, imageUrl(drill.currentSymbol->number));
    QCOMPARE(QSize(feedback.questionImage->width, feedback.questionImage->height), drill.currentSymbol->pictureSize);
    // A right answer gets no caption of its own; the question caption already gives the meaning.
    QCOMPARE(feedback.answerCaption,
             offset == 0 ? QString() : QStringLiteral("You chose <i>%1</i>.").arg(drill.answerTexts.at(drill.chosenIndex)));
}

void TstZSymDrill::storedDataRefused_data()
{
    // -1 means that setChoices is not called, which differs from a list with no entries.
    QTest::addColumn<int>("choiceCount");
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("errorType");

    const QString data = QStringLiteral("Invalid answer data");
    const QString user = QStringLiteral("Invalid user answer");
    QTest::newRow("no choice list") << -1 << 0 << 0 << data << int(TErrorTypeNS::etGeneralError);
    // Five choices have the indexes 0 to 4, so 5 is the first one outside. The user's answer is a
    // valid 0 here, which leaves the stored index as the only cause.
    QTest::newRow("right index outside") << 5 << 5 << 0 << data << int(TErrorTypeNS::etGeneralError);
    // The stored data is in order in this row and the next, so the refusal is laid to the user's
    // answer and carries its own message and error type.
    QTest::newRow("choice 5 of five") << 5 << 1 << 5 << user << int(TErrorTypeNS::etInvalidUserAnswer);
    QTest::newRow("no choice") << 5 << 1 << -1 << user << int(TErrorTypeNS::etInvalidUserAnswer);
}

void TstZSymDrill::storedDataRefused()
{
    QFETCH(int, choiceCount);
    QFETCH(int, correct);
    QFETCH(int, answer);
    QFETCH(QString, message);
    QFETCH(int, errorType);
    TZSymAssessor assessor;
    if (choiceCount >= 0) {
        auto list = QSharedPointer<TDrill::Choices>::create();
        for (int i = 0; i < choiceCount; ++i)
            list->list.append(TDrill::Choice(QStringLiteral("meaning %1").arg(i)));
        assessor.setChoices(list);
    }
    assessor.setChoice(correct);
    assessor.setQuestionSymbolNum(6);
    TDrill::UserAnswer userAnswer;
    userAnswer.choice = answer;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(!assessor.assessAnswer(userAnswer, feedback, result));
    QCOMPARE(result.message(), message);
    QCOMPARE(int(result.errorType()), errorType);
    // A refused answer leaves the feedback without a caption, so nothing of the solution reaches
    // the user along with the error.
    QCOMPARE(feedback.questionCaption, QString());
}

// Meanings holding markup show literally in the drill's feedback and the stored captions;
// empty meanings are never offered, so all five given are.
void TstZSymDrill::escapedTexts()
{
    TZSymLevel level;
    level.setSymbols({madeSymbol(900,
                                 {QStringLiteral("<b>loud</b> & bold"), QStringLiteral("x<y"), QStringLiteral("c"),
                                  QStringLiteral("d"), QStringLiteral("e")},
                                 {1, 2, 2, 3, 4, 0, 0, 0})});
    TZSymDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(5);
    QCOMPARE(drill.generateQuestion(), QString());
    // Found by its plain form, which shows that answerTexts holds the meanings unescaped; the
    // escaping happens when a feedback text or caption is put together. The search gives -1 when
    // the text is absent, and that would count as no choice, hence the check that follows.
    drill.chosenIndex = int(drill.answerTexts.indexOf(QStringLiteral("x<y")));
    QVERIFY(drill.chosenIndex >= 0);
    QCOMPARE(drill.isAnswerCorrect(), QStringLiteral("The symbol means <i>&lt;b&gt;loud&lt;/b&gt; &amp; bold</i>.<p>You "
                                                     "chose <i>x&lt;y</i>, which is incorrect."));
    TDrill::Question question;
    TZSymAssessor assessor;
    QVERIFY(drill.fillQuestion(question, &assessor));
    TDrill::UserAnswer answer;
    answer.choice = drill.chosenIndex;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(assessor.assessAnswer(answer, feedback, result));
    QCOMPARE(feedback.questionCaption, QStringLiteral("The symbol means <i>&lt;b&gt;loud&lt;/b&gt; &amp; bold</i>."));
    QCOMPARE(feedback.answerCaption, QStringLiteral("You chose <i>x&lt;y</i>."));
    // A symbol no longer in the list keeps its address with no size.
    QCOMPARE(feedback.questionImage->url, imageUrl(900));
    QCOMPARE(feedback.questionImage->width, 0);
}

// The topic is registered by its number and code and makes the objects of its classes.
void TstZSymDrill::topicRegistered()
{
    TTopicManager manager;
    const TRegisteredTopicPtr topic = manager.findRegisteredTopic(131);
    // For a topic that was not found the cast gives null, so the test stops here before topic is
    // used below.
    QVERIFY(dynamic_cast<TZSymTopic *>(topic.data()));
    QCOMPARE(topic->code, QStringLiteral("Z_SYM"));
    QCOMPARE(topic->topicFlags(), 0u);
    QCOMPARE(topic->topicFlags2(), 2u);
    // The drill belongs to owner and the widgets are given window as parent. The level and the
    // assessor are made without a parent, so unique_ptr holds them.
    QObject owner;
    QWidget window;
    TDrill *drill = manager.createTopicDrill(131, &owner);
    QVERIFY(qobject_cast<TZSymDrill *>(drill));
    QCOMPARE(drill->parent(), &owner);
    QVERIFY(qobject_cast<TZSymDrillForm *>(manager.createDrillForm(drill, &window)));
    std::unique_ptr<TTopicLevel> level(manager.createLevel(131));
    QVERIFY(qobject_cast<TZSymLevel *>(level.get()));
    QVERIFY(qobject_cast<TZSymLevelEditor *>(manager.createLevelEditor(131, &window)));
    std::unique_ptr<TDrillAssessor> assessor(manager.createAssessor(131));
    QVERIFY(qobject_cast<TZSymAssessor *>(assessor.get()));
}

// The drill form and the level editor are widgets and need a QApplication, which this macro
// creates.
QTEST_MAIN(TstZSymDrill)
#include "tst_z_sym_drill.moc"
