#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "topics/z_scadeg/z_scadeg_drill_form.h"
#include "widget/controls/group_box.h"
#include "widget/forms/dpi_scale.h"
#include "widget/sound/solfege_widget.h"
#include "z_scadeg_drill_fixture.h"

#include <QtTest/QtTest>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>

// The scale-degree drill form shown offscreen: the degrees offered as radio buttons in two
// columns, the boxes under a melody's notes typed into, clicked and filled from the
// solfege ladder, the answers that cannot be submitted yet, and what goes back into the
// drill.

class TstZScaDegDrillForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void noteQuestion_data();
    void noteQuestion();
    void typedDegrees_data();
    void typedDegrees();
    void clickedBoxTakesTheNextEntry();
    void ladderEntry_data();
    void ladderEntry();
    void sizesFollowTheQuestionType();

private:
    template <typename T> T *child(const char *name) const
    {
        T *widget = mForm->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no child %s", name);
        return widget;
    }
    // A question of the level, shown; the form is active so that the boxes take focus.
    void showQuestion(unsigned seed);

    TPackagedTimeSignatures mSupplied;
    std::unique_ptr<TScaDegDrillFixture> mFixture;
    std::unique_ptr<TZScaDegDrillForm> mForm;
};

void TstZScaDegDrillForm::initTestCase()
{
    const QString error = loadMelodyMaterial(mSupplied);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstZScaDegDrillForm::init()
{
    setSimulatedDpi(96);
    mFixture = std::make_unique<TScaDegDrillFixture>();
    mForm = std::make_unique<TZScaDegDrillForm>(&mFixture->drill, nullptr);
    mForm->resize(800, 500);
    mForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(mForm.get()));
}

void TstZScaDegDrillForm::cleanup()
{
    mForm.reset();
    mFixture.reset();
    setSimulatedDpi(0);
}

void TstZScaDegDrillForm::showQuestion(unsigned seed)
{
    QCOMPARE(mFixture->generate(seed), QString());
    mForm->showDrill();
    mForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mForm.get()));
}

void TstZScaDegDrillForm::noteQuestion_data()
{
    QTest::addColumn<QString>("degrees");
    // The buttons' degrees down the first column, then down the second.
    QTest::addColumn<QList<int>>("firstColumn");
    QTest::addColumn<QList<int>>("secondColumn");

    QTest::newRow("five degrees") << "12357" << QList<int>{1, 2, 3} << QList<int>{5, 7};
    QTest::newRow("all seven") << "1234567" << QList<int>{1, 2, 3, 4} << QList<int>{5, 6, 7};
    QTest::newRow("two") << "46" << QList<int>{4} << QList<int>{6};
}

// The note question: one radio button per enabled degree, named by the question's
// terminology, down two columns; Submit waits for a ticked button, whose degree goes back
// into the drill; the next question builds its buttons anew.
void TstZScaDegDrillForm::noteQuestion()
{
    QFETCH(QString, degrees);
    QFETCH(QList<int>, firstColumn);
    QFETCH(QList<int>, secondColumn);

    setLevel(mFixture->level, QStringLiteral("1"), degrees, QStringLiteral("T"), QStringLiteral("1:2b"));
    for (unsigned round = 1; round <= 2; ++round) {
        showQuestion(round);
        const TZScaDegDrill &d = mFixture->drill;
        QCOMPARE(child<QStackedWidget>("stackedWidget")->currentWidget(), child<QWidget>("pageQ1"));
        QCOMPARE(child<QLabel>("instructions1")->text(), d.instructions);
        QVERIFY(!child<QLabel>("instructions2")->isVisible());
        QVERIFY(!mForm->solfegeLadder()->isVisible());
        auto *notation = child<TNotation>("q1NotationPiece");
        QCOMPARE(notation->Part(0)->clefType, d.clef);
        QVERIFY(sameSignature(notation->Part(0)->KeySigGet(), d.key.keySignature));

        auto *grid = qobject_cast<QGridLayout *>(child<TGroupBox>("rGrpQ1")->layout());
        QVERIFY(grid);
        const QList<QAbstractButton *> buttons = mForm->degreeButtons()->buttons();
        QCOMPARE(buttons.size(), qsizetype(degrees.size()));
        QCOMPARE(mForm->findChildren<QRadioButton *>().size(), buttons.size());
        for (int column = 0; column < 2; ++column) {
            const QList<int> &expected = column == 0 ? firstColumn : secondColumn;
            for (int row = 0; row < expected.size(); ++row) {
                QLayoutItem *item = grid->itemAtPosition(row, column);
                QVERIFY(item);
                auto *button = qobject_cast<QRadioButton *>(item->widget());
                QVERIFY(button);
                QCOMPARE(mForm->degreeButtons()->id(button), expected.at(row));
                QCOMPARE(button->text(), d.degreeText(expected.at(row)));
            }
            QVERIFY(!grid->itemAtPosition(int(expected.size()), column));
        }
        QCOMPARE(buttons.constFirst()->objectName(), QStringLiteral("rbMulti0"));

        QCOMPARE(mForm->isAnswerComplete(), QStringLiteral("You have not selected an answer!"));
        mForm->scrapeDrill();
        QCOMPARE(mFixture->drill.answerDegrees, QList<int>{-1});
        const int expected = d.expectedDegrees.constFirst();
        // The asked degree in the first round, another one in the second.
        const int other = firstColumn.constFirst() == expected ? secondColumn.constFirst() : firstColumn.constFirst();
        QAbstractButton *chosen = mForm->degreeButtons()->button(round == 1 ? expected : other);
        QVERIFY(chosen);
        QTest::mouseClick(chosen, Qt::LeftButton, Qt::NoModifier, QPoint(6, chosen->height() / 2));
        QVERIFY(chosen->isChecked());
        QCOMPARE(mForm->isAnswerComplete(), QString());
        mForm->scrapeDrill();
        QCOMPARE(mFixture->drill.answerDegrees, QList<int>{mForm->degreeButtons()->id(chosen)});
        QCOMPARE(mFixture->drill.isAnswerCorrect().isEmpty(), round == 1);
    }
}

