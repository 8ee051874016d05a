#pragma once

#include "topics/drill/tapping_drill_form.h"

#include <memory>

class TDrillBeatCounter;
class TDrillTapInput;
class TNotation;
class TZPolRhyDrill;

namespace Ui {
class TZPolRhyDrillForm;
}

// The window in which the student taps a polyrhythm. With one hand: the space bar or any
// mouse button on the notation taps the right-hand part. With two: F or the left mouse
// button taps the left hand, J or the right button the right hand. A MIDI key below
// middle C taps the left hand, from middle C up the right (with one hand every tap counts
// for the right-hand part). Auto-repeated keys are ignored. A metronome runs at the
// question's tempo; when the recorder finds the tapping over, the metronome stops and
// the answer is submitted.
class TZPolRhyDrillForm : public TTappingDrillForm
{
    Q_OBJECT

public:
    TZPolRhyDrillForm(TZPolRhyDrill *drill, QWidget *parent);
    ~TZPolRhyDrillForm() override;

    void showDrill() override;
    void retry() override;
    void retranslateUi() override;

    TNotation *notation() const;

private:
    bool bothHands() const;

    TZPolRhyDrill *mDrill = nullptr;
    std::unique_ptr<Ui::TZPolRhyDrillForm> ui;
    TDrillTapInput *mTapInput = nullptr; // owned by the notation
    TDrillBeatCounter *mBeats = nullptr;
};
