/*
 * Drives a TZNotReaDrillForm with simulated mouse input and checks what it shows and what it
 * writes back into its TZNotReaDrill. init() builds a fresh level, drill and form before each test
 * function and data row. A question test then edits the level in place, seeds the random generator
 * and calls nextQuestion(), which has the drill generate a question and the form show it, so the
 * level must be set up before that call. Answers go in through the radio buttons or clickStaff(),
 * and scrapeDrill() has to run before the drill's answer fields are read.
 */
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
#include "topics/z_notrea/z_notrea_drill.h"
#include "topics/z_notrea/z_notrea_drill_form.h"
#include "widget/controls/group_box.h"
#include "widget/forms/dpi_scale.h"
#include "z_notrea_level_setup.h"

#include <QtTest/QtTest>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include <memory>

using namespace TNoteNameNS;

// The note-reading drill form shown offscreen: the six names offered and the one ticked,
// the note clicked onto the empty staff with the palette's accidentals, and what goes
// back into the drill.

namespace {

using Bit = TNotePaletteFlags::Bit;

// Goes through the first part's play list and keeps its order. Entries that are not notes are
// skipped, so a staff without notes gives an empty list. Comparing the whole list therefore checks
// the number of notes as well as their pitches.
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

} // namespace

class TstZNotReaDrillForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void choiceQuestions_data();
    void choiceQuestions();
    void clickedNote_data();
    void clickedNote();
    void aSecondClickMovesTheNote();
    void fromClickingToChoosing();
    void minimumSizeFollowsTheDpi();

private:
    // Looks up a widget below the form by type and object name. A missing one ends the program
    // through qFatal, so callers use the result without a null check.
    template <typename T> T *child(const char *name) const
    {
        T *widget = mForm->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no child %s", name);
        return widget;
    }
    // Index i holds the button rbMulti(i + 1). The tests rely on this being the order of the
    // drill's choices, so a list index compares directly with answerSlot and chosenChoice.
    QList<QRadioButton *> answers() const
    {
        QList<QRadioButton *> buttons;
        for (int i = 1; i <= 6; ++i)
            buttons << mForm->findChild<QRadioButton *>(QStringLiteral("rbMulti%1").arg(i));
        return buttons;
    }
    void nextQuestion();
    // Moves onto the staff place of the note in the middle of the bar and clicks.
    void clickStaff(const TPitch &pitch);

    // Declared in order of dependence: the drill is given a raw pointer to the level, and the form
    // one to the drill. Members are destroyed in reverse order, so the user goes before what it
    // points to.
    std::unique_ptr<TZNotReaLevel> mLevel;
    std::unique_ptr<TZNotReaDrill> mDrill;
    std::unique_ptr<TZNotReaDrillForm> mForm;
};

void TstZNotReaDrillForm::init()
{
    // The minimum size follows the DPI in force when a form is built, so this comes before the
    // form is made.
    setSimulatedDpi(96);
    // The drill was given the address of the level that the next line replaces, so it goes first.
    // After cleanup() it is already empty and this does nothing.
    mDrill.reset();
    mLevel = std::make_unique<TZNotReaLevel>();
    mDrill = std::make_unique<TZNotReaDrill>(nullptr, nullptr);
    mDrill->setSingleLevel(mLevel.get(), {});
    mForm = std::make_unique<TZNotReaDrillForm>(mDrill.get(), nullptr);
    mForm->resize(600, 500);
    mForm->show();
}

void TstZNotReaDrillForm::cleanup()
{
    // The form was built on a raw pointer to the drill, so it is destroyed first. The level stays
    // until the next init() replaces it.
    mForm.reset();
    mDrill.reset();
    setSimulatedDpi(0);
}

void TstZNotReaDrillForm::nextQuestion()
{
    // An empty string means that a question was generated. A failing QCOMPARE returns from this
    // helper only, so the failure is recorded but the calling test runs on.
    QCOMPARE(mDrill->generateQuestion(), QString());
    mForm->showDrill();
}

