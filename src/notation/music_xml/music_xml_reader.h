#pragma once

#include "content/music/key.h"
#include "content/music/note_name.h"
#include "content/music/time_sig_item.h"
#include "content/music/transposition_interval.h"
#include "core/xml/xml_stream_reader.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>

// Debug output of the MusicXML import ("kd.notation.music_xml"), off unless a logging
// rule turns it on.
Q_DECLARE_LOGGING_CATEGORY(lcNotationMusicXml)

class QIODevice;
class TNotationEvent;
class TNotationPart;
class TNotationScore;
class TNotationVoice;

// What the part list says about one instrument id: its name and its MIDI settings. The
// score-instrument and the midi-instrument of one id fill the same record.
struct MusicXmlInstrument
{
    bool scoreInstrumentSeen = false;
    bool midiInstrumentSeen = false;
    QString instrumentName;
    int midiChannel = 0;
    int midiProgram = 0;
    int midiUnpitched = 0;
    // The note that the unpitched MIDI number sounds on the drum channel, named with
    // sharps, octave in the notation's numbering (middle C in octave 5).
    TNoteName unpitchedNoteName = TNoteNameNS::nnNone;
    int unpitchedOctave = 0;
};

// One cell of an accidental-state table: the accidental in force for a letter in an
// octave (0 double flat, 1 flat, 2 natural, 3 sharp, 4 double sharp) and the index of the
// voice that set it, -1 for the key signature.
struct MusicXmlAccidentalCell
{
    int accidental = 2;
    int voice = -1;
};
// 11 octaves (notation numbering 0..10) of 7 letters C..B.
using MusicXmlAccidentalTable = std::array<std::array<MusicXmlAccidentalCell, 7>, 11>;

// Imports one partwise MusicXML document into a score. The reader lives for one import:
// construct it on an open device, set the target key, call read once.
//
// Every failure goes through fail(), so the first one wins; once the stream holds an
// error no further elements come, every element loop ends and read() returns the message
// with its line, column and the chain of open elements.
class TMusicXmlReader : public TXmlStreamReader
{
    Q_DECLARE_TR_FUNCTIONS(TMusicXmlReader)

public:
    // The device must be open for reading; it is not owned.
    explicit TMusicXmlReader(QIODevice *device);
    ~TMusicXmlReader() override;

    // Reads the document into the score (which is reset first); an error text, empty for
    // success. After a failure the score keeps what was read, completed so that it is
    // consistent.
    QString read(TNotationScore *score);
    // A key whose tonality is not 0 makes the import transpose the music into that key.
    void targetKeySet(const TKey &key) { targetKey = key; }
    // What the last read left out although the document holds it, one line each with the
    // line of the document; the score gets the same list.
    const QStringList &warnings() const { return warningList; }

    // Measures, attributes, notes and tuplets
    // The note name of a MusicXML step letter (A..G) and alter (-2..2); no note otherwise.
    static TNoteName noteNameFromStep(const QString &step, int alter);

    // Harmony, figured bass and directions
    // Enters, for the harmony chord, the keys under which the Roman-numeral chord font
    // writes the symbol (a later chord replaces an earlier one with the same key).
    static void addFiguredChordKeys(const class THar_DBChord *chord, const QString &symbol,
                                    QHash<QString, int> &map);

private:
    void readScorePartwise();
    void readScorePart();
    void readScoreInstrument(TNotationPart *part);
    void readMidiInstrument(TNotationPart *part);
    void readPart();
    // The id of the current score-instrument or midi-instrument element and the record
    // for it (a new one when the id is new); fails when the id is missing or this kind of
    // element has declared it already.
    bool instrumentTake(const QString &element, bool MusicXmlInstrument::*seen, QString &id,
                        MusicXmlInstrument &instrument);
    // Looks the name up in the instrument catalogue and, when found, gives the part its
    // instrument, key range, play channel and play instrument.
    void partInstrumentLookup(TNotationPart *part, const QString &name);
    // A play channel that no other part of the score uses, never the drum channel 10 and
    // never above 16; when all are taken, the one fewest parts use.
    int playChannelFree(const TNotationPart *part) const;
    // The key table from the score's key signature: every letter that the signature
    // alters holds its sharp or flat, every other one natural, in every octave.
    void accidentalsKeyFill();

