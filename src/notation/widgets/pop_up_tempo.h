#pragma once

#include "widget/popup/pop_up_dialog.h"

class QLabel;
class QSlider;
class TNotationDuration;
class TTempoFollower;

// The tempo of MIDI playback as a touch-style pop-up: a slider with the beat note and
// the tempo number, in step with the player.
class TPopUpTempo : public TPopUpDialog
{
    Q_OBJECT

public:
    explicit TPopUpTempo(QWidget *parent = nullptr);

    QSlider *slider() const { return mSlider; }
    QLabel *tempoText() const { return mTempoText; }
    TNotationDuration *beatNote() const { return mBeatNote; }

Q_SIGNALS:
    void userSetTempo(int tempo);

protected:
    void fitToSpace(const QSize &) override {}
    void prepareSize() override;

private:
    QSlider *mSlider;
    QLabel *mTempoText;
    TNotationDuration *mBeatNote;
    TTempoFollower *mFollower;
};
