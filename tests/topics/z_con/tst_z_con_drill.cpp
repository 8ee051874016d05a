/*
 * Follows a concept question from the draw through the feedback to the stored assessor, which has
 * to mark an answer as the drill does. The concepts live in one shared TConceptData instance that
 * initTestCase() fills, and most tests fetch theirs from it by number. A test gives the drill its
 * level, draws with generateQuestion() and then sets chosenIndex relative to correctIndex, because
 * the right definition's place varies with the random seed. Only after that do isAnswerCorrect()
 * and the result page have an answer to judge.
 */
#include "content/drill_options.h"
#include "content/reference/concept.h"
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
#include "topics/z_con/z_con_assessor.h"
#include "topics/z_con/z_con_drill.h"
#include "topics/z_con/z_con_level.h"

#include <QtCore/QSet>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>

namespace {

// Writes the assessor to JSON without the excluded names and reads it into another one. Reading is
// tried only if writing gave a JSON object; false means that either half failed.
bool roundTrip(const TZConAssessor &stored, TZConAssessor &restored)
{
    const QJsonValue json = qobjectToJson(&stored, jsonExcludedNames());
    return json.isObject() && qobjectFromJson(json, &restored);
}

// Returns the message as a string, so the page can go away with its local parent. If the page or
// its label is missing, the result is "no page", which makes the caller's comparison fail with a
// readable text instead of crashing.
QString pageText(TZConDrill &drill)
{
    QWidget parent;
    auto *page = qobject_cast<TResultForm *>(drill.resultForm(&parent));
    const auto *label = page ? page->findChild<QLabel *>(QStringLiteral("messageText")) : nullptr;
    return label ? label->text() : QStringLiteral("no page");
}

} // namespace

class TstZConDrill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void question();
    void noteValueNames_data();
    void noteValueNames();
    void noConceptToAsk();
    void restartStartsANewRound();
    void feedbackTexts_data();
    void feedbackTexts();
    void markupInRecordsShownLiterally();
    void storedAnswerMarkedAsTheDrill_data();
    void storedAnswerMarkedAsTheDrill();

private:
    // A member, so that the test database lasts as long as the test object.
    TPackagedTestDatabase mDatabases{QStringLiteral("condrill")};
};

void TstZConDrill::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    // Fills the shared instance that the later tests read, so they all depend on this step. The
    // result's full message is printed if reading fails.
    QVERIFY2(TConceptData::instance()->readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

// On many seeds: the concept asked, its right definition once at the right index, four
// other definitions of the same concept, and the question record with fixed columns.
void TstZConDrill::question()
{
    const auto item = TConceptData::instance()->findConceptByNum(1);
    QVERIFY(item);
    TZConLevel level;
    level.concepts = {item};
    TZConDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // All of the concept's answer texts, against which each offered definition is checked below.
    QStringList answers;
    for (const auto &answer : item->answers)
        answers.append(answer.text());
    QSet<int> positions;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
        QCOMPARE(drill.conceptText, item->question.text());
        QCOMPARE(drill.rightDefinition(), item->correctAnswerText());
        // Together with the next check this rules out repeats: the right definition occurs exactly
        // once, and there are five different texts in all.
        QCOMPARE(drill.definitions.count(item->correctAnswerText()), 1);
        QCOMPARE(QSet<QString>(drill.definitions.cbegin(), drill.definitions.cend()).size(), 5);
        for (const QString &definition : std::as_const(drill.definitions))
            QVERIFY(answers.contains(definition));
        // Gathers the index of the right definition over the 60 seeds. All five places have to
        // turn up, which a drill with a fixed or limited position would fail.
        positions.insert(drill.correctIndex);
    }
    QCOMPARE(positions.size(), 5);
    // Uses the question drawn last in the loop, the one for seed 60.
    TDrill::Question question;
    TZConAssessor assessor;
    QVERIFY(drill.fillQuestion(question, &assessor));
    QCOMPARE(question.instructions, QStringLiteral("Define: 'What is a scale?'."));
    QCOMPARE(question.choices->fixed, 1);
    QCOMPARE(question.choices->list.size(), 5);
    // The assessor has to receive the right index and the concept text, since it later marks
    // answers without the drill.
    QCOMPARE(assessor.choice(), drill.correctIndex);
    QCOMPARE(assessor.text(), drill.conceptText);
    QCOMPARE(drill.drillInfo(), QStringLiteral("Question: What is a scale? - Answer: ") + item->correctAnswerText());
}

