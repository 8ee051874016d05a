/*
 * Checks which on-screen instrument a drill's controller block brings up, where it lands on the
 * form, and what happens to held notes and the MIDI hub when the instrument changes. Each test
 * fills the block with setBlock and hands the drill over through setControllerSource, then reads
 * the result from the devices, their tool windows and the form's two controller places. Host,
 * drill, form and devices are built anew for every data row. The settings number and the hub are
 * shared by the whole run, so the number is reset before each row.
 */
#include "../drill_form/test_drill_form.h"

#include "core/drill_settings.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/hub/midi_hub.h"
#include "topics/drill/desktop_screen_devices.h"
#include "widget/sound/guitar_widget_desktop.h"
#include "widget/sound/piano_roll_widget.h"
#include "widget/sound/piano_widget_desktop.h"
#include "widget/sound/solfege_widget.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace {

int settingsAppNum = 1;

// Reads the global at every call, so a test changes the settings by assigning settingsAppNum
// before it hands the drill over.
TDrillSettings testSettings()
{
    TDrillSettings values;
    values.appNum = settingsAppNum;
    return values;
}

// A drill form whose bottom and side controllers the test reads.
class TWatchedForm : public TTestDrillForm
{
public:
    using TTestDrillForm::TTestDrillForm;
    using TDrillForm::bottomController;
    using TDrillForm::sideController;
};

// Controller flags in type order: piano, guitar, solfege ladder, MIDI device, piano roll.
using Flags = QList<bool>;

// Writes straight into the drill's own block. The parameter names do not match the fields one to
// one: visible goes to block.enabled, while enabled goes to entryEnabled. Flags missing at the end
// of a short list count as false. The start index is stored unchecked, which lets rows pass -1 or
// an instrument that is not allowed.
void setBlock(TDrill &drill, const Flags &flags, int defaultIndex, bool visible = true, bool enabled = true,
              bool sticky = false)
{
    TLevelControllers &block = drill.controllers;
    for (int i = 0; i < TLevelControllers::ControllerCount; ++i)
        block.controllers[i] = flags.value(i);
    block.defaultIndex = defaultIndex;
    block.enabled = visible;
    block.entryEnabled = enabled;
    block.stickyKeys = sticky;
}

// Gives null for the MIDI device and for -1, which have no window, and also when the instrument's
// window does not exist at the moment. Callers test for null before using it.
TToolWindow *windowOf(const TDesktopScreenDevices &devices, int type)
{
    switch (type) {
    case TScreenDevices::Piano:
        return devices.piano();
    case TScreenDevices::Guitar:
        return devices.guitar();
    case TScreenDevices::SolfegeLadder:
        return devices.solfege();
    case TScreenDevices::PianoRoll:
        return devices.pianoRoll();
    default:
        return nullptr;
    }
}

// Flags of the held notes in the order the instrument reports them. The list stays empty for the
// ladder, the piano roll and the MIDI device, so a comparison with it says something about piano
// and guitar alone.
QList<bool> editableFlags(const TDesktopScreenDevices &devices)
{
    QList<bool> flags;
    if (devices.current() == TScreenDevices::Guitar) {
        for (const TGuitarNote &note : devices.guitar()->pressedNotes())
            flags.append(note.editable);
    } else if (devices.current() == TScreenDevices::Piano) {
        for (const TPressedKey &key : devices.piano()->pressedKeys())
            flags.append(key.editable);
    }
    return flags;
}

// Octave 5 begins at middle C here: this pitch is MIDI note 60, and the E below is 64.
const TPitch c5(TNoteNameNS::nnC, 5);
const TPitch e5(TNoteNameNS::nnE, 5);

} // namespace

class tst_DesktopScreenDevices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void choosesFromBlock_data();
    void choosesFromBlock();
    void switchCarriesHeldNotes_data();
    void switchCarriesHeldNotes();
    void notesReachCurrentInstrument_data();
    void notesReachCurrentInstrument();
    void midiDeviceAnswersNothingOnScreen();
    void pianoBesideMidiShowsFixedNotes();
    void pianoSelectedBesideMidiStaysDisabled();
    void hubFollowsSelectedInstrument();
    void windowDestroyedElsewhereComesBack();
    void hideAllHidesEveryWindow();

private:
    QWidget *mHost = nullptr;
    TTestDrill *mDrill = nullptr;
    TWatchedForm *mForm = nullptr;
    TDesktopScreenDevices *mDevices = nullptr;
};

