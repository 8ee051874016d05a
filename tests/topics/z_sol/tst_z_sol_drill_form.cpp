/*
 * Drives TZSolDrillForm through its widgets and compares what it shows with the drill behind it.
 * init prepares a drill with all seven degrees but no form; a test first makes its own changes to
 * options, pictures or DPI and then calls makeForm. From there generateQuestion chooses the
 * question, showDrill copies it into the widgets and scrapeDrill takes the tick back into
 * chosenDegree. cleanup takes form and drill down after each test.
 */
#include "core/random/random.h"
#include "message_box_catcher.h"
#include "topics/z_sol/z_sol_drill.h"
#include "topics/z_sol/z_sol_drill_form.h"
#include "widget/drill/drill_button_box.h"
#include "widget/forms/dpi_scale.h"
#include "z_sol_fixture.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

// The hand-sign drill form shown offscreen: the picture drawn from the hand sign's bytes,
// the syllables of the drill options, the syllable ticked with the mouse going back into
// the drill, and Submit waiting for a tick.

namespace {

// Spelled with capitals, unlike the default syllables of the options, so a comparison tells which
// of the two the buttons carry.
const QStringList DesignerSyllables{QStringLiteral("Do"), QStringLiteral("Re"), QStringLiteral("Mi"),
                                    QStringLiteral("Fa"), QStringLiteral("So"), QStringLiteral("La"),
                                    QStringLiteral("Ti")};

} // namespace

class TstZSolDrillForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void questionsShown_data();
    void questionsShown();
    void submitWaitsForATick();
    void signWithoutPicture();
    void languageChange();
    void minimumSizeFollowsTheDpi_data();
    void minimumSizeFollowsTheDpi();

private:
    template<typename T>
    T *child(const QString &name) const
    {
        T *widget = mForm->findChild<T *>(name);
        // Stops the whole test program on a missing widget, so callers can use the result without
        // a null check.
        if (!widget)
            qFatal("no child %s", qPrintable(name));
        return widget;
    }
    QRadioButton *degreeButton(int degree) const
    {
        return child<QRadioButton>(QStringLiteral("rGrpScaleDegrees%1").arg(degree));
    }
    QStringList buttonTexts() const
    {
        QStringList texts;
        for (int degree = 1; degree <= 7; ++degree)
            texts.append(degreeButton(degree)->text());
        return texts;
    }
    void makeForm();

    // The form is handed the drill's address and the drill the level's. Members are destroyed in
    // reverse order, so the form goes first and the level last.
    TZSolLevel mLevel;
    std::unique_ptr<TZSolDrill> mDrill;
    std::unique_ptr<TZSolDrillForm> mForm;
};

void TstZSolDrillForm::init()
{
    installFixtureSigns({1, 2, 3, 4, 5, 6, 7});
    setDegrees(mLevel, QStringLiteral("1234567"));
    mDrill = std::make_unique<TZSolDrill>(nullptr, nullptr);
    mDrill->setSingleLevel(&mLevel, {});
    setDefaultSyllables(mDrill->options.solfege);
}

void TstZSolDrillForm::cleanup()
{
    mForm.reset();
    mDrill.reset();
    // Keeps the DPI set by one row from reaching the next test.
    setSimulatedDpi(0);
}

void TstZSolDrillForm::makeForm()
{
    mForm = std::make_unique<TZSolDrillForm>(mDrill.get(), nullptr);
    mForm->show();
}

void TstZSolDrillForm::questionsShown_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QString>("fifth");
    QTest::newRow("PNG pictures") << QByteArray("PNG") << "sol";
    QTest::newRow("BMP pictures, detected from the data") << QByteArray("BMP") << "sol";
    QTest::newRow("fifth syllable renamed") << QByteArray("PNG") << "Sol";
}

// Questions in a row: the picture of the hand sign asked, unscaled, the instruction of the
// form, the options' syllables with none ticked; the ticked button's degree goes back into
// the drill, which marks it.
void TstZSolDrillForm::questionsShown()
{
    QFETCH(QByteArray, format);
    QFETCH(QString, fifth);
    // Replaces the signs from init with ones in the row's format, before a question takes its sign
    // from the list.
    installFixtureSigns({1, 2, 3, 4, 5, 6, 7}, format.constData());
    mDrill->options.solfege.syllableTexts[std::size_t(TSolfegeOptions::DegreeSlotCount + 12)] = fifth;
    QStringList syllables{QStringLiteral("do"), QStringLiteral("re"), QStringLiteral("mi"), QStringLiteral("fa"),
                          fifth, QStringLiteral("la"), QStringLiteral("ti")};
    makeForm();
    TRandom::seed(23);
    for (int round = 0; round < 6; ++round) {
        QCOMPARE(mDrill->generateQuestion(), QString());
        mForm->showDrill();
        const int degree = mDrill->questionDegree;
        QCOMPARE(child<QLabel>(QStringLiteral("question"))->text(),
                 QStringLiteral("What scale degree does this hand sign represent?"));
        const QPixmap shown = child<QLabel>(QStringLiteral("imgQuestion"))->pixmap();
        QCOMPARE(shown.size(), fixtureSignSize(degree));
        // The size and one pixel's colour both depend on the degree, so a picture of another sign
        // would show up here.
        QCOMPARE(shown.toImage().pixelColor(3, 3), fixtureSignColour(degree));
        QCOMPARE(buttonTexts(), syllables);
        for (int d = 1; d <= 7; ++d)
            QVERIFY(!degreeButton(d)->isChecked());

        // Odd rounds tick the degree asked and even rounds the one after it, wrapping at the end:
        // 3 gives 4, and 7 gives 7 % 7 + 1 = 1. Six rounds make three right and three wrong
        // answers.
        const int ticked = round % 2 ? degree : degree % 7 + 1;
        QRadioButton *button = degreeButton(ticked);
        // A radio button reacts to clicks only on its indicator and label, so the click goes near
        // the left edge and not to the middle of a wide widget.
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, button->height() / 2));
        QVERIFY(button->isChecked());
        QCOMPARE(mForm->isAnswerComplete(), QString());
        mForm->scrapeDrill();
        QCOMPARE(mDrill->chosenDegree, ticked);
        QCOMPARE(mDrill->isAnswerCorrect().isEmpty(), ticked == degree);
    }
}