// Needs a question on show, because the clef that turns the pitch into a height is read from the
// part. Accidentals do not come from here: the caller presses the palette button beforehand.
void TstZNotReaDrillForm::clickStaff(const TPitch &pitch)
{
    auto *notation = child<TNotation>("NotationPiece");
    const TNotationBar *bar = notation->BarAt(0);
    const TNotationMeasure *measure = bar->Measure(0);
    // The bar's position is relative to its system and the measure's to its bar, so the offsets
    // are added up in notation units before UnitsToPixels() converts the sums.
    const QPoint units(bar->System()->x + bar->x + measure->NoteAreaCentre(),
                       bar->System()->y + bar->y + measure->y
                           + staffPosition(pitch.noteName, pitch.octave, false, TClefType(notation->Part(0)->clefType), 0));
    const QPoint pixels(notation->UnitsToPixels(units.x()), notation->UnitsToPixels(units.y()));
    QWidget *inner = notation->InnerWidget();
    // Going to a neighbouring pixel first makes the second move a real change of position, even if
    // the pointer already rests on the target from an earlier click.
    QTest::mouseMove(inner, pixels + QPoint(1, 1));
    QTest::mouseMove(inner, pixels);
    QTest::mouseClick(inner, Qt::LeftButton, Qt::NoModifier, pixels);
}

void TstZNotReaDrillForm::choiceQuestions_data()
{
    QTest::addColumn<QString>("clefs");
    QTest::newRow("treble") << "T";
    QTest::newRow("alto") << "A";
    QTest::newRow("bass") << "B";
}

// Two questions in a row: the staff shows the question note in the question's clef, the
// six names read down the left column then the right, Submit waits for a tick, the
// ticked index goes back into the drill and no tick survives into the next question.
void TstZNotReaDrillForm::choiceQuestions()
{
    QFETCH(QString, clefs);
    applySetup(*mLevel, {clefs, "L", 1, 1, "# b", "0"});
    // A fixed seed makes the drill draw the same questions on every run, so a failure can be
    // repeated.
    TRandom::seed(5);
    auto *grid = qobject_cast<QGridLayout *>(child<TGroupBox>("question1Answer")->layout());
    QVERIFY(grid);
    // Round 0 answers rightly and round 1 wrongly. The tick left by round 0 is what the unchecked
    // test at the start of round 1 needs to prove that ticks are cleared.
    for (int round = 0; round < 2; ++round) {
        nextQuestion();
        QCOMPARE(child<QLabel>("instructions")->text(), QStringLiteral("What note is this?"));
        QVERIFY(child<TGroupBox>("question1Answer")->isVisible());
        QVERIFY(!child<TfrmNotePalette>("notePalette")->isVisible());
        auto *notation = child<TNotation>("NotationPiece");
        QCOMPARE(notation->Part(0)->clefType, mDrill->clef);
        QCOMPARE(staffPitches(*notation), QList<TPitch>{mDrill->questionPitch});
        QCOMPARE(notation->mouseMode, int(TNotationMouseModeNS::Nothing));

        const QList<QRadioButton *> buttons = answers();
        for (int i = 0; i < buttons.size(); ++i) {
            QVERIFY(!buttons.at(i)->isChecked());
            // Three rows filled column by column: index 4 belongs in row 4 % 3 = 1, column 4 / 3 =
            // 1.
            QCOMPARE(grid->itemAtPosition(i % 3, i / 3)->widget(), buttons.at(i));
            QCOMPARE(buttons.at(i)->text(), noteNameWords(mDrill->choices[std::size_t(i)], false));
        }
        QCOMPARE(mForm->isAnswerComplete(), QStringLiteral("You have not entered an answer!"));
        // Scraping with nothing ticked must give -1, since 0 is a valid index, that of the first
        // choice.
        mForm->scrapeDrill();
        QCOMPARE(mDrill->chosenChoice, -1);

        // Round 0 ticks the right slot and round 1 the one after it, wrapping at the end: with
        // answerSlot 5, round 1 ticks (5 + 1) % 6 = 0.
        const int ticked = (mDrill->answerSlot + round) % 6;
        // A radio button reacts only over its indicator and label, and the layout may make it
        // wider than that, so the click lands near the left edge instead of in the middle.
        QTest::mouseClick(buttons.at(ticked), Qt::LeftButton, Qt::NoModifier, QPoint(8, buttons.at(ticked)->height() / 2));
        QCOMPARE(mForm->isAnswerComplete(), QString());
        mForm->scrapeDrill();
        QCOMPARE(mDrill->chosenChoice, ticked);
        // isAnswerCorrect() returns an empty string for a right answer, so it must be empty in
        // round 0 and hold text in round 1.
        QCOMPARE(mDrill->isAnswerCorrect().isEmpty(), round == 0);
    }
}

