/*
 * Shows the form for a real drill and follows a question both ways: showDrill writes the drill's
 * texts to the widgets, and scrapeDrill puts the ticked button's index back into the drill. The
 * level, drill and form are members shared by the tests. Each data row gets a new drill from init,
 * fills the level, makes the form and loses both objects again in cleanup.
 */
#include "core/random/random.h"
#include "notation/controls/jazz_chord_frame.h"
#include "topics/z_choscarel/z_choscarel_drill.h"
#include "topics/z_choscarel/z_choscarel_drill_form.h"
#include "widget/forms/dpi_scale.h"
#include "z_choscarel_fixture.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

// The chord-scale relationship drill form shown offscreen: the chord symbol and the scales
// the drill offers, the scale ticked with the mouse and what goes back into the drill.

class TstZChoScaRelDrillForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void answering_data();
    void answering();
    void minimumSizesFollowTheDpi_data();
    void minimumSizesFollowTheDpi();

private:
    // Finds a widget by its object name. A missing one ends the run through qFatal, so callers can
    // use the result without a null check.
    template <typename T> T *child(const char *name) const
    {
        T *widget = mForm->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no child %s", name);
        return widget;
    }
    // Returns the six buttons whether they are visible or not. The names count from 1 and the list
    // from 0, so "answer1" is choice 0.
    QList<QRadioButton *> answers() const
    {
        QList<QRadioButton *> buttons;
        for (int i = 1; i <= 6; ++i)
            buttons.append(child<QRadioButton>(qPrintable(QStringLiteral("answer%1").arg(i))));
        return buttons;
    }
    void makeForm();

    // The drill is given the level's address and the form the drill's, so this order matters:
    // members are destroyed from last to first, the form before the drill and the drill before the
    // level.
    TZChoScaRelLevel mLevel;
    std::unique_ptr<TZChoScaRelDrill> mDrill;
    std::unique_ptr<TZChoScaRelDrillForm> mForm;
};

void TstZChoScaRelDrillForm::init()
{
    mDrill = std::make_unique<TZChoScaRelDrill>(nullptr, nullptr);
    // The level is filled only later, in the test itself. This works because the drill holds its
    // address and uses the content when a question is generated.
    mDrill->setSingleLevel(&mLevel, {});
}

void TstZChoScaRelDrillForm::cleanup()
{
    // The form holds a plain pointer to the drill and therefore goes first.
    mForm.reset();
    mDrill.reset();
    // The simulated value lives outside this object, so it is put back to keep one row from
    // affecting the next.
    setSimulatedDpi(0);
}

void TstZChoScaRelDrillForm::makeForm()
{
    // The simulated DPI must be set before this call, as both tests do.
    mForm = std::make_unique<TZChoScaRelDrillForm>(mDrill.get(), nullptr);
    mForm->resize(600, 500);
    mForm->show();
}

void TstZChoScaRelDrillForm::answering_data()
{
    QTest::addColumn<QString>("secondChordScales");
    QTest::addColumn<int>("choices"); // for the first chord

    QTest::newRow("three choices") << "34" << 3;
    // The first chord could draw on eight scales of the second; six is the limit, the correct one
    // included.
    QTest::newRow("six choices") << "3456789a" << 6;
    QTest::newRow("two choices") << "3" << 2;
}

// Questions in a row: only as many buttons as choices show, with the drill's texts and none
// ticked; Submit waits for a tick; the ticked index goes back into the drill, which marks it.
void TstZChoScaRelDrillForm::answering()
{
    QFETCH(QString, secondChordScales);
    QFETCH(int, choices);
    setSimulatedDpi(96);
    setUpLevel(mLevel, {fixtureChord(1, QStringLiteral("12")), fixtureChord(2, secondChordScales)});
    makeForm();

    // Seeded once, before the loop, so the questions differ from round to round but the sequence
    // is the same on each run.
    TRandom::seed(17);
    int round = 0;
    int shownFirstChord = 0;
    // Chords are drawn at random, so the loop runs until the first chord has come up three times.
    // The limit of 100 rounds turns a chord that never comes up into a failure at the end instead
    // of an endless loop.
    while (shownFirstChord < 3 && round < 100) {
        ++round;
        QCOMPARE(mDrill->generateQuestion(), QString());
        mForm->showDrill();
        QCOMPARE(child<QLabel>("instructions")->text(), mDrill->instructions);
        QCOMPARE(child<TJazzChordFrame>("frame_jazzchord")->chord(), mDrill->chordText);
        const QList<QRadioButton *> buttons = answers();
        const int count = int(mDrill->choiceTexts.size());
        if (mDrill->relation->chord->chordNum == 1) {
            QCOMPARE(count, choices);
            ++shownFirstChord;
        }
        for (int i = 0; i < buttons.size(); ++i) {
            QCOMPARE(buttons.at(i)->isVisible(), i < count);
            // From the second round on this also shows that the tick of the previous question was
            // cleared.
            QVERIFY(!buttons.at(i)->isChecked());
            if (i < count)
                QCOMPARE(buttons.at(i)->text(), mDrill->choiceTexts.at(i));
        }
        QCOMPARE(mForm->isAnswerComplete(), QStringLiteral("You have not selected an answer!"));
        mForm->scrapeDrill();
        // A new question starts with choice 0, so without this -1 an unanswered form would count
        // as having chosen the first scale.
        QCOMPARE(mDrill->userChoice, -1);
        QCOMPARE(mDrill->isAnswerCorrect(), QStringLiteral("Answer not selected."));

        // Even rounds tick the correct scale, odd ones the next, wrapping at the end: with three
        // choices and the answer at 2, an odd round ticks 0.
        const int ticked = (mDrill->answerIndex + round % 2) % count;
        QRadioButton *button = buttons.at(ticked);
        // Clicks near the left edge, where the round indicator is. A radio button reacts only on
        // its indicator and text, so the middle of a wide button with a short text could miss.
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
        QVERIFY(button->isChecked());
        QCOMPARE(mForm->isAnswerComplete(), QString());
        mForm->scrapeDrill();
        QCOMPARE(mDrill->userChoice, ticked);
        QCOMPARE(mDrill->isAnswerCorrect().isEmpty(), ticked == mDrill->answerIndex);
    }
    QCOMPARE(shownFirstChord, 3);
}

void TstZChoScaRelDrillForm::minimumSizesFollowTheDpi_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QSize>("form");
    QTest::addColumn<QSize>("chord");

    QTest::newRow("96 dpi") << 96 << QSize(550, 350) << QSize(160, 80);
    QTest::newRow("144 dpi") << 144 << QSize(825, 525) << QSize(240, 120);
    // At 120 DPI the factor is 1.25: 550 becomes 687.5 and 350 becomes 437.5, which round to 688
    // and 438.
    QTest::newRow("120 dpi, halves away from zero") << 120 << QSize(688, 438) << QSize(200, 100);
}

void TstZChoScaRelDrillForm::minimumSizesFollowTheDpi()
{
    QFETCH(int, dpi);
    QFETCH(QSize, form);
    QFETCH(QSize, chord);
    setSimulatedDpi(dpi);
    setUpLevel(mLevel, {fixtureChord(1, QStringLiteral("1")), fixtureChord(2, QStringLiteral("2"))});
    makeForm();
    QCOMPARE(mForm->minimumSize(), form);
    QCOMPARE(child<TJazzChordFrame>("frame_jazzchord")->minimumSize(), chord);
}

QTEST_MAIN(TstZChoScaRelDrillForm)
#include "tst_z_choscarel_drill_form.moc"
