#include "core/random/random.h"
#include "forms/results/result_form.h"
#include "notation/widget/notation_widget.h"
#include "topics/z_rhynot/z_rhynot_drill.h"
#include "topics/z_rhynot/z_rhynot_drill_form.h"
#include "topics/z_rhynot/z_rhynot_level.h"
#include "widget/forms/dpi_scale.h"
#include "../duration_words.h"
#include "z_rhynot_staff_text.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

#include <memory>

// The note value drill form shown offscreen (and again on an X server of its own, where
// the form and the result page are saved beside the test program): the question alone on
// the staff, as many named answer buttons as choices in their grid places, the ticked one
// going back into the drill, and the result page after right, wrong and missing answers.

namespace {

QImage noteValueShot(QWidget *window, const QString &name)
{
    const QImage image = window->grab().toImage();
    const QString suffix = qEnvironmentVariable("KD_SCREENSHOT_SUFFIX");
    if (!suffix.isEmpty())
        image.save(QDir(QCoreApplication::applicationDirPath()).filePath(name + suffix + QStringLiteral(".png")));
    return image;
}

// How many pixels of the picture are dark: the staff lines and the symbols on them.
int darkPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qGray(image.pixel(x, y)) < 110 ? 1 : 0;
    }
    return count;
}

} // namespace

class TstZRhyNotDrillForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void questions_data();
    void questions();
    void languageChangeKeepsTheNames();
    void staffMinimumSize();
    void resultPage_data();
    void resultPage();

private:
    QList<QRadioButton *> answers() const
    {
        QList<QRadioButton *> buttons;
        for (int i = 1; i <= 6; ++i)
            buttons << mForm->findChild<QRadioButton *>(QStringLiteral("answer%1").arg(i));
        return buttons;
    }
    void nextQuestion()
    {
        QCOMPARE(mDrill->generateQuestion(), QString());
        mForm->showDrill();
    }

    std::unique_ptr<TZRhyNotLevel> mLevel;
    std::unique_ptr<TZRhyNotDrill> mDrill;
    std::unique_ptr<TZRhyNotDrillForm> mForm;
};

void TstZRhyNotDrillForm::init()
{
    setSimulatedDpi(96);
    mLevel = std::make_unique<TZRhyNotLevel>();
    mDrill = std::make_unique<TZRhyNotDrill>(nullptr, nullptr);
    mDrill->setSingleLevel(mLevel.get(), {});
    mDrill->options.rhythmUS = false;
    mDrill->options.rhythmUK = true;
    mForm = std::make_unique<TZRhyNotDrillForm>(mDrill.get(), nullptr);
    mForm->resize(550, 354);
    mForm->show();
}

void TstZRhyNotDrillForm::cleanup()
{
    mForm.reset();
    mDrill.reset();
    mLevel.reset();
    setSimulatedDpi(0);
}

void TstZRhyNotDrillForm::questions_data()
{
    QTest::addColumn<QString>("values");
    QTest::newRow("one value") << QStringLiteral("4.");
    QTest::newRow("a note and its rest") << QStringLiteral("8 8r 2");
    QTest::newRow("more than six") << QStringLiteral("1 2 4 8 16 32 1r 2r 4r 2. 4.");
}

