/*
 * Drives a real drill and its form with simulated mouse clicks and compares what the drill
 * recorded with what was clicked. A test first calls ask(), which sets up the shared level,
 * generates one question and shows the form. Clicks then go to the symbol frames or to pixel
 * positions worked out from the notation's own layout, and the drill's choice, notes and verdict
 * are read back. The chord tables are loaded once, while drill and form are built anew for each
 * data row.
 */
#include "content/theory_reference/chord_data.h"
#include "core/drill_settings.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "notation/bar/notation_bar.h"
#include "notation/controls/jazz_chord_frame.h"
#include "notation/controls/note_palette.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_staff_position.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/system/notation_system.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "packaged_test_database.h"
#include "topics/z_jazchosym/z_jazchosym_drill_form.h"
#include "widget/forms/dpi_scale.h"
#include "widget/skin/skinning.h"
#include "z_jazchosym_drill_fixture.h"

#include <QtCore/QLoggingCategory>
#include <QtTest/QTest>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>

using namespace TNoteNameNS;

namespace {

// Installed as the settings reader in initTestCase(), so the settings come from here: appNum is 1
// and everything else keeps its default.
TDrillSettings testSettings()
{
    TDrillSettings values;
    values.appNum = 1;
    return values;
}

// How many events of the first part's measures are highlighted, bar by bar: "0,1,0".
QString highlights(TNotation &notation)
{
    QStringList counts;
    TNotationPart *part = notation.Part(0);
    for (int m = 0; m < part->MeasureCount(); ++m) {
        const TNotationVoice *voice = part->MeasureAt(m)->VoiceAt(0);
        int count = 0;
        // A measure without a first voice counts as 0 instead of being skipped, so a position in
        // the text remains a bar number.
        for (int e = 0; voice && e < voice->Count(); ++e)
            count += voice->Event(e)->IsHighlighted() ? 1 : 0;
        counts.append(QString::number(count));
    }
    return counts.join(u',');
}

} // namespace

class TstZJazChoSymDrillForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void symbolFrames_data();
    void symbolFrames();
    void chordBars();
    void enteredChord_data();
    void enteredChord();

private:
    // Generates questions of the level until one of the type comes, and shows it.
    void ask(const QString &types, const QString &chords);
    // Clicks bar n of the notation at its first event, on the staff's middle line; a bar
    // past the last clicks beyond the score.
    void clickBar(int n);
    // Works on the first bar; the height of the click decides the note.
    void clickStaff(int noteName, int octave);
    TNotation *notation() const { return mForm->findChild<TNotation *>(QStringLiteral("notation")); }

    TPackagedTestDatabase mDatabases{QStringLiteral("dev-jazchosym-form")};
    // The drill gets this object by address in init() and ask() changes it afterwards, so it has
    // to outlive the drill.
    TZJazChoSymLevel mLevel;
    TZJazChoSymDrill *mDrill = nullptr;
    TZJazChoSymDrillForm *mForm = nullptr;
};

void TstZJazChoSymDrillForm::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("kd.topic.z_jazchosym.debug=false"));
    setSimulatedDpi(120);
    TSkinning::buildColorTable(2);
    TDrillSettings::setReader(&testSettings);
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TChordData::instance()->readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

// The fixed start on D5 is what makes enteredChord() expect D5,F#5,A5 for chord 17. It is set
// again for each row because the level object is shared.
void TstZJazChoSymDrillForm::init()
{
    mLevel.startNoteRange.fixedStart = true;
    mLevel.startNoteRange.startNote = pitchOf(QStringLiteral("D5"));
    mDrill = new TZJazChoSymDrill(nullptr, nullptr);
    mDrill->setSingleLevel(&mLevel, {});
    enableAllSymbols(*mDrill);
    mForm = new TZJazChoSymDrillForm(mDrill);
}

void TstZJazChoSymDrillForm::cleanup()
{
    // The form was built on the drill, so it goes first.
    delete mForm;
    delete mDrill;
}

void TstZJazChoSymDrillForm::ask(const QString &types, const QString &chords)
{
    setUpLevel(mLevel, types, chords);
    mLevel.useVoiced = false;
    // Seeding directly before the question keeps it repeatable, however many random numbers
    // earlier rows used up.
    TRandom::seed(4);
    // An empty text means that a question was generated; otherwise the text shows up in the
    // failure message.
    QCOMPARE(mDrill->generateQuestion(), QString());
    // The form has to be on screen before the tests go on: isVisible() is false for any child of a
    // hidden window, whatever its own state.
    mForm->show();
    mForm->showDrill();
    QVERIFY(QTest::qWaitForWindowExposed(mForm));
}

