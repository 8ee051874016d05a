/*
 * Drives the interval drill form with simulated clicks and MIDI hub signals, then compares what
 * the notation, the on-screen piano or solfege ladder, the hub and the drill object hold. The
 * identify and notate helpers fill the drill's fields by hand; other tests let the drill make its
 * questions from a level. A test that prepares the question itself hands the drill to the devices
 * as controller source before it calls showDrill, while nextQuestion is called without those
 * steps. Pitches are compared as text such as "C5,E5", so a failure prints the notes themselves.
 */
#include "message_box_catcher.h"

#include "content/music/interval.h"
#include "core/drill_settings.h"
#include "core/task_result.h"
#include "notation/bar/notation_bar.h"
#include "notation/controls/note_palette.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_staff_position.h"
#include "notation/palette/note_palette_flags.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/symbols/notation_note.h"
#include "notation/system/notation_system.h"
#include "notation/voice/notation_entry_request.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "sound/audio/audio_system.h"
#include "sound/instruments/pressed_key.h"
#include "sound/midi/hub/midi_hub.h"
#include "topics/drill/desktop_screen_devices.h"
#include "topics/z_int/z_int_drill.h"
#include "topics/z_int/z_int_drill_form.h"
#include "topics/z_int/z_int_level.h"
#include "widget/drill/drill_button_box.h"
#include "widget/forms/dpi_scale.h"
#include "widget/skin/skinning.h"
#include "widget/sound/piano_widget_desktop.h"

#include <QtCore/QLoggingCategory>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include <memory>

using namespace TIntervalNameNS;
using namespace TNoteNameNS;

namespace {

// Passed to TDrillSettings::setReader in initTestCase, so it has to stay a plain function without
// arguments. A call returns a new default object in which just appNum is set.
TDrillSettings testSettings()
{
    TDrillSettings values;
    values.appNum = 1;
    return values;
}

// The first count simple or compound interval names in number order.
QList<int> intervalsOf(bool compound, int count)
{
    QList<int> list;
    // Ends at the wanted count or after intCompTritone, whichever comes first. A count above the
    // supply gives a shorter list without an error; in answerColumns the expected column counts
    // would then no longer match.
    for (int i = 0; list.size() < count && i <= intCompTritone; ++i) {
        // A number whose short name equals that of intNone counts as having no name of its own and
        // is skipped, so gaps in the numbering do not reach the list.
        if (intervalShortName(i) != intervalShortName(intNone) && intervalIsCompound(i) == compound)
            list.append(i);
    }
    return list;
}

// Gives the pitches the play list type that the drill's questionNotes and correctNotes have, as
// one chord and not as notes in sequence.
TMidiPlayList chordOf(const QList<TPitch> &pitches)
{
    TMidiPlayList notes;
    notes.setChord(pitches, 1);
    return notes;
}

// The notes of the first measure of a notation, as "C5,E5", and whether each is given.
QString measureNotes(TNotation &notation, QList<bool> *given = nullptr)
{
    TPitchList pitches;
    // Looks at part 0, measure 0 and voice 0 and nothing else, which is enough because a question
    // here is one chord.
    const TNotationVoice *voice = notation.Part(0)->MeasureAt(0)->VoiceAt(0);
    for (int e = 0; e < voice->Count(); ++e) {
        const TNotationEvent *event = voice->Event(e);
        // The rest test sits in the loop condition, so a rest contributes no pitch and no mark,
        // and the two lists stay the same length.
        for (int n = 0; !event->rest && n < event->NoteCount(); ++n) {
            pitches.append(event->NoteAt(n)->Pitch());
            // Appends without clearing, so a caller that uses the same list twice must empty it in
            // between, as pianoEntryKeepsNewestNote does. A note counts as given when it is not
            // editable.
            if (given)
                given->append(!event->NoteAt(n)->editable);
        }
    }
    return pitches.toString();
}

// Two pitches, the lower first.
TPitchList lowFirst(const TPitch &a, const TPitch &b)
{
    // For a given C5 and an entered F4 this yields F4,C5, the order in which the staff lists a
    // chord. Two pitches with the same MIDI number come out as b, a.
    return a.midiNote() < b.midiNote() ? TPitchList({a, b}) : TPitchList({b, a});
}

// In this octave numbering C5 is MIDI note 60, E5 is 64 and G5 is 67, which is why clickKey(64) is
// expected to enter e5.
const TPitch c5(nnC, 5);
const TPitch e5(nnE, 5);
const TPitch g5(nnG, 5);

} // namespace

// Qt Test calls init and cleanup around each data row, so a drill or form does not outlive its
// row. What initTestCase sets up, above all the MIDI hub, is shared by the whole run. A slot
// ending in _data feeds the slot of the same name, whose QFETCH types must match the columns
// declared there.
class tst_ZIntDrillForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void scaledSizes();
    void answerColumns_data();
    void answerColumns();
    void questionStaff_data();
    void questionStaff();
    void hideNotation_data();
    void hideNotation();
    void notateEntryModes_data();
    void notateEntryModes();
    void pianoEntryKeepsNewestNote();
    void notationClickReplacesEnteredNote();
    void accidentalButtons_data();
    void accidentalButtons();
    void midiKeyboardEntry();
    void clearAnswerStartsAgain();
    void incompleteAnswers_data();
    void incompleteAnswers();
    void scrapeDrill();
    void languageChangeKeepsTheQuestion();
    void questionsOfTheDrill_data();
    void questionsOfTheDrill();
    void ladderEntry_data();
    void ladderEntry();
    void ladderShowsChoiceQuestions_data();
    void ladderShowsChoiceQuestions();

private:
    // An identify question of C5 and E5 offering the intervals.
    void identify(const QList<int> &choices, bool controller = false, bool hideNotation = false);
    // A notate question from C5 (correct: a major 3rd up), entered on the piano beside
    // the notation.
    void notate(bool controller, bool disableOther = false);
    // This helper and the two below it contain QVERIFY or QCOMPARE, which on failure return from
    // the helper and not from the test. A caller that must not go on with a failed click asks
    // QTest::currentTestFailed() afterwards.
    void clickKey(int midi);
    void clickStaff(int noteName, int octave);
    // Clicks the ladder's rung with the syllable that lies nearest to a pitch.
    void clickRung(const QString &syllable, const TPitch &near, TPitch &pressed);
    QString pianoNotes() const;

    // Handed to the device set when that is constructed, and deleted after it. These four raw
    // pointers are made in init and deleted in cleanup; nothing else here frees them.
    QWidget *mHost = nullptr;
    TZIntDrill *mDrill = nullptr;
    TZIntDrillForm *mForm = nullptr;
    TDesktopScreenDevices *mDevices = nullptr;
};

void tst_ZIntDrillForm::initTestCase()
{
    // The drill's debug lines about every question would drown the test's own output.
    QLoggingCategory::setFilterRules(QStringLiteral("kd.topic.z_int_dd.debug=false"));
    // Set before the first form exists, because scaledSizes expects a form built in init to have
    // the enlarged sizes already.
    setSimulatedDpi(120);
    TSkinning::buildColorTable(2);
    TDrillSettings::setReader(&testSettings);
    // One hub serves the whole run. Tests reach it through the audio system, so notes held in it
    // are state that the tests share, unlike the drill and the form.
    TAudioSystem::instance()->setMidiHub(new TMidiHub);
}

