/*
 * Checks how the terms drill builds a multiple-choice question, words its feedback and stores the
 * question for later marking. The terms are read once from the packaged database into the
 * TTermData singleton, and the tests take them from there by number or build their own with
 * makeTerm. A test fills a level, hands it to a drill, seeds TRandom and calls generateQuestion,
 * after which meanings, correctIndex and the texts describe the current question. For the stored
 * form, fillQuestion fills an assessor, which then marks an answer without the drill.
 */
#include "content/reference/term.h"
#include "core/json/json_value.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "core/text/note_text_settings.h"
#include "forms/results/result_form.h"
#include "packaged_test_database.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_ter/z_ter_assessor.h"
#include "topics/z_ter/z_ter_drill.h"
#include "topics/z_ter/z_ter_level.h"

#include <QtCore/QSet>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>

namespace {

// A term of the test's own: eight answers "<text>0" to "<text>7", the one at right rated 1.
QSharedPointer<TTerm> makeTerm(const QString &question, const QString &text, int right)
{
    auto term = QSharedPointer<TTerm>::create();
    term->number = 5000;
    term->question = question;
    // Ratings for the answers that are not right, handed out in order. With right = 4 the eight
    // ratings become 2,2,3,3,1,3,4,4.
    const int others[] = {2, 2, 3, 3, 3, 4, 4};
    int next = 0;
    for (int i = 0; i < TRatedAnswers::Count; ++i) {
        term->answers.at(size_t(i)).setText(text + QString::number(i));
        // A negative right matches no index, so no answer is rated 1: answer 0 gets 2 and the
        // other seven use up the table, giving 2,2,2,3,3,3,4,4.
        term->ratings.at(size_t(i)) = i == right ? 1 : (right < 0 && i == 0 ? 2 : others[next++ % 7]);
    }
    return term;
}

// Copies an assessor through JSON by way of its Qt properties. False means that the JSON was not
// an object or could not be read back, in which case restored must not be relied on.
bool roundTrip(const TZTerAssessor &stored, TZTerAssessor &restored)
{
    const QJsonValue json = qobjectToJson(&stored, jsonExcludedNames());
    return json.isObject() && qobjectFromJson(json, &restored);
}

// Text of the message label on the drill's result page. A page of another type, or one without
// that label, gives "no page", so the caller's comparison fails with a readable value instead of
// dereferencing null. The text is returned by value and so outlives the local parent widget.
QString pageText(TZTerDrill &drill)
{
    QWidget parent;
    auto *page = qobject_cast<TResultForm *>(drill.resultForm(&parent));
    const auto *label = page ? page->findChild<QLabel *>(QStringLiteral("messageText")) : nullptr;
    return label ? label->text() : QStringLiteral("no page");
}

} // namespace

class TstZTerDrill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void question_data();
    void question();
    void noTermToAsk_data();
    void noTermToAsk();
    void restartStartsANewRound();
    void feedbackTexts_data();
    void feedbackTexts();
    void markupInRecordsShownLiterally();
    void storedAnswerMarkedAsTheDrill_data();
    void storedAnswerMarkedAsTheDrill();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("terdrill")};
};

// QtTest runs this before the other tests and skips them if it fails, so they can count on the
// terms being loaded.
void TstZTerDrill::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TTermData::instance()->readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

// Runs after every test and every data row, also after a failed one, so the German reader set by
// noTermToAsk can't reach the next row.
void TstZTerDrill::cleanup()
{
    TNoteTextSettings::setReader(nullptr);
}

void TstZTerDrill::question_data()
{
    QTest::addColumn<int>("termNum");
    QTest::newRow("Allegro") << 1;
    QTest::newRow("Largo") << 13;
    QTest::newRow("Fine") << 12;
}