void TstZJazChoSymDrillForm::clickBar(int n)
{
    TNotation *staff = notation();
    // With four bars, n = 4 takes the last bar, index 3, and the click then lands 4000 units to
    // the right of its first event.
    const bool beyond = n >= staff->BarCount();
    const TNotationBar *bar = staff->BarAt(beyond ? staff->BarCount() - 1 : n);
    int index = 0;
    const TNotationDivision *column = bar->EventDivisionAt(0, index);
    const TNotationMeasure *measure = bar->Measure(0);
    // The offsets of system, bar, event column and measure are added up in notation units and
    // scaled to pixels once, at the end. Without an event column the x position falls back to the
    // bar's left edge. B5 is the middle line in the treble clef.
    const QPoint units(bar->System()->x + bar->x + (column ? column->x : 0) + (beyond ? 4000 : 0),
                       bar->System()->y + bar->y + measure->y
                           + staffPosition(nnB, 5, false, TClefTypeNS::ctTreble, 0));
    const QPoint pixels(staff->UnitsToPixels(units.x()), staff->UnitsToPixels(units.y()));
    QWidget *inner = staff->InnerWidget();
    // The first move stops one pixel away, so the second is a real change of position wherever the
    // pointer was before.
    QTest::mouseMove(inner, pixels + QPoint(1, 1));
    QTest::mouseMove(inner, pixels);
    QTest::mouseClick(inner, Qt::LeftButton, Qt::NoModifier, pixels);
}

void TstZJazChoSymDrillForm::clickStaff(int noteName, int octave)
{
    TNotation *staff = notation();
    const TNotationBar *bar = staff->BarAt(0);
    int index = 0;
    const TNotationDivision *column = bar->EventDivisionAt(0, index);
    const TNotationMeasure *measure = bar->Measure(0);
    // Same sum as in clickBar(), but the height comes from the note: nnF with octave 5 gives the
    // place of F5 on a treble staff. No accidental can be passed.
    const QPoint units(bar->System()->x + bar->x + (column ? column->x : 0),
                       bar->System()->y + bar->y + measure->y
                           + staffPosition(noteName, octave, false, TClefTypeNS::ctTreble, 0));
    const QPoint pixels(staff->UnitsToPixels(units.x()), staff->UnitsToPixels(units.y()));
    QWidget *inner = staff->InnerWidget();
    QTest::mouseMove(inner, pixels + QPoint(1, 1));
    QTest::mouseMove(inner, pixels);
    QTest::mouseClick(inner, Qt::LeftButton, Qt::NoModifier, pixels);
}

void TstZJazChoSymDrillForm::symbolFrames_data()
{
    QTest::addColumn<QString>("chords");
    // Counted from 0, so 1 is the second frame.
    QTest::addColumn<int>("clicked");

    QTest::newRow("two symbols, second") << "17,18" << 1;
    QTest::newRow("four symbols, third") << "17,18,28,29" << 2;
    QTest::newRow("four symbols, last") << "17,18,28,29" << 3;
}

// The symbols of the choices in the small frames, down the left column first, only as many
// as offered; a click selects its frame alone and is the drill's choice.
void TstZJazChoSymDrillForm::symbolFrames()
{
    QFETCH(QString, chords);
    QFETCH(int, clicked);

    ask(QStringLiteral("001"), chords);
    auto *big = mForm->findChild<TJazzChordFrame *>(QStringLiteral("frame_jazzchordQ1_2"));
    QVERIFY(big && !big->isVisible());
    QVERIFY(!mForm->findChild<TfrmNotePalette *>(QStringLiteral("notePalette"))->isVisible());
    const int offered = int(mDrill->choices.size());
    // Goes through all the frames, not just those in use: with "17,18" frames 0 and 1 must be
    // visible and the rest hidden.
    for (int i = 0; i < TZJazChoSymDrillForm::AnswerCount; ++i) {
        TJazzChordFrame *frame = mForm->answerFrame(i);
        QCOMPARE(frame->isVisible(), i < offered);
        if (i < offered)
            QCOMPARE(frame->chord(), mDrill->choices.at(i).jazzText);
    }
    // Ties index 1 to a named widget, which fixes the order in which answerFrame() counts the
    // frames.
    QCOMPARE(mForm->answerFrame(1)->objectName(), QStringLiteral("q3frame_jazzchord2"));
    QCOMPARE(mForm->isAnswerComplete(), QStringLiteral("You have not selected an answer!"));

    // Frame 0 is selected first so that the second click has a selection to take away; no row uses
    // 0 as its final choice.
    QTest::mouseClick(mForm->answerFrame(0), Qt::LeftButton);
    QTest::mouseClick(mForm->answerFrame(clicked), Qt::LeftButton);
    QCOMPARE(mDrill->userChoice, clicked);
    for (int i = 0; i < offered; ++i)
        QCOMPARE(mForm->answerFrame(i)->isSelected(), i == clicked);
    QCOMPARE(mForm->isAnswerComplete(), QString());
    // isAnswerCorrect() returns an empty text for a right answer. Where the right symbol ends up
    // depends on the question, so the expectation is taken from answerIndex.
    QCOMPARE(mDrill->isAnswerCorrect().isEmpty(), clicked == mDrill->answerIndex);
}

