/*
 * Works the drill's form as a user would and checks what passes between the form and the drill. A
 * slot that asks a question calls makeForm, seeds TRandom and has the drill generate; showDrill
 * then brings the texts to the widgets, and after the clicks scrapeDrill carries the ticked
 * positions back for isAnswerCorrect to mark. The order matters: showDrill needs a question to
 * show, and the drill knows nothing of a tick until scrapeDrill has run. The drill and the form
 * are made anew for each slot and data row, while the level is one object that makeForm refills.
 */
#include "core/random/random.h"
#include "packaged_test_database.h"
#include "topics/z_scahomkey/z_scahomkey_drill.h"
#include "topics/z_scahomkey/z_scahomkey_drill_form.h"
#include "topics/z_scahomkey/z_scahomkey_level.h"
#include "widget/controls/group_box.h"
#include "widget/forms/dpi_scale.h"
#include "z_scahomkey_fixture.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>

#include <memory>

// The scale home key drill form shown offscreen: the question and the page of its type,
// buttons ticked with the mouse, the completeness test and what goes back into the drill.

class TstZScaHomKeyDrillForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void homeScaleQuestion();
    void degreeQuestion_data();
    void degreeQuestion();
    void nextQuestionStartsUnticked();
    void retranslationKeepsTheChoices();
    void minimumSizeFollowsTheDpi_data();
    void minimumSizeFollowsTheDpi();

private:
    template<typename T>
    T *child(const QString &name) const
    {
        // A missing name ends the whole program with the name in the message. QVERIFY cannot be
        // used here, because on failure it returns without a value and this function has to return
        // one.
        T *widget = mForm->findChild<T *>(name);
        if (!widget)
            qFatal("no child %s", qPrintable(name));
        return widget;
    }
    // Joins prefix and number into the object name, so answer and 1 give answer1. Buttons count
    // from 1 and the drill's positions from 0, so callers shift by one.
    QRadioButton *button(const char *prefix, int number) const
    {
        return child<QRadioButton>(QLatin1String(prefix) + QString::number(number));
    }
    void click(QRadioButton *radio) const
    {
        // Clicks near the left edge, on the round indicator. A radio button reacts only over its
        // indicator and text, so the centre of a wide button with a short text could miss.
        QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(8, radio->height() / 2));
    }
    void makeForm(bool type1, bool type2, const QList<int> &modes);
    QString currentPage() const { return child<QStackedWidget>("stackedWidget")->currentWidget()->objectName(); }

    TPackagedTestDatabase mDatabases{QStringLiteral("scahomkey-form")};
    // Level, drill and form are declared in this order because each is handed a pointer to the one
    // before. Members are destroyed in reverse, so the level goes last.
    TZScaHomKeyLevel mLevel;
    std::unique_ptr<TZScaHomKeyDrill> mDrill;
    std::unique_ptr<TZScaHomKeyDrillForm> mForm;
};

void TstZScaHomKeyDrillForm::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    QVERIFY(readScaleHomeKeys(mDatabases.open()));
}

void TstZScaHomKeyDrillForm::init()
{
    mDrill = std::make_unique<TZScaHomKeyDrill>(nullptr, nullptr);
    // The drill gets the level's address before makeForm has set the types and modes. The slots
    // therefore rely on the drill reading the level when it generates, not here.
    mDrill->setSingleLevel(&mLevel, {});
}

void TstZScaHomKeyDrillForm::cleanup()
{
    // The form was built on the raw pointer of mDrill, so it has to go before the drill does.
    mForm.reset();
    mDrill.reset();
    // Runs after each row as well, so that a dpi set by minimumSizeFollowsTheDpi does not reach
    // the next form.
    setSimulatedDpi(0);
}

// Refills the shared level and shows a form that has no question yet; the caller seeds the
// generator, generates and calls showDrill.
void TstZScaHomKeyDrillForm::makeForm(bool type1, bool type2, const QList<int> &modes)
{
    mLevel.questionTypes = {type1, type2};
    mLevel.setModeScaleNums(modes);
    mForm = std::make_unique<TZScaHomKeyDrillForm>(mDrill.get(), nullptr);
    mForm->resize(600, 500);
    mForm->show();
}

