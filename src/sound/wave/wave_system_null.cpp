/*
 * Simulates a wave system from two lists of names, making one null device for each name and
 * handing it the shared clock. A simulated arrival or removal edits the names and emits the change
 * signal, after which the base class's queued handler compares and rebuilds as it does for real
 * hardware.
 */
#include "sound/wave/wave_system_null.h"

#include "sound/wave/wave_input_null.h"
#include "sound/wave/wave_output_null.h"

TWaveSystemNull::TWaveSystemNull(const QStringList &inputNames, const QStringList &outputNames, TWaveClock *clock,
                                 QObject *parent)
    : TWaveSystem(parent)
    , mPresentInputs(inputNames)
    , mPresentOutputs(outputNames)
    , mClock(clock)
{
    refreshInputs();
    refreshOutputs();
}

void TWaveSystemNull::refreshInputs()
{
    clearInputs();
    for (const QString &name : std::as_const(mPresentInputs))
        mInputs.append(new TWaveInputNull(name, mClock));
    mDefaultInputIndex = mInputs.isEmpty() ? -1 : 0;
}

void TWaveSystemNull::refreshOutputs()
{
    clearOutputs();
    for (const QString &name : std::as_const(mPresentOutputs))
        mOutputs.append(new TWaveOutputNull(name, mClock));
    mDefaultOutputIndex = mOutputs.isEmpty() ? -1 : 0;
}

// The new device has no object until the queued handler has run, so the caller must let the event
// loop turn before looking for it.
void TWaveSystemNull::simulateArrival(bool isInput, const QString &name)
{
    (isInput ? mPresentInputs : mPresentOutputs).append(name);
    Q_EMIT signalAudioHardwareChanged();
}

// The name goes first, so the later rebuild does not create the device again; until then its
// marked object stays in the list.
void TWaveSystemNull::simulateRemoval(bool isInput, const QString &name)
{
    if (isInput) {
        mPresentInputs.removeOne(name);
        for (TWaveInput *input : std::as_const(mInputs)) {
            if (input->name() == name)
                input->deviceRemoved();
        }
    } else {
        mPresentOutputs.removeOne(name);
        for (TWaveOutput *output : std::as_const(mOutputs)) {
            if (output->name() == name)
                output->deviceRemoved();
        }
    }
    Q_EMIT signalAudioHardwareChanged();
}
