#pragma once

#include <QtWidgets/QWidget>

class QLabel;
class QSlider;
class TNotationDuration;
class TTempoFollower;

// The tempo slider of the activity tool bar: sets the tempo of MIDI playback and follows
// every tempo the player reports, whoever set it.
class TToolBarTempo : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool beatVisible READ beatVisible WRITE setBeatVisible)
    Q_PROPERTY(bool labelVisible READ labelVisible WRITE setLabelVisible)

public:
    explicit TToolBarTempo(QWidget *parent = nullptr);

    bool beatVisible() const;
    void setBeatVisible(bool visible);
    bool labelVisible() const;
    void setLabelVisible(bool visible);

    QSlider *slider() const { return mSlider; }
    QLabel *tempoText() const { return mTempoText; }
    TNotationDuration *beatNote() const { return mBeatNote; }

Q_SIGNALS:
    void userSetTempo(int tempo);

private:
    QLabel *mLabel;
    QSlider *mSlider;
    QLabel *mTempoText;
    TNotationDuration *mBeatNote;
    TTempoFollower *mFollower;
};