    // Document state.
    // Divisions per whole note: four times the last "divisions".
    int divisionsPerWhole = 960;
    // Lines of warnings(), in the order met.
    QStringList warningList;

    // Beats x divisions per whole / beat type of the current time signature; the upper
    // bound of every duration read.
    int measureLength = 960;
    // The current time signature (4/4 until a "time" says otherwise), and whether the
    // document has given one.
    TTimeSigItem timeSig;
    bool timeSigGiven = false;
    // What a refusal for a measure's length adds when the document gives no time
    // signature: that the measure was read as 4/4. Empty otherwise.
    QString timeSigMissingNote() const;
    // A "duration" element: 0 up to the measure length.
    int durationRead();
    // The time signature a bar is laid out in.
    static const TTimeSigItem &barTimeSig(const class TNotationBar &bar);
    // Set only while read() runs.
    TNotationScore *score = nullptr;
    // score-part id -> the score part of its first staff.
    QHash<QString, TNotationPart *> partMap;
    // The ids of the parts read so far.
    QSet<QString> partsRead;
    // score-part id -> the line of its "score-part".
    QHash<QString, qint64> partListLines;
    // Parts whose instrument a catalogue lookup has set.
    QSet<const TNotationPart *> partsWithInstrument;
    // Instrument id -> what the part list says about it, for all parts of the document.
    QHash<QString, MusicXmlInstrument> instrumentMap;
    TKey targetKey{TTonalityNS::tonNone, 0, true};

    // Per MusicXML part.
    // Index in the score of the part that holds its first staff; staff s is part
    // partFirstStaff + s - 1.
    int partFirstStaff = 0;
    int partStaffCount = 1;
    // The bar of the current measure: its place among the part's measures. Measure
    // numbers are labels (they repeat, skip and hold letters in real files).
    int measureIndex = -1;
    // Measures of the first part read, -1 until it has ended; its id.
    int firstPartMeasures = -1;
    QString firstPartId;
    // Transposition of the notes by a "transpose" (unison, stationary: none).
    TTranspositionInterval staffTransposition;
    // Octaves the notes sound beyond the staff transposition ("octave-change").
    int staffOctaveChange = 0;
    // Transposition of the notes from the document's key into the target key.
    TTranspositionInterval keyTransposition;

    // Per measure.
    int totalDivisions = 0;
    // MusicXML voice number -> the voice of the current measure it went to, and the staff
    // that voice is on.
    QHash<int, TNotationVoice *> voiceMap;
    QHash<int, int> voiceStaff;
    // MusicXML voice number -> the notation ticks its events fill so far in the measure.
    QHash<int, int> voiceTicks;
    // Whether an event still fits the measure: its duration in divisions from the position,
    // and its length in notation ticks (what the export writes of it) after the voice's
    // events. Fails naming what ("Note", "Forward") when not.
    bool voiceFits(int voiceNumber, int duration, int ticks, const QString &what);
    // The measure's length and an event's in notation ticks (tuplet ratio applied).
    int measureTicks() const;
    static int eventTicks(const TNotationEvent *event);
    int lastStaff = 0;
    int lastVoice = 0;
    // A backup short of the running total, used by the next note that starts a voice.
    int partialBackup = 0;
    // The event of the last note that was not a chord note; chord notes join it.
    TNotationEvent *lastEvent = nullptr;

    // Accidental state: the key signature's, and the one in force for the note being read.
    MusicXmlAccidentalTable accidentalsKey;
    MusicXmlAccidentalTable accidentalsCurrent;

