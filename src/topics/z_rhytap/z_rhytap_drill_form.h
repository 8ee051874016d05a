#pragma once

#include "topics/drill/drill_form.h"
#include "topics/drill/drill_tapping.h"

#include <memory>

class QPushButton;
class TDrillBeatCounter;
class TZRhyTapDrill;

namespace Ui {
class TZRhyTapDrillForm;
}

// The window of a rhythm tapping question: the rhythm on a staff and the Tap button. The
// metronome runs while the student taps with the mouse or the space bar on the button, or
// with any key of a MIDI keyboard; the form submits by itself once the recorder reports
// the end of the tapping. Clicking Tap never submits.
class TZRhyTapDrillForm : public TDrillForm
{
    Q_OBJECT

public:
    TZRhyTapDrillForm(TDrill *drill, QWidget *parent = nullptr);
    ~TZRhyTapDrillForm() override;

    void showDrill() override;
    void retry() override;
    void playQuestion() override;
    void scrapeDrill() override;

    QPushButton *tapButton() const;
    const TDrillTapping &recorderState() const { return mTapping; }
    // The metronome's beats as they pass, and whether they are heard.
    TDrillBeatCounter *beatCounter() const { return mBeats; }

public slots:
    // A tap of the left hand.
    void noteOn();
    // Asked on every tick of the player: ends the question once the tapping is over.
    void metronomeSlot();

protected:
    void retranslateUi() override;
    void submit_clicked() override;
    void playAnswer_clicked() override;
    void clearAnswer_clicked() override;
    void checkAnswer_clicked() override;
    void connectMidiHub() override;
    void disconnectMidiHub() override;

private:
    TZRhyTapDrill *mDrill;
    TDrillTapping mTapping;
    std::unique_ptr<Ui::TZRhyTapDrillForm> ui;
    TDrillBeatCounter *mBeats = nullptr;
};