// The symbol in the large frame and the chords bar by bar; a click on a bar chooses it and
// moves the highlight there, a click beside the bars chooses nothing, and the small frames
// take no clicks.
void TstZJazChoSymDrillForm::chordBars()
{
    ask(QStringLiteral("100"), QStringLiteral("17,18,28,29"));
    auto *big = mForm->findChild<TJazzChordFrame *>(QStringLiteral("frame_jazzchordQ1_2"));
    QVERIFY(big->isVisible());
    // The large frame must show the symbol of the right choice, not merely one of those offered.
    QCOMPARE(big->chord(), mDrill->choices.at(mDrill->answerIndex).jazzText);
    QVERIFY(!mForm->findChild<QGroupBox *>(QStringLiteral("q3Answers"))->isVisible());
    QCOMPARE(notation()->Part(0)->MeasureCount(), 4);

    clickBar(1);
    QCOMPARE(mDrill->userChoice, 1);
    QCOMPARE(highlights(*notation()), QStringLiteral("0,1,0,0"));
    clickBar(3);
    QCOMPARE(mDrill->userChoice, 3);
    QCOMPARE(highlights(*notation()), QStringLiteral("0,0,0,1"));
    QCOMPARE(mForm->isAnswerComplete(), QString());
    // The frames' group is hidden in this question type, so the slot is called directly; the
    // choice must stay on bar 3.
    mForm->chordFrameQ3_clicked();
    QCOMPARE(mDrill->userChoice, 3);

    // The bars are numbered 0 to 3, so 4 falls beside the score. The earlier choice is dropped to
    // -1 and the answer is incomplete again.
    clickBar(4);
    QCOMPARE(mDrill->userChoice, -1);
    QCOMPARE(mForm->isAnswerComplete(), QStringLiteral("You have not selected an answer!"));
}

void TstZJazChoSymDrillForm::enteredChord_data()
{
    QTest::addColumn<QList<int>>("clicks"); // MIDI-free: note name, octave pairs
    QTest::addColumn<QString>("scraped");
    QTest::addColumn<bool>("right");

    // The question: chord 17 on D5, D F# A; a click on the staff writes the plain letter.
    QTest::newRow("given note only") << QList<int>{} << "D5" << false;
    // The F is written without its sharp, so F5 stands where the answer has F#5 and the result is
    // wrong.
    QTest::newRow("F and A") << QList<int>{nnF, 5, nnA, 5} << "D5,F5,A5" << false;
}

// The symbol shown with the lowest note on an editable staff and the accidental palette;
// the notes written there are what the drill marks.
void TstZJazChoSymDrillForm::enteredChord()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QString, scraped);
    QFETCH(bool, right);

    ask(QStringLiteral("010"), QStringLiteral("17"));
    QCOMPARE(namesOf(mDrill->answerNotes), QStringLiteral("D5,F#5,A5"));
    QVERIFY(mForm->findChild<TfrmNotePalette *>(QStringLiteral("notePalette"))->isVisible());
    QCOMPARE(mForm->findChild<TJazzChordFrame *>(QStringLiteral("frame_jazzchordQ1_2"))->chord(),
             mDrill->choices.first().jazzText);
    // Takes two numbers at a time: {nnF, 5, nnA, 5} becomes a click on F5 and one on A5, and the
    // empty list clicks nothing.
    for (qsizetype i = 0; i + 1 < clicks.size(); i += 2)
        clickStaff(clicks.at(i), clicks.at(i + 1));
    // Holds for the row without clicks too: the given note alone already counts as a complete
    // answer.
    QCOMPARE(mForm->isAnswerComplete(), QString());
    QCOMPARE(namesOf(mDrill->userNotes), scraped);
    QCOMPARE(mDrill->isAnswerCorrect().isEmpty(), right);
}

QTEST_MAIN(TstZJazChoSymDrillForm)
#include "tst_z_jazchosym_drill_form.moc"
