#pragma once

#include "content/music/pitch_list.h"
#include "sound/midi/midi_play_note.h"

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QString>

// The ordered list of notes to play, known to the type system by its own name
// "TMidiPlayList". It has no JSON form. Order is playing order; a chord is written as its
// members with duration code 0 followed by one member that carries the chord's length.
// A sounding note below is an entry for which TMidiPlayNote::isNote holds, a length its
// TMidiPlayNote::ticks.
class TMidiPlayList : public QList<TMidiPlayNote>
{
public:
    // Building.
    void addNote(TNoteName name, int octave, int code, bool rest = false, int dots = 0);
    // Number 0 (or below) appends a rest.
    void addNoteNum(int number, int code, int dots, bool sharps);
    void addPitch(const TPitch &pitch, int code, int dots = 0);
    // Fills a span given at 9,600 ticks to the whole note with rests, longest first; what
    // is left below a thirty-second is dropped.
    void addRestTicks(int span);
    void appendList(const TMidiPlayList &list);
    // Appends the entries from the second-to-last back to the first, so an ascending
    // figure comes back down without repeating its top note.
    void appendMirror();
    void insertList(int position, const TMidiPlayList &list);
    void prependList(const TMidiPlayList &list);
    void reverse();
    // Every pitch but the last with code 0 and the last with the code: one chord.
    void setChord(const TPitchList &pitches, int code);
    void setPitches(const TPitchList &pitches, int code);

    // The note-string language.
    void appendNoteString(const QString &text, bool preferSharps);
    void appendRhythmString(const QString &text) { parseRhythmString(text); }
    // Inserts the notes read from the text at the position, or appends them when the
    // position is -1. The reader never fails: what it does not understand it skips.
    void parseNoteString(const QString &text, bool preferSharps, int position = -1);
    // Clears the list and reads the percussion rhythm form (W M C Q S D B strokes, lower
    // case for rests, TTT KKK LLL HH GG groups).
    void parseRhythmString(const QString &text);
    void setNoteString(const QString &text, bool preferSharps);
    // With channel and length codes; pitches as "N" numbers or as names with octaves.
    QString toNoteString(bool byNumber) const;
    QString toPitchString(bool byNumber) const;
    // A tuplet code is followed by a blank, so the text reads back as written.
    QString toRhythmString() const;

    // Queries.
    int countAbove(int number) const;
    QList<int> distinctLengths() const;
    int firstNoteIndex() const;
    int firstRestIndex() const;
    int firstTupletIndex() const;
    // Where each rhythmic unit ends; a tuplet group is one unit.
    QList<int> groupLengths() const;
    bool hasEqualDurations() const;
    bool isAscending() const;
    TMidiPlayList notesAbove(int number) const;
    TMidiPlayList notesBelow(int number) const;
    int octaveSpan() const;
    int pitchSpan() const;
    TPitchList pitches() const;
    bool prefersSharps(bool defaultSharps) const;
    // The sounding notes as the user reads them, with octave numbers: "C5,E5,G5".
    QString toDisplayString() const;

    // Editing.
    void replaceDurations(int code);
    void setDuration(int code);
    void setNoteNum(int number, bool sharps);
};

Q_DECLARE_METATYPE(TMidiPlayList)
