/*
 * Works the metre drill's form with mouse events and compares what it shows and returns with the
 * drill behind it. A test generates a question, calls showDrill to bring it into the form, clicks
 * an answer, calls scrapeDrill to carry the answer back and lets the drill mark it. The drill and
 * the form are built anew before each data row, while the level is shared and refilled. The
 * bar-line tests work out where to click from the notation's own layout, converting its units to
 * pixels.
 */
#include "topics/z_metrec/z_metrec_drill_form.h"

#include "content/music/time_sig_data.h"
#include "content/rhythm_gen/rhy_db_fragment_list.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "duration_words.h"
#include "metre_level_text.h"
#include "metre_staff_click.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_division.h"
#include "notation/symbols/notation_event.h"
#include "notation/system/notation_system.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "packaged_time_signatures.h"
#include "topics/z_metrec/z_metrec_drill.h"
#include "topics/z_metrec/z_metrec_level.h"
#include "widget/drill/drill_button_box.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <memory>

namespace {

// Gives the button's place in its parent's grid as "row,column", so the third button down in the
// second column reads "2,1". A button that is not in the grid leaves the start values and reads
// "-1,-1". The spans are there because getItemPosition() asks for them.
QString cellOf(QRadioButton *button)
{
    auto *grid = qobject_cast<QGridLayout *>(button->parentWidget()->layout());
    if (!grid)
        return QStringLiteral("no grid");
    int row = -1;
    int column = -1;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(grid->indexOf(button), &row, &column, &rowSpan, &columnSpan);
    return QStringLiteral("%1,%2").arg(row).arg(column);
}

// Renders the form on every run but writes a file only when the environment variable is set. The
// picture goes beside the test program, its name followed by the suffix, so runs with different
// suffixes do not overwrite each other.
void saveScreenshot(QWidget *form, const QString &name)
{
    const QImage image = form->grab().toImage();
    QVERIFY(!image.isNull());
    const QString suffix = qEnvironmentVariable("KD_SCREENSHOT_SUFFIX");
    if (!suffix.isEmpty())
        QVERIFY(image.save(
            QDir(QCoreApplication::applicationDirPath()).filePath(name + suffix + QStringLiteral(".png"))));
}

// A rhythm written as the duration topics' words ("4. 8 4r"), its notes at the drill's pitch.
TMidiPlayList rhythmOf(const QString &text)
{
    TMidiPlayList notes;
    for (const TDuration &value : durationsOf(text)) {
        TMidiPlayNote note(value);
        // A rest is left without a note number; the sounding notes get the pitch that the drill
        // gives its own rhythms.
        if (!value.rest)
            note.setNoteNum(TZMetRecDrill::RhythmNote, true);
        notes.append(note);
    }
    return notes;
}

// Where in the gap after a note the pointer stands.
enum TGapPlace { JustAfterTheNote, MiddleOfTheGap, JustBeforeTheNextNote };

} // namespace

// Lets the enum be used as a column of test data. The macro has to stand outside any namespace,
// which is why it follows the closing brace.
Q_DECLARE_METATYPE(TGapPlace)

class TstZMetRecDrillForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void choices_data();
    void choices();
    void choiceGoesToTheDrill();
    void barLinesClicked();
    void barLineGoesIntoTheGapClicked_data();
    void barLineGoesIntoTheGapClicked();

private:
    // Refills the shared level, seeds the random numbers and generates a question without showing
    // it. The caller can still change the drill before it calls showDrill.
    void generate(const QString &questions, const QString &timeSigs, unsigned seed);
    // Clicks on the staff before the event that starts bar n of the correctly barred
    // rhythm, in the single bar the question shows before any bar line.
    void clickBarLineBefore(int bar);

    TPackagedTimeSignatures mSupplied;
    TZMetRecLevel mLevel;
    // Declared before the form, which holds a pointer to the drill, so that the form is destroyed
    // first.
    std::unique_ptr<TZMetRecDrill> mDrill;
    std::unique_ptr<TZMetRecDrillForm> mForm;
};

