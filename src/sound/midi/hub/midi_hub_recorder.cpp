/*
 * Stores each setting in its own member, so the getters answer the latest value, and appends the
 * setter's name and argument to the call list, repeated values included.
 */
#include "sound/midi/hub/midi_hub_recorder.h"

TMidiHubRecorder::TMidiHubRecorder(QObject *parent)
    : TMidiHub(parent)
{
}

TMidiHubRecorder::~TMidiHubRecorder() = default;

void TMidiHubRecorder::setTempo(int tempo)
{
    mTempo = tempo;
    mCalls.append({ "setTempo", tempo });
}

void TMidiHubRecorder::setTimeSig(int timeSig)
{
    mTimeSig = timeSig;
    mCalls.append({ "setTimeSig", timeSig });
}

void TMidiHubRecorder::setMuteScreenInstruments(bool mute)
{
    mMuteScreenInstruments = mute;
    mCalls.append({ "setMuteScreenInstruments", mute });
}