// Builds from the bottom up: the form needs the drill, and the devices need the host at
// construction and then the form as parent widget. The form is not shown here; tests that click on
// it call show first.
void tst_ZIntDrillForm::init()
{
    mHost = new QWidget;
    mDrill = new TZIntDrill(nullptr, nullptr);
    mForm = new TZIntDrillForm(mDrill);
    mDevices = new TDesktopScreenDevices(nullptr, mHost);
    mDevices->setParentWidget(mForm);
    mForm->setScreenDevices(mDevices);
    // Paired with the call that opens cleanup. The hub outlives the form, so the connection is
    // taken down while the form and its devices still exist.
    mForm->setMidiHubConnected(true);
}

// Deletes in the exact reverse of the order in init, so that no object goes before one that was
// built on it: devices, form, drill, host.
void tst_ZIntDrillForm::cleanup()
{
    mForm->setMidiHubConnected(false);
    delete mDevices;
    delete mForm;
    delete mDrill;
    delete mHost;
}

// Sets the fields a choice question needs and brings it up. The notes stay C5 and E5 and the
// correct interval a major 3rd whatever choices holds, so a list without the major 3rd is good for
// checking the layout but not for judging an answer.
void tst_ZIntDrillForm::identify(const QList<int> &choices, bool controller, bool hideNotation)
{
    mDrill->questionType = TZIntDrill::IdentifyQuestion;
    mDrill->questionText = QStringLiteral("What interval is this?");
    mDrill->questionNotes = chordOf({c5, e5});
    mDrill->correctNotes = mDrill->questionNotes;
    mDrill->correctInterval = intMaj3;
    mDrill->choices = choices;
    mDrill->hideNotation = hideNotation;
    // Starts from default controllers, so a second question in the same test does not inherit the
    // piano of the first.
    mDrill->controllers = TLevelControllers();
    // Unlike notate, this leaves entryEnabled and stickyKeys at their defaults: for a choice
    // question the piano is there to show the interval, not to enter one.
    if (controller) {
        mDrill->controllers.controllers[TLevelControllers::Keyboard] = true;
        mDrill->controllers.defaultIndex = TLevelControllers::Keyboard;
        mDrill->controllers.enabled = true;
    }
    // Comes before showDrill, because the form puts the question's notes on the devices while
    // showing it, and they must know by then which instruments this question uses.
    mDevices->setControllerSource(mDrill);
    // The form itself is not shown here. That is why the tests ask isHidden(), which reports a
    // widget's own state; isVisible() is false for every child of a window that is not shown.
    mForm->showDrill();
}

void tst_ZIntDrillForm::notate(bool controller, bool disableOther)
{
    mDrill->questionType = TZIntDrill::NotateQuestion;
    mDrill->questionText = QStringLiteral("Enter this interval: Major 3rd ASCENDING");
    // Holds both notes, although the form is expected to show just the first. The second is what
    // the user has to find.
    mDrill->questionNotes = chordOf({c5, e5});
    mDrill->correctNotes = mDrill->questionNotes;
    mDrill->correctInterval = intMaj3;
    mDrill->choices.clear();
    mDrill->controllers = TLevelControllers();
    if (controller) {
        mDrill->controllers.controllers[TLevelControllers::Keyboard] = true;
        mDrill->controllers.defaultIndex = TLevelControllers::Keyboard;
        mDrill->controllers.enabled = true;
        mDrill->controllers.entryEnabled = true;
        // A clicked key has to stay down after the mouse button is released, otherwise pianoNotes
        // would find nothing when it looks after the click.
        mDrill->controllers.stickyKeys = true;
    }
    // Set even when there is no controller. The row "nothing to turn off" relies on this to check
    // that the flag then has no effect.
    mDrill->controllers.disableOtherEntry = disableOther;
    mDevices->setControllerSource(mDrill);
    // The form must be visible before the tests click: clickStaff refuses a notation that is not,
    // and the piano has to be laid out for its key positions to mean anything.
    mForm->show();
    mForm->showDrill();
}

void tst_ZIntDrillForm::clickKey(int midi)
{
    TPianoWidgetDesktop *piano = mDevices->piano();
    QVERIFY(piano);
    QVERIFY(piano->isEnabled());
    // Aims half a white key to the right of the key's left edge and five pixels above the lower
    // end of the white keys, below the reach of the black ones. This suits white keys such as 60,
    // 64 and 67; for a black key the comparison below fails before anything is clicked.
    const QPoint point(piano->keyX(midi) + piano->whitePitch() / 2, piano->whiteKeyHeight() - 5);
    QCOMPARE(piano->keyAt(point.x(), point.y()).midiNum, midi);
    QTest::mouseClick(piano, Qt::LeftButton, Qt::NoModifier, point);
}

// A click in the notation at the staff place of a pitch, on the column of the chord.
void tst_ZIntDrillForm::clickStaff(int noteName, int octave)
{
    auto *notation = mForm->findChild<TNotation *>(QStringLiteral("notation"));
    QVERIFY(notation && notation->isVisible());
    const TNotationBar *bar = notation->BarAt(0);
    int index = 0;
    // May be null when the bar has no division to offer; the horizontal offset within the bar then
    // falls back to 0.
    const TNotationDivision *column = bar->EventDivisionAt(0, index);
    const TNotationMeasure *measure = bar->Measure(0);
    // Adds up nested offsets, since each position is relative to its container: system, bar and
    // column across; system, bar, measure and staff place down. The staff place is reckoned for
    // the treble clef, so the helper fits only a staff that has that clef.
    const QPoint units(bar->System()->x + bar->x + (column ? column->x : 0),
                       bar->System()->y + bar->y + measure->y
                           + staffPosition(noteName, octave, false, TClefTypeNS::ctTreble, 0));
    // The sums are in notation units and depend on the zoom, while mouse events need pixels, so
    // the conversion comes last.
    const QPoint pixels(notation->UnitsToPixels(units.x()), notation->UnitsToPixels(units.y()));
    QWidget *inner = notation->InnerWidget();
    // The first move lands one pixel off, so the second is a real change of position. The widget
    // thus gets a move event at the exact place before the press arrives there.
    QTest::mouseMove(inner, pixels + QPoint(1, 1));
    QTest::mouseMove(inner, pixels);
    QTest::mouseClick(inner, Qt::LeftButton, Qt::NoModifier, pixels);
}

void tst_ZIntDrillForm::clickRung(const QString &syllable, const TPitch &near, TPitch &pressed)
{
    TSolfegeWidget *ladder = mDevices->solfege();
    QVERIFY(ladder);
    QVERIFY(ladder->isEnabled());
    int rung = -1;
    // Distance in semitones. A syllable occurs once per octave, so the label alone does not pick a
    // rung. With do on C5 and D6 wanted, "do" is 2 semitones away at C6 and 14 at C5, and C6 is
    // taken.
    const auto distance = [&near](const TLadderStep &step) { return qAbs(step.pitch.midiNote() - near.midiNote()); };
    for (int i = 0; i < ladder->steps().size(); ++i) {
        const TLadderStep &step = ladder->steps().at(i);
        // The strict comparison keeps the rung found first when two are equally near. The steps
        // run from the top down, so that is the higher one.
        if (step.label == syllable && (rung < 0 || distance(step) < distance(ladder->steps().at(rung))))
            rung = i;
    }
    QVERIFY2(rung >= 0, qPrintable(QStringLiteral("no rung %1").arg(syllable)));
    const QPoint point = ladder->steps().at(rung).bounds.center();
    // Makes sure the centre of the rung's bounds maps back to the same rung, so a layout error
    // shows up here and not as a wrong note later.
    QCOMPARE(ladder->stepAt(point), rung);
    // Stays as the caller left it when a check above fails, so ladderEntry looks at
    // currentTestFailed before it uses the value.
    pressed = ladder->steps().at(rung).pitch;
    QTest::mouseMove(ladder, point);
    QTest::mouseClick(ladder, Qt::LeftButton, Qt::NoModifier, point);
}

