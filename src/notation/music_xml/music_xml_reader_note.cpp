// The MusicXML import of "note": pitches, rests, chords, durations and tuplets become the
// events and notes of the measure's voices.

#include "notation/music_xml/music_xml_reader.h"

#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/model/notation_ticks.h"
#include "notation/music_xml/music_xml_types.h"
#include "notation/part/notation_part.h"
#include "notation/voice/notation_voice.h"

#include <cmath>

using TNoteNameNS::nnNone;

// What the children of one "note" element say.
struct TMusicXmlReader::NoteRead
{
    // From print-object="no". The time of such a note still counts, so it goes through
    // noteEventCreate like the others.
    bool hidden = false;
    // The note joins the event before it instead of starting one.
    bool chord = false;
    bool rest = false;
    // The rest filling its measure whatever the metre ("rest" with measure="yes").
    bool measureRest = false;
    // Grace notes are counted as dropped and get no event.
    bool grace = false;
    // Set by a "tie" of type "start"; the stop on the following note is not recorded.
    bool tied = false;
    TNoteName noteName = nnNone;
    // MusicXML numbering (middle C in octave 4); -1 until given.
    int octave = -1;
    // A rest's display position; no note when the rest has none.
    TNoteName displayName = nnNone;
    int displayOctave = -1;
    // In the file's divisions, dots and tuplet already included.
    int duration = 0;
    int dots = 0;
    QString instrument;
    int voice = 1;
    int staff = 1;
    QString type;
    // Tells an absent type from an empty one: without a type the duration alone decides the note
    // value.
    bool typeGiven = false;
    // Three notes in the time of two are actual 3 and normal 2; 0 in both means no tuplet.
    int actual = 0;
    int normal = 0;
    // 0 when not given; the tuplet is then counted in the note's own value.
    int normalType = 0;
    int stem = TNotationStemDirectionNS::StemEither;
    // 0 none, 1 double flat .. 5 double sharp.
    int accidental = 0;
    // Set by the start or stop of a "tuplet" element. Left at none inside a tuplet, it becomes the
    // middle position in noteEventCreate.
    int tupletPosition = TNotationTupletPositionNS::TupletNone;
};

namespace {

// The accidental codes of "accidental" texts: 1 double flat .. 5 double sharp.
int accidentalCode(const QString &text)
{
    static const QHash<QString, int> codes = {
        {QStringLiteral("double-sharp"), 5}, {QStringLiteral("sharp-sharp"), 5}, {QStringLiteral("sharp"), 4},
        {QStringLiteral("natural"), 3},      {QStringLiteral("flat"), 2},        {QStringLiteral("double-flat"), 1},
        {QStringLiteral("flat-flat"), 1},
    };
    // An unlisted text gives 0, which readNote turns into a failure.
    return codes.value(text, 0);
}

bool beamValueKnown(const QString &text)
{
    static const QStringList values = {QStringLiteral("begin"), QStringLiteral("continue"), QStringLiteral("end"),
                                       QStringLiteral("backward hook"), QStringLiteral("forward hook")};
    return values.contains(text);
}

// The letter index (C 0 .. B 6) of a step, -1 when it is not one letter A..G.
int stepLetter(const QString &step)
{
    static const QString letters = QStringLiteral("CDEFGAB");
    // The size is tested first, so at(0) is never asked of an empty step. The match is
    // case-sensitive: "G" gives 4, "g" gives -1.
    return step.size() == 1 ? int(letters.indexOf(step.at(0))) : -1;
}

// The diatonic place of the line in the middle of a clef's staff, as letter + 7 x
// MusicXML octave: B4 treble, D3 bass, C4 alto, A3 tenor; staves without such a line
// (percussion, none) place rests as the treble staff does.
int middleLineStep(int clefType)
{
    switch (clefType) {
    case TClefTypeNS::ctBass:
        return 1 + 7 * 3;
    case TClefTypeNS::ctAlto:
        return 0 + 7 * 4;
    case TClefTypeNS::ctTenor:
        return 5 + 7 * 3;
    default:
        return 6 + 7 * 4;
    }
}

} // namespace

