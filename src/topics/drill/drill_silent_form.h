#pragma once

#include "topics/drill/drill_form.h"

// The drill form whose question is not played and whose only drill button is Submit:
// playing, the answer buttons and the MIDI hub do nothing (a form that takes the MIDI
// keyboard connects the hub itself).
class TSilentDrillForm : public TDrillForm
{
    Q_OBJECT

public:
    using TDrillForm::TDrillForm;

    void playQuestion() override;

protected:
    void playAnswer_clicked() override;
    void clearAnswer_clicked() override;
    void checkAnswer_clicked() override;
    void connectMidiHub() override;
    void disconnectMidiHub() override;
};