void TstZConDrill::noteValueNames_data()
{
    QTest::addColumn<bool>("british");
    QTest::addColumn<bool>("american");
    QTest::newRow("British") << true << false;
    QTest::newRow("American") << false << true;
    QTest::newRow("both") << true << true;
}

// The tagged concept reads in the names the options choose; with both allowed, each
// question's name and definitions share one choice, and both choices come up.
void TstZConDrill::noteValueNames()
{
    QFETCH(bool, british);
    QFETCH(bool, american);
    TZConLevel level;
    TConceptData::instance()->conceptsByNumbers(level.concepts, {9});
    QCOMPARE(level.concepts.size(), 1);
    TZConDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // Set before the first question is drawn, as the names are chosen while a question is
    // generated.
    drill.options.rhythmUK = british;
    drill.options.rhythmUS = american;
    QSet<QString> names;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
        // "half note" marks the American wording. Anything else has to equal the British sentence
        // exactly, so a mixture or a third wording fails.
        const bool isAmerican = drill.conceptText.contains(QStringLiteral("half note"));
        QVERIFY2(isAmerican || drill.conceptText == QStringLiteral("How long is a minim in 4/4 time?"),
                 qPrintable(drill.conceptText));
        // A remaining "[[" would mean that a duration tag was not replaced by a name.
        QVERIFY(!drill.conceptText.contains(QStringLiteral("[[")));
        QCOMPARE(drill.rightDefinition(), isAmerican ? QStringLiteral("Two beats, as long as two quarter notes")
                                                     : QStringLiteral("Two beats, as long as two crotchets"));
        for (const QString &definition : std::as_const(drill.definitions)) {
            QVERIFY(!definition.contains(QStringLiteral("[[")));
            // Looks for the other side's word: no "semibreve" beside an American question and no
            // "whole note" beside a British one. This is what shows that the question and its
            // definitions share one choice.
            QVERIFY(!definition.contains(isAmerican ? QStringLiteral("semibreve") : QStringLiteral("whole note")));
        }
        names.insert(isAmerican ? QStringLiteral("American") : QStringLiteral("British"));
    }
    // Built from the options: one name if one is allowed, both if both are. In the last case the
    // 40 seeds have to produce each wording at least once.
    QSet<QString> expected;
    if (british)
        expected.insert(QStringLiteral("British"));
    if (american)
        expected.insert(QStringLiteral("American"));
    QCOMPARE(names, expected);
}

// A level whose concepts have all left the concept list, and a concept without a
// definition rated 1, give an error instead of a question.
void TstZConDrill::noConceptToAsk()
{
    TZConLevel level;
    TZConDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // The level's concept list is empty here, so there is nothing to draw from.
    QCOMPARE(drill.generateQuestion(), QStringLiteral("None of the level's concepts can be asked."));
    auto unrated = QSharedPointer<TConcept>::create();
    unrated->question.setText(QStringLiteral("What is a [[duration=4]]?"));
    // Rates all eight answers 2. The right definition is the one rated 1, so this concept has
    // none.
    for (int i = 0; i < 8; ++i) {
        unrated->answers.at(size_t(i)).setText(QString::number(i));
        unrated->ratings.at(size_t(i)) = 2;
    }
    level.concepts = {unrated};
    // The message shows "quarter note" where the concept holds a duration tag, so tags have to be
    // replaced in error texts too.
    QCOMPARE(drill.generateQuestion(), QStringLiteral("The concept 'What is a quarter note?' has no definition marked as "
                                                      "correct."));
    // After a failed draw the drill must not point at a concept, or it would seem to have a
    // question.
    QVERIFY(!drill.currentConcept);
}