// Each letter takes five consecutive names from double flat to double sharp, the natural in the
// middle: C double flat is 0, F sharp 3 * 5 + 2 + 1 = 18, B double sharp 34. Other methods rely on
// this layout when they divide a name by 5 to get its letter.
TNoteName TMusicXmlReader::noteNameFromStep(const QString &step, int alter)
{
    const int letter = stepLetter(step);
    if (letter < 0 || alter < -2 || alter > 2)
        return nnNone;
    return TNoteName(letter * 5 + 2 + alter);
}

// Builds the accidentals in force for the next event of a voice: the key first, then the voice's
// notes in this measure replayed in order. noteEventCreate calls it before it appends the event,
// so all notes of a chord are compared with the state before that chord. Notes of other voices
// have no influence, and a voice not yet begun has just the key.
void TMusicXmlReader::accidentalsCurrentFill(const TNotationVoice *voice)
{
    // Starting from a fresh copy of the key removes what was filled in for another voice or an
    // earlier note.
    accidentalsCurrent = accidentalsKey;
    if (!voice)
        return;
    for (int e = 0; e < voice->Count(); ++e) {
        const TNotationEvent *event = voice->Event(e);
        if (event->rest)
            continue;
        for (int n = 0; n < event->NoteCount(); ++n) {
            const TNotationNote *note = event->NoteAt(n);
            // The octave and the letter index the table below, so a note outside octaves 0 to 10
            // or without a name must not get there.
            if (note->noteName < 0 || note->noteName >= nnNone || note->octave < 0 || note->octave > 10)
                continue;
            // The voice's own notes hold the letter in that octave from here on.
            MusicXmlAccidentalCell &cell = accidentalsCurrent[note->octave][note->noteName / 5];
            // A later note replaces an earlier one: after F sharp and then F natural in one
            // octave, the natural is in force.
            cell.accidental = noteNameAccidental(note->noteName);
            cell.voice = voice->voiceIndex;
        }
    }
}

