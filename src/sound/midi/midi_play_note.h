#pragma once

#include "content/music/duration.h"
#include "content/music/note_name.h"
#include "content/music/pitch.h"

#include <QtCore/QMetaType>
#include <QtCore/QObject>

// One entry of a play list: a note, a rest or a callback marker, with its duration. A
// duration code of 0 makes the entry sound together with the next one (a chord member).
class TMidiPlayNote : public TDuration
{
    Q_GADGET
    Q_PROPERTY(bool callBack MEMBER callBack)
    Q_PROPERTY(int channel MEMBER channel)
    Q_PROPERTY(int noteNum MEMBER noteNum)
    Q_PROPERTY(TNoteNameNS::TNoteName noteName MEMBER noteName)
    Q_PROPERTY(int octave MEMBER octave)
    Q_PROPERTY(bool courtesy MEMBER courtesy)
    Q_PROPERTY(bool tied MEMBER tied)
    Q_PROPERTY(int velocity MEMBER velocity)
    Q_PROPERTY(int duration MEMBER duration)
    Q_PROPERTY(int dotted MEMBER dotted)
    Q_PROPERTY(bool rest MEMBER rest)
    Q_PROPERTY(int tupletBase MEMBER tupletBase)
    Q_PROPERTY(int tupletRight MEMBER tupletRight)
    Q_PROPERTY(int tupletLeft MEMBER tupletLeft)
    Q_PROPERTY(TDuration::NotationPosition tupletPosition MEMBER tupletPosition)

public:
    static constexpr int DefaultVelocity = 80;

    TMidiPlayNote() = default;
    explicit TMidiPlayNote(const TDuration &duration);

    // Every field but the courtesy flag; durations compare as durations do.
    friend bool operator==(const TMidiPlayNote &a, const TMidiPlayNote &b);

    // The accidental index of the name (0 double flat .. 4 double sharp); 2 for rests,
    // markers and entries without a name.
    int accidental() const;
    // Three-way order: a sounding note is greater than a rest or marker and two rests are
    // equal; otherwise by MIDI number, or by octave and then name.
    int compare(const TMidiPlayNote &other, bool byNumber) const;
    // The length at 1,024 to the whole note, scaled by the tuplet; 0 for markers.
    double exactTicks() const;
    bool isNote() const { return !callBack && !rest; }
    bool isRest() const { return rest && !callBack; }
    bool isSharpSpelling(bool defaultSharps) const;
    bool isTuplet() const;
    // The empty pitch for rests and markers.
    TPitch pitch() const;
    void setNoteNameOctave(TNoteName name, int octave, bool courtesyAcc = false);
    // A number above 0 becomes a note spelled with sharps or flats; any other a rest.
    void setNoteNum(int number, bool sharps);
    // Name nnNone makes the entry a rest.
    void setPitch(const TPitch &pitch);
    // exactTicks as a whole number, held to the range of int.
    int ticks() const;
    void updateNoteNum();

    bool callBack = false;
    int channel = 1; // 1-16
    int noteNum = 0; // 0 for rests and markers
    TNoteName noteName = TNoteNameNS::nnNone;
    int octave = 5;
    bool courtesy = false;
    bool tied = false; // to the next entry
    int velocity = DefaultVelocity;
};

Q_DECLARE_METATYPE(TMidiPlayNote)