// After a restart the level's next questions ask each of its concepts once, whatever the
// questions drawn before had used up of the round.
void TstZConDrill::restartStartsANewRound()
{
    TZConLevel level;
    TConceptData::instance()->conceptsByNumbers(level.concepts, {1, 2, 3});
    QCOMPARE(level.concepts.size(), 3);
    TZConDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    for (unsigned seed = 1; seed <= 20; ++seed) {
        TRandom::seed(seed);
        // Uses up one concept of the round before the restart. If concept 1 went here and the
        // restart did nothing, the next three questions would be 2, 3 and then the first of a new
        // round, which may be 2 or 3 again.
        QCOMPARE(drill.generateQuestion(), QString());
        level.restartQuestions();
        QList<int> asked;
        for (qsizetype i = 0; i < level.concepts.size(); ++i) {
            QCOMPARE(drill.generateQuestion(), QString());
            asked.append(drill.currentConcept->number);
        }
        // The order within a round is random, so the numbers are sorted and only "each exactly
        // once" is compared.
        std::sort(asked.begin(), asked.end());
        QCOMPARE(asked, QList<int>({1, 2, 3}));
        // Lets the next seed begin with a full round as well.
        level.restartQuestions();
    }
}

// The offset is counted from the right definition: 0 chooses it, 3 chooses a wrong one and -1
// chooses none. A right answer gives empty feedback, while the result page still names the answer.
void TstZConDrill::feedbackTexts_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("feedback");
    QTest::addColumn<QString>("page");
    const QString right = QStringLiteral("<i>What is a cadence?</i><br>The answer is <i>%1</i>.");
    QTest::newRow("none chosen") << -1 << "Answer not selected." << "Answer not selected.";
    QTest::newRow("right") << 0 << "" << right;
    QTest::newRow("wrong") << 3 << right + QStringLiteral("<br><br>You chose <i>%2</i>.")
                           << right + QStringLiteral("<br><br>You chose <i>%2</i>.");
}

void TstZConDrill::feedbackTexts()
{
    QFETCH(int, offset);
    QFETCH(QString, feedback);
    QFETCH(QString, page);
    TZConLevel level;
    TConceptData::instance()->conceptsByNumbers(level.concepts, {6});
    TZConDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(13);
    QCOMPARE(drill.generateQuestion(), QString());
    // Wraps round the five definitions: with the right one at 4, offset 3 gives (4 + 3) % 5 = 2.
    // Offsets from 1 to 4 can never land on the right one.
    drill.chosenIndex = offset < 0 ? -1 : (drill.correctIndex + offset) % 5;
    const QString chosen = offset > 0 ? drill.definitions.at(drill.chosenIndex) : QString();
    // Passes only as many arguments as the text has placeholders, since QString::arg() warns about
    // one it cannot place. Giving both in a single call also keeps a "%2" inside the first
    // definition from being replaced.
    const auto fill = [&](const QString &text) {
        return text.contains(QStringLiteral("%2")) ? text.arg(drill.rightDefinition(), chosen)
                                                   : (text.contains(QStringLiteral("%1")) ? text.arg(drill.rightDefinition()) : text);
    };
    QCOMPARE(drill.isAnswerCorrect(), fill(feedback));
    QCOMPARE(pageText(drill), fill(page));
}

