/*
 * Drives the drill form with real widgets and mouse clicks. For each test init() builds a drill on
 * the shared level and a form on that drill; a test then sets the level's symbols, seeds the
 * random generator and generates a question. showDrill() carries the question from the drill to
 * the form, and scrapeDrill() carries the ticked index back, so the calls have to come in that
 * order. The display resolution is simulated, which keeps sizes independent of the screen.
 */
#include "content/reference/guitar_symbol.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "topics/z_guisym/z_guisym_drill.h"
#include "topics/z_guisym/z_guisym_drill_form.h"
#include "topics/z_guisym/z_guisym_level.h"
#include "widget/forms/dpi_scale.h"
#include "widget/sound/guitar_tab.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

#include <memory>

// The guitar chord symbol drill form shown offscreen: the question's tab and symbols, the
// symbol ticked with the mouse, and what goes back into the drill.

namespace {

// Listed from the high E string to the low one, the order in which symbolStrings() gives the
// symbol's strings, so the two lists can be compared directly.
QStringList tabStrings(const TGuitarTab &tab)
{
    return {tab.string1EHigh(), tab.string2B(), tab.string3G(), tab.string4D(), tab.string5A(), tab.string6ELow()};
}

QStringList symbolStrings(const TGuitarSymbol &symbol)
{
    QStringList texts;
    for (const QString &text : symbol.strings)
        texts.append(text);
    return texts;
}

} // namespace

class TstZGuiSymDrillForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void answerTicked_data();
    void answerTicked();
    void retranslationEmptiesTheTab();
    void minimumSizeFollowsTheDpi();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("guisymform")};
    // Declared before the drill and the form because both depend on it: members are destroyed in
    // reverse order, so the form goes first, then the drill, then the level.
    TZGuiSymLevel mLevel;
    std::unique_ptr<TZGuiSymDrill> mDrill;
    std::unique_ptr<TZGuiSymDrillForm> mForm;
};

void TstZGuiSymDrillForm::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TGuitarSymbolData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstZGuiSymDrillForm::init()
{
    setSimulatedDpi(96);
    mDrill = std::make_unique<TZGuiSymDrill>(nullptr, nullptr);
    // The drill gets the level's address, so a test can still change mLevel.symbols afterwards,
    // before it generates a question.
    mDrill->setSingleLevel(&mLevel, {});
    mForm = std::make_unique<TZGuiSymDrillForm>(mDrill.get(), nullptr);
    mForm->show();
}

void TstZGuiSymDrillForm::cleanup()
{
    // The form was built on a plain pointer to the drill, so it has to go before the drill.
    mForm.reset();
    mDrill.reset();
    setSimulatedDpi(0);
}

void TstZGuiSymDrillForm::answerTicked_data()
{
    QTest::addColumn<QList<int>>("symbols");
    QTest::addColumn<int>("shown");

    QTest::newRow("two symbols") << QList<int>{1, 6} << 2;
    QTest::newRow("three symbols") << QList<int>{9, 10, 11} << 3;
    QTest::newRow("open majors") << QList<int>{1, 2, 3, 4, 5} << 4;
    QTest::newRow("barre chords") << QList<int>{23, 24, 25, 26, 30, 31} << 4;
}

// Two questions in a row: the tab shows the correct symbol's strings, the buttons the
// drill's symbols (the others hidden), Submit waits for a tick, the ticked button's index
// goes back into the drill and no tick survives into the next question.
void TstZGuiSymDrillForm::answerTicked()
{
    QFETCH(QList<int>, symbols);
    QFETCH(int, shown);
    mLevel.symbols = symbols;
    TRandom::seed(5);
    // The second round reuses the same form, which shows that ticks and texts of the first
    // question are replaced.
    for (int round = 0; round < 2; ++round) {
        QCOMPARE(mDrill->generateQuestion(), QString());
        mForm->showDrill();
        QCOMPARE(tabStrings(*mForm->guitarTab()), symbolStrings(*mDrill->correctSymbol()));
        for (int i = 0; i < TZGuiSymDrill::ChoiceCount; ++i) {
            QRadioButton *button = mForm->answerButton(i);
            QVERIFY(button);
            QCOMPARE(button->isVisible(), i < shown);
            QVERIFY(!button->isChecked());
            if (i < shown)
                QCOMPARE(button->text(), mDrill->symbols.at(i)->description);
        }
        QCOMPARE(mForm->isAnswerComplete(), QStringLiteral("You have not selected an answer!"));
        // Scraping with nothing ticked has to give -1, not the index left from the round before.
        mForm->scrapeDrill();
        QCOMPARE(mDrill->userIndex, -1);

        // Round 0 ticks the correct button and round 1 the next one, wrapping round: with two
        // shown and correct index 1, (1 + 1) % 2 = 0. At least two buttons are shown, so round 1
        // is always wrong.
        const int ticked = (mDrill->correctIndex + round) % shown;
        QRadioButton *button = mForm->answerButton(ticked);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
        QCOMPARE(mForm->isAnswerComplete(), QString());
        mForm->scrapeDrill();
        QCOMPARE(mDrill->userIndex, ticked);
        QCOMPARE(mDrill->isAnswerCorrect().isEmpty(), round == 0);
    }
}

void TstZGuiSymDrillForm::retranslationEmptiesTheTab()
{
    mLevel.symbols = {1, 2};
    TRandom::seed(3);
    QCOMPARE(mDrill->generateQuestion(), QString());
    mForm->showDrill();
    // Makes sure the tab has content first; otherwise the check for an empty tab below would prove
    // nothing.
    QVERIFY(!tabStrings(*mForm->guitarTab()).join(QString()).isEmpty());
    QEvent change(QEvent::LanguageChange);
    // sendEvent() delivers the event before it returns, so the result can be checked at once.
    QCoreApplication::sendEvent(mForm.get(), &change);
    QCOMPARE(tabStrings(*mForm->guitarTab()).join(QString()), QString());
    QCOMPARE(mForm->findChild<QLabel *>(QStringLiteral("instructions"))->text(),
             QStringLiteral("Which of these chord symbols best represents this chord?"));
}

void TstZGuiSymDrillForm::minimumSizeFollowsTheDpi()
{
    mForm.reset();
    setSimulatedDpi(144);
    TZGuiSymDrillForm form(mDrill.get(), nullptr);
    // The expected size is 550 by 350 scaled by 144 / 96 = 1.5. The form is built after the
    // resolution is changed, so its constructor already sees the new value.
    QCOMPARE(form.minimumSize(), QSize(825, 525));
}

QTEST_MAIN(TstZGuiSymDrillForm)
#include "tst_z_guisym_drill_form.moc"