// On many seeds: the term asked, its right meaning once at the right index, four other
// meanings of the same term, the question record and the stored question.
void TstZTerDrill::question()
{
    QFETCH(int, termNum);
    const auto term = TTermData::instance()->findTermByNum(termNum);
    QVERIFY(term);
    TZTerLevel level;
    level.terms = {term};
    TZTerDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // All the meanings of the term, against which the offered ones are checked below.
    QStringList answers;
    for (const auto &answer : term->answers)
        answers.append(answer.text());
    // Collects the index of the right meaning over all seeds. Ending with five different values
    // shows that the right answer can land in each position and isn't tied to one.
    QSet<int> positions;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
        QCOMPARE(drill.termText(), term->question);
        QCOMPARE(drill.meanings.size(), 5);
        QCOMPARE(drill.rightMeaning(), term->correctAnswer());
        // The right meaning must occur exactly once, and the set below must keep all five entries.
        // Together they rule out a repeated wrong meaning as well as a second copy of the right
        // one.
        QCOMPARE(drill.meanings.count(term->correctAnswer()), 1);
        QCOMPARE(QSet<QString>(drill.meanings.cbegin(), drill.meanings.cend()).size(), 5);
        for (const QString &meaning : std::as_const(drill.meanings))
            QVERIFY(answers.contains(meaning));
        QCOMPARE(drill.chosenIndex, -1);
        positions.insert(drill.correctIndex);
    }
    QCOMPARE(positions.size(), 5);

    // The question left by the last seed, 60, is the one recorded, so the record is compared with
    // the drill's present meanings and correctIndex.
    TDrill::Question question;
    TZTerAssessor assessor;
    QVERIFY(drill.fillQuestion(question, &assessor));
    QCOMPARE(question.instructions, QStringLiteral("Define: '%1'.").arg(term->question));
    QVERIFY(question.choices);
    QCOMPARE(question.choices->list.size(), 5);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(question.choices->list.at(i).text, drill.meanings.at(i));
    QCOMPARE(assessor.choice(), drill.correctIndex);
    QCOMPARE(assessor.text(), term->question);
    QCOMPARE(assessor.choices(), question.choices);
    QCOMPARE(drill.drillInfo(), QStringLiteral("Question: %1 - Answer: %2").arg(term->question, term->correctAnswer()));
}

// Each row gives the terms of a level and the error expected from generateQuestion, empty where a
// question must be produced. The number -1 stands for a term that noTermToAsk builds itself, with
// no meaning rated 1.
void TstZTerDrill::noTermToAsk_data()
{
    QTest::addColumn<QList<int>>("terms");
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("error");
    const QString noTerms = QStringLiteral("No terms suitable for this country are available.");
    QTest::newRow("only German terms, German program") << QList<int>{10} << true << noTerms;
    // The same German term is refused in a German program but asked in an English one, so the
    // language decides here and not the term.
    QTest::newRow("only German terms, English program") << QList<int>{10} << false << QString();
    QTest::newRow("no terms") << QList<int>{} << false << noTerms;
    QTest::newRow("no meaning rated 1") << QList<int>{-1} << false
                                        << QStringLiteral("The term 'Sans' has no meaning marked as correct.");
}

void TstZTerDrill::noTermToAsk()
{
    QFETCH(QList<int>, terms);
    QFETCH(bool, german);
    QFETCH(QString, error);
    // The reader is replaced before the question is generated, since the language setting decides
    // which terms may be asked. Rows that are not German run with no reader set.
    if (german) {
        TNoteTextSettings::setReader([] {
            TNoteTextSettings settings;
            settings.germanLanguage = true;
            return settings;
        });
    }
    TZTerLevel level;
    for (const int number : terms)
        level.terms.append(number < 0 ? makeTerm(QStringLiteral("Sans"), QStringLiteral("m"), -1)
                                      : TTermData::instance()->findTermByNum(number));
    TZTerDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(5);
    QCOMPARE(drill.generateQuestion(), error);
    // There must be a current term exactly when there is no error; a failed question leaves none
    // behind.
    QCOMPARE(drill.currentTerm.isNull(), !error.isEmpty());
}