// Gathers all children before anything is built, since the event depends on several of them
// together, such as duration, dots, type and tuplet. noteApply runs once at the end, and not at
// all after a stream error, so a half-read note leaves nothing in the score.
void TMusicXmlReader::readNote()
{
    NoteRead note;
    note.hidden = attribute(QStringLiteral("print-object")) == QLatin1String("no");
    while (readNextStartElement()) {
        const auto name = stream.name();
        if (name == QLatin1StringView("chord")) {
            note.chord = true;
            skipCurrentElement();
        } else if (name == QLatin1StringView("pitch")) {
            readPitch(note);
        } else if (name == QLatin1StringView("unpitched")) {
            readUnpitched(note);
        } else if (name == QLatin1StringView("rest")) {
            readRest(note);
        } else if (name == QLatin1StringView("duration")) {
            note.duration = durationRead();
        } else if (name == QLatin1StringView("dot")) {
            ++note.dots;
            skipCurrentElement();
        } else if (name == QLatin1StringView("instrument")) {
            note.instrument = attribute(QStringLiteral("id"));
            skipCurrentElement();
        } else if (name == QLatin1StringView("voice")) {
            note.voice = elementInt(1, 10);
        } else if (name == QLatin1StringView("type")) {
            note.type = readElementText();
            note.typeGiven = true;
        } else if (name == QLatin1StringView("time-modification")) {
            readTimeModification(note);
        } else if (name == QLatin1StringView("stem")) {
            const QString text = readElementText();
            if (text == QLatin1String("down"))
                note.stem = TNotationStemDirectionNS::StemDown;
            else if (text == QLatin1String("up"))
                note.stem = TNotationStemDirectionNS::StemUp;
            else
                fail(QStringLiteral("Unexpected stem '%1'.").arg(text));
        } else if (name == QLatin1StringView("accidental")) {
            const QString text = readElementText();
            // The codes stand one above the accidental index of a note name, which leaves 0 free
            // for "none": a sharp is code 4 here and 3 in the name. The test below therefore
            // subtracts 1, and it is skipped while no pitch has been read.
            note.accidental = accidentalCode(text);
            if (note.accidental == 0)
                fail(QStringLiteral("Unexpected accidental '%1'.").arg(text));
            else if (note.noteName != nnNone && note.accidental - 1 != noteNameAccidental(note.noteName))
                fail(QStringLiteral("Accidental %1 does not match pitch alter %2.")
                         .arg(text, notationNoteNameText(note.noteName)));
        } else if (name == QLatin1StringView("staff")) {
            note.staff = elementInt(1, partStaffCount);
        } else if (name == QLatin1StringView("beam")) {
            const int number =
                hasAttribute(QStringLiteral("number"))
                    ? attributeInt(QStringLiteral("number"), 1, 3, QStringLiteral("(beam) number"))
                    : 1;
            // The score beams by itself: the value is only checked.
            const QString text = readElementText();
            if (!beamValueKnown(text))
                fail(QStringLiteral("Unexpected beam number %1 value '%2' in note.").arg(number).arg(text));
        } else if (name == QLatin1StringView("tie")) {
            // Just the start is kept: it marks this note as tied to what follows.
            if (attribute(QStringLiteral("type")) == QLatin1String("start"))
                note.tied = true;
            skipCurrentElement();
        } else if (name == QLatin1StringView("grace")) {
            note.grace = true;
            skipCurrentElement();
        } else if (name == QLatin1StringView("notations")) {
            readNotations(note);
        } else if (name == QLatin1StringView("lyric")) {
            dropped(Dropped::Lyric);
            skipCurrentElement();
        } else if (name == QLatin1StringView("cue")) {
            dropped(Dropped::CueNote);
            skipCurrentElement();
        } else if (name == QLatin1StringView("notehead")) {
            // The score draws one shape of notehead.
            if (readElementText().trimmed() != QLatin1String("normal"))
                dropped(Dropped::Notehead);
        } else {
            skipCurrentElement();
        }
    }
    if (!stream.hasError())
        noteApply(note);
}

