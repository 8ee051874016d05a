/*
 * Drives the drill form and its result page through a real drill built on a level filled in by
 * hand. Before each data row init() builds level, drill and form, each handed a plain pointer to
 * the one before, and cleanup() takes the form and drill down again. The tests generate a seeded
 * question, let the form show it or the drill check it, and then read the staff back as play notes
 * and the labels and buttons by object name. Pixel counts show that the value is painted as well
 * as stored.
 */
#include "content/music/clef_type.h"
#include "core/random/random.h"
#include "forms/results/result_form.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "sound/midi/midi_play_list.h"
#include "topics/z_rhysub/z_rhysub_drill.h"
#include "topics/z_rhysub/z_rhysub_drill_form.h"
#include "topics/z_rhysub/z_rhysub_level.h"
#include "widget/controls/group_box.h"
#include "widget/forms/dpi_scale.h"
#include "../duration_words.h"

#include <QtCore/QDir>
#include <QtTest/QtTest>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

#include <memory>

// The rhythm subdivision drill form and its result page shown offscreen (and again on an X
// server, where the pictures are saved beside the test program for review): the shown
// value on the staff, the ten counts, the ticked one going back into the drill, and the
// explanation under the result page's staff.

namespace {

// Reads back what the first part holds by asking for its play notes, where rests are entries too.
// A notation without parts gives an empty list, so callers check for that before they take
// first().
QList<TMidiPlayNote> staffEntries(const TNotation &notation)
{
    TMidiPlayList notes;
    if (notation.PartCount() > 0)
        notation.Part(0)->PlayNotesGet(notes, 0);
    return notes;
}

// Dark pixels in the picture: the staff and the value drawn on it.
int inkOf(const QImage &image)
{
    // A pixel counts when its grey value, 0 for black to 255 for white, is below 100, so pale
    // antialiased edges are left out.
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                ++ink;
    return ink;
}

void saveForReview(const QImage &image, const QString &name)
{
    // Nothing is written unless the variable is set. Its value goes between the name and ".png",
    // so runs with different suffixes keep their pictures apart.
    const QString suffix = qEnvironmentVariable("KD_SCREENSHOT_SUFFIX");
    if (!suffix.isEmpty())
        image.save(QDir(QCoreApplication::applicationDirPath()).filePath(name + suffix + QStringLiteral(".png")));
}

} // namespace

class TstZRhySubDrillForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void answersLaidOut();
    void questions_data();
    void questions();
    void resultPage_data();
    void resultPage();

private:
    // The buttons are named from 1 but listed from 0, so "answers3" is at index 2. A name that
    // isn't found leaves a null in the list.
    QList<QRadioButton *> answers() const
    {
        QList<QRadioButton *> buttons;
        for (int i = 1; i <= 10; ++i)
            buttons << mForm->findChild<QRadioButton *>(QStringLiteral("answers%1").arg(i));
        return buttons;
    }

    // Declared in order of dependence: members are destroyed in reverse, so the form goes before
    // its drill and the drill before its level.
    std::unique_ptr<TZRhySubLevel> mLevel;
    std::unique_ptr<TZRhySubDrill> mDrill;
    std::unique_ptr<TZRhySubDrillForm> mForm;
};

void TstZRhySubDrillForm::init()
{
    // Set before the form is built, so that the sizes below and the minimum width checked in
    // answersLaidOut() don't vary with the screen.
    setSimulatedDpi(96);
    mLevel = std::make_unique<TZRhySubLevel>();
    mDrill = std::make_unique<TZRhySubDrill>(nullptr, nullptr);
    mDrill->setSingleLevel(mLevel.get(), {});
    mForm = std::make_unique<TZRhySubDrillForm>(mDrill.get(), nullptr);
    mForm->resize(550, 441);
    mForm->show();
}

void TstZRhySubDrillForm::cleanup()
{
    // The page is reached through a static accessor and not held by the fixture, so it is hidden
    // here; a null is passed over.
    if (TResultForm *page = TResultForm::shared())
        page->hide();
    // The form goes first because it was given a pointer to the drill. The level stays until the
    // next init() replaces it, when no drill points to it any more.
    mForm.reset();
    mDrill.reset();
    setSimulatedDpi(0);
}

// Counts 1 to 6 down the left column, 8 to 32 down the right, between spacers.
void TstZRhySubDrillForm::answersLaidOut()
{
    auto *grid = qobject_cast<QGridLayout *>(mForm->findChild<TGroupBox *>(QStringLiteral("answers"))->layout());
    QVERIFY(grid);
    const QList<QRadioButton *> buttons = answers();
    for (int i = 0; i < buttons.size(); ++i) {
        QVERIFY(buttons.at(i));
        QCOMPARE(buttons.at(i)->text(), QString::number(SUBDIVISION_COUNTS[std::size_t(i)]));
        // A button outside the grid has index -1, for which getItemPosition() leaves these values
        // alone, so the row of -1 fails the comparison.
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(buttons.at(i)), &row, &column, &rowSpan, &columnSpan);
        // Five buttons to a column: index 7 belongs in row 2 of column 3.
        QCOMPARE(row, i % 5);
        QCOMPARE(column, i < 5 ? 1 : 3);
    }
    QVERIFY(mForm->findChild<TNotation *>(QStringLiteral("NotationPiece"))->minimumWidth() >= 500);
}

void TstZRhySubDrillForm::questions_data()
{
    QTest::addColumn<QString>("level");
    // An index into answers(), which is also the index expected in the drill: 2 clicks "answers3",
    // the count 3.
    QTest::addColumn<int>("click");
    QTest::newRow("half in eighths, a wrong tick") << "2 8" << 6;
    QTest::newRow("dotted half in quarters, the right tick") << "2. 4" << 2;
    QTest::newRow("quarter rest in sixteenths") << "4r 16" << 3;
}