// A type 1 question shows the first page with the drill's six choices unticked; Submit
// waits for a tick, and the ticked position goes back into the drill, which marks it.
void TstZScaHomKeyDrillForm::homeScaleQuestion()
{
    makeForm(true, false, {5, 8});
    // One form serves all four questions, so from the second on the check for unticked buttons
    // also shows that showDrill cleared the tick before it.
    for (unsigned seed = 1; seed <= 4; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(mDrill->generateQuestion(), QString());
        mForm->showDrill();
        QCOMPARE(currentPage(), QStringLiteral("pageQ1"));
        QCOMPARE(child<QLabel>("question")->text(), mDrill->questionText);
        for (int i = 1; i <= 6; ++i) {
            QCOMPARE(button("answer", i)->text(), mDrill->choiceTexts.at(i - 1));
            QVERIFY(!button("answer", i)->isChecked());
        }
        QCOMPARE(mForm->isAnswerComplete(), QStringLiteral("You have not selected an answer!"));
        // Scraping writes to the drill even with nothing ticked. Otherwise the drill could keep an
        // earlier position and mark a choice that nobody made.
        mForm->scrapeDrill();
        QCOMPARE(mDrill->answer, -1);
        QCOMPARE(mDrill->isAnswerCorrect(), QStringLiteral("Answer not selected."));

        // Even seeds tick the right choice and odd ones the choice after it, wrapping round: with
        // the right one at 5, an odd seed ticks position 0.
        const int ticked = (mDrill->correctIndex + int(seed) % 2) % 6;
        click(button("answer", ticked + 1));
        QCOMPARE(mForm->isAnswerComplete(), QString());
        mForm->scrapeDrill();
        QCOMPARE(mDrill->answer, ticked);
        QCOMPARE(mDrill->isAnswerCorrect().isEmpty(), ticked == mDrill->correctIndex);
    }
}

void TstZScaHomKeyDrillForm::degreeQuestion_data()
{
    QTest::addColumn<int>("degree"); // button number, 0 none
    QTest::addColumn<int>("scale");  // button number, 0 none
    QTest::addColumn<bool>("complete");
    QTest::addColumn<bool>("right");
    QTest::newRow("nothing ticked") << 0 << 0 << false << false;
    QTest::newRow("a degree and no scale") << 2 << 0 << false << false;
    QTest::newRow("a scale and no degree") << 0 << 1 << false << false;
    QTest::newRow("the right degree and scale") << 2 << 1 << true << true;
    QTest::newRow("the right degree, another scale") << 2 << 3 << true << false;
}

// A type 2 question shows the second page with the scales 1 to 3 and the fixed degree
// texts; it is complete only with a degree and a scale ticked, and the drill gets -1 for
// a group without a tick.
void TstZScaHomKeyDrillForm::degreeQuestion()
{
    QFETCH(int, degree);
    QFETCH(int, scale);
    QFETCH(bool, complete);
    QFETCH(bool, right);
    makeForm(false, true, {5, 5}); // Dorian: the 2nd degree of the major scale
    TRandom::seed(2);
    QCOMPARE(mDrill->generateQuestion(), QString());
    mForm->showDrill();
    QCOMPARE(currentPage(), QStringLiteral("pageQ2"));
    QCOMPARE(child<QLabel>("question")->text(),
             QStringLiteral("Which degree of which scale does the Dorian scale originate from?"));
    QCOMPARE(button("q2Scale", 1)->text(), QStringLiteral("Major"));
    QCOMPARE(button("q2Scale", 2)->text(), QStringLiteral("Natural minor"));
    QCOMPARE(button("q2Scale", 3)->text(), QStringLiteral("Melodic minor"));
    QCOMPARE(button("q2DegreeBox", 7)->text(), QStringLiteral("7th Degree"));
    if (degree > 0)
        click(button("q2DegreeBox", degree));
    if (scale > 0)
        click(button("q2Scale", scale));
    QCOMPARE(mForm->isAnswerComplete(), complete ? QString() : QStringLiteral("You have not selected an answer!"));
    mForm->scrapeDrill();
    // The subtraction turns button 2 into position 1 and the 0 for no button into -1.
    QCOMPARE(mDrill->answerDegree, degree - 1);
    QCOMPARE(mDrill->answerScale, scale - 1);
    const QString feedback = mDrill->isAnswerCorrect();
    QCOMPARE(feedback.isEmpty(), right);
    // One group ticked alone is marked like none at all, even when the tick is on the right
    // degree.
    if (!complete)
        QCOMPARE(feedback, QStringLiteral("Answer not selected."));
}