// Turns a complete note into score content. The order matters: the instrument may supply the
// pitch, so it comes before the pitch check; grace notes leave before an event is asked for; and
// the event must exist before the note is transposed and added to it.
void TMusicXmlReader::noteApply(NoteRead &note)
{
    if (!note.instrument.isEmpty()) {
        if (!instrumentMap.contains(note.instrument)) {
            fail(QStringLiteral("Unknown note instrument id '%1'.").arg(note.instrument));
            return;
        }
        const MusicXmlInstrument &instrument = instrumentMap[note.instrument];
        if (instrument.midiChannel == 10 && instrument.midiUnpitched > 0 && instrument.unpitchedNoteName != nnNone) {
            note.noteName = instrument.unpitchedNoteName;
            // One octave is taken off here because the common path below adds one; an instrument
            // octave of 5 thus ends up as 5 again.
            note.octave = instrument.unpitchedOctave - 1;
        }
    }
    // A rest needs no pitch. A note fails when either its name or its octave is still missing
    // after the instrument had its say.
    if (!note.rest && (note.noteName == nnNone || note.octave < 0)) {
        fail(QStringLiteral("Missing pitch."));
        return;
    }
    // This must stay ahead of noteEventCreate, which refuses a note without a duration. A grace
    // chord is counted once, at its first note.
    if (note.grace) {
        if (!note.chord)
            dropped(Dropped::GraceNote);
        return;
    }

    TNotationEvent *event = nullptr;
    if (note.chord) {
        if (note.rest) {
            fail(QStringLiteral("Unexpected chord and rest in note."));
            return;
        }
        // lastEvent is cleared at the start of each measure, so a chord note cannot join an event
        // of the bar before.
        if (!lastEvent || lastEvent->rest) {
            fail(QStringLiteral("Note has chord, but previous note is missing or is a rest."));
            return;
        }
        // The chord note shares the event's length and voice. Its own duration is not looked at,
        // and the position does not advance.
        event = lastEvent;
    } else {
        event = noteEventCreate(note);
        if (!event)
            return;
    }
    if (note.hidden) {
        // A hidden note or rest keeps its time as a spacer; a hidden chord note vanishes.
        event->rest = false;
        return;
    }
    // The event alone stands for a rest, so there is no note to add.
    if (note.rest)
        return;

    // The score numbers octaves one higher than MusicXML: middle C, octave 4 in the file, is
    // octave 5 here.
    const int octave = note.octave + 1;
    const MusicXmlAccidentalCell &cell = accidentalsCurrent[qBound(0, octave, 10)][note.noteName / 5];
    // An accidental is a courtesy when the same one is already in force: a printed sharp, code 4,
    // where the cell holds 3. A note without a printed accidental never is one.
    const bool courtesy = note.accidental > 0 && note.accidental - 1 == cell.accidental;
    TPitch pitch(note.noteName, octave);
    // On a single-line staff the pitch is stored as read, without the three shifts below.
    if (!staffPart(1)->MeasureAt(measureIndex)->StaffIsSingleLine()) {
        if (staffTransposition.interval != TIntervalNameNS::intUnison) {
            // The result is tested before it replaces the pitch, so the message can still name the
            // note that could not be moved.
            const TPitch moved = pitch.atInterval(staffTransposition);
            if (moved.isNone()) {
                fail(QStringLiteral("Unable to staff transpose note %1.").arg(pitch.toString()));
                return;
            }
            pitch = moved;
        }
        if (staffOctaveChange != 0) {
            // Octaves 1 to 10 hold the MusicXML octaves 0 to 9.
            if (pitch.octave + staffOctaveChange < 1 || pitch.octave + staffOctaveChange > 10) {
                fail(QStringLiteral("Unable to staff transpose note %1.").arg(pitch.toString()));
                return;
            }
            pitch.octave += staffOctaveChange;
        }
        // The key transposition comes last, on the pitch already moved by the staff's interval and
        // octaves. readHarmony applies the same interval to roots and basses, which keeps chord
        // symbols and notes together.
        if (keyTransposition.interval != TIntervalNameNS::intUnison) {
            const TPitch moved = pitch.atInterval(keyTransposition);
            if (moved.isNone()) {
                fail(QStringLiteral("Unable to key transpose note %1.").arg(pitch.toString()));
                return;
            }
            pitch = moved;
        }
    }
    TNotationNote *added = event->notes.NoteAdd(pitch.noteName, pitch.octave, note.tied, courtesy);
    added->accidentalType = note.accidental;
    // The dots come from the event and not from this note, so all notes of a chord agree.
    added->dotCount = event->dotCount;
}

