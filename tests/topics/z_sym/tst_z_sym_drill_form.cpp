/*
 * Drives a TZSymDrillForm with real mouse clicks against a drill made from one symbol of the
 * packaged database. The symbol list is read once into the TSymbolData singleton, and both the
 * question and the expected picture size come from it. In the question test, data goes from level
 * to drill, from drill to form with showDrill, and back with scrapeDrill. The width test needs no
 * question, only a form built under a simulated DPI, which cleanup sets back after each row.
 */
#include "content/reference/symbol.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "topics/z_sym/z_sym_drill.h"
#include "topics/z_sym/z_sym_drill_form.h"
#include "topics/z_sym/z_sym_level.h"
#include "widget/forms/dpi_scale.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

// The musical symbols drill form offscreen: the picture and the five meanings of the
// question, no answer ticked after showing it, Submit refused without a tick, the tick going
// back into the drill, and its minimum width at other DPIs.
class TstZSymDrillForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void questionShownAndAnswerRead_data();
    void questionShownAndAnswerRead();
    void minimumWidthFollowsTheDpi_data();
    void minimumWidthFollowsTheDpi();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("symform")};
};

void TstZSymDrillForm::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TSymbolData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstZSymDrillForm::cleanup()
{
    // Runs after each data row, also after a failed one, so the 144 DPI row cannot change the size
    // of a form built later.
    setSimulatedDpi(0);
}

void TstZSymDrillForm::questionShownAndAnswerRead_data()
{
    QTest::addColumn<int>("symbolNum");
    QTest::addColumn<int>("tick");

    QTest::newRow("loud, the second ticked") << 6 << 1;
    QTest::newRow("coda, the last ticked") << 12 << 4;
    // A tick of -1 means no button is clicked, and the same -1 is then expected as the drill's
    // chosenIndex.
    QTest::newRow("treble clef, none ticked") << 1 << -1;
}

void TstZSymDrillForm::questionShownAndAnswerRead()
{
    QFETCH(int, symbolNum);
    QFETCH(int, tick);
    TZSymLevel level;
    level.setSymbols(TSymbolData::instance().fromNums({symbolNum}));
    TZSymDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // A fixed seed makes the random part of generateQuestion the same in each run.
    TRandom::seed(11);
    QCOMPARE(drill.generateQuestion(), QString());
    TZSymDrillForm form(&drill, nullptr);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // A tick left from the question before is taken away.
    form.answerButton(3)->setChecked(true);
    form.showDrill();
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(form.answerButton(i)->text(), drill.answerTexts.at(i));
        QVERIFY(!form.answerButton(i)->isChecked());
    }
    // The index past the five meanings gives a null button, not a crash or a sixth answer.
    QVERIFY(!form.answerButton(5));
    const QPixmap shown = form.questionLabel()->pixmap();
    QCOMPARE(shown.size(), drill.currentSymbol->pictureSize / 4);
    QCOMPARE(form.isAnswerComplete(), QStringLiteral("You have not selected an answer!"));
    if (tick >= 0) {
        QRadioButton *button = form.answerButton(tick);
        // The click lands 6 pixels from the left edge, on the round indicator. A radio button
        // takes clicks only on its indicator and text, so the middle of a wide button with a short
        // text could miss.
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
        QCOMPARE(form.isAnswerComplete(), QString());
    }
    form.scrapeDrill();
    QCOMPARE(drill.chosenIndex, tick);
}

void TstZSymDrillForm::minimumWidthFollowsTheDpi_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("width");

    // The width grows in proportion to the DPI: 500 * 144 / 96 = 750.
    QTest::newRow("96") << 96 << 500;
    QTest::newRow("144") << 144 << 750;
}

void TstZSymDrillForm::minimumWidthFollowsTheDpi()
{
    QFETCH(int, dpi);
    QFETCH(int, width);
    // Set before the form is constructed, because the width is read straight after construction,
    // without showing the form.
    setSimulatedDpi(dpi);
    TZSymDrill drill(nullptr, nullptr);
    TZSymDrillForm form(&drill, nullptr);
    QCOMPARE(form.minimumWidth(), width);
}

QTEST_MAIN(TstZSymDrillForm)
#include "tst_z_sym_drill_form.moc"