// With no syllable ticked Submit shows the reason and the question stays; with one ticked
// it ends the question.
void TstZSolDrillForm::submitWaitsForATick()
{
    makeForm();
    QCOMPARE(mDrill->generateQuestion(), QString());
    mForm->showDrill();
    QCOMPARE(mForm->isAnswerComplete(), QStringLiteral("You have not selected an answer!"));
    mForm->scrapeDrill();
    // -1 stands for no tick, unlike the 0 that generateQuestion leaves.
    QCOMPARE(mDrill->chosenDegree, -1);
    QPushButton *submit = child<TDrillButtonBox>(QStringLiteral("drillButtons"))->button(TDrillButtonBox::Submit);
    QVERIFY(submit && submit->isVisible());
    QSignalSpy ended(mForm.get(), &TDrillForm::questionEnded);
    {
        // The inner scope ends this catcher before the next is made, so the second list of boxes
        // starts empty.
        TMessageBoxCatcher boxes;
        QTest::mouseClick(submit, Qt::LeftButton);
        QCOMPARE(boxes.seen, QStringList{QStringLiteral("Answer incomplete: You have not selected an answer!")});
    }
    QCOMPARE(ended.count(), 0);
    QTest::mouseClick(degreeButton(2), Qt::LeftButton, Qt::NoModifier, QPoint(5, degreeButton(2)->height() / 2));
    TMessageBoxCatcher boxes;
    QTest::mouseClick(submit, Qt::LeftButton);
    QCOMPARE(boxes.seen, QStringList());
    QCOMPARE(ended.count(), 1);
    // scrapeDrill was last called here with nothing ticked, so the 2 got into the drill through
    // Submit itself.
    QCOMPARE(mDrill->chosenDegree, 2);
}

// A hand sign without a readable picture, or none at all, shows no picture and the
// syllables still.
void TstZSolDrillForm::signWithoutPicture()
{
    makeForm();
    QCOMPARE(mDrill->generateQuestion(), QString());
    mForm->showDrill();
    // A picture is there first, so the null pixmaps below prove that it was removed.
    QVERIFY(!child<QLabel>(QStringLiteral("imgQuestion"))->pixmap().isNull());
    TSolfege broken;
    broken.solfegeNum = mDrill->questionDegree;
    broken.pictures.append(QByteArray("no picture"));
    mDrill->handSign = &broken;
    mForm->showDrill();
    QVERIFY(child<QLabel>(QStringLiteral("imgQuestion"))->pixmap().isNull());
    mDrill->handSign = nullptr;
    mForm->showDrill();
    QVERIFY(child<QLabel>(QStringLiteral("imgQuestion"))->pixmap().isNull());
    QCOMPARE(buttonTexts().constFirst(), QStringLiteral("do"));
}

// A language change puts back the designer syllables until the next question is shown.
void TstZSolDrillForm::languageChange()
{
    makeForm();
    QCOMPARE(mDrill->generateQuestion(), QString());
    mForm->showDrill();
    QCOMPARE(buttonTexts().constFirst(), QStringLiteral("do"));
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers at once, so the texts can be compared on the next line.
    QCoreApplication::sendEvent(mForm.get(), &change);
    QCOMPARE(buttonTexts(), DesignerSyllables);
    QCOMPARE(mDrill->generateQuestion(), QString());
    mForm->showDrill();
    QCOMPARE(buttonTexts().at(6), QStringLiteral("ti"));
}

void TstZSolDrillForm::minimumSizeFollowsTheDpi_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("width");
    QTest::newRow("96 dpi") << 96 << 500;
    QTest::newRow("144 dpi") << 144 << 750;
    // 500 * 110 / 96 is 572.9, rounded to 573; at 144 dpi the factor is 1.5, giving 750.
    QTest::newRow("110 dpi, rounded") << 110 << 573;
}

void TstZSolDrillForm::minimumSizeFollowsTheDpi()
{
    QFETCH(int, dpi);
    QFETCH(int, width);
    // The DPI must be in place before the form is built and shown.
    setSimulatedDpi(dpi);
    makeForm();
    QCOMPARE(mForm->minimumWidth(), width);
}

QTEST_MAIN(TstZSolDrillForm)
#include "tst_z_sol_drill_form.moc"
