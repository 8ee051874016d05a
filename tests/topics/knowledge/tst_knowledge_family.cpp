/*
 * Checks the parts that make up a knowledge question: the draw of choices around one right answer,
 * the bag that hands out records in rounds, the radio buttons that show the choices, and the
 * assessor that judges the chosen position. Each part is tested alone on data made in the test.
 * Tests of random draws that need a repeatable result seed TRandom first.
 */
#include "core/random/random.h"
#include "core/task_result.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/knowledge/knowledge_assessor.h"
#include "topics/knowledge/knowledge_bag.h"
#include "topics/knowledge/knowledge_choice_buttons.h"
#include "topics/knowledge/knowledge_choices.h"
#include "widget/controls/button_group.h"

#include <QtCore/QSet>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

namespace {

// The smallest record a bag can hold: the tests tell records apart by number, and kept is what the
// rule in bagLeavesOutWhatTheRuleExcludes reads.
struct Item
{
    int number = 0;
    bool kept = true;
};

class TTestAssessor : public TKnowledgeAssessor
{
protected:
    // %1 takes the text given to setText and %2 the right choice. The tags of the template stay
    // markup, while the texts put in are escaped.
    QString questionCaptionTemplate() const override { return QStringLiteral("<i>%1</i> is <i>%2</i>."); }
    QString answerCaptionTemplate() const override { return QStringLiteral("You chose <i>%1</i>."); }
};

TRatedAnswers::Ratings ratingsOf(const QList<int> &values)
{
    // Places without a value stay 0, so an empty list gives ratings with no 1 among them, and
    // values past Count are dropped.
    TRatedAnswers::Ratings ratings{};
    for (int i = 0; i < TRatedAnswers::Count && i < values.size(); ++i)
        ratings.at(size_t(i)) = values.at(i);
    return ratings;
}

} // namespace

class TstKnowledgeFamily : public QObject
{
    Q_OBJECT

private slots:
    void drawPutsTheRightAnswerOnceAmongDistinctOthers_data();
    void drawPutsTheRightAnswerOnceAmongDistinctOthers();
    void drawFails_data();
    void drawFails();
    void bagAsksEveryRecordOncePerRound();
    void bagLeavesOutWhatTheRuleExcludes();
    void buttonsShowTextsAndUncheck();
    void assessorJudgesStoredChoices_data();
    void assessorJudgesStoredChoices();
    void assessorRefusesUnreadableData_data();
    void assessorRefusesUnreadableData();
};

void TstKnowledgeFamily::drawPutsTheRightAnswerOnceAmongDistinctOthers_data()
{
    QTest::addColumn<QList<int>>("ratings");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("count");
    // The rating 1 marks the right answer, and the second column is its index: in the row "all
    // eight" the 1 stands third, hence 2.
    QTest::newRow("right first") << QList<int>{1, 2, 2, 3, 3, 3, 4, 4} << 0 << 5;
    QTest::newRow("right last") << QList<int>{2, 2, 3, 3, 3, 4, 4, 1} << 7 << 5;
    QTest::newRow("all eight") << QList<int>{2, 3, 1, 3, 3, 4, 4, 2} << 2 << 8;
}

// On many seeds: the right answer stands once at the drawn position, the others are
// distinct answers of the record, and every position is drawn for the right answer.
void TstKnowledgeFamily::drawPutsTheRightAnswerOnceAmongDistinctOthers()
{
    QFETCH(QList<int>, ratings);
    QFETCH(int, right);
    QFETCH(int, count);
    QSet<int> positions;
    // 200 seeds are many more than the 5 or 8 positions, so an even draw reaches each position.
    // The seeds are fixed, so a run gives the same result every time.
    for (unsigned seed = 1; seed <= 200; ++seed) {
        TRandom::seed(seed);
        const TKnowledgeChoices choices = TKnowledgeChoices::draw(ratingsOf(ratings), count);
        QVERIFY(choices.isValid());
        QCOMPARE(choices.answers.size(), count);
        QCOMPARE(choices.answers.at(choices.correctIndex), right);
        QCOMPARE(choices.answers.count(right), 1);
        // The set drops repeats, so its size equals count only when no answer is offered twice.
        const QSet<int> distinct(choices.answers.cbegin(), choices.answers.cend());
        QCOMPARE(distinct.size(), count);
        for (const int answer : choices.answers)
            QVERIFY(answer >= 0 && answer < TRatedAnswers::Count);
        positions.insert(choices.correctIndex);
    }
    QCOMPARE(positions.size(), count);
}