void tst_DesktopScreenDevices::initTestCase()
{
    // Installed before the first form or devices object exists, so both the reader and the hub are
    // in place whenever a test needs them. Neither is replaced between tests, and flags a test
    // leaves on the hub are still there in the next one.
    TDrillSettings::setReader(&testSettings);
    TAudioSystem::instance()->setMidiHub(new TMidiHub);
}

void tst_DesktopScreenDevices::init()
{
    // Runs before every data row. Some rows and tests leave the number at 2, under which the MIDI
    // device alone brings up no piano.
    settingsAppNum = 1;
    mHost = new QWidget;
    mDrill = new TTestDrill;
    mForm = new TWatchedForm(mDrill);
    mDevices = new TDesktopScreenDevices(nullptr, mHost);
    mDevices->setParentWidget(mForm);
}

void tst_DesktopScreenDevices::cleanup()
{
    // Exactly the reverse of the order in init: the devices go while the form and host they were
    // given still exist, the form goes before the drill it was built on, and the host, parent of
    // the tool windows, goes last.
    delete mDevices;
    delete mForm;
    delete mDrill;
    delete mHost;
}

void tst_DesktopScreenDevices::choosesFromBlock_data()
{
    QTest::addColumn<Flags>("flags");
    QTest::addColumn<int>("defaultIndex");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("appNum");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("pianoBesideMidi");
    QTest::addColumn<bool>("sideIsCurrent");
    QTest::addColumn<bool>("bottomIsPiano");
    QTest::addColumn<bool>("midiAnswers");

    QTest::newRow("piano") << Flags{true, true, false, false, false} << 0 << true << 1 << 0 << false << false << true
                           << false;
    QTest::newRow("guitar at the bottom") << Flags{true, true, false, false, false} << 1 << true << 1 << 1 << false
                                          << false << false << false;
    QTest::newRow("ladder at the side") << Flags{false, false, true, false, false} << 2 << true << 1 << 2 << false
                                        << true << false << false;
    QTest::newRow("piano roll at the side") << Flags{false, false, false, false, true} << 4 << true << 1 << 4
                                            << false << true << false << false;
    QTest::newRow("MIDI device alone") << Flags{false, false, false, true, false} << 3 << true << 1 << 3 << true
                                       << false << true << true;
    QTest::newRow("MIDI device alone, product on its own")
        << Flags{false, false, false, true, false} << 3 << true << 2 << 3 << false << false << false << true;
    // The start controller is the MIDI device (3), yet an allowed on-screen instrument becomes the
    // current one, here the guitar (1). No piano is put beside it, and the MIDI flag expected is
    // false.
    QTest::newRow("MIDI device and guitar") << Flags{false, true, false, true, false} << 3 << true << 1 << 1 << false
                                            << false << false << false;
    // With both ladder and piano roll allowed, the ladder (2) is taken. It sits at the side, which
    // leaves the bottom to the piano shown beside the MIDI device, although the block's own piano
    // flag is off.
    QTest::newRow("MIDI device, ladder after the piano roll")
        << Flags{false, false, true, true, true} << 3 << true << 1 << 2 << true << true << true << true;
    QTest::newRow("ladder with the MIDI device") << Flags{false, false, true, true, false} << 2 << true << 1 << 2
                                                 << true << true << true << true;
    QTest::newRow("not visible") << Flags{true, false, false, false, false} << 0 << false << 1 << -1 << false << false
                                 << false << false;
    // The block allows the piano alone but starts with the guitar. There is no falling back to the
    // piano: the result is -1 and no window.
    QTest::newRow("start controller not allowed") << Flags{true, false, false, false, false} << 1 << true << 1 << -1
                                                  << false << false << false << false;
    QTest::newRow("no controller") << Flags{false, false, false, false, false} << -1 << true << 1 << -1 << false
                                   << false << false << false;
}

