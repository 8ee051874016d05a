/*
 * Builds its port lists from plain name lists, so a program can run without MIDI hardware. The
 * constructor fills both lists; afterwards refreshInputs makes a new set of scripted inputs, while
 * the outputs live on unchanged.
 */
#include "sound/midi/devices/midi_system_null.h"

#include "sound/midi/devices/midi_input_scripted.h"
#include "sound/midi/devices/midi_output_recorder.h"

namespace {

class TSynthesizerStandIn : public TMidiOutputRecorder
{
public:
    using TMidiOutputRecorder::TMidiOutputRecorder;
    bool isSynthesizer() const override { return true; }
};

} // namespace

TMidiSystemNull::TMidiSystemNull(const QStringList &inputNames, const QStringList &outputNames,
                                 const QString &synthesizerName, QObject *parent)
    : TMidiSystem(parent)
    , mInputNames(inputNames)
    , mOutputNames(outputNames)
    , mSynthesizerName(synthesizerName)
{
    // Called from a constructor, this resolves to this class's own override, not to one in a
    // derived class.
    refreshInputs();
    for (const QString &name : std::as_const(mOutputNames)) {
        mOutputs.append(name == mSynthesizerName ? new TSynthesizerStandIn(name)
                                                 : new TMidiOutputRecorder(name));
    }
}

void TMidiSystemNull::refreshInputs()
{
    clearInputs();
    for (const QString &name : std::as_const(mInputNames))
        mInputs.append(new TMidiInputScripted(name));
}

// The ports stay as they are: only the count tells that a refresh was asked for.
void TMidiSystemNull::refreshOutputs()
{
    ++mRefreshOutputs;
}

bool TMidiSystemNull::prepareSynthesizer(TTaskResult &result)
{
    // Without a callback the answer is true and result is left untouched.
    return mPrepare ? mPrepare(result) : true;
}
