// Recording on the library drill form's record page.

#include "topics/generic_drill/generic_drill_form.h"

void TGenericDrillForm::on_btnRecordStart_clicked()
{
}

void TGenericDrillForm::on_btnRecordStop_clicked()
{
}

void TGenericDrillForm::on_btnRecordPlayAnswer_clicked()
{
}

void TGenericDrillForm::on_btnRecordStopAnswer_clicked()
{
}

void TGenericDrillForm::on_btnRecordPlayStartingPitch_clicked()
{
}

void TGenericDrillForm::on_btnRecordPlayTempo_clicked()
{
}

void TGenericDrillForm::setupRecording()
{
}

void TGenericDrillForm::recordPlayStateChanged(PlayEvent)
{
}

void TGenericDrillForm::stopRecording()
{
}

void TGenericDrillForm::recordingTimerTick()
{
}

void TGenericDrillForm::updateRecordingDuration()
{
}

void TGenericDrillForm::updateRecordButtons()
{
}
