#pragma once

#include "topics/drill/tapping_drill_form.h"

#include <QtCore/QTimer>

#include <memory>

class QPushButton;
class TDrillBeatCounter;
class TZDruStyDrill;

namespace Ui {
class TZDruStyDrillForm;
}

// The window in which the student plays along with a drum style question: the first press
// of the Play button (a mouse button or Space, auto-repeats ignored) or a MIDI note starts
// the groove with its count-in bar, every further press is a tap, and one second after a
// playback that ran to its end the answer is submitted. The Submit button never ends the
// question by itself.
class TZDruStyDrillForm : public TTappingDrillForm
{
    Q_OBJECT

public:
    TZDruStyDrillForm(TZDruStyDrill *drill, QWidget *parent);
    ~TZDruStyDrillForm() override;

    void showDrill() override;
    void retry() override;
    void playQuestion() override;
    void retranslateUi();
    bool started() const { return mStarted; }
    // The one-second wait after the end of playback; a test may fire it at once.
    QTimer &stopTimer() { return mStopTimer; }
    // The count-in's and the groove's beats as they pass, and whether they are heard.
    TDrillBeatCounter *beatCounter() const { return mBeats; }

public Q_SLOTS:
    void noteOn();
    void midiPlayStopped(bool aborted);
    void delayedStop();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void connectMidiHub() override;
    void disconnectMidiHub() override;
    void replay_clicked() override;
    void submit_clicked() override;

private:
    QPushButton *submitButton() const;
    QPushButton *replayButton() const;

    TZDruStyDrill *mDrill = nullptr;
    std::unique_ptr<Ui::TZDruStyDrillForm> ui;
    bool mStarted = false;
    QTimer mStopTimer;
    TDrillBeatCounter *mBeats = nullptr;
};