// Asks the device set and not the piano widget, so without a controller the result is an empty
// string and no piano is needed.
QString tst_ZIntDrillForm::pianoNotes() const
{
    TPitchList held;
    mDevices->getPressedNotes(held);
    return held.toString();
}

void tst_ZIntDrillForm::scaledSizes()
{
    // 120 DPI scales by 1.25, halves rounded up.
    QCOMPARE(mForm->minimumWidth(), 750);
    const auto *notation = mForm->findChild<TNotation *>(QStringLiteral("notation"));
    // A base size of 190 by 230 gives 237.5 by 287.5, so cutting off the fraction would yield 237
    // by 287 and fail. The width above comes from 600 and has no fraction to round.
    QCOMPARE(notation->minimumSize(), QSize(238, 288));
}

// The rows cover two layout rules: a column takes at most seven buttons, and the first compound
// interval starts a new column even when the one before it has room left.
void tst_ZIntDrillForm::answerColumns_data()
{
    QTest::addColumn<QList<int>>("choices");
    QTest::addColumn<QList<int>>("perColumn");
    // The column that the first compound interval starts, -1 for none.
    QTest::addColumn<int>("compoundColumn");
    QTest::addColumn<bool>("tritoneNote");

    QTest::newRow("26 simple") << intervalsOf(false, 26) << QList<int>{7, 7, 7, 5, 0} << -1 << false;
    // The seven simple intervals fill column 0 exactly, so the compound ones start in column 1
    // without leaving a gap: 19 give 7, 7 and 5.
    QTest::newRow("7 simple, 19 compound") << intervalsOf(false, 7) + intervalsOf(true, 19)
                                           << QList<int>{7, 7, 7, 5, 0} << 1 << false;
    // Column 0 has four places left, yet the compound intervals do not use them.
    QTest::newRow("3 simple, 4 compound") << intervalsOf(false, 3) + intervalsOf(true, 4)
                                          << QList<int>{3, 4, 0, 0, 0} << 1 << false;
    // Nine simple intervals take 7 and 2 places, sixteen compound ones 7, 7 and 2. This is the row
    // that needs all five columns.
    QTest::newRow("9 simple, 16 compound") << intervalsOf(false, 9) + intervalsOf(true, 16)
                                           << QList<int>{7, 2, 7, 7, 2} << 2 << false;
    // With nothing before it, the first compound interval does not skip a column but starts in
    // column 0.
    QTest::newRow("compound first") << intervalsOf(true, 10) << QList<int>{7, 3, 0, 0, 0} << 0 << false;
    // This row and the next expect the tritone message. The rows above expect none, so their
    // counts must stay small enough for intervalsOf to stop before either tritone.
    QTest::newRow("with the tritone") << QList<int>{intMaj3, intPer4, intTritone, intPer5}
                                      << QList<int>{4, 0, 0, 0, 0} << -1 << true;
    QTest::newRow("with the compound tritone") << QList<int>{intMaj3, intCompTritone} << QList<int>{1, 1, 0, 0, 0} << 1
                                               << true;
}

void tst_ZIntDrillForm::answerColumns()
{
    QFETCH(QList<int>, choices);
    QFETCH(QList<int>, perColumn);
    QFETCH(int, compoundColumn);
    QFETCH(bool, tritoneNote);
    // A question with more choices comes first: every button it used must go.
    identify(intervalsOf(false, 1) + intervalsOf(true, 25));
    // The call above took one place in column 0 and 7, 7, 7 and 4 in the others, so each column
    // had buttons in use that this call may have to hide.
    identify(choices);

    QList<int> shown;
    QList<int> counts;
    for (int column = 0; column < TZIntDrillForm::AnswerColumns; ++column) {
        int count = 0;
        for (int row = 0; row < TZIntDrillForm::AnswerRows; ++row) {
            QRadioButton *button = mForm->answerButton(row, column);
            if (button->isHidden())
                continue;
            // A column is filled from the top.
            QCOMPARE(row, count);
            ++count;
            // QButtonGroup::id gives -1 for a button it does not know, so -2 tells a shown button
            // with no group apart from that case.
            const int id = button->group() ? button->group()->id(button) : -2;
            QCOMPARE(button->text(), intervalShortName(id));
            // A new question must start with no answer chosen.
            QVERIFY(!button->isChecked());
            shown.append(id);
        }
        counts.append(count);
    }
    QCOMPARE(counts, perColumn);
    // Down the columns, in the order of the list.
    QCOMPARE(shown, choices);
    if (compoundColumn >= 0) {
        QRadioButton *top = mForm->answerButton(0, compoundColumn);
        QVERIFY(intervalIsCompound(top->group()->id(top)));
        // Completes the rule from the other side: no column to the left of the expected one may
        // contain a compound interval. The hidden test comes first, so the group is looked at for
        // shown buttons only.
        for (int column = 0; column < compoundColumn; ++column) {
            for (int row = 0; row < TZIntDrillForm::AnswerRows; ++row) {
                QRadioButton *button = mForm->answerButton(row, column);
                QVERIFY(button->isHidden() || !intervalIsCompound(button->group()->id(button)));
            }
        }
    }
    QCOMPARE(!mForm->findChild<QWidget *>(QStringLiteral("tritoneMessage"))->isHidden(), tritoneNote);
    QVERIFY(!mForm->findChild<QWidget *>(QStringLiteral("grpBoxInterval"))->isHidden());
    QVERIFY(mForm->findChild<QWidget *>(QStringLiteral("notePalette"))->isHidden());
    // Clearing belongs to questions that are answered with notes; clearAnswerStartsAgain expects
    // the same button to be shown there.
    QVERIFY(mForm->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))
                ->button(TDrillButtonBox::ClearAnswer)
                ->isHidden());
}

// The drill has the same key with two accidentals in each row, so the expected number differs only
// through showKeySignature: 2 when shown, 0 when not.
void tst_ZIntDrillForm::questionStaff_data()
{
    QTest::addColumn<int>("clef");
    QTest::addColumn<bool>("showKeySignature");
    QTest::addColumn<int>("accidentals");

    QTest::newRow("treble, random start") << int(TClefTypeNS::ctTreble) << false << 0;
    QTest::newRow("bass, key shown") << int(TClefTypeNS::ctBass) << true << 2;
    QTest::newRow("alto, key not shown") << int(TClefTypeNS::ctAlto) << false << 0;
}