void TstZMetRecDrillForm::initTestCase()
{
    QCOMPARE(mSupplied.load(), QString());
    TTaskResult result;
    QVERIFY2(TRhy_DBFragmentList::instance().loadRhythmData(result, mSupplied.connection()),
             qPrintable(result.fullMessage()));
}

void TstZMetRecDrillForm::init()
{
    // The old form must go before its drill is replaced on the next line, or it would be left
    // pointing to a deleted drill.
    mForm.reset();
    mDrill = std::make_unique<TZMetRecDrill>(nullptr, nullptr);
    // The level may still hold the previous row's settings at this point; generate() overwrites
    // them before a question is made.
    mDrill->setSingleLevel(&mLevel, {});
    mForm = std::make_unique<TZMetRecDrillForm>(mDrill.get(), nullptr);
}

void TstZMetRecDrillForm::generate(const QString &questions, const QString &timeSigs, unsigned seed)
{
    setLevel(mLevel, questions, timeSigs);
    TRandom::seed(seed);
    // When this comparison fails it marks the test as failed and returns from this helper alone,
    // not from the calling test.
    QCOMPARE(mDrill->generateQuestion(), QString());
}

void TstZMetRecDrillForm::choices_data()
{
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QString>("timeSigs");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("screenshot");

    QTest::newRow("four time signatures") << "100" << "6:4,8 7:4,8 8:4,8 9:4,8" << 4 << "z_metrec_time_signatures";
    // The level lists seven metres, but the question offers six choices, one for each button of
    // the form.
    QTest::newRow("six time signatures") << "100" << "6:4,8 7:4,8 8:4,8 9:4,8 10:4,8 20:8,4. 21:8,4" << 6 << "";
    // These metres carry no notes, which is enough here because a metre-type question has no
    // rhythm to generate.
    QTest::newRow("three metre types") << "010" << "6:4 7:4 8:4" << 3 << "z_metrec_meter_types";
}

// The choices of a question fill the first column, then the second; the unused buttons
// are hidden, the time-signature question hides its time signature and the metre-type
// question shows four empty bars under it, and neither offers Clear.
void TstZMetRecDrillForm::choices()
{
    QFETCH(QString, questions);
    QFETCH(QString, timeSigs);
    QFETCH(int, count);
    QFETCH(QString, screenshot);
    generate(questions, timeSigs, 9);
    QCOMPARE(int(mDrill->choiceTexts.size()), count);
    mForm->show();
    // The buttons count as visible only once the window is shown, so the test waits for it before
    // checking which ones are hidden.
    QVERIFY(QTest::qWaitForWindowExposed(mForm.get()));
    mForm->showDrill();

    // Buttons are numbered down the columns: button 4 is in row 4 % 3 = 1 and column 4 / 3 = 1.
    const QStringList cells{"0,0", "1,0", "2,0", "0,1", "1,1", "2,1"};
    for (int i = 0; i < TZMetRecDrillForm::ButtonCount; ++i) {
        QRadioButton *button = mForm->answerButton(i);
        QCOMPARE(cellOf(button), cells.at(i));
        QCOMPARE(button->isVisible(), i < count);
        QVERIFY(!button->isChecked());
        // The text of an unused button is not compared, since there is no choice at that index.
        if (i < count)
            QCOMPARE(button->text(), mDrill->choiceTexts.at(i));
    }
    QCOMPARE(mForm->findChild<QLabel *>(QStringLiteral("instructions"))->text(), mDrill->instructionText);
    QVERIFY(mForm->findChild<QGroupBox *>(QStringLiteral("answerGroup"))->isVisible());
    QVERIFY(!mForm->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))
                 ->button(TDrillButtonBox::ClearAnswer)
                 ->isVisible());
    // One notation widget serves both question types, so the layout depends on the question: the
    // rhythm's own bars with the time signature hidden, or a fixed number of bars without notes
    // under a visible one.
    TNotation *notation = mForm->notation();
    QCOMPARE(notation->PartCount(), 1);
    if (questions == QLatin1String("100")) {
        QVERIFY(!notation->Part(0)->timeSigDraw);
        QCOMPARE(notation->BarCount(), mDrill->numBars);
        QCOMPARE(notation->justified, int(TNotationJustifyNS::JustifyMulti));
    } else {
        QVERIFY(notation->Part(0)->timeSigDraw);
        QCOMPARE(notation->BarCount(), TZMetRecDrill::EmptyBars);
        QCOMPARE(notation->Part(0)->NoteCountTotal(true, false), 0);
    }
    QVERIFY(mForm->storedSizeHint().width() >= 700);
    if (!screenshot.isEmpty())
        saveScreenshot(mForm.get(), screenshot);
}