void TstZScaDegDrillForm::typedDegrees_data()
{
    // Keys typed into the first box, one character each, "<" for Backspace.
    QTest::addColumn<QString>("typed");
    // The first box's text after them, and the box then current.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("current");

    QTest::newRow("a degree moves on") << "7" << "7" << 1;
    QTest::newRow("eight is no degree") << "8" << "" << 0;
    QTest::newRow("nor is zero") << "0" << "" << 0;
    QTest::newRow("nor a letter") << "a" << "" << 0;
    QTest::newRow("backspace empties and moves on") << "3<" << "" << 1;
}

// Digits typed into the boxes under the melody: 1 to 7 enter and move on, every other key
// is kept out, Backspace empties the box and moves on; after the last box the first comes
// again; Submit waits until every box holds a degree, and the boxes' degrees go back into
// the drill (an empty box as 0).
void TstZScaDegDrillForm::typedDegrees()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(int, current);

    setLevel(mFixture->level, QStringLiteral("2"), QStringLiteral("12345"), QStringLiteral("N"),
             QStringLiteral("1:1#"), 2);
    showQuestion(3);
    const TZScaDegDrill &d = mFixture->drill;
    QCOMPARE(child<QStackedWidget>("stackedWidget")->currentWidget(), child<QWidget>("pageQ2"));
    QVERIFY(child<QLabel>("instructions2")->isVisible());
    QCOMPARE(child<QLabel>("instructions2")->text(), d.instructions);
    QVERIFY(!mForm->solfegeLadder()->isVisible());
    const QList<QLineEdit *> &boxes = mForm->degreeBoxes();
    QCOMPARE(boxes.size(), d.expectedDegrees.size());
    QVERIFY(boxes.size() > 2);
    QCOMPARE(mForm->currentBox(), 0);
    QTRY_VERIFY(boxes.constFirst()->hasFocus());
    for (QLineEdit *box : boxes) {
        QCOMPARE(box->maxLength(), 1);
        QVERIFY(!box->isReadOnly());
        QVERIFY(box->isVisible());
    }

    QLineEdit *first = boxes.constFirst();
    for (const QChar key : typed) {
        if (key == u'<')
            QTest::keyClick(first, Qt::Key_Backspace);
        else
            QTest::keyClick(first, key.toLatin1());
    }
    QCOMPARE(first->text(), text);
    QCOMPARE(mForm->currentBox(), current);
    QCOMPARE(mForm->isAnswerComplete(), QStringLiteral("You must enter a scale degree in each box!"));

    // Every box from the current one on, round to the first, typed as the drill expects.
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        const int at = mForm->currentBox();
        QVERIFY(boxes.at(at)->hasFocus());
        QTest::keyClick(boxes.at(at), char('0' + d.expectedDegrees.at(at)));
        QCOMPARE(mForm->currentBox(), int((at + 1) % boxes.size()));
    }
    QCOMPARE(mForm->isAnswerComplete(), QString());
    mForm->scrapeDrill();
    QCOMPARE(mFixture->drill.answerDegrees, d.expectedDegrees);
    QVERIFY(mFixture->drill.isAnswerCorrect().isEmpty());

    boxes.at(1)->clear();
    mForm->scrapeDrill();
    QCOMPARE(mFixture->drill.answerDegrees.value(1), 0);
}

// A clicked box becomes the current one, so the next entry goes into it.
void TstZScaDegDrillForm::clickedBoxTakesTheNextEntry()
{
    setLevel(mFixture->level, QStringLiteral("2"), QStringLiteral("1234567"), QStringLiteral("T"),
             QStringLiteral("2:0#"), 4);
    showQuestion(9);
    const QList<QLineEdit *> &boxes = mForm->degreeBoxes();
    QVERIFY(boxes.size() > 3);
    QLineEdit *third = boxes.at(2);
    QTest::mouseClick(third, Qt::LeftButton);
    QTRY_VERIFY(third->hasFocus());
    QCOMPARE(mForm->currentBox(), 2);
    QTest::keyClick(third, '5');
    QCOMPARE(third->text(), QStringLiteral("5"));
    QCOMPARE(mForm->currentBox(), 3);
    QVERIFY(boxes.at(3)->hasFocus());
    QVERIFY(boxes.at(0)->text().isEmpty());
}