// The question's staff takes the drill's clef, and its key when the drill shows it.
void tst_ZIntDrillForm::questionStaff()
{
    QFETCH(int, clef);
    QFETCH(bool, showKeySignature);
    QFETCH(int, accidentals);
    // These fields are set before identify, which does not touch them and ends in showDrill, where
    // the form builds the staff.
    mDrill->clef = clef;
    mDrill->key = TKey(TTonalityNS::tonMajor, 2, true);
    mDrill->showKeySignature = showKeySignature;
    identify({intMin3, intMaj3});

    auto *notation = mForm->findChild<TNotation *>(QStringLiteral("notation"));
    QCOMPARE(notation->PartCount(), 1);
    QCOMPARE(notation->BarCount(), 1);
    QCOMPARE(notation->Part(0)->clefType, clef);
    QCOMPARE(notation->Part(0)->KeySigGet().accidentals, accidentals);
    QVERIFY(!notation->timeSigDraw);
}

// Hiding takes effect only together with a controller. Without one the question would have no
// place left to appear, so the first row expects the notation in spite of the flag.
void tst_ZIntDrillForm::hideNotation_data()
{
    QTest::addColumn<bool>("controller");
    QTest::addColumn<bool>("hideNotation");
    QTest::addColumn<bool>("notationShown");

    QTest::newRow("hide without a controller") << false << true << true;
    QTest::newRow("controller, notation kept") << true << false << true;
    QTest::newRow("controller, notation hidden") << true << true << false;
}

void tst_ZIntDrillForm::hideNotation()
{
    QFETCH(bool, controller);
    QFETCH(bool, hideNotation);
    QFETCH(bool, notationShown);
    identify({intMin3, intMaj3, intPer4}, controller, hideNotation);

    auto *notation = mForm->findChild<TNotation *>(QStringLiteral("notation"));
    QCOMPARE(!notation->isHidden(), notationShown);
    // A choice question takes no notes, so the staff must ignore the mouse whether it is shown or
    // not.
    QCOMPARE(notation->mouseMode, int(TNotationMouseModeNS::Nothing));
    // When hidden, the notation must also be empty; the question's notes may not linger in it.
    if (notationShown)
        QCOMPARE(measureNotes(*notation), TPitchList({c5, e5}).toString());
    else
        QCOMPARE(notation->Part(0)->NoteCountTotal(true, false), 0);
    // With a controller the instruments show the interval.
    QCOMPARE(pianoNotes(), controller ? TPitchList({c5, e5}).toString() : QString());
    if (controller)
        QVERIFY(mDevices->piano()->isShown());
}

// The notation takes mouse entry unless a controller is present and other entry is turned off.
// Both conditions are needed, which is why there is a row for each combination.
void tst_ZIntDrillForm::notateEntryModes_data()
{
    QTest::addColumn<bool>("controller");
    QTest::addColumn<bool>("disableOther");
    QTest::addColumn<bool>("notationEntry");

    QTest::newRow("no controller") << false << false << true;
    QTest::newRow("piano beside the notation") << true << false << true;
    QTest::newRow("piano only") << true << true << false;
    // Without a controller nothing can be turned off.
    QTest::newRow("nothing to turn off") << false << true << true;
}

void tst_ZIntDrillForm::notateEntryModes()
{
    QFETCH(bool, controller);
    QFETCH(bool, disableOther);
    QFETCH(bool, notationEntry);
    notate(controller, disableOther);

    auto *notation = mForm->findChild<TNotation *>(QStringLiteral("notation"));
    // The mouse mode, the part's editable flag and the single note option must change together;
    // the palette's visibility follows the same condition further down.
    QCOMPARE(notation->mouseMode,
             int(notationEntry ? TNotationMouseModeNS::EditingChords : TNotationMouseModeNS::Nothing));
    QCOMPARE(notation->Part(0)->editable, notationEntry);
    QCOMPARE(notation->EditOption(TNotationEditOptionNS::ChordSingleNote), notationEntry);
    // Answered on the piano only, the notation shows only for a MIDI device.
    QCOMPARE(!notation->isHidden(), notationEntry);
    QCOMPARE(!mForm->findChild<QWidget *>(QStringLiteral("notePalette"))->isHidden(), notationEntry);
    QCOMPARE(measureNotes(*notation), c5.toString());
    QCOMPARE(pianoNotes(), controller ? c5.toString() : QString());
    if (!controller)
        return;
    // The piano still enters the note.
    clickKey(64);
    // In the row "piano only" the notation is hidden and closed to the mouse, yet the key still
    // arrives in it. Entry through an instrument therefore does not depend on the notation being
    // editable.
    QCOMPARE(measureNotes(*notation), TPitchList({c5, e5}).toString());
}

// Takes staff and piano together through C5, then C5,E5, then C5,G5, then C5 again, and last a
// click that must change nothing. At most one entered note stands beside the given one.
void tst_ZIntDrillForm::pianoEntryKeepsNewestNote()
{
    notate(true);
    auto *notation = mForm->findChild<TNotation *>(QStringLiteral("notation"));
    QList<bool> given;
    QCOMPARE(measureNotes(*notation, &given), c5.toString());
    QCOMPARE(given, QList<bool>{true});
    QCOMPARE(pianoNotes(), c5.toString());
    QVERIFY(!mDevices->piano()->pressedKeys().constFirst().editable);
    QVERIFY(TAudioSystem::instance()->midiHub()->muteScreenInstruments());

    clickKey(64);
    QCOMPARE(measureNotes(*notation), TPitchList({c5, e5}).toString());
    QCOMPARE(pianoNotes(), TPitchList({c5, e5}).toString());

    // A third note replaces the one entered before; the given note stays.
    clickKey(67);
    // measureNotes appends its marks, so without this the list would still hold the mark from the
    // first reading and have three entries.
    given.clear();
    QCOMPARE(measureNotes(*notation, &given), TPitchList({c5, g5}).toString());
    QCOMPARE(given, QList<bool>({true, false}));
    QCOMPARE(pianoNotes(), TPitchList({c5, g5}).toString());

    // A click on the entered key lets it go again.
    clickKey(67);
    QCOMPARE(measureNotes(*notation), c5.toString());
    QCOMPARE(pianoNotes(), c5.toString());
    // The given key cannot be let go.
    clickKey(60);
    QCOMPARE(pianoNotes(), c5.toString());
}

// Tests the link in the other direction: a staff click has to press the key on the piano as well.
// The limit of one entered note holds across both inputs, so whichever is used last replaces the
// note from the other.
void tst_ZIntDrillForm::notationClickReplacesEnteredNote()
{
    notate(true);
    auto *notation = mForm->findChild<TNotation *>(QStringLiteral("notation"));
    QCOMPARE(notation->mouseMode, int(TNotationMouseModeNS::EditingChords));
    QVERIFY(!mForm->findChild<QWidget *>(QStringLiteral("notePalette"))->isHidden());
    // The interval choices and the note palette exclude each other; answerColumns checks the
    // opposite pair for a choice question.
    QVERIFY(mForm->findChild<QWidget *>(QStringLiteral("grpBoxInterval"))->isHidden());

    clickStaff(nnE, 5);
    QCOMPARE(measureNotes(*notation), TPitchList({c5, e5}).toString());
    QCOMPARE(pianoNotes(), TPitchList({c5, e5}).toString());

    clickStaff(nnG, 5);
    QList<bool> given;
    QCOMPARE(measureNotes(*notation, &given), TPitchList({c5, g5}).toString());
    QCOMPARE(given, QList<bool>({true, false}));
    QCOMPARE(pianoNotes(), TPitchList({c5, g5}).toString());

    // A key pressed after the click replaces the clicked note.
    clickKey(64);
    QCOMPARE(measureNotes(*notation), TPitchList({c5, e5}).toString());
    QCOMPARE(pianoNotes(), TPitchList({c5, e5}).toString());
}

