#include "topics/drill/desktop_screen_devices.h"

#include "core/drill_settings.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/hub/midi_hub.h"
#include "topics/drill/drill.h"
#include "topics/drill/drill_form.h"

#include <QtCore/QLoggingCategory>

Q_LOGGING_CATEGORY(lcScreenDevices, "kd.topics.screen_devices")

namespace {

// A tool window with a title bar and no title-bar buttons.
constexpr Qt::WindowFlags instrumentWindowFlags = Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint;

// The product that runs on its own shows no piano beside the student's MIDI device.
bool pianoBesideMidi()
{
    return TDrillSettings::current().appNum != 2;
}

} // namespace

TDesktopScreenDevices::TDesktopScreenDevices(QObject *runner, QWidget *parentWidget)
    : TScreenDevices(runner)
    , mParentWidget(parentWidget)
{
}

TDesktopScreenDevices::~TDesktopScreenDevices()
{
    if (mGuitar)
        mGuitar->deleteLater();
    if (mPiano)
        mPiano->deleteLater();
    if (mPianoRoll)
        mPianoRoll->deleteLater();
    if (mSolfege)
        mSolfege->deleteLater();
    mGuitar = nullptr;
    mPiano = nullptr;
    mPianoRoll = nullptr;
    mSolfege = nullptr;
}

TMidiHub *TDesktopScreenDevices::hub()
{
    return TAudioSystem::instance()->midiHub();
}

void TDesktopScreenDevices::setParentWidget(QWidget *parent)
{
    mDrillForm = qobject_cast<TDrillForm *>(parent);
}

bool TDesktopScreenDevices::allowed(int type) const
{
    return type >= 0 && type < TLevelControllers::ControllerCount && mControllers.controllers[type];
}

bool TDesktopScreenDevices::answersFromMidi(int type) const
{
    return (type == MidiDevice && mControllers.count() == 1) || (type == SolfegeLadder && allowed(MidiDevice));
}

bool TDesktopScreenDevices::currentControllerFlag() const
{
    return answersFromMidi(mCurrent);
}

void TDesktopScreenDevices::setControllerSource(TDrill *drill)
{
    clearAll();
    mDrill = drill;
    if (drill) {
        mControllers = drill->controllers;
        mSolfegeOptions = drill->options.solfege;
    } else {
        mControllers = TLevelControllers();
    }
    mSolfegeOptions.visible = mControllers.enabled;
    mSolfegeOptions.enabled = mControllers.entryEnabled;
    mSolfegeOptions.sticky = mControllers.stickyKeys;
    if (mPianoRoll && drill)
        mPianoRoll->setKeyboardNamesOnWhite(ControllerOptions::NamesOnKeys(drill->options.pianoRollLabels));

    if (!mControllers.enabled) {
        mCurrent = NoController;
        mShowPianoWithMidi = false;
    } else {
        if (!allowed(mCurrent))
            mCurrent = allowed(mControllers.defaultIndex) ? mControllers.defaultIndex : int(NoController);
        mShowPianoWithMidi = false;
        if (mCurrent == NoController) {
            // Nothing the block allows to start with.
        } else if (answersFromMidi(mCurrent)) {
            mShowPianoWithMidi = pianoBesideMidi();
        } else if (mCurrent == MidiDevice) {
            // The MIDI device together with on-screen controllers: start on the first of
            // those.
            mCurrent = NoController;
            for (const int type : {int(Piano), int(Guitar), int(SolfegeLadder), int(PianoRoll)}) {
                if (allowed(type)) {
                    mCurrent = type;
                    break;
                }
            }
            if (mCurrent == NoController && allowed(MidiDevice))
                mCurrent = MidiDevice;
            if (mCurrent == SolfegeLadder)
                mShowPianoWithMidi = pianoBesideMidi();
        }
    }
    selectController(mCurrent);
}

void TDesktopScreenDevices::reselectController()
{
    selectController(mCurrent);
}

void TDesktopScreenDevices::createPiano()
{
    if (mPiano)
        return;
    mPiano = new TPianoWidgetDesktop(mParentWidget.data(), instrumentWindowFlags);
    mPiano->setWindowTitle(tr("Piano"));
    mPiano->setProperty("oneOctave", false);
}