// Finds the note value, the voice and the room in the measure, then appends the event and moves
// the position on. Each refusal reports a failure and returns null, and the totals for the new
// event change only after it has been appended.
TNotationEvent *TMusicXmlReader::noteEventCreate(const NoteRead &note)
{
    if (note.duration <= 0) {
        fail(tr("Missing duration."));
        return nullptr;
    }
    // Row n takes n dots off a length: one dot makes 3/2 of the value, so 2/3 brings it back. At
    // 16 divisions to the whole a dotted quarter lasts 6 and gives 6 * 2 / 3 = 4.
    static constexpr int dotFactors[4][2] = {{1, 1}, {2, 3}, {4, 7}, {8, 15}};
    // The dot count indexes the table, so this test must come before its use.
    if (note.dots > 3) {
        fail(QStringLiteral("Unexpected dot count %1.").arg(note.dots));
        return nullptr;
    }
    // The undotted length in whole divisions, then the length outside the tuplet (a
    // triplet eighth at 3 divisions to the quarter lasts 1 and stands for 1.5).
    const qint64 undotted = qint64(note.duration) * dotFactors[note.dots][0] / dotFactors[note.dots][1];
    double result = double(undotted);
    // Undoes the tuplet: at 12 divisions to the whole a triplet eighth lasts 1, and 1 * 3 / 2 =
    // 1.5 gives 12 / 1.5 = 8, an eighth.
    if (note.actual > 0 && note.normal > 0)
        result = result * note.actual / note.normal;
    int fromDuration = 0;
    // A breve is stored as value 5 and must be caught here, as the division below would give 0.5
    // and round to 1, a whole note. The rounding lets a duration the file had to round still
    // match: at 1024 to the whole a triplet eighth of 85 gives about 8.03, so 8.
    if (result == 2.0 * divisionsPerWhole)
        fromDuration = 5;
    else if (result > 0) // a dotted note too short to lose its dots has no value
        fromDuration = int(std::lround(divisionsPerWhole / result));

    // A rest that fills the measure is the bar's rest in every metre.
    const bool wholeBarRest = note.rest && note.actual == 0
                              && (note.measureRest
                                  || ((!note.typeGiven || note.type == QLatin1String("whole"))
                                      && note.duration == measureLength));
    // 0 means no value found yet. In a 3/4 bar of 12 divisions an untyped rest of 12 is a
    // whole-bar rest and gets value 1, though 12 divisions are no whole note at 16 to the whole.
    int value = 0;
    if (wholeBarRest || (note.typeGiven && note.type == QLatin1String("whole"))) {
        value = 1;
    } else if (note.typeGiven) {
        value = musicXmlTypeValues().value(note.type, 0);
        // Type and duration must tell the same value: "quarter" with a duration that works out to
        // 8 is refused.
        if (value == 0 || value != fromDuration) {
            fail(QStringLiteral("Unexpected duration %1 and type %2 combination.").arg(note.duration).arg(note.type));
            return nullptr;
        }
    } else if (musicXmlTypeNames().contains(fromDuration)
               && qint64(durationToTicks(fromDuration, note.dots, divisionsPerWhole))
                          * (note.actual > 0 ? note.normal : 1)
                      == qint64(note.duration) * (note.actual > 0 ? note.actual : 1)) {
        // Without a type the duration alone gives the value, when it is exactly one.
        value = fromDuration;
    }
    // A note of no value would be kept without a length: the export could not write it.
    if (value == 0) {
        fail(QStringLiteral("Unexpected duration %1.").arg(note.duration));
        return nullptr;
    }

    TNotationVoice *voice = voiceMap.value(note.voice);
    // Has to run before the new event is appended, so that the event's own notes do not count as
    // already in force. For a voice's first note the pointer is null and the key alone applies.
    accidentalsCurrentFill(voice);
    // The note is still added, to the staff its voice began on; what gets lost is the move to the
    // other staff.
    if (voice && voiceStaff.value(note.voice) != note.staff)
        dropped(Dropped::CrossStaffNote);
    if (!voice) {
        // A voice that begins after a backup into the middle of the measure is first filled with
        // spacers up to that point. partialBackupPad copies the rhythm of the voice in lastVoice,
        // so lastVoice must not be set to the new voice before this call.
        voice = voiceFind(note.voice, note.staff);
        if (partialBackup > 0 && !partialBackupPad(voice, note.voice))
            return nullptr;
    }
    // A whole-bar rest fills the bar in every metre.
    const int dots = wholeBarRest ? 0 : note.dots;
    // The length as the score holds it, next to the file's duration. A whole-bar rest counts as
    // the full measure although its value is 1, and a tuplet note is scaled, for a triplet by 2/3.
    int ticks = wholeBarRest ? measureTicks() : notationTicks(value, dots);
    if (!wholeBarRest && note.actual > 0 && note.normal > 0)
        ticks = int(qint64(ticks) * note.normal / note.actual);
    // Checked before the event is created, so a refusal has nothing to clean up.
    if (!voiceFits(note.voice, note.duration, ticks, QStringLiteral("Note")))
        return nullptr;

    auto *event = new TNotationEvent;
    event->duration = value;
    event->dotCount = dots;
    event->rest = note.rest;
    event->stemDirectionWanted = note.stem;
    if (note.rest && note.displayName != nnNone) {
        // The rest sits where its display pitch says: on, below or above the middle line.
        const int clefType = staffPart(note.staff)->MeasureAt(measureIndex)->clefType;
        // Puts the display pitch on the same scale as middleLineStep. In the treble clef, whose
        // middle line is 34, E5 gives 2 + 35 = 37 and lies above, G4 gives 4 + 28 = 32 and lies
        // below, and B4 is the line itself.
        const int place = note.displayName / 5 + 7 * note.displayOctave;
        const int middle = middleLineStep(clefType);
        event->stemDirectionWanted = place == middle ? TNotationStemDirectionNS::StemEither
                                     : place < middle ? TNotationStemDirectionNS::StemDown
                                                      : TNotationStemDirectionNS::StemUp;
        event->restStemFromVoice = false;
    }
    if (note.actual > 0 && note.normal > 0) {
        // A quarter inside an eighth-note triplet keeps base 8 when the file gives the normal
        // type; without it the note's own value 4 is taken.
        event->tupletBase = note.normalType > 0 ? note.normalType : value;
        event->tupletLeft = note.actual;
        event->tupletRight = note.normal;
        // Notes between the start and the stop carry no mark in the file, so they become the
        // middle here.
        event->tupletPosition =
            note.tupletPosition != TNotationTupletPositionNS::TupletNone ? note.tupletPosition
                                                                         : int(TNotationTupletPositionNS::TupletMiddle);
    } else {
        event->tupletPosition = note.tupletPosition;
    }
    event->voiceIndex = voice->voiceIndex;
    voice->Append(event);
    lastEvent = event;
    // The position advances by the file's duration and the voice by score ticks; voiceFits checks
    // both totals for the next note, so they must be updated together.
    totalDivisions += note.duration;
    voiceTicks[note.voice] += ticks;
    lastStaff = note.staff;
    // Remembered for partialBackupPad, which takes this voice as the pattern when the next one
    // starts late.
    lastVoice = note.voice;
    return event;
}