void tst_DesktopScreenDevices::choosesFromBlock()
{
    QFETCH(Flags, flags);
    QFETCH(int, defaultIndex);
    QFETCH(bool, visible);
    QFETCH(int, appNum);
    QFETCH(int, current);
    QFETCH(bool, pianoBesideMidi);
    QFETCH(bool, sideIsCurrent);
    QFETCH(bool, bottomIsPiano);
    QFETCH(bool, midiAnswers);

    settingsAppNum = appNum;
    // A form that showed a controller before must forget it when none is chosen.
    mForm->showScreenController(mHost, true);
    setBlock(*mDrill, flags, defaultIndex, visible);
    // The spy has to exist before the drill is handed over, since the signal is sent during that
    // call. It must come exactly once, even when nothing is chosen.
    QSignalSpy buttons(mDevices, &TScreenDevices::setControllerButtons);
    mDevices->setControllerSource(mDrill);

    QCOMPARE(mDevices->current(), current);
    QCOMPARE(mDevices->showPianoWithMidi(), pianoBesideMidi);
    QCOMPARE(mDevices->currentControllerFlag(), midiAnswers);
    QCOMPARE(buttons.count(), 1);
    const QList<QVariant> args = buttons.takeFirst();
    QCOMPARE(args.at(0).toBool(), flags.at(0));
    QCOMPARE(args.at(1).toBool(), flags.at(1));
    QCOMPARE(args.at(2).toBool(), flags.at(2));
    // The signal carries no flag for the MIDI device, so its fourth argument is the piano roll,
    // flag 4 of the block and not flag 3.
    QCOMPARE(args.at(3).toBool(), flags.at(4));
    QCOMPARE(args.at(4).toInt(), current);

    TToolWindow *currentWindow = windowOf(*mDevices, current);
    // Rows whose current controller is 3 or -1 have no window and skip these checks; the loop
    // below still proves that no unexpected window is open.
    if (currentWindow) {
        QVERIFY(currentWindow->isShown());
        QCOMPARE(currentWindow->parentWidget(), mHost);
        QVERIFY(currentWindow->windowFlags().testFlag(Qt::Tool));
    }
    for (int type : {0, 1, 2, 4}) {
        TToolWindow *window = windowOf(*mDevices, type);
        // At most two windows are open: the current one and the piano beside the MIDI device. In
        // the row "ladder with the MIDI device" types 2 and 0 are shown, 1 and 4 are not. A window
        // that was never built counts as not shown.
        const bool expectShown = type == current || (type == 0 && pianoBesideMidi);
        QCOMPARE(window != nullptr && window->isShown(), expectShown);
    }
    QCOMPARE(mForm->sideController.data() != nullptr, sideIsCurrent);
    if (sideIsCurrent)
        QCOMPARE(mForm->sideController.data(), currentWindow);
    if (bottomIsPiano) {
        QCOMPARE(mForm->bottomController.data(), mDevices->piano());
        // Beside the MIDI device the piano only shows what is played.
        QCOMPARE(mDevices->piano()->isEnabled(), !pianoBesideMidi);
    } else if (current == 1) {
        QCOMPARE(mForm->bottomController.data(), mDevices->guitar());
    } else {
        // Reached by a ladder or piano roll without the MIDI device, by the MIDI device without a
        // piano, and by the rows that choose nothing.
        QCOMPARE(mForm->bottomController.data(), nullptr);
    }
}

void tst_DesktopScreenDevices::switchCarriesHeldNotes_data()
{
    QTest::addColumn<bool>("firstEditable");
    QTest::newRow("first editable") << true;
    QTest::newRow("first fixed") << false;
}

void tst_DesktopScreenDevices::switchCarriesHeldNotes()
{
    QFETCH(bool, firstEditable);
    setBlock(*mDrill, {true, true, false, false, false}, 0, true, true, true);
    mDevices->setControllerSource(mDrill);
    QCOMPARE(mDevices->current(), 0);
    QVERIFY(mDevices->piano()->sticky());
    // The flag applies to the first note of the list; the others are pressed as editable. With
    // false, the flags expected after the switch are false for C and true for E.
    mDevices->setPressedNotes(TPitchList({c5, e5}), firstEditable);

    mDevices->selectController(TScreenDevices::Guitar);
    QCOMPARE(mDevices->current(), 1);
    TPitchList held;
    mDevices->getPressedNotes(held);
    QCOMPARE(held.toString(), TPitchList({c5, e5}).toString());
    QCOMPARE(editableFlags(*mDevices), QList<bool>({firstEditable, true}));
    QVERIFY(mDevices->guitar()->sticky());
    QVERIFY(mDevices->guitar()->isShown());
    QVERIFY(!mDevices->piano()->isShown());
    // The notes move rather than being copied: the piano put away must hold none, or they would
    // come back when it is chosen again.
    QVERIFY(mDevices->piano()->pressedKeys().isEmpty());
    QCOMPARE(mForm->bottomController.data(), mDevices->guitar());

    // A new question starts from nothing held.
    mDevices->setControllerSource(mDrill);
    // The block still names the piano as its start (0), but the guitar chosen by hand stays
    // current when the drill is handed over again.
    QCOMPARE(mDevices->current(), 1);
    mDevices->getPressedNotes(held);
    QVERIFY(held.isEmpty());
}