void TstZNotReaDrillForm::clickedNote_data()
{
    QTest::addColumn<QString>("clefs");
    QTest::addColumn<TPitch>("place");
    QTest::addColumn<QString>("button"); // the palette's accidental pressed first; "" none
    QTest::addColumn<TPitch>("entered");

    // Octave numbers change at C and run one above scientific pitch: middle C, the alto clef's
    // middle line, is C 5, which makes the G on the treble clef's second line G 5.
    QTest::newRow("treble, G on the second line") << "T" << TPitch(nnG, 5) << "" << TPitch(nnG, 5);
    QTest::newRow("treble, sharp, then F in the bottom space") << "T" << TPitch(nnF, 5) << "sharp" << TPitch(nnFsh, 5);
    QTest::newRow("bass, flat, then B on the second line") << "B" << TPitch(nnB, 3) << "flat" << TPitch(nnBfl, 3);
    QTest::newRow("alto, double sharp, then C on the middle line")
        << "A" << TPitch(nnC, 5) << "double sharp" << TPitch(nnCshsh, 5);
    QTest::newRow("tenor, double flat, then E on the top line")
        << "N" << TPitch(nnE, 5) << "double flat" << TPitch(nnEflfl, 5);
    QTest::newRow("treble, A on the first ledger line above") << "T" << TPitch(nnA, 6) << "" << TPitch(nnA, 6);
}

// A click question: only the palette's five accidental buttons show, the staff starts
// empty in the question's clef, the clicked note is a whole note in the staff place
// clicked, and its pitch goes back into the drill.
void TstZNotReaDrillForm::clickedNote()
{
    QFETCH(QString, clefs);
    QFETCH(TPitch, place);
    QFETCH(QString, button);
    QFETCH(TPitch, entered);
    applySetup(*mLevel, {clefs, "LS", 0, 0, "", "1"});
    TRandom::seed(3);
    nextQuestion();
    QVERIFY(mDrill->instructions.startsWith(QStringLiteral("Enter a")));
    QCOMPARE(child<QLabel>("instructions")->text(), mDrill->instructions);
    QVERIFY(!child<TGroupBox>("question1Answer")->isVisible());
    auto *palette = child<TfrmNotePalette>("notePalette");
    QVERIFY(palette->isVisible());
    // Used twice: its values are the buttons that must show, and its keys turn the row's button
    // name into the bit to press.
    const QMap<QString, quint64> accidentals{{QStringLiteral("natural"), Bit::Natural},
                                             {QStringLiteral("sharp"), Bit::Sharp},
                                             {QStringLiteral("flat"), Bit::Flat},
                                             {QStringLiteral("double sharp"), Bit::DoubleSharp},
                                             {QStringLiteral("double flat"), Bit::DoubleFlat}};
    for (const quint64 bit : accidentals) {
        QToolButton *shown = palette->button(bit);
        QVERIFY(shown && shown->isVisible() && shown->isEnabled());
    }
    for (const quint64 bit : {quint64(Bit::Note1), quint64(Bit::Note2), quint64(Bit::Voice1)}) {
        // The palette may either have no such button or keep it hidden; both pass.
        QToolButton *hidden = palette->button(bit);
        QVERIFY(!hidden || !hidden->isVisible());
    }

    auto *notation = child<TNotation>("NotationPiece");
    QCOMPARE(notation->Part(0)->clefType, mDrill->clef);
    QCOMPARE(notation->mouseMode, int(TNotationMouseModeNS::EditingNotes));
    QCOMPARE(notation->Part(0)->NoteCountTotal(true, false), 0);
    QCOMPARE(mForm->isAnswerComplete(), QStringLiteral("You have not entered an answer!"));

    // The accidental is pressed before the staff is clicked, and the click then enters the altered
    // pitch: sharp, then the F 5 place, gives F sharp 5.
    if (!button.isEmpty())
        QTest::mouseClick(palette->button(accidentals.value(button)), Qt::LeftButton);
    clickStaff(place);
    QCOMPARE(staffPitches(*notation), QList<TPitch>{entered});
    TMidiPlayList notes;
    notation->Part(0)->PlayNotesGet(notes, 0);
    TMidiPlayList whole;
    // A whole note of the same pitch built by the play list itself serves as the measure, so the
    // test holds no tick count of its own.
    whole.addPitch(entered, 1);
    QCOMPARE(notes.first().ticks(), whole.first().ticks());
    QCOMPARE(mForm->isAnswerComplete(), QString());
    mForm->scrapeDrill();
    QCOMPARE(mDrill->enteredPitch, entered);
}

