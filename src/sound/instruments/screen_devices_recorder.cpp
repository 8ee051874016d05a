/*
 * Stands in for real instrument windows by logging the name of each overridden operation that is
 * not const and keeping its arguments where a getter or a later answer needs them. No windows are
 * shown and no signals are emitted.
 */
#include "sound/instruments/screen_devices_recorder.h"

TScreenDevicesRecorder::TScreenDevicesRecorder(QObject *parent)
    : TScreenDevices(parent)
{
}

TScreenDevicesRecorder::~TScreenDevicesRecorder() = default;

void TScreenDevicesRecorder::setParentWidget(QWidget *parent)
{
    mParentWidget = parent;
    mCalls.append("setParentWidget");
}

void TScreenDevicesRecorder::setControllerSource(TDrill *drill)
{
    mControllerSource = drill;
    mCalls.append("setControllerSource");
}

void TScreenDevicesRecorder::reselectController()
{
    mCalls.append("reselectController");
}

bool TScreenDevicesRecorder::hideAll()
{
    mCalls.append("hideAll");
    return mHideAllResult;
}

// Empties the notes only; the log of calls stays and gains this one.
void TScreenDevicesRecorder::clearAll()
{
    mPressedNotes.clear();
    mCalls.append("clearAll");
}

void TScreenDevicesRecorder::setPressedNotes(const TPitchList &pitches, bool firstEditable)
{
    Q_UNUSED(firstEditable)
    mPressedNotes = pitches;
    mCalls.append("setPressedNotes");
}

void TScreenDevicesRecorder::getPressedNotes(TPitchList &pitches)
{
    pitches = mPressedNotes;
    mCalls.append("getPressedNotes");
}

// Adds to the notes already held, where setPressedNotes replaces them.
void TScreenDevicesRecorder::pressNote(const TPitch &pitch, bool editable)
{
    Q_UNUSED(editable)
    mPressedNotes.append(pitch);
    mCalls.append("pressNote");
}

// The stored type is what currentControllerFlag compares with MidiDevice.
void TScreenDevicesRecorder::selectController(int type)
{
    mCurrent = type;
    mCalls.append("selectController");
}