    // Measures, attributes, notes and tuplets
    // What the children of one "note" element say.
    struct NoteRead;
    // The element readers: each starts on its element's start tag and leaves the stream
    // after its end tag.
    void readMeasure();
    void readAttributes();
    void readKey();
    // What one "key" element says; staff 0 for every staff.
    struct KeyRead
    {
        int staff = 0;
        int fifths = 0;
        QString mode;
        bool modeGiven = false;
        // Its accidentals named one by one ("key-step") instead of by fifths.
        bool nonTraditional = false;
    };
    // The keys of the current "attributes" read so far and not yet applied.
    QList<KeyRead> keysPending;
    // Applies the pending keys, in their order, to the staves they name.
    void keysApply();
    void keyApply(const KeyRead &key);
    // The mode of the key last read on a part's first staff (0 for none): Roman-numeral
    // chords are read in it.
    int keyTonalityCurrent = 0;
    // Once the score has its key: each measure's own mode is kept only where it is not the
    // score's.
    void keyTonalitiesFinish();
    void readTime();
    void readClef();
    void readStaffDetails();
    void readTranspose();
    void readNote();
    void readPitch(NoteRead &note);
    void readUnpitched(NoteRead &note);
    void readRest(NoteRead &note);
    void readTimeModification(NoteRead &note);
    void readNotations(NoteRead &note);
    void readBackup();
    void readForward();
    // After a read without error: the lengths of short bars (pickups) and rests where
    // the staves of a bar end at different times.
    void fillPartialBars();
    bool hasAttribute(const QString &name) const;
    // Adds a line to warnings(): something of the document that the score cannot hold.
    void warn(const QString &message);

    // What the score cannot hold and the import leaves out or changes, by kind: counted as
    // met, then told in one line of warnings() a kind when the read ends.
    enum class Dropped {
        Lyric,
        Dynamics,
        Slur,
        Articulation,
        Ornament,
        Fermata,
        Repeat,
        Ending,
        GraceNote,
        CueNote,
        Hairpin,
        Words,
        DoubleBarLine,
        PartGroup,
        FiguredBass,
        CrossStaffNote,
        KeyInsideBar,
        ClefInsideBar,
        NonTraditionalKey,
        OctaveShift,
        Technical,
        Glissando,
        Slide,
        ChordFrame,
        AccordionRegistration,
        Segno,
        Coda,
        Notehead,
        MultipleRest,
        Count
    };
    struct DroppedCount
    {
        int count = 0;
        qint64 firstLine = 0;
    };
    std::array<DroppedCount, int(Dropped::Count)> droppedCounts{};
    // Counts one of the kind at the current line.
    void dropped(Dropped kind);
    // The lines of the counted kinds, in the order of their first lines.
    void droppedWarningsAdd();
    // A "barline" element: its repeats, endings and double bar lines are counted.
    void readBarline();
    // A "measure-style" element: its multiple rests are counted.
    void readMeasureStyle();
    // An alteration in semitones ("alter", "root-alter", "bass-alter"): a whole number
    // -2..2, written as MusicXML's decimals may write it ("1", "1.0"); a microtonal one
    // fails, as the score holds none.
    int alterRead();
    // Skips the current element whole, as the stream reader does. Marks that no reader
    // looks at (octave shifts, glissandos, segnos, chord diagrams and the like) are counted
    // here, by the element and its parent, so that every reader that skips them tells them.
    void skipCurrentElement();
    // Whether the current element starts its mark: a mark over several notes (a glissando,
    // a hammer-on) is counted at its start, not at its "stop" or "continue".
    bool markStartsHere() const;
    // A note read in full goes into the score: a new event, a chord note or a spacer.
    void noteApply(NoteRead &note);
    // The event of a note that is not a chord note, appended to its voice; null after a
    // failure.
    TNotationEvent *noteEventCreate(const NoteRead &note);
    // The current accidental table: the key table, then the notes of the voice so far
    // (none for a null voice).
    void accidentalsCurrentFill(const TNotationVoice *voice);
    // An event's length in divisions, tuplet ratio applied.
    int eventDivisions(const TNotationEvent *event) const;
    // Hidden copies of the previous voice's events up to the running total, so that the
    // new voice starts there after a partial backup (inside an event of the previous voice,
    // plain spacers make up the rest); false after a failure.
    bool partialBackupPad(TNotationVoice *voice, int voiceNumber);
    // Hidden spacers of plain note values, longest first, appended to the voice for as much
    // of the divisions as they can make up; what is left (0 when they make it all up).
    int spacersAppend(TNotationVoice *voice, int voiceNumber, int divisions);
    // The voice of the current measure for a MusicXML voice number; a new one is made on
    // the staff, and the voices of that staff then alternate their stems.
    TNotationVoice *voiceFind(int voiceNumber, int staff);
    // The key signature at the current measure for one staff (0: every staff of the part).
    void keySigApplyToStaves(const TKeySignature &keySig, int staff);
    // The "number" attribute of clef, staff-details and transpose; 1 when absent.
    int staffNumberRead();
    // The score part of staff s (from 1) of the current MusicXML part.
    TNotationPart *staffPart(int staff) const;
    // The measure length from the divisions and the current time signature.
    void measureLengthUpdate();

