// Playback and tapping of the library drill form: the start media, the delayed question,
// replays and automatic play, the ends of MIDI, wave and video playback, and the taps.

#include "topics/generic_drill/generic_drill_form.h"

void TGenericDrillForm::playQuestion()
{
    TDrillForm::playQuestion();
}

void TGenericDrillForm::retry()
{
    TDrillForm::retry();
}

void TGenericDrillForm::stopPlaying()
{
    TDrillForm::stopPlaying();
}

void TGenericDrillForm::setQuestionTempo(int tempo)
{
    TDrillForm::setQuestionTempo(tempo);
}

bool TGenericDrillForm::eventFilter(QObject *watched, QEvent *event)
{
    return TDrillForm::eventFilter(watched, event);
}

void TGenericDrillForm::replay_clicked()
{
    TDrillForm::replay_clicked();
}

void TGenericDrillForm::aboutToSubmit()
{
    TDrillForm::aboutToSubmit();
}

void TGenericDrillForm::connectMidiHub()
{
    TDrillForm::connectMidiHub();
}

void TGenericDrillForm::disconnectMidiHub()
{
    TDrillForm::disconnectMidiHub();
}

void TGenericDrillForm::playStopped(bool, bool)
{
}

void TGenericDrillForm::tapDelayedStop()
{
}

void TGenericDrillForm::midiCallback(int, int)
{
}

void TGenericDrillForm::videoReady()
{
}

void TGenericDrillForm::midiPlayStopped(bool)
{
}

void TGenericDrillForm::wavePlayStopped(bool)
{
}

void TGenericDrillForm::videoPlayStopped()
{
}

void TGenericDrillForm::setupTapping()
{
}