// Without a checked button the answer is incomplete; the checked button's id goes to the
// drill, which marks it.
void TstZMetRecDrillForm::choiceGoesToTheDrill()
{
    generate(QStringLiteral("100"), QStringLiteral("6:4,8 7:4,8 8:4,8"), 4);
    mForm->showDrill();
    QCOMPARE(mForm->isAnswerComplete(), QStringLiteral("You have not selected an answer!"));
    // Scraping with nothing checked must give -1, the index that the drill reads as no answer.
    mForm->scrapeDrill();
    QCOMPARE(mDrill->chosenIndex, -1);

    const int wrong = (mDrill->correctIndex + 1) % int(mDrill->choiceTexts.size());
    QTest::mouseClick(mForm->answerButton(wrong), Qt::LeftButton);
    QCOMPARE(mForm->isAnswerComplete(), QString());
    mForm->scrapeDrill();
    QCOMPARE(mDrill->chosenIndex, wrong);
    // The drill returns an empty text for a right answer, so any text at all means that the wrong
    // choice was noticed.
    QVERIFY(!mDrill->isAnswerCorrect().isEmpty());
    // Radio buttons under one parent exclude each other, so checking this one unchecks the wrong
    // one and the next scrape finds a single answer.
    mForm->answerButton(mDrill->correctIndex)->setChecked(true);
    mForm->scrapeDrill();
    QCOMPARE(mDrill->isAnswerCorrect(), QString());
}

// The lengths of the bars before the given one add up to its offset in the rhythm: for bar 2, the
// lengths of bars 0 and 1. The column at that offset in the shown bar gives the x to click. Bar
// numbers run from 1, as no bar line goes before bar 0.
void TstZMetRecDrillForm::clickBarLineBefore(int bar)
{
    TNotation *notation = mForm->notation();
    QSharedPointer<TNotationScore> barred = mDrill->barredScore();
    int offset = 0;
    for (int b = 0; b < bar; ++b)
        offset += barred->BarAt(b)->Length();
    const TNotationBar *shown = notation->BarAt(0);
    int index = 0;
    const TNotationDivision *column = shown->EventDivisionAt(offset, index);
    // There is no column if no event starts at the offset, as after an earlier split has moved
    // that event out of the first bar.
    QVERIFY(column);
    clickOnTheStaff(notation, notation->UnitsToPixels(shown->System()->x + shown->x + column->x));
}