// Two questions in a row: the value on the staff, the instruction, Submit waiting for a
// tick, the ticked index in the drill, no tick left for the next question; the form drawn.
void TstZRhySubDrillForm::questions()
{
    QFETCH(QString, level);
    QFETCH(int, click);
    mLevel->durations.durations = durationsOf(level);
    // Of two lengths only the longer can be divided by the other, so each row names the value to
    // be shown first.
    const TDuration shown = mLevel->durations.durations.first();
    // A fixed seed gives the same questions on each run.
    TRandom::seed(9);
    for (int round = 0; round < 2; ++round) {
        QCOMPARE(mDrill->generateQuestion(), QString());
        mForm->showDrill();
        auto *notation = mForm->findChild<TNotation *>(QStringLiteral("NotationPiece"));
        const QList<TMidiPlayNote> entries = staffEntries(*notation);
        QVERIFY(!entries.isEmpty());
        QCOMPARE(entries.first().duration, shown.duration);
        QCOMPARE(entries.first().dotted, shown.dotted);
        QCOMPARE(entries.first().isRest(), shown.rest);
        QCOMPARE(mForm->findChild<QLabel *>(QStringLiteral("instructions"))->text(), mDrill->instructionText);
        // In the second round this also proves that showDrill() has cleared the tick left by the
        // first.
        QCOMPARE(mForm->isAnswerComplete(), QStringLiteral("You have not selected an answer!"));
        mForm->scrapeDrill();
        // -1 stands for no tick, as 0 is already the first count.
        QCOMPARE(mDrill->chosenIndex, -1);

        QRadioButton *button = answers().at(click);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        QVERIFY(button->isChecked());
        QCOMPARE(mForm->isAnswerComplete(), QString());
        mForm->scrapeDrill();
        QCOMPARE(mDrill->chosenIndex, click);
    }
    auto *notation = mForm->findChild<TNotation *>(QStringLiteral("NotationPiece"));
    // The threshold only tells a drawn staff from a blank picture; it doesn't judge the drawing.
    QVERIFY(inkOf(notation->grab().toImage()) > 50);
    saveForReview(mForm->grab().toImage(),
                  QStringLiteral("z_rhysub_form_%1").arg(QTest::currentDataTag()).replace(u' ', u'_'));
}

void TstZRhySubDrillForm::resultPage_data()
{
    QTest::addColumn<QString>("level");
    // An index into the counts, not a count: for a whole note in quarters 3 is the right 4, and 5
    // is the 8 quoted in the message of the wrong row.
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("message");
    QTest::newRow("right") << "1 4" << 3
                           << "It takes 4 quarter notes to equal the duration of the displayed rhythmic value.";
    QTest::newRow("wrong") << "1 4" << 5
                           << "It takes 4 quarter notes to equal the duration of the displayed rhythmic value. "
                              "Your answer was 8.";
    QTest::newRow("rest shown, counted in rests") << "2r 4r" << 1
                                                  << "It takes 2 quarter rests to equal the duration of the displayed "
                                                     "rhythmic value.";
}

// The shown value alone on the upper staff in the treble clef, no captions and no lower
// staff, the explanation under it.
void TstZRhySubDrillForm::resultPage()
{
    QFETCH(QString, level);
    QFETCH(int, chosen);
    QFETCH(QString, message);
    mLevel->durations.durations = durationsOf(level);
    const TDuration shown = mLevel->durations.durations.first();
    TRandom::seed(4);
    QCOMPARE(mDrill->generateQuestion(), QString());
    // The choice is put straight into the drill, without the form. It has to be there before
    // checkAnswer(), and the check has to run before the result page is made.
    mDrill->chosenIndex = chosen;
    mDrill->checkAnswer();

    QWidget host;
    auto *page = qobject_cast<TResultForm *>(mDrill->createResultForm(&host));
    QVERIFY(page);
    page->setPlayAnswerSound(false);
    page->showResult(QString(), QString());
    page->resize(600, 500);
    page->show();
    // isVisible() is true only when the parents are shown as well, so the label checks have to
    // wait for the page.
    QVERIFY(QTest::qWaitForWindowExposed(page));
    auto *label = page->findChild<QLabel *>(QStringLiteral("scoreTwoMessageBottom"));
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), message);
    QVERIFY(!page->findChild<QLabel *>(QStringLiteral("scoreTwoTopCaption"))->isVisible());
    QVERIFY(!page->scoreTwoBottom()->isVisible());
    TNotation &upper = *page->scoreTwoTop();
    QCOMPARE(upper.PartCount(), 1);
    QCOMPARE(upper.Part(0)->clefType, int(TClefTypeNS::ctTreble));
    const QList<TMidiPlayNote> entries = staffEntries(upper);
    QVERIFY(!entries.isEmpty());
    QCOMPARE(entries.first().duration, shown.duration);
    QCOMPARE(entries.first().isRest(), shown.rest);

    // The value is drawn: the staff alone has less ink.
    const int withValue = inkOf(upper.grab().toImage());
    saveForReview(page->grab().toImage(), QStringLiteral("z_rhysub_result_%1").arg(QTest::currentDataTag()).replace(u' ', u'_'));
    // Only the voices are removed, and the staff is laid out again before the second count. The
    // first count and the saved picture must be taken before this, while the value is still there.
    upper.Part(0)->MeasureAt(0)->VoicesClear();
    upper.Relayout();
    QVERIFY2(inkOf(upper.grab().toImage()) < withValue, "the staff without the value draws as much");
}

QTEST_MAIN(TstZRhySubDrillForm)
#include "tst_z_rhysub_drill_form.moc"