// The whole note fills the staff's one bar: a click elsewhere moves it there, and that is
// the note handed to the drill.
void TstZNotReaDrillForm::aSecondClickMovesTheNote()
{
    applySetup(*mLevel, {"B", "L", 0, 0, "", "1"});
    TRandom::seed(4);
    nextQuestion();
    auto *notation = child<TNotation>("NotationPiece");
    // From the bass clef's bottom line, G 3, to its middle line, D 4. A list of one pitch after
    // the second click shows that the first note is gone and not merely joined by another.
    clickStaff(TPitch(nnG, 3));
    QCOMPARE(staffPitches(*notation), QList<TPitch>{TPitch(nnG, 3)});
    clickStaff(TPitch(nnD, 4));
    QCOMPARE(staffPitches(*notation), QList<TPitch>{TPitch(nnD, 4)});
    mForm->scrapeDrill();
    QCOMPARE(mDrill->enteredPitch, TPitch(nnD, 4));
}

// After a click question, a choice question hides the palette, shows the choices with
// none ticked, and the staff holds only the new question note and takes no clicks.
void TstZNotReaDrillForm::fromClickingToChoosing()
{
    applySetup(*mLevel, {"T", "L", 0, 0, "", "1"});
    TRandom::seed(9);
    nextQuestion();
    clickStaff(TPitch(nnG, 5));
    // Fetched once and still used after the next question, so the form must keep the same notation
    // widget when the question type changes.
    auto *notation = child<TNotation>("NotationPiece");
    QCOMPARE(staffPitches(*notation).size(), 1);

    // The drill already has this level's address, so changing the level in place is enough for the
    // next question to be of the other type.
    applySetup(*mLevel, {"B", "L", 0, 0, "", "0"});
    nextQuestion();
    QVERIFY(!child<TfrmNotePalette>("notePalette")->isVisible());
    QVERIFY(child<TGroupBox>("question1Answer")->isVisible());
    for (QRadioButton *button : answers())
        QVERIFY(!button->isChecked());
    QCOMPARE(notation->Part(0)->clefType, int(TClefTypeNS::ctBass));
    QCOMPARE(staffPitches(*notation), QList<TPitch>{mDrill->questionPitch});
    QVERIFY(!notation->Part(0)->editable);
    QCOMPARE(notation->mouseMode, int(TNotationMouseModeNS::Nothing));
    // The list comparison after this click would catch an added note as well as a moved one.
    clickStaff(TPitch(nnC, 4));
    QCOMPARE(staffPitches(*notation), QList<TPitch>{mDrill->questionPitch});
}

void TstZNotReaDrillForm::minimumSizeFollowsTheDpi()
{
    QCOMPARE(mForm->minimumSize(), QSize(600, 500));
    // 144 / 96 = 1.5, so 600 by 500 becomes 900 by 750. A second form is built because mForm was
    // made at 96.
    setSimulatedDpi(144);
    TZNotReaDrillForm large(mDrill.get(), nullptr);
    QCOMPARE(large.minimumSize(), QSize(900, 750));
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the class.
QTEST_MAIN(TstZNotReaDrillForm)
#include "tst_z_notrea_drill_form.moc"