void TDesktopScreenDevices::putAwayWindows(int type)
{
    TMidiHub *midiHub = hub();
    if (mPiano && type != Piano && !mShowPianoWithMidi) {
        mPiano->clearPressedKeys();
        mPiano->setShown(false);
        if (midiHub)
            midiHub->setPiano(nullptr);
    }
    if (mPianoRoll && type != PianoRoll) {
        mPianoRoll->clearPressedKeys();
        mPianoRoll->setShown(false);
        if (midiHub)
            midiHub->setPianoRoll(nullptr);
    }
    if (mGuitar && type != Guitar) {
        mGuitar->clearPressedNotes();
        mGuitar->setShown(false);
        if (midiHub)
            midiHub->setGuitar(nullptr);
    }
    if (mSolfege && type != SolfegeLadder) {
        mSolfege->clearPressedSteps();
        mSolfege->setShown(false);
        if (midiHub)
            midiHub->setSolfege(nullptr);
    }
}

void TDesktopScreenDevices::selectController(int type)
{
    TPitchList pressed;
    getPressedNotes(pressed);
    putAwayWindows(type);

    TMidiHub *midiHub = hub();
    const bool enabled = mControllers.entryEnabled;
    const bool sticky = mControllers.stickyKeys;
    const int octaveAdjust = mDrill ? mDrill->options.pianoRollOctaveAdjust() : -1;
    TDrillForm *form = mDrillForm.data();

    switch (type) {
    case Piano:
        createPiano();
        if (midiHub) {
            midiHub->setPiano(mPiano);
            midiHub->acceptPiano = enabled;
            midiHub->showOnPiano = enabled;
        }
        mPiano->setEnabled(enabled);
        mPiano->setSticky(sticky);
        mPiano->setPressedNotes(pressed, mFirstEditable);
        mPiano->setShown(true);
        mPiano->setOctaveAdjustDisplay(octaveAdjust);
        mPiano->update();
        if (mDrill)
            mPiano->setKeyboardNamesOnWhite(ControllerOptions::NamesOnKeys(mDrill->options.keyboardLabels));
        mCurrent = Piano;
        if (form)
            form->showScreenController(mPiano, true);
        break;
    case Guitar:
        if (!mGuitar) {
            mGuitar = new TGuitarWidgetDesktop(mParentWidget.data(), instrumentWindowFlags);
            mGuitar->setWindowTitle(tr("Guitar"));
        }
        if (midiHub) {
            midiHub->setGuitar(mGuitar);
            midiHub->acceptGuitar = enabled;
            midiHub->showOnGuitar = enabled;
        }
        mGuitar->setEnabled(enabled);
        mGuitar->setSticky(sticky);
        mGuitar->setPressedNotes(pressed, mFirstEditable);
        mGuitar->setShown(true);
        mCurrent = Guitar;
        if (form)
            form->showScreenController(mGuitar, true);
        break;
    case SolfegeLadder:
        if (!mSolfege) {
            mSolfege = new TSolfegeWidget(mParentWidget.data(), instrumentWindowFlags);
            mSolfege->setWindowTitle(tr("Solfege"));
        }
        if (midiHub) {
            midiHub->setSolfege(mSolfege);
            midiHub->acceptSolfege = enabled;
            midiHub->showOnSolfege = enabled;
        }
        mSolfegeOptions.visible = true;
        mSolfegeOptions.enabled = enabled;
        mSolfegeOptions.sticky = sticky;
        mSolfege->setOptions(mSolfegeOptions);
        mSolfege->setPressedNotes(pressed, mFirstEditable);
        mSolfege->setShown(mControllers.enabled);
        mCurrent = SolfegeLadder;
        if (form)
            form->setScreenController(mSolfege);
        break;
    case PianoRoll:
        if (!mPianoRoll) {
            mPianoRoll = new TPianoRollWidget(mParentWidget.data(), instrumentWindowFlags);
            mPianoRoll->setWindowTitle(tr("Piano Roll"));
            if (mDrill)
                mPianoRoll->setKeyboardNamesOnWhite(ControllerOptions::NamesOnKeys(mDrill->options.pianoRollLabels));
        }
        if (midiHub) {
            midiHub->setPianoRoll(mPianoRoll);
            midiHub->acceptPianoRoll = enabled;
            midiHub->showOnPianoRoll = enabled;
        }
        mPianoRoll->setEnabled(enabled);
        mPianoRoll->setSticky(sticky);
        mPianoRoll->setPressedNotes(pressed, mFirstEditable);
        mPianoRoll->setShown(true);
        mPianoRoll->setOctaveAdjustDisplay(octaveAdjust);
        mPianoRoll->update();
        mCurrent = PianoRoll;
        if (form)
            form->setScreenController(mPianoRoll);
        break;
    default:
        if (form)
            form->clearScreenController();
        break;
    }

    if (mShowPianoWithMidi) {
        // The piano only shows what the MIDI device plays: it is not attached to the hub.
        createPiano();
        mPiano->setEnabled(false);
        mPiano->setSticky(false);
        mPiano->setShown(true);
        if (form)
            form->showScreenController(mPiano, false);
    }

    Q_EMIT setControllerButtons(mControllers.controllers[TLevelControllers::Keyboard],
                                mControllers.controllers[TLevelControllers::Guitar],
                                mControllers.controllers[TLevelControllers::SolfegeLadder],
                                mControllers.controllers[TLevelControllers::PianoRoll], mCurrent);

    if (form && !form->isHidden())
        form->activateWindow();
}

