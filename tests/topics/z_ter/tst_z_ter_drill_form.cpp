/*
 * Drives the form as a user would, against a real drill on two terms from the packaged database.
 * For each question the drill generates first, showDrill then copies the question into the
 * widgets, a click may follow, and scrapeDrill comes before the drill is asked for its verdict.
 */
#include "content/reference/term.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "topics/z_ter/z_ter_drill.h"
#include "topics/z_ter/z_ter_drill_form.h"
#include "topics/z_ter/z_ter_level.h"
#include "widget/forms/dpi_scale.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>

// The musical terms drill form offscreen: the term and its five meanings shown, no answer
// preselected from one question to the next, the one clicked written back to the drill,
// and the message of an unanswered question.
class TstZTerDrillForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void showClickAndScrape_data();
    void showClickAndScrape();
    void minimumSizeFollowsTheDpi();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("terform")};
};

void TstZTerDrillForm::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TTermData::instance()->readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstZTerDrillForm::showClickAndScrape_data()
{
    QTest::addColumn<int>("clicked");
    QTest::newRow("none") << -1;
    QTest::newRow("first") << 0;
    QTest::newRow("last") << 4;
}

void TstZTerDrillForm::showClickAndScrape()
{
    QFETCH(int, clicked);
    TZTerLevel level;
    TTermData::instance()->termsByNumbers(level.terms, {8, 9});
    TZTerDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // Declared after the level and the drill, so it is destroyed before the drill it was given a
    // pointer to.
    TZTerDrillForm form(&drill, nullptr);
    form.show();
    TRandom::seed(4);
    // The second question reuses the same form, which shows that a button clicked for the first
    // one is no longer checked.
    for (int question = 0; question < 2; ++question) {
        QCOMPARE(drill.generateQuestion(), QString());
        form.showDrill();
        QCOMPARE(form.questionLabel()->text(), drill.termText());
        QCOMPARE(form.questionLabel()->textFormat(), Qt::PlainText);
        for (int id = 0; id < 5; ++id) {
            QCOMPARE(form.answerButton(id)->text(), drill.meanings.at(id));
            QVERIFY(!form.answerButton(id)->isChecked());
        }
        if (clicked >= 0) {
            QAbstractButton *button = form.answerButton(clicked);
            // Clicks near the left edge, at half height. A radio button or check box that is wider
            // than its text ignores clicks in the empty part to the right.
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
        }
        QCOMPARE(form.isAnswerComplete(), clicked < 0 ? QStringLiteral("You have not selected an answer!") : QString());
        // The clicked index must be in the drill even before scrapeDrill is called; without a
        // click it stays -1.
        QCOMPARE(drill.chosenIndex, clicked);
        form.scrapeDrill();
        // The right index is from 0 to 4, so with nothing clicked (-1) the drill must return a
        // message and not count the answer as right.
        QCOMPARE(drill.isAnswerCorrect().isEmpty(), clicked == drill.correctIndex);
    }
}

void TstZTerDrillForm::minimumSizeFollowsTheDpi()
{
    // Set before the form is built, because its minimum size is read straight after construction.
    setSimulatedDpi(192);
    TZTerDrill drill(nullptr, nullptr);
    TZTerDrillForm form(&drill, nullptr);
    QCOMPARE(form.minimumSize(), QSize(1000, 700));
    setSimulatedDpi(0);
}

QTEST_MAIN(TstZTerDrillForm)
#include "tst_z_ter_drill_form.moc"
