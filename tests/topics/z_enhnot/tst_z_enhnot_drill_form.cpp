/*
 * Puts a real drill and form through five tests, driving the form with simulated mouse events and
 * reading its child widgets by object name. setLevel() writes the allowed question type, clefs and
 * notes into a level that the drill points to, nextQuestion() makes the drill pick a question and
 * the form show it, and scrapeDrill() carries the user's answer back into the drill. That order
 * matters: a level changed in place shows only after the next nextQuestion(). Level, drill and
 * form are built afresh for each test row, at a fixed simulated DPI, so no answer or size leaks
 * from one row to the next.
 */
#include "screenshot_suffix.h"

#include "content/music/note_name.h"
#include "content/music/staff_notes.h"
#include "core/random/random.h"
#include "notation/bar/notation_bar.h"
#include "notation/controls/note_palette.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_staff_position.h"
#include "notation/palette/note_palette_flags.h"
#include "notation/part/notation_part.h"
#include "notation/system/notation_system.h"
#include "notation/widget/notation_widget.h"
#include "sound/midi/midi_play_list.h"
#include "topics/z_enhnot/z_enhnot_drill.h"
#include "topics/z_enhnot/z_enhnot_drill_form.h"
#include "widget/controls/group_box.h"
#include "widget/forms/dpi_scale.h"
#include "z_enhnot_level_text.h"

#include <QtCore/QDir>
#include <QtTest/QtTest>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include <memory>

using namespace TNoteNameNS;

// The enharmonic-notes drill form shown offscreen: the six names offered and the one
// ticked, a note clicked into the empty bar with the palette's accidentals, the checks
// before Submit, and what goes back into the drill. On an X server, with
// KD_SCREENSHOT_SUFFIX set, a choice question is also saved beside the test program.

namespace {

using Bit = TNotePaletteFlags::Bit;

// Reads the first part through its play list, so the tests compare what the staff would sound,
// with its spelling, and not how it is drawn. Entries that are not notes are dropped, so an empty
// bar gives an empty list.
QList<TPitch> staffPitches(const TNotation &notation)
{
    TMidiPlayList notes;
    notation.Part(0)->PlayNotesGet(notes, 0);
    QList<TPitch> pitches;
    for (const TMidiPlayNote &note : std::as_const(notes)) {
        if (note.isNote())
            pitches << note.pitch();
    }
    return pitches;
}

QImage shot(QWidget *window, const QString &name)
{
    // The null receiver means all objects. No event loop runs between showing a question and
    // grabbing it, so queued layout requests are delivered here, or the picture could show the old
    // layout.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QImage image = window->grab().toImage();
    const QString suffix = kdScreenshotSuffix();
    // Without a suffix nothing is written to disk and the picture is only returned.
    if (!suffix.isEmpty())
        image.save(QDir(QCoreApplication::applicationDirPath()).filePath(name + suffix + QStringLiteral(".png")));
    return image;
}

// qGray() weighs red, green and blue 11:16:5, so black (0) and pure blue (39) count as dark, while
// pure red (87) and mid grey (128) do not. Pale edge pixels from smoothed drawing are mostly left
// out too.
int darkPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 80)
                ++count;
        }
    }
    return count;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the test of
// that name, and init() and cleanup() run around each row of it, not just around each test.
class TstZEnhNotDrillForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void choiceQuestions_data();
    void choiceQuestions();
    void enteredNote_data();
    void enteredNote();
    void fromEnteringToChoosing();
    void questionDrawn();
    void staffSizeFollowsTheDpi();

private:
    // A missing child ends the whole program through qFatal(). QVERIFY cannot be used here,
    // because it leaves the function with a plain return and this one must return a pointer.
    template <typename T> T *child(const char *name) const
    {
        T *widget = mForm->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no child %s", name);
        return widget;
    }
    // The object names count from 1 and the list from 0, so entry i is the button "answer(i+1)"
    // and lines up with choiceNotes[i] in the drill.
    QList<QRadioButton *> answers() const
    {
        QList<QRadioButton *> buttons;
        for (int i = 1; i <= 6; ++i)
            buttons << mForm->findChild<QRadioButton *>(QStringLiteral("answer%1").arg(i));
        return buttons;
    }
    void nextQuestion();
    void clickStaff(const TPitch &pitch);

    // The test owns all three objects. The drill is handed a bare pointer to the level and the
    // form one to the drill, so each must outlive the one declared after it.
    std::unique_ptr<TZEnhNotLevel> mLevel;
    std::unique_ptr<TZEnhNotDrill> mDrill;
    std::unique_ptr<TZEnhNotDrillForm> mForm;
};