// After a degree question the next home scale question shows the first page with nothing
// ticked, though the same position was ticked before.
void TstZScaHomKeyDrillForm::nextQuestionStartsUnticked()
{
    makeForm(true, true, {7, 8});
    bool sawDegree = false;
    bool sawHomeAfterDegree = false;
    for (unsigned seed = 1; seed <= 60 && !sawHomeAfterDegree; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(mDrill->generateQuestion(), QString());
        mForm->showDrill();
        // All three groups are checked for both question types, so a tick left on the page that is
        // not showing is found too.
        for (int i = 1; i <= 6; ++i)
            QVERIFY(!button("answer", i)->isChecked());
        for (int i = 1; i <= 7; ++i)
            QVERIFY(!button("q2DegreeBox", i)->isChecked());
        for (int i = 1; i <= 3; ++i)
            QVERIFY(!button("q2Scale", i)->isChecked());
        if (mDrill->questionType == 2) {
            sawDegree = true;
            QCOMPARE(currentPage(), QStringLiteral("pageQ2"));
            // Leaves ticks for the next showDrill to clear. In Qt, setChecked(false) does not
            // untick the ticked button of an exclusive group, so clearing it takes more than that
            // call.
            click(button("q2DegreeBox", 1));
            click(button("q2Scale", 1));
        } else {
            QCOMPARE(currentPage(), QStringLiteral("pageQ1"));
            // True only when a degree question came earlier; a home scale question before the
            // first degree question leaves it false and the loop goes on.
            sawHomeAfterDegree = sawDegree;
            click(button("answer", 1));
        }
    }
    // Fails the slot if the seeds never gave the wanted order, in which case the loop would have
    // proved nothing about it.
    QVERIFY(sawHomeAfterDegree);
}

// A language change puts back the form's own texts but leaves the question's choices.
void TstZScaHomKeyDrillForm::retranslationKeepsTheChoices()
{
    makeForm(true, false, {5, 8});
    TRandom::seed(9);
    QCOMPARE(mDrill->generateQuestion(), QString());
    mForm->showDrill();
    // The texts are spoiled first, as untouched ones would pass even if the event did nothing.
    // They belong to the second page, which must be rewritten although a type 1 question shows the
    // first.
    child<TGroupBox>("q2DegreeBox")->setTitle(QStringLiteral("x"));
    button("q2DegreeBox", 3)->setText(QStringLiteral("x"));
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers before it returns and does not take ownership, so the event can live on
    // the stack and the texts can be read at once.
    QCoreApplication::sendEvent(mForm.get(), &change);
    QCOMPARE(child<TGroupBox>("q2DegreeBox")->title(), QStringLiteral("Scale Degree"));
    QCOMPARE(child<TGroupBox>("q1AnswerBox")->title(), QStringLiteral("Answers"));
    QCOMPARE(button("q2DegreeBox", 3)->text(), QStringLiteral("3rd Degree"));
    for (int i = 1; i <= 6; ++i)
        QCOMPARE(button("answer", i)->text(), mDrill->choiceTexts.at(i - 1));
    QCOMPARE(child<QLabel>("question")->text(), mDrill->questionText);
}

void TstZScaHomKeyDrillForm::minimumSizeFollowsTheDpi_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QSize>("size");
    QTest::newRow("96 dpi") << 96 << QSize(500, 350);
    QTest::newRow("144 dpi") << 144 << QSize(750, 525);
    // 120 / 96 = 1.25, which makes 500 into 625 and 350 into 437.5, rounded up to 438.
    QTest::newRow("120 dpi, halves away from zero") << 120 << QSize(625, 438);
}

void TstZScaHomKeyDrillForm::minimumSizeFollowsTheDpi()
{
    QFETCH(int, dpi);
    QFETCH(QSize, size);
    // Set before the form is built, so the size checked is the one the form starts with, not an
    // adjustment to a later dpi change.
    setSimulatedDpi(dpi);
    makeForm(true, false, {5, 8});
    QCOMPARE(mForm->minimumSize(), size);
}

// Sets up a QApplication, which the widgets need.
QTEST_MAIN(TstZScaHomKeyDrillForm)
#include "tst_z_scahomkey_drill_form.moc"
