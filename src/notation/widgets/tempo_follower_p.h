#pragma once

#include <QtCore/QObject>

class QLabel;
class QSlider;
class TNotationDuration;

// Keeps a tempo slider, its "= n" text and its beat note in step with the MIDI player:
// every tempo the player reports moves them, and only a move by the user sets the
// player's tempo (and is announced through userSetTempo).
class TTempoFollower : public QObject
{
    Q_OBJECT

public:
    // textContext is the translation context of the owner's "= %1".
    TTempoFollower(QSlider *slider, QLabel *text, TNotationDuration *beatNote, const char *textContext, QObject *parent);

Q_SIGNALS:
    void userSetTempo(int tempo);

public Q_SLOTS:
    void midiTempoChanged(int tempo, int duration, int dotCount);

private:
    void sliderMoved(int value);

    QSlider *mSlider;
    QLabel *mText;
    TNotationDuration *mBeatNote;
    const char *mTextContext;
    bool mUpdating = false;
};
