#include "topics/drill/drill_silent_form.h"

void TSilentDrillForm::playQuestion() {}
void TSilentDrillForm::playAnswer_clicked() {}
void TSilentDrillForm::clearAnswer_clicked() {}
void TSilentDrillForm::checkAnswer_clicked() {}
void TSilentDrillForm::connectMidiHub() {}
void TSilentDrillForm::disconnectMidiHub() {}