// Of all the notations just the start and stop of a tuplet reach the note. The marks named here
// are counted as dropped, and other elements are skipped without a count.
void TMusicXmlReader::readNotations(NoteRead &note)
{
    while (readNextStartElement()) {
        const auto name = stream.name();
        if (name == QLatin1StringView("articulations") || name == QLatin1StringView("ornaments")
            || name == QLatin1StringView("dynamics") || name == QLatin1StringView("technical")) {
            const Dropped kind = name == QLatin1StringView("articulations") ? Dropped::Articulation
                                 : name == QLatin1StringView("ornaments")   ? Dropped::Ornament
                                 : name == QLatin1StringView("technical")   ? Dropped::Technical
                                                                            : Dropped::Dynamics;
            // Each child is one mark; an ornament's accidental mark belongs to it, and a
            // technical mark over several notes (a hammer-on) is counted at its start.
            while (readNextStartElement()) {
                // markStartsHere must be asked while the stream still stands on the mark, so
                // before the skip below.
                if (stream.name() != QLatin1StringView("accidental-mark")
                    && (kind != Dropped::Technical || markStartsHere()))
                    dropped(kind);
                skipCurrentElement();
            }
            // The inner loop has already read up to the end of this element. Falling through to
            // the skip at the bottom would swallow the remaining notations of the note.
            continue;
        }
        if (name == QLatin1StringView("slur") && attribute(QStringLiteral("type")) == QLatin1String("start"))
            dropped(Dropped::Slur);
        else if (name == QLatin1StringView("fermata"))
            dropped(Dropped::Fermata);
        if (name == QLatin1StringView("tuplet")) {
            // A missing type is ignored; a type other than start or stop is a failure.
            const QString type = attribute(QStringLiteral("type"));
            if (type == QLatin1String("start"))
                note.tupletPosition = TNotationTupletPositionNS::TupletStart;
            else if (type == QLatin1String("stop"))
                note.tupletPosition = TNotationTupletPositionNS::TupletEnd;
            else if (!type.isEmpty())
                fail(QStringLiteral("Unexpected type '%1'.").arg(type));
        }
        skipCurrentElement();
    }
}