void TstZEnhNotDrillForm::init()
{
    // Has to come before the form is built, since the staff's minimum size depends on the DPI in
    // force at that moment. The fixed value keeps sizes the same on every display.
    setSimulatedDpi(96);
    mLevel = std::make_unique<TZEnhNotLevel>();
    mDrill = std::make_unique<TZEnhNotDrill>(nullptr, nullptr);
    mDrill->setSingleLevel(mLevel.get(), {});
    mForm = std::make_unique<TZEnhNotDrillForm>(mDrill.get(), nullptr);
    mForm->resize(679, 456);
    // isVisible() is true only when the parents are shown as well, so without this the visibility
    // checks in the tests could not pass.
    mForm->show();
}

// Goes from user to used: the form first, then the drill it points to, then the level the drill
// points to.
void TstZEnhNotDrillForm::cleanup()
{
    mForm.reset();
    mDrill.reset();
    mLevel.reset();
    setSimulatedDpi(0);
}

// generateQuestion() reports trouble as text, so an empty string means a question was made.
// showDrill() takes no arguments and works from what the drill holds, so it has to come second.
void TstZEnhNotDrillForm::nextQuestion()
{
    QCOMPARE(mDrill->generateQuestion(), QString());
    mForm->showDrill();
}

// Moves onto the staff place of the pitch in the middle of the bar and clicks.
void TstZEnhNotDrillForm::clickStaff(const TPitch &pitch)
{
    auto *notation = child<TNotation>("NotationPiece");
    const TNotationBar *bar = notation->BarAt(0);
    const TNotationMeasure *measure = bar->Measure(0);
    // The position is summed in notation units from the system, the bar and the place in the
    // measure, and turned into pixels only at the end. The part's current clef decides the height,
    // so the same pitch is clicked at another place in the bass clef than in the treble; call this
    // only after the question is shown.
    const QPoint units(bar->System()->x + bar->x + measure->NoteAreaCentre(),
                       bar->System()->y + bar->y + measure->y
                           + staffPosition(pitch.noteName, pitch.octave, false, TClefType(notation->Part(0)->clefType), 0));
    const QPoint pixels(notation->UnitsToPixels(units.x()), notation->UnitsToPixels(units.y()));
    QWidget *inner = notation->InnerWidget();
    // The first move stops one pixel off, so the second is a real change of place even if the
    // pointer already stood on the target. Positions are relative to the widget passed, hence the
    // inner widget and not the notation itself.
    QTest::mouseMove(inner, pixels + QPoint(1, 1));
    QTest::mouseMove(inner, pixels);
    QTest::mouseClick(inner, Qt::LeftButton, Qt::NoModifier, pixels);
}

// Each row allows a single clef, so the clef the question comes out in is known from the row.
void TstZEnhNotDrillForm::choiceQuestions_data()
{
    QTest::addColumn<QString>("clefs");
    QTest::newRow("treble") << "T";
    QTest::newRow("alto") << "A";
    QTest::newRow("bass") << "B";
}