// The bar-line question shows the rhythm in one bar; clicked bar lines split it, go to the
// drill with Submit's scrape, and Clear puts the rhythm back into one bar. Every bar line
// clicked in is a right answer.
void TstZMetRecDrillForm::barLinesClicked()
{
    // The range 3-3 gives three bars, so two bar lines are needed, and the counts below rest on
    // this.
    generate(QStringLiteral("001"), QStringLiteral("8:4,2|3-3|60-60"), 5);
    QCOMPARE(mDrill->numBars, 3);
    mForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(mForm.get()));
    mForm->showDrill();
    TNotation *notation = mForm->notation();
    QVERIFY(!mForm->findChild<QGroupBox *>(QStringLiteral("answerGroup"))->isVisible());
    QPushButton *clear =
        mForm->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))->button(TDrillButtonBox::ClearAnswer);
    QVERIFY(clear->isVisible());
    QCOMPARE(notation->mouseMode, int(TNotationMouseModeNS::EditingBarLines));
    QCOMPARE(notation->Part(0)->MeasureCount(), 1);
    // Unlike a choice question, this one counts as complete before the first click, since a rhythm
    // without bar lines is also an answer.
    QCOMPARE(mForm->isAnswerComplete(), QString());

    clickBarLineBefore(1);
    QCOMPARE(notation->Part(0)->MeasureCount(), 2);
    mForm->scrapeDrill();
    QCOMPARE(mDrill->userPart->MeasureCount(), 2);
    QCOMPARE(mDrill->userPart->partGroup, 2);
    QCOMPARE(mDrill->isAnswerCorrect(), QStringLiteral("Incorrect."));
    // One of the two bar lines is in place: it counts as correct although the answer as a whole is
    // still wrong.
    QCOMPARE(mDrill->complexCorrect, 1);
    saveScreenshot(mForm.get(), QStringLiteral("z_metrec_bar_line_entered"));

    QTest::mouseClick(clear, Qt::LeftButton);
    QCOMPARE(notation->Part(0)->MeasureCount(), 1);
    // Clearing has to leave the editing mode on, or the clicks that follow would enter no bar
    // lines.
    QCOMPARE(notation->mouseMode, int(TNotationMouseModeNS::EditingBarLines));

    // From the last bar line back, so that the first bar keeps its place.
    clickBarLineBefore(2);
    clickBarLineBefore(1);
    // Two bar lines divide the single bar into three.
    QCOMPARE(notation->Part(0)->MeasureCount(), 3);
    mForm->scrapeDrill();
    QCOMPARE(mDrill->isAnswerCorrect(), QString());
    QCOMPARE(mDrill->complexExpected, 2);
    QCOMPARE(mDrill->complexCorrect, 2);
    QCOMPARE(mDrill->complexIncorrect, 0);
}

void TstZMetRecDrillForm::barLineGoesIntoTheGapClicked_data()
{
    QTest::addColumn<QString>("timeSigs");
    QTest::addColumn<QString>("rhythm");
    // The gap clicked follows this note (counted from 0) and holds the correct bar line.
    QTest::addColumn<int>("note");
    QTest::addColumn<TGapPlace>("place");

    // Both bar ranges are 2-2, as each rhythm below fills exactly two bars and so needs a single
    // bar line.
    const QString duple = QStringLiteral("6:4,8|2-2|60-60");
    const QString triple = QStringLiteral("7:4,8|2-2|60-60");
    const QString compound = QStringLiteral("20:8,4.|2-2|60-60");
    // The note index counts rests too and names the last note of the first bar. In the first row
    // four eighths and a quarter, indices 0 to 4, fill three quarters, so the bar line belongs
    // after note 4.
    const struct {
        const char *name;
        QString timeSigs;
        QString rhythm;
        int note;
    } gaps[] = {
        {"a quarter after two beamed pairs", triple, QStringLiteral("8 8 8 8 4 4 4 4"), 4},
        {"a beamed pair", triple, QStringLiteral("4 4 8 8 4 4 4"), 3},
        {"three beamed eighths", compound, QStringLiteral("8 8 8 8 8 8 4. 4."), 5},
        {"a dotted half", triple, QStringLiteral("2. 4 4 4"), 0},
        {"a flagged eighth after a dotted quarter", triple, QStringLiteral("4 4. 8 2."), 2},
        {"a quarter rest", triple, QStringLiteral("4 4 4r 4 4 4"), 2},
        {"a half note", duple, QStringLiteral("2 4 4"), 0},
        {"a dotted quarter's eighth rest", duple, QStringLiteral("4. 8r 2"), 1},
    };
    const struct {
        const char *name;
        TGapPlace place;
    } places[] = {
        {"just after", JustAfterTheNote},
        {"mid-gap after", MiddleOfTheGap},
        {"just before the note after", JustBeforeTheNextNote},
    };
    // Eight gaps at three places give 24 rows, each named after both, such as "mid-gap after a
    // half note".
    for (const auto &gap : gaps)
        for (const auto &where : places)
            QTest::addRow("%s %s", where.name, gap.name) << gap.timeSigs << gap.rhythm << gap.note << where.place;
}