void TstKnowledgeFamily::drawFails_data()
{
    QTest::addColumn<QList<int>>("ratings");
    QTest::addColumn<int>("count");
    // Two ways to have no right answer, all ratings above 1 or all 0, and then a valid record
    // asked for one choice more than its eight answers.
    QTest::newRow("none rated 1") << QList<int>{2, 2, 3, 3, 3, 4, 4, 2} << 5;
    QTest::newRow("no ratings") << QList<int>{} << 5;
    QTest::newRow("more than eight") << QList<int>{1, 2, 2, 3, 3, 3, 4, 4} << 9;
}

void TstKnowledgeFamily::drawFails()
{
    QFETCH(QList<int>, ratings);
    QFETCH(int, count);
    TRandom::seed(3);
    const TKnowledgeChoices choices = TKnowledgeChoices::draw(ratingsOf(ratings), count);
    QVERIFY(!choices.isValid());
    // A failed draw leaves no partial list behind that a caller could show.
    QVERIFY(choices.answers.isEmpty());
}

void TstKnowledgeFamily::bagAsksEveryRecordOncePerRound()
{
    QList<QSharedPointer<Item>> items;
    for (int number = 1; number <= 3; ++number)
        items.append(QSharedPointer<Item>::create(Item{number, true}));
    TRandom::seed(11);
    TKnowledgeBag<Item> bag;
    for (int round = 0; round < 4; ++round) {
        // The order within a round is random, so the numbers are gathered in a set: a record asked
        // twice would leave fewer than three of them.
        QSet<int> asked;
        for (int i = 0; i < 3; ++i) {
            const auto item = bag.take(items);
            QVERIFY(item);
            asked.insert(item->number);
        }
        QCOMPARE(asked, (QSet<int>{1, 2, 3}));
        // The third take empties the bag, and the first take of the next round has to fill it
        // again from items.
        QVERIFY(bag.isEmpty());
    }
    // With no records at all the bag returns a null pointer.
    QVERIFY(!bag.take({}));
}

void TstKnowledgeFamily::bagLeavesOutWhatTheRuleExcludes()
{
    const QList<QSharedPointer<Item>> items{QSharedPointer<Item>::create(Item{1, false}),
                                            QSharedPointer<Item>::create(Item{2, true})};
    TKnowledgeBag<Item> bag;
    auto keep = [](const Item &item) { return item.kept; };
    // Only record 2 passes the rule, so it makes up a whole round and each take after the first
    // needs a refill. Record 1 must not turn up in any of them.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(bag.take(items, keep)->number, 2);
    // When the rule excludes every record, take returns null rather than falling back to an
    // excluded one.
    const QList<QSharedPointer<Item>> excluded{items.first()};
    QVERIFY(!bag.take(excluded, keep));
}