// Two questions in a row: the staff shows the question note in the question's clef and
// takes no clicks, the six names read down the left column then the right, Submit waits
// for a tick, the ticked index goes back into the drill and no tick survives.
void TstZEnhNotDrillForm::choiceQuestions()
{
    QFETCH(QString, clefs);
    setLevel(*mLevel, QStringLiteral("1"), clefs, QString(), QStringLiteral("C#,Eb,B"));
    // A fixed seed makes the drill pick the same two questions on each run, so a failure can be
    // repeated.
    TRandom::seed(5);
    auto *grid = qobject_cast<QGridLayout *>(child<TGroupBox>("answerBox")->layout());
    QVERIFY(grid);
    for (int round = 0; round < 2; ++round) {
        nextQuestion();
        QCOMPARE(child<QLabel>("instructions")->text(), mDrill->instructions);
        QVERIFY(mDrill->instructions.startsWith(QStringLiteral("What is the enharmonic equivalent of a")));
        QVERIFY(child<TGroupBox>("answerBox")->isVisible());
        QVERIFY(!child<TfrmNotePalette>("notePalette")->isVisible());
        auto *notation = child<TNotation>("NotationPiece");
        QCOMPARE(notation->Part(0)->clefType, mDrill->clef);
        // Comparing the whole list also shows, in the second round, that the first question's note
        // has left the staff.
        QCOMPARE(staffPitches(*notation), QList<TPitch>{mDrill->questionPitch()});
        QCOMPARE(notation->mouseMode, int(TNotationMouseModeNS::Nothing));
        QVERIFY(!notation->Part(0)->editable);

        const QList<QRadioButton *> buttons = answers();
        int answerSlot = -1;
        for (int i = 0; i < buttons.size(); ++i) {
            QVERIFY(!buttons.at(i)->isChecked());
            // The grid fills by column, three rows deep: index 4 sits at row 4 % 3 = 1, column 4 /
            // 3 = 1, the middle of the right column.
            QCOMPARE(grid->itemAtPosition(i % 3, i / 3)->widget(), buttons.at(i));
            QCOMPARE(buttons.at(i)->text(), noteNameWords(mDrill->choiceNotes[std::size_t(i)], false));
            if (mDrill->choiceNotes[std::size_t(i)] == mDrill->answerNote)
                answerSlot = i;
        }
        // Shows that the right answer is among the six names; the slot is also the base for the
        // button ticked below.
        QVERIFY(answerSlot >= 0);
        QCOMPARE(mForm->isAnswerComplete(), QStringLiteral("You have not selected an answer!"));
        // Scraping with nothing ticked must give -1, so index 0, a real choice, cannot be mistaken
        // for no answer.
        mForm->scrapeDrill();
        QCOMPARE(mDrill->chosenChoice, -1);

        // Round 0 ticks the right name and round 1 the one after it, which is wrong. The remainder
        // wraps the last slot: (5 + 1) % 6 = 0.
        const int ticked = (answerSlot + round) % 6;
        // A radio button reacts only on its indicator and text, and a short name in a wide column
        // may not reach the middle, where QTest clicks by default. Eight pixels from the left edge
        // hits the indicator.
        QTest::mouseClick(buttons.at(ticked), Qt::LeftButton, Qt::NoModifier,
                          QPoint(8, buttons.at(ticked)->height() / 2));
        QCOMPARE(mForm->isAnswerComplete(), QString());
        mForm->scrapeDrill();
        QCOMPARE(mDrill->chosenChoice, ticked);
        // isAnswerCorrect() returns an empty text for a right answer and an explanation for a
        // wrong one, so emptiness is expected only in round 0.
        QCOMPARE(mDrill->isAnswerCorrect().isEmpty(), round == 0);
    }
}

// "place" is the plain staff place clicked and "entered" the pitch it must become once the
// accidental is applied. "complete" is the text that holds Submit back, and "right" the marking.
void TstZEnhNotDrillForm::enteredNote_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("clefs");
    QTest::addColumn<QString>("button"); // the palette's accidental pressed first; "" none
    QTest::addColumn<TPitch>("place");
    QTest::addColumn<TPitch>("entered");
    QTest::addColumn<QString>("complete");
    QTest::addColumn<bool>("right");

    QTest::newRow("E sharp, F") << "E#" << "T" << "" << TPitch(nnF, 5) << TPitch(nnF, 5) << "" << true;
    // The octave does not count in marking: F an octave above the sounding E sharp is still right.
    QTest::newRow("E sharp, F an octave up") << "E#" << "T" << "" << TPitch(nnF, 6) << TPitch(nnF, 6) << "" << true;
    QTest::newRow("E sharp written again") << "E#" << "T" << "sharp" << TPitch(nnE, 5) << TPitch(nnEsh, 5)
                                           << "You have entered the same note!" << false;
    // B sharp takes the octave number of its letter, so B sharp 3 sounds as C 4, across the change
    // of number at C.
    QTest::newRow("C in the bass clef, B sharp") << "C" << "B" << "sharp" << TPitch(nnB, 3) << TPitch(nnBsh, 3) << ""
                                                 << true;
    QTest::newRow("D in the alto clef, E double flat")
        << "D" << "A" << "double flat" << TPitch(nnE, 5) << TPitch(nnEflfl, 5) << "" << true;
    // A is a semitone above G sharp: a different spelling, so Submit accepts it, but the marking
    // rejects it.
    QTest::newRow("G sharp, A natural") << "G#" << "T" << "" << TPitch(nnA, 5) << TPitch(nnA, 5) << "" << false;
}

