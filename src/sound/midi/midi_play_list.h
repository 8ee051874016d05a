#pragma once

#include "content/music/interval_name.h"
#include "content/music/key.h"
#include "content/music/metronome_options.h"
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
class TNoteCompareResult;

class TMidiPlayList : public QList<TMidiPlayNote>
{
public:
    // Octave steps keep every sounding note within MIDI 12..115.
    static constexpr int HighestOctaveUpNote = 115;
    static constexpr int LowestOctaveDownNote = 12;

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
    // position is -1. The reader never fails: what it does not understand it skips. Its
    // octave stays within 0 to 10, the octaves of the MIDI notes.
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

    // Octaves and clefs. A refused octave step (a note would leave MIDI 12..115) changes
    // nothing and answers false. Clefs are 0 treble, 1 bass, 2 alto, 3 tenor.
    // The clef among the allowed ones whose middle line lies nearest the notes; 4 when
    // none is allowed.
    int bestClef(bool bass, bool tenor, bool alto, bool treble) const;
    int countInClefRange(int clef) const;
    int fitToClef(int clef);
    // Moves octave by octave towards the range (at most ten steps) and answers the signed
    // number of octaves moved.
    int fitToNoteRange(int low, int high);
    int fitToRange(const TPitch &low, const TPitch &high);
    void moveTowardsClef(int clef);
    bool octaveDown();
    bool octaveUp();
    void shiftOctaves(int octaves);

    // Chord play styles.
    // 0 block, 1 arpeggio, 2 arpeggio-block, 3 block-arpeggio, 4 block-arpeggio-block,
    // 5 arpeggio-block-arpeggio, with a quarter rest between; any other style empties the list.
    void applyChordPlayStyle(int style);
    // Every entry sounds together; the last one closes the chord as a whole note.
    void makeBlockChord();
    void setPlayStyle(bool melodic, bool keepOrder, int code);
    TMidiPlayList toBlockChord() const;

    // Keys.
    // Replaces the list by material that sets the key (kind 1 the tonic, 2 V-I, 3 V7-I,
    // any other the tonic triad), then a rest when asked, and answers minus its length at
    // 9,600 ticks to the whole note: the caller starts its question that much later.
    int setKeyCadence(const TKey &key, int kind, bool addRest, int code);
    // Every note whose pitch class is a degree of the key takes that degree's spelling.
    void spellForKey(const TKey &key);
    // From one key to another of the same tonality, degree by degree, alterations kept.
    void transpose(const TKeySignature &from, const TKeySignature &to, TTonality tonality);
    // Every note takes the key's spelling of it, in its own octave number.
    void transposeInKey(const TKeySignature &keySignature, TTonality tonality);
    // Moves material written in C major so that it starts on the degree of a major key
    // whose note is the target, in the target's octave; answers that key's signature (C
    // major when none has the target there).
    TKeySignature transposeToDegreeStart(const TPitch &target, int degree);
    // Moves material written in C to the key, starting on the degree with its alteration
    // (the lowered second of C major starts on D flat).
    void transposeToKeyDegree(const TKey &key, const TScaDeg &degree);

    // Transpositions.
    // Direction 0 up, 1 down; the unison and no interval change nothing.
    void transposeByInterval(TIntervalName interval, int direction);
    // Moves material written in C so that its first note becomes the target and answers
    // the note C reaches: the tonic of the new key. C when nothing moves.
    TNoteName transposeToStartPitch(const TPitch &target);

    // Metronome clicks for the time signature on channel 10, the bar repeated.
    static TMidiPlayList metronomeBar(const TMetronomeOptions &settings, int timeSig, int bars, const QString &grouping);

    // Answers. The list itself is the expected one.
    bool compareIntervals(const TMidiPlayList &answer, TNoteCompareResult &result) const;
    bool comparePitches(const TMidiPlayList &answer, TNoteCompareResult &result) const;
    bool equals(const TMidiPlayList &other, bool byNumber) const;
};

// The MIDI number of the middle line of a clef's staff; 0 for a value that is no clef.
int clefMiddleLineNote(int clef);

Q_DECLARE_METATYPE(TMidiPlayList)