void tst_DesktopScreenDevices::notesReachCurrentInstrument_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("piano") << int(TScreenDevices::Piano);
    QTest::newRow("guitar") << int(TScreenDevices::Guitar);
    QTest::newRow("solfege ladder") << int(TScreenDevices::SolfegeLadder);
    QTest::newRow("piano roll") << int(TScreenDevices::PianoRoll);
}

void tst_DesktopScreenDevices::notesReachCurrentInstrument()
{
    QFETCH(int, type);
    // A ladder on C from middle C up, as a question in C major sets it.
    mDrill->options.solfege.prepareForDo(TNoteNameNS::nnC, c5, true, 0, 1);
    setBlock(*mDrill, {true, true, true, false, true}, type);
    mDevices->setControllerSource(mDrill);
    QCOMPARE(mDevices->current(), type);

    mDevices->setPressedNotes(TPitchList({c5}), true);
    // pressNote adds to what is held, while setPressedNotes states the whole list; C set first and
    // E pressed after it must both be there.
    mDevices->pressNote(e5, true);
    TPitchList held;
    mDevices->getPressedNotes(held);
    QCOMPARE(held.toString(), TPitchList({c5, e5}).toString());
    // Only the current instrument holds them.
    for (const int other : {0, 1, 2, 4}) {
        if (other == type)
            continue;
        // Changing the instrument carries both notes along, so they are read back from the new one
        // before clearAll empties it.
        mDevices->selectController(other);
        mDevices->getPressedNotes(held);
        QCOMPARE(held.toString(), TPitchList({c5, e5}).toString());
        mDevices->clearAll();
        mDevices->getPressedNotes(held);
        QVERIFY(held.isEmpty());
        // Pressed again so that the next round has notes to carry. Starting with the piano, the
        // rounds go piano to guitar, guitar to ladder, ladder to piano roll.
        mDevices->setPressedNotes(TPitchList({c5, e5}), true);
    }
}

void tst_DesktopScreenDevices::midiDeviceAnswersNothingOnScreen()
{
    setBlock(*mDrill, {true, false, false, true, false}, 0);
    mDevices->setControllerSource(mDrill);
    mDevices->setPressedNotes(TPitchList({c5}), true);
    mDevices->selectController(TScreenDevices::MidiDevice);
    // Switching to the MIDI device keeps the controller the student left.
    QCOMPARE(mDevices->current(), 0);
    // Although current() still names the piano, the form has let go of it and its window is
    // hidden.
    QCOMPARE(mForm->bottomController.data(), nullptr);
    QVERIFY(!mDevices->piano()->isShown());

    setBlock(*mDrill, {false, false, false, true, false}, 3);
    // Has to change before the drill is handed over. With 1 the piano would appear beside the MIDI
    // device and there would be a window on screen.
    settingsAppNum = 2;
    mDevices->setControllerSource(mDrill);
    QCOMPARE(mDevices->current(), 3);
    mDevices->setPressedNotes(TPitchList({c5}), true);
    // Starts with a note in it, so that an empty result proves getPressedNotes clears the list it
    // is given even when no instrument is on screen.
    TPitchList held{{e5}};
    mDevices->getPressedNotes(held);
    QVERIFY(held.isEmpty());
}

void tst_DesktopScreenDevices::pianoBesideMidiShowsFixedNotes()
{
    setBlock(*mDrill, {false, false, false, true, false}, 3);
    mDevices->setControllerSource(mDrill);
    QVERIFY(mDevices->showPianoWithMidi());
    mDevices->pressNote(c5, false);
    // An editable note is the student's to enter, which happens on the MIDI device, so this piano
    // ignores it. Of the two presses, the fixed C (60) alone remains.
    mDevices->pressNote(e5, true);
    QCOMPARE(mDevices->piano()->pressedKeys().size(), 1);
    QCOMPARE(mDevices->piano()->pressedKeys().first().midiNum, 60);
    QVERIFY(!mDevices->piano()->pressedKeys().first().editable);
    QVERIFY(!mDevices->piano()->isEnabled());
}