void tst_ZIntDrillForm::accidentalButtons_data()
{
    // Steps: "F5" clicks the staff at F in octave 5, "sharp", "flat" and "natural" press
    // the palette's button.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<TPitch>("entered");
    // The palette's accidental still pressed at the end, waiting for the next note.
    QTest::addColumn<QString>("waiting");

    // The sign goes with the next note, and is then released.
    QTest::newRow("accidental, then note") << QStringList{"sharp", "F5"} << TPitch(nnFsh, 5) << QString();
    QTest::newRow("flat, then note") << QStringList{"flat", "E5"} << TPitch(nnEfl, 5) << QString();
    // Chosen again before the note, the last one counts.
    QTest::newRow("flat, then sharp, then note") << QStringList{"flat", "sharp", "F5"} << TPitch(nnFsh, 5)
                                                 << QString();
    // The natural takes the place of the waiting sharp, so F5 comes out plain and no sign remains
    // pressed.
    QTest::newRow("sharp, then natural, then note") << QStringList{"sharp", "natural", "F5"} << TPitch(nnF, 5)
                                                    << QString();
    // Chosen after a note, the sign leaves that note as it is and waits, pressed, for the
    // next one.
    QTest::newRow("note, then accidental") << QStringList{"F5", "sharp"} << TPitch(nnF, 5) << "sharp";
    // F5 is entered plain and the sharp then waits. The click at G5 uses up the sharp and replaces
    // F5, so G sharp alone stands beside the given C5.
    QTest::newRow("note, accidental, note") << QStringList{"F5", "sharp", "G5"} << TPitch(nnGsh, 5) << QString();
}

// The palette's accidentals go with the next note written: what the staff shows is what
// the form hands the drill and the on-screen piano, and a button stays pressed only while
// its sign waits for a note.
void tst_ZIntDrillForm::accidentalButtons()
{
    QFETCH(QStringList, steps);
    QFETCH(TPitch, entered);
    QFETCH(QString, waiting);
    // The piano is switched on too, so the test can tell whether the altered pitch also reaches an
    // instrument and not just the staff.
    notate(true);
    auto *notation = mForm->findChild<TNotation *>(QStringLiteral("notation"));
    auto *palette = mForm->findChild<TfrmNotePalette *>(QStringLiteral("notePalette"));
    QVERIFY(palette && palette->isVisible());
    using Bit = TNotePaletteFlags::Bit;
    // Translates the step names of the data rows to palette bits. The same bits look up the button
    // to click and form the mask expected at the end.
    const QMap<QString, quint64> buttons{
        {QStringLiteral("sharp"), Bit::Sharp}, {QStringLiteral("flat"), Bit::Flat}, {QStringLiteral("natural"), Bit::Natural}};
    // Limits the final check to the accidentals, so another palette button that is pressed, such
    // as a note value, does not count.
    const quint64 accidentals = Bit::Natural | Bit::Sharp | Bit::Flat | Bit::DoubleSharp | Bit::DoubleFlat;
    for (const QString &step : std::as_const(steps)) {
        if (buttons.contains(step)) {
            QToolButton *button = palette->button(buttons.value(step));
            QVERIFY(button && button->isVisible() && button->isEnabled());
            QTest::mouseClick(button, Qt::LeftButton);
            continue;
        }
        // Lists the staff steps that the rows use. A row with another note name stops at the check
        // below instead of clicking at a default pitch.
        const QMap<QString, TPitch> notes{{QStringLiteral("E5"), e5}, {QStringLiteral("F5"), TPitch(nnF, 5)},
                                          {QStringLiteral("G5"), g5}};
        QVERIFY2(notes.contains(step), qPrintable(step));
        clickStaff(notes.value(step).noteName, notes.value(step).octave);
        if (QTest::currentTestFailed())
            return;
    }
    const QString answer = TPitchList({c5, entered}).toString();
    QCOMPARE(measureNotes(*notation), answer);
    QCOMPARE(palette->checkedButtons().mask & accidentals, waiting.isEmpty() ? quint64(0) : buttons.value(waiting));
    QCOMPARE(pianoNotes(), answer);
    // Copies the answer from the form into the drill, so that the last comparison covers what
    // would be judged.
    mForm->scrapeDrill();
    QCOMPARE(mDrill->answerNotes.pitches().toString(), answer);
}

// Notes from the MIDI keyboard are held by the hub, which the form keeps to the given
// note and the newest one.
void tst_ZIntDrillForm::midiKeyboardEntry()
{
    // Fills the drill by hand because notate can offer the on-screen piano only. Other entry is
    // turned off, so the one way in is the MIDI device.
    mDrill->questionType = TZIntDrill::NotateQuestion;
    mDrill->questionNotes = chordOf({c5, e5});
    mDrill->correctNotes = mDrill->questionNotes;
    mDrill->correctInterval = intMaj3;
    mDrill->controllers = TLevelControllers();
    mDrill->controllers.controllers[TLevelControllers::MidiDevice] = true;
    mDrill->controllers.defaultIndex = TLevelControllers::MidiDevice;
    mDrill->controllers.enabled = true;
    mDrill->controllers.entryEnabled = true;
    mDrill->controllers.disableOtherEntry = true;
    mDevices->setControllerSource(mDrill);
    mForm->show();
    mForm->showDrill();

    TMidiHub *hub = TAudioSystem::instance()->midiHub();
    // Reads the hub's own list rather than the screen, since the hub is what must be cut back to
    // two notes.
    const auto held = [hub] {
        TPitchList pitches;
        for (const TPressedKey &key : hub->pressedNotes())
            pitches.append(key.pitch);
        return pitches.toString();
    };
    // The hub holds the given note; answered on the MIDI device, the notation shows.
    QCOMPARE(held(), c5.toString());
    auto *notation = mForm->findChild<TNotation *>(QStringLiteral("notation"));
    QVERIFY(!notation->isHidden());
    QCOMPARE(notation->mouseMode, int(TNotationMouseModeNS::Nothing));

    // Imitates a key on a real keyboard: the note is held and its source recorded before the
    // signal goes out. The order matters, because directly connected slots run inside the emit and
    // would otherwise see the state from before the key.
    const auto play = [hub](const TPitch &pitch) {
        hub->addPressedNote(pitch, true);
        hub->lastNoteOnSource = TMidiHub::SourceMidiInput;
        Q_EMIT hub->noteOn(pitch.noteName, pitch.octave, 0);
    };
    play(e5);
    QCOMPARE(measureNotes(*notation), TPitchList({c5, e5}).toString());
    // With this key the hub would hold C5, E5 and G5. The form has to take E5 out again, from the
    // hub as well as from the staff.
    play(g5);
    QCOMPARE(measureNotes(*notation), TPitchList({c5, g5}).toString());
    QCOMPARE(held(), TPitchList({c5, g5}).toString());
    // An empty string means the answer is complete; otherwise the text is the reason shown to the
    // user.
    QCOMPARE(mForm->isAnswerComplete(), QString());
    // There is no scrapeDrill call here, so the notes must already be in the drill by the time
    // isAnswerComplete returns.
    QCOMPARE(mDrill->answerNotes.pitches().toString(), TPitchList({c5, g5}).toString());
}