// A click anywhere in the gap after a note, from its right edge to the next note's left
// edge, puts the bar line after that note, whatever the note: a lone, beamed, dotted or
// flagged note or a rest.
void TstZMetRecDrillForm::barLineGoesIntoTheGapClicked()
{
    QFETCH(QString, timeSigs);
    QFETCH(QString, rhythm);
    QFETCH(int, note);
    QFETCH(TGapPlace, place);
    generate(QStringLiteral("001"), timeSigs, 1);
    // The generated question supplies the type and the metre; its rhythm is then replaced by the
    // row's own. The bar count has to be set to match, and both before showDrill passes the
    // question to the form.
    mDrill->rhythmNotes = rhythmOf(rhythm);
    mDrill->numBars = 2;
    mForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(mForm.get()));
    mForm->showDrill();
    TNotation *notation = mForm->notation();
    const TNotationBar *shown = notation->BarAt(0);

    QList<const TNotationDivision *> columns;
    for (int i = 0; i < shown->divisions.Count(); ++i)
        if (shown->Division(i)->kind == NotationDivisionEvents)
            columns.append(shown->Division(i));
    // One column for each note or rest lets the same index be used in the rhythm and in the
    // columns.
    QCOMPARE(columns.size(), mDrill->rhythmNotes.size());
    const TNotationDivision *before = columns.at(note);
    const TNotationDivision *after = columns.at(note + 1);
    const int left = shown->System()->x + shown->x;
    // The bounds are relative to their column, so the column's x and the bar's left edge are
    // added. The gap runs from the right edge of one note to the left edge of the next.
    const int gapStart = left + before->x + before->bounds.x2;
    const int gapEnd = left + after->x + after->bounds.x1;
    QVERIFY2(gapEnd - gapStart > 8, qPrintable(QStringLiteral("gap %1..%2").arg(gapStart).arg(gapEnd)));
    // Pixels inside the gap: the first whole one after its start, the middle, the last one
    // before its end.
    int x = 0;
    switch (place) {
    case JustAfterTheNote:
        x = notation->UnitsToPixels(gapStart) + 1;
        break;
    case MiddleOfTheGap:
        x = notation->UnitsToPixels((gapStart + gapEnd) / 2);
        break;
    case JustBeforeTheNextNote:
        x = notation->UnitsToPixels(gapEnd) - 1;
        break;
    }
    // Converting to pixels rounds, so the pixel is converted back to prove that it still lies
    // strictly inside the gap. Otherwise a click on a note could pass for a click beside it.
    const int units = notation->PixelsToUnits(x);
    QVERIFY2(units > gapStart && units < gapEnd,
             qPrintable(QStringLiteral("%1 outside the gap %2..%3").arg(units).arg(gapStart).arg(gapEnd)));
    clickOnTheStaff(notation, x);

    QCOMPARE(notation->Part(0)->MeasureCount(), 2);
    // The second bar must hold exactly the notes after the gap: of eight notes with the gap after
    // note 4, 8 - 4 - 1 = 3. This catches a bar line that went in one note too early or too late.
    QCOMPARE(notation->BarAt(1)->Measure(0)->VoiceAt(0)->Count(), int(mDrill->rhythmNotes.size()) - note - 1);
    mForm->scrapeDrill();
    QCOMPARE(mDrill->isAnswerCorrect(), QString());
}

// This main function creates a widget application, which the form needs.
QTEST_MAIN(TstZMetRecDrillForm)
#include "tst_z_metrec_drill_form.moc"