// After a restart the level's next questions ask each of its terms once, whatever the
// questions drawn before had used up of the round.
void TstZTerDrill::restartStartsANewRound()
{
    TZTerLevel level;
    for (const int number : {1, 8, 9})
        level.terms.append(TTermData::instance()->findTermByNum(number));
    // The lookups must all have found a term, because the loop below reads the number of whichever
    // one is asked.
    QVERIFY(!level.terms.contains(nullptr));
    TZTerDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    for (unsigned seed = 1; seed <= 20; ++seed) {
        TRandom::seed(seed);
        // Uses up one of the three terms, so that the restart happens in the middle of a round.
        // Had 8 been drawn and the round simply gone on, the next three draws would be 1, 9 and
        // then any term of a new round, perhaps 1 again.
        QCOMPARE(drill.generateQuestion(), QString());
        level.restartQuestions();
        QList<int> asked;
        for (qsizetype i = 0; i < level.terms.size(); ++i) {
            QCOMPARE(drill.generateQuestion(), QString());
            asked.append(drill.currentTerm->number);
        }
        // The order within a round is random, so only the set of numbers drawn is compared.
        std::sort(asked.begin(), asked.end());
        QCOMPARE(asked, QList<int>({1, 8, 9}));
        level.restartQuestions();
    }
}

// The offset is the distance from the right index to the chosen one, and -1 means that nothing is
// chosen. In the wrong row, %1 is later replaced by the chosen meaning, which depends on the
// shuffle.
void TstZTerDrill::feedbackTexts_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("feedback");
    QTest::addColumn<QString>("page");
    QTest::newRow("none chosen") << -1 << "Answer not selected." << "Answer not selected.";
    QTest::newRow("right") << 0 << "" << "The meaning of <i>'Adagio'</i> is:<br> <i>'Slowly'</i>.";
    QTest::newRow("wrong")
        << 2 << "The meaning of <i>'Adagio'</i> is<br><i>'Slowly'</i>.<br><br>You chose <i>'%1'</i>."
        << "The meaning of <i>'Adagio'</i> is<br><i>'Slowly'</i>.<br><br>You chose <i>'%1'</i>.";
}

void TstZTerDrill::feedbackTexts()
{
    QFETCH(int, offset);
    QFETCH(QString, feedback);
    QFETCH(QString, page);
    TZTerLevel level;
    level.terms = {TTermData::instance()->findTermByNum(3)};
    TZTerDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(9);
    QCOMPARE(drill.generateQuestion(), QString());
    // The remainder keeps the index within the five meanings: with correctIndex 4 and offset 2 it
    // is 6 % 5 = 1. An offset from 1 to 4 can't come back to the right index.
    drill.chosenIndex = offset < 0 ? -1 : (drill.correctIndex + offset) % 5;
    const QString chosen = offset > 0 ? drill.meanings.at(drill.chosenIndex) : QString();
    // An empty string means that the answer is right, while the result page still states the
    // meaning in that case. Texts without %1 are left unchanged by arg.
    QCOMPARE(drill.isAnswerCorrect(), feedback.arg(chosen));
    QCOMPARE(pageText(drill), page.arg(chosen));
}