    // Harmony, figured bass and directions
    // "harmony": a chord symbol of the kind map becomes a jazz chord above the staff.
    void readHarmony();
    // The note named by the prefix + "-step" and prefix + "-alter" children of the
    // current element; fails on a step that is not one letter A..G.
    TNoteName readStepAlter(const QString &prefix);
    // Appends "," + degree-type + "#"/"b" + degree-value of a "degree" to the text.
    void readDegree(QString &degrees);
    // "direction": Roman-numeral words become a figured chord below the staff; metronome
    // marks set the play tempo.
    void readDirection();
    // The words in the Roman-numeral chord font go to romanText (the last one wins).
    void readDirectionType(QString &romanText);
    void readMetronome();
    // A decimal "per-minute", checked like the whole numbers of the stream reader.
    double readPerMinute();
    // Takes the chord and puts it at the position (divisions from the measure's start) of
    // the current bar in the first chord row of its side, made when there is none; a chord
    // already standing there wins, the new one is deleted and a warning says so (false).
    bool chordPlace(class TNotationBarChord *chord, int divisions);
    // The chord's root and bass are the notes as written: stored as degrees of the key
    // the score names chord symbols in once the document is read, so that no key change
    // of the music, before or after the chord, moves them.
    void jazzChordNotesSet(class TNotationBarChord *chord, TNoteName root, TNoteName bass) const;
    // Stores them so for every chord placed; a note that key cannot spell is warned of.
    void jazzChordNotesFinish();
    struct JazzChordNotes
    {
        TNoteName root = TNoteNameNS::nnNone;
        TNoteName bass = TNoteNameNS::nnNone;
        qint64 line = 0;
    };
    // The chord symbols placed so far, with the line of their "harmony".
    QHash<const class TNotationBarChord *, JazzChordNotes> jazzChordNotes;
    // The kind map of the chord library (empty until the library is read) and the
    // figured-chord map of the harmony data's major or minor symbols.
    static QHash<QString, int> kindMapBuild();
    static QHash<QString, int> kindTextMapBuild();
    static QHash<QString, int> figuredChordMapBuild(bool minor);

    // Text key -> chord number, built with the reader.
    QHash<QString, int> kindMap = kindMapBuild();
    // A kind's "text" (the chord library's quality text) -> chord number, for the kinds
    // that the kind map does not know, such as "other".
    QHash<QString, int> kindTextMap = kindTextMapBuild();
    QHash<QString, int> figuredChordsMajor = figuredChordMapBuild(false);
    QHash<QString, int> figuredChordsMinor = figuredChordMapBuild(true);
};