void TstZScaDegDrillForm::ladderEntry_data()
{
    QTest::addColumn<int>("doStyle");
    QTest::addColumn<QString>("key");
    // The ladder step clicked: degree and column (0 natural, 1 raised, 2 lowered).
    QTest::addColumn<int>("stepDegree");
    QTest::addColumn<int>("stepColumn");
    // The degree entered: that of the step's letter in the key.
    QTest::addColumn<int>("degree");

    QTest::newRow("movable do, C major, sol") << int(TSolfegeEnumNS::movableDo) << "1:0#" << 5 << 0 << 5;
    QTest::newRow("movable do, C major, the raised fourth") << int(TSolfegeEnumNS::movableDo) << "1:0#" << 4 << 1 << 4;
    QTest::newRow("movable do, A minor, ti") << int(TSolfegeEnumNS::movableDo) << "2:0#" << 7 << 0 << 7;
    QTest::newRow("movable do la, A minor, si") << int(TSolfegeEnumNS::movableDoLa) << "2:0#" << 5 << 1 << 7;
    QTest::newRow("fixed do, D major, re") << int(TSolfegeEnumNS::fixedDo) << "1:2#" << 2 << 0 << 1;
}

// In the solfege terminology the ladder stands beside the form and the boxes are read-only:
// a click on a step enters the degree of its letter in the current box, shows the degree's
// syllable there and moves on; letting go of the step changes nothing, and Submit then
// leaves the degrees the ladder stored.
void TstZScaDegDrillForm::ladderEntry()
{
    QFETCH(int, doStyle);
    QFETCH(QString, key);
    QFETCH(int, stepDegree);
    QFETCH(int, stepColumn);
    QFETCH(int, degree);

    mForm.reset();
    mFixture = std::make_unique<TScaDegDrillFixture>(TSolfegeDoStyle(doStyle));
    mForm = std::make_unique<TZScaDegDrillForm>(&mFixture->drill, nullptr);
    mForm->resize(800, 500);
    mForm->show();
    setLevel(mFixture->level, QStringLiteral("2"), QStringLiteral("12345"), QStringLiteral("S"), key, 2);
    showQuestion(5);
    const TZScaDegDrill &d = mFixture->drill;
    QVERIFY(d.options.solfege.visible);
    TSolfegeWidget *ladder = mForm->solfegeLadder();
    QVERIFY(ladder->isVisible());
    QCOMPARE(ladder->options().doNoteName, d.options.solfege.doNoteName);
    const QList<QLineEdit *> &boxes = mForm->degreeBoxes();
    QVERIFY(boxes.size() > 1);
    for (QLineEdit *box : boxes)
        QVERIFY(box->isReadOnly());
    QTest::keyClick(boxes.constFirst(), '3');
    QVERIFY(boxes.constFirst()->text().isEmpty());

    int step = -1;
    for (int i = 0; i < ladder->steps().size() && step < 0; ++i) {
        const TLadderStep &s = ladder->steps().at(i);
        if (s.degree == stepDegree && s.column == stepColumn)
            step = i;
    }
    QVERIFY(step >= 0);
    const QPoint centre = ladder->steps().at(step).bounds.center();
    QTest::mousePress(ladder, Qt::LeftButton, Qt::NoModifier, centre);
    QCOMPARE(boxes.constFirst()->text(), d.degreeText(degree));
    QCOMPARE(mFixture->drill.answerDegrees, QList<int>{degree});
    QCOMPARE(mForm->currentBox(), 1);
    QTest::mouseRelease(ladder, Qt::LeftButton, Qt::NoModifier, centre);
    QCOMPARE(mForm->currentBox(), 1);
    QVERIFY(boxes.at(1)->text().isEmpty());
    QCOMPARE(mForm->isAnswerComplete(), QStringLiteral("You must enter a scale degree in each box!"));
    mForm->scrapeDrill();
    QCOMPARE(mFixture->drill.answerDegrees, QList<int>{degree});
}

// The form asks for a size of its own for each question type, scaled by the DPI.
void TstZScaDegDrillForm::sizesFollowTheQuestionType()
{
    const double scale = dpiScaleForWidget(mForm.get());
    setLevel(mFixture->level, QStringLiteral("1"), QStringLiteral("123"), QStringLiteral("N"), QStringLiteral("1:0#"));
    showQuestion(1);
    QCOMPARE(mForm->storedSizeHint(), QSize(qRound(600 * scale), qRound(350 * scale)));
    QVERIFY(mFixture->drill.autoFitForm);
    const int width = mForm->window()->width();
    setLevel(mFixture->level, QStringLiteral("2"), QStringLiteral("123"), QStringLiteral("N"), QStringLiteral("1:0#"));
    showQuestion(1);
    QCOMPARE(mForm->storedSizeHint(),
             QSize(std::max(qRound(0.6 * width), qRound(600 * scale)), qRound(400 * scale)));
}

QTEST_MAIN(TstZScaDegDrillForm)
#include "tst_z_scadeg_drill_form.moc"
