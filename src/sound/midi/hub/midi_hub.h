#pragma once

#include <QtCore/QObject>

// Where the notes a student plays come together: MIDI input and the on-screen
// instruments. Drill forms tell it how the expected notes are timed and whether the
// on-screen instruments sound. The audio system owns the program's one hub.
class TMidiHub : public QObject
{
    Q_OBJECT

public:
    explicit TMidiHub(QObject *parent = nullptr);
    ~TMidiHub() override;

    // Beats per minute by which expected notes are timed.
    virtual void setTempo(int tempo) = 0;
    // The time-signature code by which expected notes are timed.
    virtual void setTimeSig(int timeSig) = 0;
    // When set, only notes from MIDI input sound, not those of the on-screen instruments.
    virtual void setMuteScreenInstruments(bool mute) = 0;
};