void tst_DesktopScreenDevices::pianoSelectedBesideMidiStaysDisabled()
{
    // Ladder first, with piano and MIDI device allowed and sticky keys on: the ladder takes the
    // side and the piano the bottom.
    setBlock(*mDrill, {true, false, true, true, false}, 2, true, true, true);
    mDevices->setControllerSource(mDrill);
    QCOMPARE(mDevices->current(), 2);
    QVERIFY(mDevices->showPianoWithMidi());
    QCOMPARE(mForm->sideController.data(), mDevices->solfege());
    QVERIFY(mDevices->solfege()->options().sticky);

    mDevices->selectController(TScreenDevices::Piano);
    QCOMPARE(mDevices->current(), 0);
    QVERIFY(mDevices->piano()->isShown());
    // Choosing the piano makes it current but does not turn it into an input. It stays disabled
    // and does not take over the block's sticky keys, which the ladder did.
    QVERIFY(!mDevices->piano()->isEnabled());
    QVERIFY(!mDevices->piano()->sticky());
    QVERIFY(!mDevices->solfege()->isShown());
}

void tst_DesktopScreenDevices::hubFollowsSelectedInstrument()
{
    TMidiHub *hub = TAudioSystem::instance()->midiHub();
    QSignalSpy notes(hub, &TMidiHub::noteOn);
    // Shown but closed for entry: visible is true, enabled is false.
    setBlock(*mDrill, {true, true, false, false, false}, 0, true, false);
    mDevices->setControllerSource(mDrill);
    // An instrument that only shows the question neither answers nor mirrors.
    QVERIFY(!hub->acceptPiano);
    QVERIFY(!hub->showOnPiano);
    QVERIFY(!mDevices->piano()->isEnabled());

    // Changed directly on the drill, so the drill is handed over again for the devices to take it
    // up.
    mDrill->controllers.entryEnabled = true;
    mDevices->setControllerSource(mDrill);
    QVERIFY(hub->acceptPiano);
    QVERIFY(hub->showOnPiano);
    Q_EMIT mDevices->piano()->pianoEvent(TNoteNameNS::nnC, 5, 80);
    // Exactly one note. The piano has been through setControllerSource twice by now, and a second
    // connection to the hub would deliver two.
    QCOMPARE(notes.count(), 1);

    mDevices->selectController(TScreenDevices::Guitar);
    QVERIFY(hub->acceptGuitar);
    QVERIFY(hub->showOnGuitar);
    // The piano put away no longer reaches the hub; the guitar does.
    Q_EMIT mDevices->piano()->pianoEvent(TNoteNameNS::nnD, 5, 80);
    QCOMPARE(notes.count(), 1);
    // Emitting the instrument's own signal stands in for a played string. The count goes from 1 to
    // 2, and the last note is this E and not the D sent by the piano.
    Q_EMIT mDevices->guitar()->guitarEvent(TNoteNameNS::nnE, 4, true);
    QCOMPARE(notes.count(), 2);
    QCOMPARE(notes.last().at(0).value<TNoteNameNS::TNoteName>(), TNoteNameNS::nnE);
}

void tst_DesktopScreenDevices::windowDestroyedElsewhereComesBack()
{
    setBlock(*mDrill, {false, true, false, false, false}, 1);
    mDevices->setControllerSource(mDrill);
    delete mDevices->guitar();
    // The devices must notice that the window is gone and report null instead of a dangling
    // pointer.
    QCOMPARE(mDevices->guitar(), nullptr);
    // With no window left, a note pressed must pass without touching the deleted one. Choosing the
    // same controller again then builds a new window and puts it back at the form's bottom.
    mDevices->pressNote(c5, true);
    mDevices->reselectController();
    QVERIFY(mDevices->guitar());
    QVERIFY(mDevices->guitar()->isShown());
    QCOMPARE(mForm->bottomController.data(), mDevices->guitar());
}

void tst_DesktopScreenDevices::hideAllHidesEveryWindow()
{
    // The result tells whether anything was hidden: false before a window exists, true for the
    // ladder and the piano together, and false again once both are away.
    QVERIFY(!mDevices->hideAll());
    setBlock(*mDrill, {true, false, true, true, false}, 2);
    mDevices->setControllerSource(mDrill);
    QVERIFY(mDevices->solfege()->isShown());
    QVERIFY(mDevices->piano()->isShown());
    QVERIFY(mDevices->hideAll());
    QVERIFY(!mDevices->solfege()->isShown());
    QVERIFY(!mDevices->piano()->isShown());
    QVERIFY(!mDevices->hideAll());
}

QTEST_MAIN(tst_DesktopScreenDevices)
#include "tst_desktop_screen_devices.moc"
