#pragma once

#include "topics/drill/tapping_drill_form.h"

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
class TZRhyTapDrillForm : public TTappingDrillForm
{
    Q_OBJECT

public:
    TZRhyTapDrillForm(TDrill *drill, QWidget *parent = nullptr);
    ~TZRhyTapDrillForm() override;

    void showDrill() override;
    void retry() override;

    QPushButton *tapButton() const;
    // The metronome's beats as they pass, and whether they are heard.
    TDrillBeatCounter *beatCounter() const { return mBeats; }

public slots:
    // A tap of the left hand, whichever key of the MIDI keyboard is played.
    void noteOn();

protected:
    void retranslateUi() override;
    void submit_clicked() override;
    void connectMidiHub() override;
    void disconnectMidiHub() override;

private:
    TZRhyTapDrill *mDrill;
    std::unique_ptr<Ui::TZRhyTapDrillForm> ui;
    TDrillBeatCounter *mBeats = nullptr;
};