// An entry question: only the palette's five accidental buttons show, the bar starts
// empty, Submit waits for a note other than the question's own spelling, and the note
// clicked goes back into the drill.
void TstZEnhNotDrillForm::enteredNote()
{
    QFETCH(QString, question);
    QFETCH(QString, clefs);
    QFETCH(QString, button);
    QFETCH(TPitch, place);
    QFETCH(TPitch, entered);
    QFETCH(QString, complete);
    QFETCH(bool, right);
    setLevel(*mLevel, QStringLiteral("2"), clefs, QString(), question);
    TRandom::seed(3);
    nextQuestion();
    QCOMPARE(child<QLabel>("instructions")->text(), mDrill->instructions);
    QVERIFY(mDrill->instructions.startsWith(QStringLiteral("Enter the enharmonic equivalent of a")));
    QVERIFY(!child<TGroupBox>("answerBox")->isVisible());
    auto *palette = child<TfrmNotePalette>("notePalette");
    QVERIFY(palette->isVisible());
    const QMap<QString, quint64> accidentals{{QStringLiteral("natural"), Bit::Natural},
                                             {QStringLiteral("sharp"), Bit::Sharp},
                                             {QStringLiteral("flat"), Bit::Flat},
                                             {QStringLiteral("double sharp"), Bit::DoubleSharp},
                                             {QStringLiteral("double flat"), Bit::DoubleFlat}};
    // Iterating a QMap gives its values, so this loop runs over the flag bits and not over the
    // names.
    for (const quint64 bit : accidentals) {
        QToolButton *shown = palette->button(bit);
        QVERIFY(shown && shown->isVisible() && shown->isEnabled());
    }
    for (const quint64 bit : {quint64(Bit::Note1), quint64(Bit::Note2), quint64(Bit::Voice1)}) {
        QToolButton *hidden = palette->button(bit);
        // A button that was never made counts as hidden, so null passes here, while the
        // accidentals above must exist, be visible and be enabled.
        QVERIFY(!hidden || !hidden->isVisible());
    }
    auto *notation = child<TNotation>("NotationPiece");
    QCOMPARE(notation->Part(0)->clefType, mDrill->clef);
    QCOMPARE(notation->mouseMode, int(TNotationMouseModeNS::EditingNotes));
    QCOMPARE(staffPitches(*notation), QList<TPitch>());
    QCOMPARE(mForm->isAnswerComplete(), QStringLiteral("You have not entered a note!"));

    // The accidental is pressed before the staff click because it applies to the note entered
    // next. With no button pressed the clicked place is taken as a natural.
    if (!button.isEmpty())
        QTest::mouseClick(palette->button(accidentals.value(button)), Qt::LeftButton);
    clickStaff(place);
    QCOMPARE(staffPitches(*notation), QList<TPitch>{entered});
    TMidiPlayList notes;
    notation->Part(0)->PlayNotesGet(notes, 0);
    TMidiPlayList whole;
    // A reference list with the same pitch and length code 1 supplies the expected ticks, so the
    // test needs no tick count of its own.
    whole.addPitch(entered, 1);
    QCOMPARE(notes.first().ticks(), whole.first().ticks());
    QCOMPARE(mForm->isAnswerComplete(), complete);
    mForm->scrapeDrill();
    QCOMPARE(mDrill->enteredPitch, entered);
    QCOMPARE(mDrill->isAnswerCorrect().isEmpty(), right);
}