void TDesktopScreenDevices::clearAll()
{
    if (mGuitar)
        mGuitar->clearPressedNotes();
    if (mPiano)
        mPiano->clearPressedKeys();
    if (mPianoRoll)
        mPianoRoll->clearPressedKeys();
    if (mSolfege)
        mSolfege->clearPressedSteps();
}

bool TDesktopScreenDevices::hideAll()
{
    bool wasShown = false;
    for (TToolWindow *window : {static_cast<TToolWindow *>(mGuitar.data()), static_cast<TToolWindow *>(mPiano.data()),
                                static_cast<TToolWindow *>(mPianoRoll.data()),
                                static_cast<TToolWindow *>(mSolfege.data())}) {
        if (window) {
            wasShown = wasShown || window->isShown();
            window->setShown(false);
        }
    }
    return wasShown;
}

void TDesktopScreenDevices::setPressedNotes(const TPitchList &pitches, bool firstEditable)
{
    clearAll();
    mFirstEditable = firstEditable;
    showPressed(pitches, mCurrent);
}

void TDesktopScreenDevices::showPressed(const TPitchList &pressed, int type)
{
    switch (type) {
    case Piano:
        if (mPiano)
            mPiano->setPressedNotes(pressed, mFirstEditable);
        break;
    case Guitar:
        if (mGuitar)
            mGuitar->setPressedNotes(pressed, mFirstEditable);
        break;
    case SolfegeLadder:
        if (mSolfege)
            mSolfege->setPressedNotes(pressed, mFirstEditable);
        break;
    case PianoRoll:
        if (mPianoRoll)
            mPianoRoll->setPressedNotes(pressed, mFirstEditable);
        break;
    default:
        break;
    }
}

void TDesktopScreenDevices::getPressedNotes(TPitchList &pitches)
{
    pitches.clear();
    switch (mCurrent) {
    case Piano:
        if (mPiano)
            mPiano->getPressedNotes(pitches);
        break;
    case Guitar:
        if (mGuitar)
            mGuitar->getPressedNotes(pitches);
        break;
    case SolfegeLadder:
        if (mSolfege)
            mSolfege->getPressedNotes(pitches);
        break;
    case PianoRoll:
        if (mPianoRoll)
            mPianoRoll->getPressedNotes(pitches);
        break;
    default:
        break;
    }
}

void TDesktopScreenDevices::pressNote(const TPitch &pitch, bool editable)
{
    qCDebug(lcScreenDevices) << "TScreendevices: pressNote" << pitch.toString() << "editable" << editable;
    switch (mCurrent) {
    case Piano:
        if (mPiano)
            mPiano->pressNote(pitch, editable);
        break;
    case Guitar:
        if (mGuitar)
            mGuitar->pressNote(pitch, editable);
        break;
    case SolfegeLadder:
        if (mSolfege)
            mSolfege->setNoteDown(pitch, editable);
        break;
    case PianoRoll:
        if (mPianoRoll)
            mPianoRoll->pressNote(pitch, editable);
        break;
    default:
        break;
    }
    if (mShowPianoWithMidi && !editable && mPiano)
        mPiano->pressNote(pitch, false);
}
