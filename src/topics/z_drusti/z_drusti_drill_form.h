#pragma once

#include "topics/drill/tapping_drill_form.h"

#include <memory>

class TZDruStiDrill;

class TDrillBeatCounter;

namespace Ui {
class TZDruStiDrillForm;
}

// The window in which the student taps a drum sticking question with two hands: F or the
// left mouse button on the notation for the left hand, J or the right button for the
// right, a MIDI key below middle C for the left and from middle C up for the right
// (auto-repeated keys ignored). A metronome runs at the question's tempo; when the
// recorder finds the tapping over, the metronome stops and the answer is submitted.
class TZDruStiDrillForm : public TTappingDrillForm
{
    Q_OBJECT

public:
    TZDruStiDrillForm(TZDruStiDrill *drill, QWidget *parent);
    ~TZDruStiDrillForm() override;

    void showDrill() override;
    void retry() override;
    void retranslateUi();

    // The metronome's beats as they pass, and whether they are heard.
    TDrillBeatCounter *beatCounter() const { return mBeats; }

private:
    TZDruStiDrill *mDrill = nullptr;
    std::unique_ptr<Ui::TZDruStiDrillForm> ui;
    TDrillBeatCounter *mBeats = nullptr;
};