// Two questions in a row: the staff holds the question alone; the visible buttons are the
// choices, named in order in their grid places, none ticked; Submit waits for a tick, and
// the ticked index goes back into the drill.
void TstZRhyNotDrillForm::questions()
{
    QFETCH(QString, values);
    mLevel->duration.durations = durationsOf(values);
    TRandom::seed(9);
    auto *grid = qobject_cast<QGridLayout *>(mForm->findChild<QGroupBox *>(QStringLiteral("answers"))->layout());
    QVERIFY(grid);
    const QList<QPoint> places{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {3, 0}, {3, 1}};
    for (int round = 0; round < 2; ++round) {
        nextQuestion();
        QCOMPARE(mForm->findChild<QLabel *>(QStringLiteral("instructions"))->text(),
                 QStringLiteral("What type of note is this?"));
        auto *notation = mForm->findChild<TNotation *>(QStringLiteral("notation"));
        QCOMPARE(noteValueStaffText(notation), noteValueText(mDrill->questionNote));
        QVERIFY(!notation->timeSigDraw);

        const QList<QRadioButton *> buttons = answers();
        const int count = int(mDrill->choices.size());
        for (int i = 0; i < buttons.size(); ++i) {
            QCOMPARE(grid->itemAtPosition(places.at(i).x(), places.at(i).y())->widget(), buttons.at(i));
            QCOMPARE(buttons.at(i)->isVisible(), i < count);
            QVERIFY(!buttons.at(i)->isChecked());
            if (i < count)
                QCOMPARE(buttons.at(i)->text(), mDrill->durationName(i));
        }
        QCOMPARE(mForm->isAnswerComplete(), QStringLiteral("You have not selected an answer!"));
        mForm->scrapeDrill();
        QCOMPARE(mDrill->chosenIndex, -1);

        const int ticked = (mDrill->answerIndex + round) % count;
        QTest::mouseClick(buttons.at(ticked), Qt::LeftButton, Qt::NoModifier, QPoint(8, buttons.at(ticked)->height() / 2));
        QCOMPARE(mForm->isAnswerComplete(), QString());
        mForm->scrapeDrill();
        QCOMPARE(mDrill->chosenIndex, ticked);
        QCOMPARE(mDrill->isAnswerCorrect().isEmpty(), ticked == mDrill->answerIndex);
    }
    const QImage image = noteValueShot(mForm.get(), QStringLiteral("z_rhynot_form_") + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
    QVERIFY(darkPixels(image) > 0);
}

// A language change re-applies the form's texts and keeps the shown question's names.
void TstZRhyNotDrillForm::languageChangeKeepsTheNames()
{
    mLevel->duration.durations = durationsOf(QStringLiteral("2 4 8r"));
    TRandom::seed(4);
    nextQuestion();
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(mForm.get(), &change);
    const QList<QRadioButton *> buttons = answers();
    QCOMPARE(buttons.at(0)->text(), QStringLiteral("quaver rest"));
    QCOMPARE(buttons.at(1)->text(), QStringLiteral("crotchet"));
    QCOMPARE(buttons.at(2)->text(), QStringLiteral("minim"));
    QCOMPARE(mForm->findChild<QLabel *>(QStringLiteral("instructions"))->text(),
             QStringLiteral("What type of note is this?"));
}

// The staff keeps its minimum size at the UI scale: twice as large at 192 dpi.
void TstZRhyNotDrillForm::staffMinimumSize()
{
    QCOMPARE(mForm->findChild<TNotation *>(QStringLiteral("notation"))->minimumSize(), QSize(500, 140));
    setSimulatedDpi(192);
    TZRhyNotDrillForm large(mDrill.get(), nullptr);
    QCOMPARE(large.findChild<TNotation *>(QStringLiteral("notation"))->minimumSize(), QSize(1000, 280));
}

void TstZRhyNotDrillForm::resultPage_data()
{
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("chosen"); // "" none chosen
    QTest::addColumn<QString>("lowerStaff"); // "P" the question's pitch
    QTest::newRow("right") << QStringLiteral("2 4") << QStringLiteral("4") << QStringLiteral("4") << QStringLiteral("4 P");
    QTest::newRow("wrong note") << QStringLiteral("2 4") << QStringLiteral("4") << QStringLiteral("2")
                                << QStringLiteral("2 P");
    QTest::newRow("note for a rest") << QStringLiteral("16 4r") << QStringLiteral("4r") << QStringLiteral("16")
                                     << QStringLiteral("16 E5");
    QTest::newRow("rest for a note") << QStringLiteral("1 1r") << QStringLiteral("1") << QStringLiteral("1r")
                                     << QStringLiteral("1r");
    QTest::newRow("nothing chosen") << QStringLiteral("1 8") << QStringLiteral("8") << QString() << QString();
}

// The two-score page: the question above with the correct name, the chosen value below
// (pitched as the question, E5 under a rest) with the student's name for it when wrong;
// no lower caption for a right answer, and neither note nor caption for none.
void TstZRhyNotDrillForm::resultPage()
{
    QFETCH(QString, values);
    QFETCH(QString, asked);
    QFETCH(QString, chosen);
    QFETCH(QString, lowerStaff);
    mLevel->duration.durations = durationsOf(values);
    bool found = false;
    for (unsigned seed = 1; seed <= 300 && !found; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(mDrill->generateQuestion(), QString());
        found = durationWord(mDrill->choices.at(mDrill->answerIndex)) == asked;
    }
    QVERIFY(found);
    mDrill->chosenIndex = -1;
    for (int i = 0; i < mDrill->choices.size(); ++i) {
        if (durationWord(mDrill->choices.at(i)) == chosen)
            mDrill->chosenIndex = i;
    }
    mDrill->correct = mDrill->isAnswerCorrect().isEmpty();
    auto *page = qobject_cast<TResultForm *>(mDrill->resultForm(nullptr));
    QVERIFY(page);
    page->resize(600, 500);
    page->show();
    const QString pitch = mDrill->questionNote.rest
        ? QString()
        : noteNameQString(mDrill->questionNote.noteName) + QString::number(mDrill->questionNote.octave);
    QCOMPARE(noteValueStaffText(page->scoreTwoTop()), noteValueText(mDrill->questionNote));
    QCOMPARE(noteValueStaffText(page->scoreTwoBottom()), QString(lowerStaff).replace(u'P', pitch));
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("scoreTwoTopCaption"))->text(),
             QStringLiteral("Correct answer - %1").arg(mDrill->durationName(mDrill->answerIndex)));
    auto *bottomLabel = page->findChild<QLabel *>(QStringLiteral("scoreTwoBottomCaption"));
    const bool right = chosen == asked || chosen.isEmpty();
    QCOMPARE(bottomLabel->isVisible() ? bottomLabel->text() : QString(),
             right ? QString() : QStringLiteral("Your answer - %1").arg(mDrill->durationName(mDrill->chosenIndex)));
    const QImage image = noteValueShot(page, QStringLiteral("z_rhynot_result_") + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
    QVERIFY(darkPixels(image) > 0);
    page->hide();
}

QTEST_MAIN(TstZRhyNotDrillForm)
#include "tst_z_rhynot_drill_form.moc"
