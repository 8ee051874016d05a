/*
 * Runs a real drill and its form together: generateQuestion() fills the drill, showDrill() brings
 * the question into the widgets, and after a click isAnswerComplete() is called before the drill's
 * chosenIndex is read. The concepts come from the shared instance that initTestCase() loads, so it
 * has to succeed first.
 */
#include "content/reference/concept.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "topics/z_con/z_con_drill.h"
#include "topics/z_con/z_con_drill_form.h"
#include "topics/z_con/z_con_level.h"
#include "widget/forms/dpi_scale.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>

// The concepts drill form offscreen: the concept and its five definitions shown, no answer
// preselected from one question to the next, the one clicked written back to the drill,
// the message of an unanswered question, and its width at another DPI.
class TstZConDrillForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void showClickAndScrape_data();
    void showClickAndScrape();
    void minimumWidthFollowsTheDpi();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("conform")};
};

void TstZConDrillForm::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TConceptData::instance()->readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstZConDrillForm::showClickAndScrape_data()
{
    QTest::addColumn<int>("clicked");
    QTest::newRow("none") << -1;
    QTest::newRow("second") << 1;
}

void TstZConDrillForm::showClickAndScrape()
{
    QFETCH(int, clicked);
    TZConLevel level;
    TConceptData::instance()->conceptsByNumbers(level.concepts, {4, 9});
    TZConDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // Declared after the level and the drill, so it is destroyed before both of them.
    TZConDrillForm form(&drill, nullptr);
    form.show();
    TRandom::seed(8);
    // Two questions, because only the second can show that showDrill() clears the button clicked
    // for the first.
    for (int question = 0; question < 2; ++question) {
        QCOMPARE(drill.generateQuestion(), QString());
        form.showDrill();
        QCOMPARE(form.questionLabel()->text(), drill.conceptText);
        for (int id = 0; id < 5; ++id) {
            QCOMPARE(form.answerButton(id)->text(), drill.definitions.at(id));
            QVERIFY(!form.answerButton(id)->isChecked());
        }
        if (clicked >= 0) {
            QAbstractButton *button = form.answerButton(clicked);
            // Clicks close to the left edge, where the button reacts even if it is wider than its
            // text.
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
        }
        QCOMPARE(form.isAnswerComplete(), clicked < 0 ? QStringLiteral("You have not selected an answer!") : QString());
        // With nothing clicked the index has to be -1 for both questions, never the place of an
        // earlier answer.
        QCOMPARE(drill.chosenIndex, clicked);
    }
}

void TstZConDrillForm::minimumWidthFollowsTheDpi()
{
    // Set before the form is built, because its minimum width is read straight after construction,
    // without showing it.
    setSimulatedDpi(192);
    TZConDrill drill(nullptr, nullptr);
    TZConDrillForm form(&drill, nullptr);
    QCOMPARE(form.minimumWidth(), 1200);
    // Zero is Qt's default: the form fixes a least width but leaves its height free.
    QCOMPARE(form.minimumHeight(), 0);
    // The simulated value is a global setting, so it is put back rather than left at 192 for code
    // that runs later.
    setSimulatedDpi(0);
}

QTEST_MAIN(TstZConDrillForm)
#include "tst_z_con_drill_form.moc"