// After an entry question a choice question hides the palette, shows the names with none
// ticked, and the staff holds only the new question note and takes no clicks.
void TstZEnhNotDrillForm::fromEnteringToChoosing()
{
    setLevel(*mLevel, QStringLiteral("2"), QStringLiteral("T"), QString(), QStringLiteral("F#"));
    TRandom::seed(9);
    nextQuestion();
    clickStaff(TPitch(nnG, 5));
    auto *notation = child<TNotation>("NotationPiece");
    // Makes sure there really is an entered note, or its removal by the next question would prove
    // nothing.
    QCOMPARE(staffPitches(*notation).size(), 1);

    // The level is rewritten in place. The drill still points to it from init(), so the next
    // question follows the new settings without another setSingleLevel().
    setLevel(*mLevel, QStringLiteral("1"), QStringLiteral("B"), QString(), QStringLiteral("Ab"));
    nextQuestion();
    QVERIFY(!child<TfrmNotePalette>("notePalette")->isVisible());
    QVERIFY(child<TGroupBox>("answerBox")->isVisible());
    for (QRadioButton *button : answers())
        QVERIFY(!button->isChecked());
    QCOMPARE(notation->Part(0)->clefType, int(TClefTypeNS::ctBass));
    QCOMPARE(staffPitches(*notation), QList<TPitch>{mDrill->questionPitch()});
    clickStaff(TPitch(nnC, 4));
    QCOMPARE(staffPitches(*notation), QList<TPitch>{mDrill->questionPitch()});

    // And back: the bar is empty again.
    setLevel(*mLevel, QStringLiteral("2"), QStringLiteral("T"), QString(), QStringLiteral("F#"));
    nextQuestion();
    QCOMPARE(staffPitches(*notation), QList<TPitch>());
    // The choice question left the part locked, so this shows that the lock is lifted again for
    // entering.
    QVERIFY(notation->Part(0)->editable);
}

// A choice question as drawn: the note in the bar darkens the staff against the empty
// bar of an entry question.
void TstZEnhNotDrillForm::questionDrawn()
{
    setLevel(*mLevel, QStringLiteral("1"), QStringLiteral("T"), QString(), QStringLiteral("Db"));
    TRandom::seed(12);
    nextQuestion();
    QCOMPARE(mDrill->instructions, QStringLiteral("What is the enharmonic equivalent of a D Flat?"));
    shot(mForm.get(), QStringLiteral("z_enhnot_choice_question"));
    auto *notation = child<TNotation>("NotationPiece");
    // Only the staff is grabbed, so the answer names and the palette, which differ between the two
    // question types, cannot sway the count.
    const int withNote = darkPixels(notation->grab().toImage());

    setLevel(*mLevel, QStringLiteral("2"), QStringLiteral("T"), QString(), QStringLiteral("Db"));
    nextQuestion();
    // shot() did this for the first picture; the second needs it too, so both are taken with the
    // layout settled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const int empty = darkPixels(notation->grab().toImage());
    // Both pictures have the treble clef, so the surplus comes from the note and its flat. The
    // margin of 20 keeps slight drawing differences from passing: 520 against 500 fails, 521
    // passes.
    QVERIFY2(withNote > empty + 20, qPrintable(QStringLiteral("%1 against %2").arg(withNote).arg(empty)));
}

// 144 / 96 = 1.5, so 550 by 160 becomes 825 by 240. A second form is built because the one from
// init() took its size at 96 DPI.
void TstZEnhNotDrillForm::staffSizeFollowsTheDpi()
{
    QCOMPARE(child<TNotation>("NotationPiece")->minimumSize(), QSize(550, 160));
    setSimulatedDpi(144);
    TZEnhNotDrillForm large(mDrill.get(), nullptr);
    QCOMPARE(large.findChild<TNotation *>(QStringLiteral("NotationPiece"))->minimumSize(), QSize(825, 240));
}

// Makes a QApplication, which widgets need. The .moc file is included because the class with
// Q_OBJECT is defined in this source file.
QTEST_MAIN(TstZEnhNotDrillForm)
#include "tst_z_enhnot_drill_form.moc"