void tst_ZIntDrillForm::clearAnswerStartsAgain()
{
    notate(true);
    auto *notation = mForm->findChild<TNotation *>(QStringLiteral("notation"));
    auto *box = mForm->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"));
    QPushButton *clear = box->button(TDrillButtonBox::ClearAnswer);
    QVERIFY(clear && !clear->isHidden());
    clickKey(64);
    QCOMPARE(measureNotes(*notation), TPitchList({c5, e5}).toString());

    QTest::mouseClick(clear, Qt::LeftButton);
    QList<bool> given;
    // After clearing, the given note must be back on the staff with its mark; an empty staff would
    // leave the question without its start.
    QCOMPARE(measureNotes(*notation, &given), c5.toString());
    QCOMPARE(given, QList<bool>{true});
    QCOMPARE(pianoNotes(), c5.toString());
    // The note cleared is not taken for one still entered.
    clickKey(64);
    // Pressing the same key as before the clearing is the telling case. If E5 were still
    // remembered as entered, the click could let it go, as a second click does in
    // pianoEntryKeepsNewestNote, and C5 would be left alone.
    QCOMPARE(measureNotes(*notation), TPitchList({c5, e5}).toString());
    QCOMPARE(pianoNotes(), TPitchList({c5, e5}).toString());
}

// In the two number columns -1 means that the step is left out. An empty message stands for a
// complete answer, which Submit must accept.
void tst_ZIntDrillForm::incompleteAnswers_data()
{
    QTest::addColumn<bool>("notateType");
    QTest::addColumn<int>("pianoKey");
    QTest::addColumn<int>("checkedInterval");
    QTest::addColumn<QString>("message");

    QTest::newRow("given note only") << true << -1 << -1 << "Your interval must have two notes!";
    QTest::newRow("two notes") << true << 64 << -1 << "";
    QTest::newRow("no answer chosen") << false << -1 << -1 << "You have not selected an answer!";
    QTest::newRow("answer chosen") << false << -1 << int(intPer4) << "";
}

void tst_ZIntDrillForm::incompleteAnswers()
{
    QFETCH(bool, notateType);
    QFETCH(int, pianoKey);
    QFETCH(int, checkedInterval);
    QFETCH(QString, message);
    if (notateType)
        notate(true);
    else
        identify({intMin3, intMaj3, intPer4});
    if (pianoKey >= 0)
        clickKey(pianoKey);
    if (checkedInterval >= 0) {
        // Searches by interval and not by place, because the place depends on the layout rules.
        // The button is set directly instead of clicked, since identify has not shown the form.
        for (int column = 0; column < TZIntDrillForm::AnswerColumns; ++column) {
            for (int row = 0; row < TZIntDrillForm::AnswerRows; ++row) {
                QRadioButton *button = mForm->answerButton(row, column);
                if (!button->isHidden() && button->group()->id(button) == checkedInterval)
                    button->setChecked(true);
            }
        }
    }
    QCOMPARE(mForm->isAnswerComplete(), message);

    // Submit shows the reason and keeps the question, or ends it.
    mForm->show();
    // The catcher and the spy must both exist before Submit is clicked, as each can only record
    // what happens after it was set up.
    TMessageBoxCatcher boxes;
    QSignalSpy ended(mForm, &TDrillForm::questionEnded);
    QPushButton *submit =
        mForm->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))->button(TDrillButtonBox::Submit);
    QTest::mouseClick(submit, Qt::LeftButton);
    // The caught text is the box's title, a colon and the message. A complete answer must raise no
    // box at all, so the list is then compared with an empty one.
    QCOMPARE(boxes.seen, message.isEmpty() ? QStringList() : QStringList{QStringLiteral("Answer incomplete: ") + message});
    QCOMPARE(ended.count(), message.isEmpty() ? 1 : 0);
}

void tst_ZIntDrillForm::scrapeDrill()
{
    identify({intMin3, intMaj3, intPer4});
    mForm->scrapeDrill();
    // With no button checked the drill gets -1 as its interval, which must not be confused with
    // the first choice.
    QCOMPARE(mDrill->answerInterval, -1);
    mForm->show();
    // Three choices fill column 0 downwards, so row 1 holds the second of them, the major 3rd.
    QRadioButton *third = mForm->answerButton(1, 0);
    // Clicks near the left edge, on the round indicator. A radio button reacts only on its
    // indicator and text, so the middle of a wide one could miss.
    QTest::mouseClick(third, Qt::LeftButton, Qt::NoModifier, QPoint(5, third->height() / 2));
    mForm->scrapeDrill();
    QCOMPARE(mDrill->answerInterval, int(intMaj3));

    // Uses the same form for the other question type, so the test also covers the switch from
    // choices to notes. Key 67 enters G5, a wrong answer, which is copied like a right one.
    notate(true);
    clickKey(67);
    mForm->scrapeDrill();
    QCOMPARE(mDrill->answerNotes.pitches().toString(), TPitchList({c5, g5}).toString());
}

void tst_ZIntDrillForm::languageChangeKeepsTheQuestion()
{
    identify({intMin3, intMaj3});
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers the event at once, so the form has handled it when the texts are read.
    // Both the question text and the interval names come from the drill, and setting the form's
    // fixed texts again must not wipe them out.
    QCoreApplication::sendEvent(mForm, &change);
    QCOMPARE(mForm->findChild<QLabel *>(QStringLiteral("instructions"))->text(), mDrill->questionText);
    QCOMPARE(mForm->answerButton(0, 0)->text(), intervalShortName(intMin3));
    QCOMPARE(mForm->answerButton(1, 0)->text(), intervalShortName(intMaj3));
}

void tst_ZIntDrillForm::questionsOfTheDrill_data()
{
    QTest::addColumn<int>("questionType");
    // Selections as group * 1000 + interval.
    QTest::addColumn<QList<int>>("selections");

    QTest::newRow("identify") << int(TZIntDrill::IdentifyQuestion)
                              << QList<int>{4000 + intMaj3, 4000 + intPer5, 5000 + intMin6, 4000 + intMaj10};
    QTest::newRow("notate up and down") << int(TZIntDrill::NotateQuestion)
                                        << QList<int>{4000 + intMaj3, 5000 + intPer5, 5000 + intMaj9};
    QTest::newRow("inverse") << int(TZIntDrill::InverseQuestion)
                             << QList<int>{4000 + intMaj3, 4000 + intCompTritone, 5000 + intMin7};
}

