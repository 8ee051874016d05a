#pragma once

#include "content/music/note_name.h"
#include "topics/drill/drill_form.h"
#include "topics/drill/drill_tapping.h"
#include "widget/drill/tap_item.h"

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
class TZPolRhyDrillForm : public TDrillForm
{
    Q_OBJECT

public:
    TZPolRhyDrillForm(TZPolRhyDrill *drill, QWidget *parent);
    ~TZPolRhyDrillForm() override;

    void showDrill() override;
    void retry() override;
    void playQuestion() override;
    void scrapeDrill() override;
    void retranslateUi() override;

    TNotation *notation() const;
    const TDrillTapping &recorderState() const { return mTapping; }

public Q_SLOTS:
    void noteOn(TNoteNameNS::TNoteName noteName, int octave);
    void metronomeSlot();

protected:
    void playAnswer_clicked() override;
    void clearAnswer_clicked() override;
    void checkAnswer_clicked() override;
    void connectMidiHub() override;
    void disconnectMidiHub() override;

private:
    void tap(Tapping::TapKey key);
    bool bothHands() const;

    TZPolRhyDrill *mDrill = nullptr;
    std::unique_ptr<Ui::TZPolRhyDrillForm> ui;
    TDrillTapping mTapping;
    TDrillTapInput *mTapInput = nullptr; // owned by the notation
    TDrillBeatCounter *mBeats = nullptr;
};