// Step and alter are joined after the loop, when both are known; without "alter" the note is
// natural. The octave stays in MusicXML numbering until noteApply shifts it.
void TMusicXmlReader::readPitch(NoteRead &note)
{
    QString step;
    int alter = 0;
    while (readNextStartElement()) {
        const auto name = stream.name();
        if (name == QLatin1StringView("step"))
            step = readElementText();
        else if (name == QLatin1StringView("alter"))
            alter = alterRead();
        else if (name == QLatin1StringView("octave"))
            note.octave = elementInt(0, 9);
        else
            skipCurrentElement();
    }
    if (stream.hasError())
        return;
    note.noteName = noteNameFromStep(step, alter);
    if (note.noteName == nnNone)
        fail(QStringLiteral("Unexpected step '%1' and alter %2.").arg(step).arg(alter));
}

void TMusicXmlReader::readRest(NoteRead &note)
{
    note.rest = true;
    // Read before the loop, because the attribute belongs to the "rest" tag and the children move
    // the stream on.
    note.measureRest = attribute(QStringLiteral("measure")) == QLatin1String("yes");
    QString step;
    bool stepGiven = false;
    while (readNextStartElement()) {
        const auto name = stream.name();
        if (name == QLatin1StringView("display-step")) {
            step = readElementText();
            stepGiven = true;
        } else if (name == QLatin1StringView("display-octave")) {
            note.displayOctave = elementInt(0, 9);
        } else {
            skipCurrentElement();
        }
    }
    // Without a display step the rest keeps no position of its own, and a display octave alone has
    // no effect.
    if (stream.hasError() || !stepGiven)
        return;
    note.displayName = noteNameFromStep(step, 0);
    if (note.displayName == nnNone)
        fail(QStringLiteral("Unexpected display-step '%1'.").arg(step));
    else if (note.displayOctave < 0)
        note.displayName = nnNone; // a step without an octave places nothing
}

// Both counts are gathered in local variables and passed on together, so a stream error leaves the
// note without a tuplet. A missing count is refused, and so are equal counts such as 3 in the time
// of 3, which would change no length.
void TMusicXmlReader::readTimeModification(NoteRead &note)
{
    int actual = 0;
    int normal = 0;
    while (readNextStartElement()) {
        const auto name = stream.name();
        if (name == QLatin1StringView("actual-notes")) {
            actual = elementInt(2, 10);
        } else if (name == QLatin1StringView("normal-notes")) {
            normal = elementInt(2, 10);
        } else if (name == QLatin1StringView("normal-type")) {
            const QString type = readElementText();
            // The lookup gives 0 for an unknown name, the same value that stands for "not given",
            // so the failure has to be raised here.
            note.normalType = musicXmlTypeValues().value(type, 0);
            if (note.normalType == 0)
                fail(QStringLiteral("Unexpected normal-type '%1'.").arg(type));
        } else {
            skipCurrentElement();
        }
    }
    if (stream.hasError())
        return;
    if (actual == 0 || normal == 0)
        fail(QStringLiteral("Actual-notes %1 or normal-notes %2 missing.").arg(actual).arg(normal));
    else if (actual == normal)
        fail(QStringLiteral("Actual-notes %1 is the same as normal-notes %2.").arg(actual).arg(normal));
    note.actual = actual;
    note.normal = normal;
}

// The display position serves as the pitch, and noteApply may replace it with the one of the
// note's instrument. A display step is required even then. A missing octave passes here and is
// refused in noteApply if the instrument does not supply one.
void TMusicXmlReader::readUnpitched(NoteRead &note)
{
    QString step;
    while (readNextStartElement()) {
        const auto name = stream.name();
        if (name == QLatin1StringView("display-step"))
            step = readElementText();
        else if (name == QLatin1StringView("display-octave"))
            note.octave = elementInt(0, 9);
        else
            skipCurrentElement();
    }
    if (stream.hasError())
        return;
    note.noteName = noteNameFromStep(step, 0);
    if (note.noteName == nnNone)
        fail(QStringLiteral("Unexpected step '%1' and alter %2.").arg(step).arg(0));
}