// Questions the drill makes from a level come up on the form as the drill holds them.
void tst_ZIntDrillForm::questionsOfTheDrill()
{
    QFETCH(int, questionType);
    QFETCH(QList<int>, selections);
    TZIntLevel level;
    // Turns on exactly one type, so the type of a generated question is known although the drill
    // picks its contents at random.
    level.identifyQuestion = questionType == TZIntDrill::IdentifyQuestion;
    level.notateQuestion = questionType == TZIntDrill::NotateQuestion;
    level.inverseQuestion = questionType == TZIntDrill::InverseQuestion;
    level.clefs.treble = true;
    level.startRandom = true;
    // Undoes the packing of the data rows: 5000 plus an interval divides into group 5 and that
    // interval. It works as long as interval numbers stay between 0 and 999.
    for (const int selection : selections)
        level.intervals.selections.append({selection / 1000, selection % 1000});
    // Takes the level by address. The level is a local of the test and lives until the last
    // question has been made from it.
    mDrill->setSingleLevel(&level, {});
    auto *notation = mForm->findChild<TNotation *>(QStringLiteral("notation"));
    mForm->show();

    // Start notes and selections vary, so one question would prove little; twenty in a row also
    // show that nothing of the last question stays on the form.
    for (int question = 0; question < 20; ++question) {
        // An empty string means that a question was made.
        QCOMPARE(mDrill->generateQuestion(), QString());
        QCOMPARE(mDrill->questionType, questionType);
        mDevices->setControllerSource(mDrill);
        mForm->showDrill();
        const QString notes = mDrill->questionNotes.pitches().toString();
        if (questionType == TZIntDrill::NotateQuestion) {
            QList<bool> given;
            // Cuts the text at the first comma: from "C5,E5" only "C5" is expected on the staff,
            // as the second note is the one to be entered.
            QCOMPARE(measureNotes(*notation, &given), notes.section(QLatin1Char(','), 0, 0));
            QCOMPARE(given, QList<bool>{true});
            QCOMPARE(mForm->isAnswerComplete(), QStringLiteral("Your interval must have two notes!"));
            continue;
        }
        QCOMPARE(measureNotes(*notation), notes);
        QList<int> shown;
        // Walks down the columns, the way the choices are filled in. With seven rows, place 9 is
        // row 2 of column 1.
        for (int place = 0; place < TZIntDrillForm::AnswerCount; ++place) {
            QRadioButton *button =
                mForm->answerButton(place % TZIntDrillForm::AnswerRows, place / TZIntDrillForm::AnswerRows);
            if (!button->isHidden())
                shown.append(button->group()->id(button));
        }
        QCOMPARE(shown, mDrill->choices);
        QVERIFY(shown.contains(mDrill->correctInterval));
    }
}

void tst_ZIntDrillForm::ladderEntry_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("interval");
    // The level's one key, "M" major or "m" minor and its sharps; empty for a random
    // first note.
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("doStyle");
    QTest::addColumn<bool>("disableOther");
    QTest::addColumn<bool>("midiDevice");
    // The do the ladder is built on; nnNone for the name of the given note.
    QTest::addColumn<int>("doNote");
    // In the rows below, the simple intervals expect a ladder of two octaves and the compound one
    // a ladder of three.
    QTest::addColumn<int>("octaves");
    // The syllable of the rung that completes the interval, and the rungs clicked.
    QTest::addColumn<QString>("correctRung");
    QTest::addColumn<QStringList>("clicks");

    const QString random;
    const int given = nnNone;
    // On a random start the given note is do, so a major 3rd above it is mi whatever the note
    // turns out to be.
    QTest::newRow("major 3rd up") << int(TZIntLevel::RandomAscending) << int(intMaj3) << random
                                  << int(TSolfegeEnumNS::movableDo) << false << false << given << 2 << "mi"
                                  << QStringList{"mi"};
    // Going down, a fifth below do is fa: from C5 it is F4. Sol lies a tone higher, so this row
    // must end in a wrong answer.
    QTest::newRow("perfect 5th down, wrong rung")
        << int(TZIntLevel::RandomDescending) << int(intPer5) << random << int(TSolfegeEnumNS::movableDo) << false
        << false << given << 2 << "fa" << QStringList{"sol"};
    QTest::newRow("major 9th up, wrong then right")
        << int(TZIntLevel::RandomAscending) << int(intMaj9) << random << int(TSolfegeEnumNS::movableDo) << false
        << false << given << 3 << "re" << QStringList{"do", "re"};
    // The minor 6th is le and la is a semitone above it. The right rung is clicked first and then
    // replaced, so the answer counts as wrong: the last click decides.
    QTest::newRow("ladder only, right then wrong")
        << int(TZIntLevel::RandomAscending) << int(intMin6) << random << int(TSolfegeEnumNS::movableDo) << true
        << false << given << 2 << "le" << QStringList{"le", "la"};
    // The ladder then shows what the MIDI device plays, and so does the staff.
    QTest::newRow("ladder beside the MIDI device")
        << int(TZIntLevel::RandomAscending) << int(intMaj2) << random << int(TSolfegeEnumNS::movableDo) << true
        << true << given << 2 << "re" << QStringList{"mi", "re"};
    // The given note is the tonic G and the third above it is B. With a fixed do the ladder is
    // built on C all the same, so B is called Si.
    QTest::newRow("G major, fixed do") << int(TZIntLevel::MajorAscending) << int(intMaj3) << "M1"
                                       << int(TSolfegeEnumNS::fixedDo) << false << false << int(nnC) << 2 << "Si"
                                       << QStringList{"Si"};
    // A do on la is taken for a do on the tonic.
    QTest::newRow("A minor down, do on la") << int(TZIntLevel::MinorDescending) << int(intPer4) << "m0"
                                            << int(TSolfegeEnumNS::movableDoLa) << true << false << int(nnA) << 2
                                            << "sol" << QStringList{"sol"};
}