// A concept and definitions holding markup show it as text in the feedback, the result
// page and the stored captions.
void TstZConDrill::markupInRecordsShownLiterally()
{
    auto item = QSharedPointer<TConcept>::create();
    item->question.setText(QStringLiteral("What is <b>?"));
    for (int i = 0; i < 8; ++i) {
        item->answers.at(size_t(i)).setText(QStringLiteral("A & <i>%1").arg(i));
        // Only answer 2 is rated 1; the others get 2 to 4, for example 3 for answer 1 and 4 for
        // answer 5. The right definition is therefore known in advance to end in 2.
        item->ratings.at(size_t(i)) = i == 2 ? 1 : 2 + i % 3;
    }
    TZConLevel level;
    level.concepts = {item};
    TZConDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(6);
    QCOMPARE(drill.generateQuestion(), QString());
    drill.chosenIndex = (drill.correctIndex + 2) % 5;
    // Escaped here because the expected texts are HTML in which the record's own markup has to
    // appear as plain characters.
    const QString chosen = drill.definitions.at(drill.chosenIndex).toHtmlEscaped();
    const QString expected = QStringLiteral("<i>What is &lt;b&gt;?</i><br>The answer is <i>A &amp; "
                                            "&lt;i&gt;2</i>.<br><br>You chose <i>%1</i>.")
                                 .arg(chosen);
    QCOMPARE(drill.isAnswerCorrect(), expected);
    QCOMPARE(pageText(drill), expected);
    TDrill::Question question;
    TZConAssessor assessor;
    QVERIFY(drill.fillQuestion(question, &assessor));
    TDrill::UserAnswer answer;
    answer.choice = drill.chosenIndex;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(assessor.assessAnswer(answer, feedback, result));
    // The stored captions use a space where the drill's feedback has a line break, and the chosen
    // definition has a caption of its own.
    QCOMPARE(feedback.questionCaption,
             QStringLiteral("<i>What is &lt;b&gt;?</i> The answer is <i>A &amp; &lt;i&gt;2</i>."));
    QCOMPARE(feedback.answerCaption, QStringLiteral("You chose <i>%1</i>.").arg(chosen));
}

void TstZConDrill::storedAnswerMarkedAsTheDrill_data()
{
    // The column is unsigned, so the rows need the literals 2u and 5u; Qt Test requires the exact
    // column type.
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("offset");
    QTest::newRow("right, seed 2") << 2u << 0;
    QTest::newRow("wrong by two, seed 5") << 5u << 2;
}

// The stored question, read back from its JSON form, marks an answer as the drill does.
void TstZConDrill::storedAnswerMarkedAsTheDrill()
{
    QFETCH(unsigned, seed);
    QFETCH(int, offset);
    TZConLevel level;
    TConceptData::instance()->conceptsByNumbers(level.concepts, {1, 3, 9});
    TZConDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(seed);
    QCOMPARE(drill.generateQuestion(), QString());
    TDrill::Question question;
    TZConAssessor stored;
    QVERIFY(drill.fillQuestion(question, &stored));
    drill.chosenIndex = (drill.correctIndex + offset) % 5;
    // isAnswerCorrect() returns the feedback text, and an empty text means the answer was right.
    const bool drillRight = drill.isAnswerCorrect().isEmpty();
    // A fresh assessor, so whatever it knows about the question can only have come from the JSON.
    TZConAssessor assessor;
    QVERIFY(roundTrip(stored, assessor));
    TDrill::UserAnswer answer;
    answer.choice = drill.chosenIndex;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY2(assessor.assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
    QCOMPARE(feedback.correct, drillRight);
    // Checked against the row as well, as the drill and the assessor could otherwise agree on the
    // same wrong result.
    QCOMPARE(feedback.correct, offset == 0);
    QCOMPARE(feedback.questionCaption, QStringLiteral("<i>%1</i> The answer is <i>%2</i>.")
                                           .arg(drill.conceptText.toHtmlEscaped(), drill.rightDefinition().toHtmlEscaped()));
}

QTEST_MAIN(TstZConDrill)
#include "tst_z_con_drill.moc"