// A term and meanings holding markup show it as text in the feedback, the result page and
// the stored captions; the question record keeps the plain texts.
void TstZTerDrill::markupInRecordsShownLiterally()
{
    TZTerLevel level;
    // Answer 4 is the right one, so its text is "Loud & <b>4", which the expected strings below
    // spell out in escaped form.
    level.terms = {makeTerm(QStringLiteral("Forte <b>"), QStringLiteral("Loud & <b>"), 4)};
    TZTerDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(2);
    QCOMPARE(drill.generateQuestion(), QString());
    // One step past the right index is always a wrong answer, so both the right and the chosen
    // meaning appear in the feedback.
    drill.chosenIndex = (drill.correctIndex + 1) % 5;
    const QString chosen = drill.meanings.at(drill.chosenIndex);
    QVERIFY(chosen.startsWith(QStringLiteral("Loud & <b>")));
    const QString escapedChosen = chosen.toHtmlEscaped();
    // The <i> and <br> tags belong to the message and must stay, while the markup from the term is
    // escaped: & becomes &amp; and <b> becomes &lt;b&gt;.
    const QString expected = QStringLiteral("The meaning of <i>'Forte &lt;b&gt;'</i> is<br><i>'Loud &amp; &lt;b&gt;4'</i>."
                                            "<br><br>You chose <i>'%1'</i>.")
                                 .arg(escapedChosen);
    QCOMPARE(drill.isAnswerCorrect(), expected);
    QCOMPARE(pageText(drill), expected);

    TDrill::Question question;
    TZTerAssessor assessor;
    QVERIFY(drill.fillQuestion(question, &assessor));
    // The recorded choice holds the raw text. Escaping belongs to the captions, and doing it here
    // too would show entities such as &amp; to the reader.
    QCOMPARE(question.choices->list.at(drill.correctIndex).text, QStringLiteral("Loud & <b>4"));
    TDrill::UserAnswer answer;
    answer.choice = drill.chosenIndex;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(assessor.assessAnswer(answer, feedback, result));
    QCOMPARE(feedback.questionCaption,
             QStringLiteral("The meaning of <i>Forte &lt;b&gt;</i> is <i>Loud &amp; &lt;b&gt;4</i>."));
    QCOMPARE(feedback.answerCaption, QStringLiteral("You chose <i>%1</i>.").arg(escapedChosen));
}

// Offset 4 wraps to the index just before the right one, for example from 0 to 4 or from 3 to (3 +
// 4) % 5 = 2.
void TstZTerDrill::storedAnswerMarkedAsTheDrill_data()
{
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("offset");
    QTest::newRow("right, seed 1") << 1u << 0;
    QTest::newRow("wrong by one, seed 4") << 4u << 1;
    QTest::newRow("wrong by four, seed 8") << 8u << 4;
}

// The stored question, read back from its JSON form, marks an answer as the drill does.
void TstZTerDrill::storedAnswerMarkedAsTheDrill()
{
    QFETCH(unsigned, seed);
    QFETCH(int, offset);
    TZTerLevel level;
    TTermData::instance()->termsByNumbers(level.terms, {1, 2, 3, 4});
    TZTerDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(seed);
    QCOMPARE(drill.generateQuestion(), QString());
    TDrill::Question question;
    TZTerAssessor stored;
    QVERIFY(drill.fillQuestion(question, &stored));
    drill.chosenIndex = (drill.correctIndex + offset) % 5;
    // The drill's own verdict, taken for the same index that the restored assessor is given below.
    const bool drillRight = drill.isAnswerCorrect().isEmpty();

    TZTerAssessor assessor;
    // Marking is done by a fresh assessor that has nothing but what came through the JSON, so a
    // property lost on the way would show in the verdict or the captions.
    QVERIFY(roundTrip(stored, assessor));
    TDrill::UserAnswer answer;
    answer.choice = drill.chosenIndex;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY2(assessor.assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
    QCOMPARE(feedback.correct, drillRight);
    // Comparing with the offset too catches the case where drill and assessor agree on a wrong
    // verdict.
    QCOMPARE(feedback.correct, offset == 0);
    // The captions are built here from unescaped texts, which matches only while terms 1 to 4 hold
    // no HTML special characters.
    QCOMPARE(feedback.questionCaption,
             QStringLiteral("The meaning of <i>%1</i> is <i>%2</i>.").arg(drill.termText(), drill.rightMeaning()));
    QCOMPARE(feedback.answerCaption,
             offset == 0 ? QString() : QStringLiteral("You chose <i>%1</i>.").arg(drill.meanings.at(drill.chosenIndex)));
}

// The result page is a widget, so the test needs the application object for widgets that
// QTEST_MAIN creates.
QTEST_MAIN(TstZTerDrill)
#include "tst_z_ter_drill.moc"