// A level that offers the solfege ladder: the ladder comes up on the question's do and
// range, holds the given note, and the rungs clicked arrive in the form as the entered
// note that the drill then judges.
void tst_ZIntDrillForm::ladderEntry()
{
    QFETCH(int, group);
    QFETCH(int, interval);
    QFETCH(QString, key);
    QFETCH(int, doStyle);
    QFETCH(bool, disableOther);
    QFETCH(bool, midiDevice);
    QFETCH(int, doNote);
    QFETCH(int, octaves);
    QFETCH(QString, correctRung);
    QFETCH(QStringList, clicks);

    TZIntLevel level;
    level.identifyQuestion = false;
    level.notateQuestion = true;
    level.clefs.treble = true;
    // An empty key means a random first note. Otherwise the question starts on the tonic of the
    // one key given, which makes the given note predictable.
    level.startRandom = key.isEmpty();
    level.startTonic = !level.startRandom;
    if (!key.isEmpty()) {
        // "M1" becomes a major key with one sharp, "m0" a harmonic minor key without any.
        const bool minor = key.at(0) == u'm';
        level.keys.keys.append(
            TKey(minor ? TTonalityNS::tonHarmonicMinor : TTonalityNS::tonMajor, key.mid(1).toInt(), true));
    }
    level.intervals.selections.append({group, interval});
    level.controllers.controllers[TLevelControllers::SolfegeLadder] = true;
    level.controllers.controllers[TLevelControllers::MidiDevice] = midiDevice;
    level.controllers.defaultIndex = TLevelControllers::SolfegeLadder;
    level.controllers.disableOtherEntry = disableOther;
    mDrill->setSingleLevel(&level, {});
    // Set before nextQuestion, which brings up the ladder with the do and the syllables chosen
    // here.
    mDrill->options.solfege.doStyle = TSolfegeDoStyle(doStyle);
    TSolfegeOptions::syllableChoices(mDrill->options.solfege.syllableTexts);
    mForm->show();
    TTaskResult result;
    QVERIFY2(mForm->nextQuestion(result, false), qPrintable(result.message()));
    QCOMPARE(mDrill->questionType, int(TZIntDrill::NotateQuestion));

    const TPitchList question = mDrill->questionNotes.pitches();
    QCOMPARE(question.size(), 2);
    // The notes of a notate question are in the order of asking, not of pitch. For a descending
    // interval the given note is first and also the higher of the two.
    const TPitch givenNote = question.at(0);
    const TPitch correct = question.at(1);

    // The ladder is the instrument in use, shown on its do and spanning both notes.
    QCOMPARE(mDevices->current(), int(TScreenDevices::SolfegeLadder));
    TSolfegeWidget *ladder = mDevices->solfege();
    QVERIFY(ladder && ladder->isShown());
    QCOMPARE(ladder->options().octaveCount, octaves);
    // In the row in A minor the given A is itself do, so the fourth below it, E, is called sol.
    const TNoteName expectedDo = doNote == nnNone ? givenNote.noteName : TNoteName(doNote);
    // The steps run from the highest rung to the lowest, and both ends are a do.
    const TLadderStep &top = ladder->steps().constFirst();
    const TLadderStep &bottom = ladder->steps().constLast();
    QCOMPARE(int(top.pitch.noteName), int(expectedDo));
    QCOMPARE(int(bottom.pitch.noteName), int(expectedDo));
    QCOMPARE(top.pitch.octave - bottom.pitch.octave, octaves);
    for (const TPitch &pitch : question) {
        QVERIFY(bottom.pitch.midiNote() <= pitch.midiNote());
        QVERIFY(pitch.midiNote() <= top.pitch.midiNote());
    }

    auto *notation = mForm->findChild<TNotation *>(QStringLiteral("notation"));
    // The notation disappears only when the ladder is the sole way to answer. A MIDI device brings
    // it back as a display even with other entry turned off.
    QCOMPARE(!notation->isHidden(), !disableOther || midiDevice);
    QCOMPARE(mDevices->showPianoWithMidi(), midiDevice);
    // The palette serves entry with the mouse, so unlike the notation it stays hidden in the row
    // with the MIDI device.
    QCOMPARE(!mForm->findChild<QWidget *>(QStringLiteral("notePalette"))->isHidden(), !disableOther);
    // The given note holds its rung and cannot be let go.
    QCOMPARE(ladder->pressedSteps().size(), 1);
    const TLadderStep &givenRung = ladder->steps().at(ladder->pressedSteps().constFirst());
    QCOMPARE(givenRung.pitch.toString(), givenNote.toString());
    QVERIFY(!givenRung.editable);

    TPitch entered;
    for (const QString &syllable : std::as_const(clicks)) {
        // Looks for the rung nearest to the correct pitch, so a wrong syllable also lands close by
        // and not an octave away.
        clickRung(syllable, correct, entered);
        if (QTest::currentTestFailed())
            return;
        if (syllable == correctRung)
            QCOMPARE(entered.toString(), correct.toString());
        // Only the newest rung stays beside the given one, on the ladder and in the form.
        TPitchList held;
        ladder->getPressedNotes(held);
        // The ladder reports the given note first and the entered one second, even when the
        // entered one is lower. The staff comparison below needs them sorted instead.
        QCOMPARE(held.toString(), TPitchList({givenNote, entered}).toString());
        // The staff holds the chord from its lowest note; the given note stays marked.
        const bool givenBelow = givenNote.midiNote() < entered.midiNote();
        QList<bool> givenMarks;
        QCOMPARE(measureNotes(*notation, &givenMarks), lowFirst(givenNote, entered).toString());
        // For a fifth down from C5, the staff would read F4,C5 if answered correctly, with the
        // marks false and true; for an interval upwards it is true and false.
        QCOMPARE(givenMarks, QList<bool>({givenBelow, !givenBelow}));
    }

    QSignalSpy ended(mForm, &TDrillForm::questionEnded);
    QTest::mouseClick(
        mForm->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))->button(TDrillButtonBox::Submit),
        Qt::LeftButton);
    // A wrong answer ends the question just like a right one. Only an incomplete one keeps it
    // open.
    QCOMPARE(ended.count(), 1);
    // The answer is the chord as the staff holds it.
    QCOMPARE(mDrill->answerNotes.pitches().toString(), lowFirst(givenNote, entered).toString());
    // The verdict is empty for a right answer and otherwise a text that names what was entered.
    const QString verdict = mDrill->isAnswerCorrect();
    const bool right = clicks.constLast() == correctRung;
    QCOMPARE(verdict.isEmpty(), right);
    if (right)
        QCOMPARE(mDrill->answerInterval, mDrill->correctInterval);
    else
        QVERIFY2(verdict.contains(QStringLiteral("You entered ")), qPrintable(verdict));
}

// The octaves follow the size of the interval here too: three for the compound 10th, two for the
// others.
void tst_ZIntDrillForm::ladderShowsChoiceQuestions_data()
{
    QTest::addColumn<int>("questionType");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("octaves");

    QTest::newRow("identify up") << int(TZIntDrill::IdentifyQuestion) << int(TZIntLevel::RandomAscending)
                                 << int(intMaj3) << 2;
    QTest::newRow("identify down, as a chord") << int(TZIntDrill::IdentifyQuestion)
                                               << int(TZIntLevel::RandomDescending) << int(intPer5) << 2;
    QTest::newRow("identify compound") << int(TZIntDrill::IdentifyQuestion) << int(TZIntLevel::RandomAscending)
                                       << int(intMaj10) << 3;
    QTest::newRow("inverse") << int(TZIntDrill::InverseQuestion) << int(TZIntLevel::RandomDescending)
                             << int(intMin6) << 2;
}

// Questions answered by choice show the interval on the ladder, which takes no entry.
void tst_ZIntDrillForm::ladderShowsChoiceQuestions()
{
    QFETCH(int, questionType);
    QFETCH(int, group);
    QFETCH(int, interval);
    QFETCH(int, octaves);
    TZIntLevel level;
    // One of the two choice types is on in each row, and the type is checked again once the
    // question has been made.
    level.identifyQuestion = questionType == TZIntDrill::IdentifyQuestion;
    level.inverseQuestion = questionType == TZIntDrill::InverseQuestion;
    level.clefs.treble = true;
    level.startRandom = true;
    level.intervals.selections.append({group, interval});
    level.controllers.controllers[TLevelControllers::SolfegeLadder] = true;
    mDrill->setSingleLevel(&level, {});
    TSolfegeOptions::syllableChoices(mDrill->options.solfege.syllableTexts);
    mForm->show();
    TTaskResult result;
    QVERIFY2(mForm->nextQuestion(result, false), qPrintable(result.message()));
    QCOMPARE(mDrill->questionType, questionType);

    TSolfegeWidget *ladder = mDevices->solfege();
    QVERIFY(ladder && ladder->isShown());
    // The ladder is visible but disabled, so a click cannot change the notes it shows.
    QVERIFY(!ladder->isEnabled());
    QCOMPARE(ladder->options().octaveCount, octaves);
    TPitchList held;
    ladder->getPressedNotes(held);
    // The order is compared as well. For these questions the lower note comes first even in the
    // descending rows, unlike in ladderEntry, and the check of the ladder's foot builds on that.
    QCOMPARE(held.toString(), mDrill->questionNotes.pitches().toString());
    // The lower note is do at the foot of the ladder.
    QCOMPARE(ladder->steps().constLast().pitch.toString(), held.constFirst().toString());
    // With the ladder closed to entry, the interval buttons are the way to answer and must be
    // shown.
    QVERIFY(!mForm->findChild<QWidget *>(QStringLiteral("grpBoxInterval"))->isHidden());
}

// Makes the application object that widgets need and runs the slots above. The moc output is
// included after it because the class with Q_OBJECT is defined in a source file and not in a
// header.
QTEST_MAIN(tst_ZIntDrillForm)
#include "tst_z_int_drill_form.moc"