void TstKnowledgeFamily::buttonsShowTextsAndUncheck()
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    QList<QAbstractButton *> radios;
    for (int i = 0; i < 5; ++i) {
        radios.append(new QRadioButton(&form));
        layout->addWidget(radios.last());
    }
    TKnowledgeChoiceButtons buttons(&form, radios);
    // isVisible() is true only when the parent is shown too, so the form has to be shown before
    // the checks on the radio buttons.
    form.show();
    buttons.show({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    QCOMPARE(buttons.checkedId(), -1);
    // A radio button stretched by the layout may take clicks only over its indicator and text, so
    // the click goes near the left edge at half height.
    QTest::mouseClick(radios.at(1), Qt::LeftButton, {}, QPoint(4, radios.at(1)->height() / 2));
    QCOMPARE(buttons.checkedId(), 1);
    QCOMPARE(radios.at(2)->text(), QStringLiteral("c"));
    QVERIFY(radios.at(2)->isVisible());
    // Three texts on five buttons leave positions 3 and 4 hidden; the five texts shown next bring
    // them back.
    QVERIFY(!radios.at(3)->isVisible());
    // The next question at the same position starts unanswered.
    buttons.show({QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f"), QStringLiteral("g"),
                  QStringLiteral("h")});
    QCOMPARE(buttons.checkedId(), -1);
    // The button itself is checked as well as the group's id, since a button left checked would
    // show the user the earlier answer.
    QVERIFY(!radios.at(1)->isChecked());
    QVERIFY(radios.at(4)->isVisible());
    QCOMPARE(buttons.button(4)->text(), QStringLiteral("h"));
    // The ids run from 0 to 4, so 5 gives null.
    QVERIFY(!buttons.button(5));
}

void TstKnowledgeFamily::assessorJudgesStoredChoices_data()
{
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("correct");
    QTest::addColumn<QString>("answerCaption");
    // A right answer gets no answer caption; only a wrong one is told what was chosen.
    QTest::newRow("right") << 2 << true << QString();
    QTest::newRow("wrong, markup shown literally")
        << 0 << false << QStringLiteral("You chose <i>&lt;b&gt;bold &amp; loud</i>.");
}

void TstKnowledgeFamily::assessorJudgesStoredChoices()
{
    QFETCH(int, chosen);
    QFETCH(bool, correct);
    QFETCH(QString, answerCaption);
    auto choices = QSharedPointer<TDrill::Choices>::create();
    choices->addTexts({QStringLiteral("<b>bold & loud"), QStringLiteral("soft"), QStringLiteral("slow & <i>calm")});
    TTestAssessor assessor;
    assessor.setChoices(choices);
    // The right answer is the third text, so %2 in the question caption becomes "slow & <i>calm"
    // with its special characters escaped.
    assessor.setChoice(2);
    assessor.setText(QStringLiteral("Lento <b>"));
    TDrill::UserAnswer answer;
    answer.choice = chosen;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(assessor.assessAnswer(answer, feedback, result));
    QCOMPARE(feedback.correct, correct);
    QCOMPARE(feedback.questionCaption, QStringLiteral("<i>Lento &lt;b&gt;</i> is <i>slow &amp; &lt;i&gt;calm</i>."));
    QCOMPARE(feedback.answerCaption, answerCaption);
}

void TstKnowledgeFamily::assessorRefusesUnreadableData_data()
{
    QTest::addColumn<bool>("withChoices");
    QTest::addColumn<int>("storedChoice");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("errorType");
    // In the first two rows the user's answer is 0, so the error comes from the stored data: no
    // choices at all, or index 3 where three choices end at 2.
    QTest::newRow("no choices") << false << 0 << 0 << "Invalid answer data" << int(TErrorTypeNS::etGeneralError);
    QTest::newRow("stored index beyond") << true << 3 << 0 << "Invalid answer data"
                                         << int(TErrorTypeNS::etGeneralError);
    // Here the stored index 1 is valid and the user's answer is at fault: -1 is also what the
    // choice buttons report when nothing is checked, and 3 is one past the last choice.
    QTest::newRow("no answer") << true << 1 << -1 << "Invalid user answer" << int(TErrorTypeNS::etInvalidUserAnswer);
    QTest::newRow("answer beyond") << true << 1 << 3 << "Invalid user answer"
                                   << int(TErrorTypeNS::etInvalidUserAnswer);
}

void TstKnowledgeFamily::assessorRefusesUnreadableData()
{
    QFETCH(bool, withChoices);
    QFETCH(int, storedChoice);
    QFETCH(int, chosen);
    QFETCH(QString, message);
    QFETCH(int, errorType);
    TTestAssessor assessor;
    if (withChoices) {
        auto choices = QSharedPointer<TDrill::Choices>::create();
        choices->addTexts({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        assessor.setChoices(choices);
    }
    assessor.setChoice(storedChoice);
    TDrill::UserAnswer answer;
    answer.choice = chosen;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(!assessor.assessAnswer(answer, feedback, result));
    QCOMPARE(result.message(), message);
    QCOMPARE(int(result.errorType()), errorType);
    // A refusal comes before the captions are filled, so the feedback holds nothing half made.
    QVERIFY(feedback.questionCaption.isEmpty());
}

// The button test needs widgets, so the main function has to create a QApplication.
QTEST_MAIN(TstKnowledgeFamily)
#include "tst_knowledge_family.moc"
