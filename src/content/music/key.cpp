/*
 * Works out a key's notes, degrees and neighbouring keys from one row of seven note names, looked
 * up by tonality, side and accidental count. Note names are numbers from 0 to 34, five to a
 * letter, so dividing by 5 compares letters and a difference within a letter is an alteration in
 * semitones. To find a key, the code goes the other way and tries the counts 0 to 7 until the
 * wanted note stands on the wanted degree. Failure comes back as nnNone, -1, tonNone or a
 * signature count of -1, which callers have to test before using the result.
 */
#include "content/music/key.h"

#include "content/music/interval.h"
#include "content/music/note_desc.h"
#include "content/music/tonality_data.h"
#include "core/random/random.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcKey, "kd.content.music.key")

using namespace TTonalityNS;
using namespace TNoteNameNS;

namespace {

bool isNote(int noteName)
{
    return noteName >= 0 && noteName <= 34;
}

// Octave 5 is arbitrary because the remainder drops it; adding 12 keeps the result in 0..11 even
// for a negative MIDI number.
int pitchClass(int noteName)
{
    return ((noteNameToMidi(noteName, 5) % 12) + 12) % 12;
}

// Octave first, then the name's value.
int comparePitches(const TPitch &a, const TPitch &b)
{
    // Compares spelling, not sound: two names for the same sound count as different pitches.
    if (a.octave != b.octave)
        return a.octave < b.octave ? -1 : 1;
    if (a.noteName != b.noteName)
        return a.noteName < b.noteName ? -1 : 1;
    return 0;
}

} // namespace

TKey::TKey(TTonality tonality, int accidentals, bool sharps)
    : keySignature(accidentals, sharps)
    , keyTonality(tonality)
{
}

TKey::TKey(TTonality tonality, const TKeySignature &keySignature)
    : keySignature(keySignature)
    , keyTonality(tonality)
{
}

bool operator<(const TKey &a, const TKey &b)
{
    if (a.keyTonality != b.keyTonality)
        return a.keyTonality < b.keyTonality;
    if (a.keySignature.accidentals != b.keySignature.accidentals)
        return a.keySignature.accidentals < b.keySignature.accidentals;
    // True only for flats against sharps, which keeps the order strict, as std::sort and QMap
    // require. C major marked as sharps and C major marked as flats are therefore two distinct
    // keys.
    return !a.keySignature.sharps && b.keySignature.sharps;
}

// Reads only this key's tonality and side, not its own count, so callers build a key with count 0
// just to ask. In major with sharps, D as degree 1 gives 2.
int TKey::accidentalCountForDegreeNote(int noteName, int degree) const
{
    if (degree < 1 || degree > 7)
        return -1;
    for (int count = 0; count <= 7; ++count) {
        if (::scaleRow(keyTonality, keySignature.sharps, count)[degree - 1] == noteName)
            return count;
    }
    return -1;
}

TNoteName TKey::degreeNoteName(int degree) const
{
    if (degree < 1 || degree > 7)
        return nnNone;
    return scaleRow()[degree - 1];
}

int TKey::degreeOf(int noteName) const
{
    if (!isNote(noteName))
        return -1;
    // Letters alone are compared: in D major both F and F# answer 3. The inner note check skips
    // row places that hold no note.
    for (int degree = 1; degree <= stepCount(); ++degree) {
        const TNoteName note = degreeNoteName(degree);
        if (isNote(note) && note / 5 == noteName / 5)
            return degree;
    }
    return -1;
}

int TKey::degreeOfExact(int noteName) const
{
    if (!isNote(noteName))
        return -1;
    for (int degree = 1; degree <= stepCount(); ++degree) {
        if (degreeNoteName(degree) == noteName)
            return degree;
    }
    return -1;
}

// Matches by sound whatever the spelling or octave: MIDI note 66 in D major is F#, degree 3.
int TKey::degreeOfPitchClass(int midiNote) const
{
    const int wanted = ((midiNote % 12) + 12) % 12;
    for (int degree = 1; degree <= stepCount(); ++degree) {
        const TNoteName note = degreeNoteName(degree);
        if (isNote(note) && pitchClass(note) == wanted)
            return degree;
    }
    return -1;
}

QMap<TScaDeg, TKey> TKey::degreeKeys() const
{
    QMap<TScaDeg, TKey> keys;
    if (keyTonality == tonMelodicMinor || keyTonality == tonMinorPentatonic || keyTonality == tonMajorPentatonic)
        return keys;
    // Degree 1 is left out because its key would be this one. A tonic that needs more than seven
    // accidentals gets no entry, such as Bbb, the lowered 4th of F major.
    for (int degree = 2; degree <= 7; ++degree) {
        for (int accidental : {0, -1}) {
            const TScaDeg scaDeg(degree, accidental);
            const TNoteName tonic = noteNameOf(scaDeg);
            if (tonic == nnNone)
                continue;
            // The break keeps the first side that fits, so a key without accidentals is stored
            // with sharps set.
            for (bool sharps : {true, false}) {
                const int count = TKey(keyTonality, 0, sharps).accidentalCountForDegreeNote(tonic, 1);
                if (count >= 0) {
                    keys.insert(scaDeg, TKey(keyTonality, count, sharps));
                    break;
                }
            }
        }
    }
    return keys;
}

TPitch TKey::degreePitchNear(const TPitch &reference, const TScaDeg &referenceDegree,
                             const TScaDeg &targetDegree) const
{
    TPitch pitch = TPitch::nearestWithNameStep(reference, noteNameOf(targetDegree));
    if (pitch.isNone())
        return pitch;
    // The nearest note can lie on the wrong side. In C major from C5, degree 1, to degree 7 the
    // nearest B is B4; the target degree is higher, so it becomes B5. The octave limits keep the
    // shift within 1..9, and equal degrees keep the nearest pitch.
    const int side = comparePitches(pitch, reference);
    if (targetDegree < referenceDegree && side > 0 && pitch.octave > 1)
        --pitch.octave;
    else if (referenceDegree < targetDegree && side < 0 && pitch.octave < 9)
        ++pitch.octave;
    return pitch;
}

bool TKey::degreesSoundAlike(const TScaDeg &a, const TScaDeg &b) const
{
    return noteNamesSoundAlike(noteNameOf(a), noteNameOf(b));
}

TKey TKey::fromCode(int code)
{
    // The low byte holds the signed count plus 7, the rest the tonality: 260 gives 4 - 7 = -3 and
    // tonality 1, which is Eb major.
    const int signedCount = (code & 0xFF) - 7;
    return fromSignedAccidentals(signedCount, TTonality(code >> 8));
}

TKey TKey::fromSignedAccidentals(int signedCount, TTonality tonality)
{
    // Zero counts as the sharp side, matching the default signature.
    return TKey(tonality, std::abs(signedCount), signedCount >= 0);
}

TKey TKey::fromTonic(TTonality tonality, int tonicNoteName)
{
    if (tonality == tonMajor || tonality == tonHarmonicMinor) {
        // Eb major fits no sharp signature, so the second pass finds it with 3 flats.
        for (bool sharps : {true, false}) {
            const int count = TKey(tonality, 0, sharps).accidentalCountForDegreeNote(tonicNoteName, 1);
            if (count >= 0)
                return TKey(tonality, count, sharps);
        }
    }
    return TKey(tonNone, 0, true);
}

TIntervalName TKey::intervalFromTonic(const TScaDeg &degree) const
{
    const TNoteName tonic = tonicNoteName();
    const TNoteName note = noteNameOf(degree);
    // A note whose name value is below the tonic's is taken from the next octave, so the interval
    // is measured upwards. This also puts a lowered 1st degree nearly an octave above the tonic.
    return TPitch(tonic, 5).intervalTo(TPitch(note, note < tonic ? 6 : 5), false);
}

bool TKey::isMinor() const
{
    return TTonalityData::instance().isMinor(keyTonality);
}

bool TKey::isValid() const
{
    return keyTonality >= tonMajor && keyTonality <= KeyTonalityMax && keySignature.accidentals >= 0
        && keySignature.accidentals <= 7;
}

QString TKey::name() const
{
    // Harmonic and melodic minor share one word, so the name alone does not tell them apart.
    const QString tonality = keyTonality == tonHarmonicMinor || keyTonality == tonMelodicMinor
        ? QCoreApplication::translate("TTonalityItem", "Minor")
        : TTonalityData::instance().item(keyTonality).name.text();
    return tonicText() + QLatin1Char(' ') + tonality;
}

TNoteName TKey::noteNameAfterSteps(int noteName, int steps, bool downward, int *octaveCounter) const
{
    TScaDeg degree = scaDegOfNote(noteName, false);
    // A note whose letter is not in the scale ends here, before the octave counter is touched.
    if (degree.scaleDegree < 1)
        return nnNone;
    degree.move(steps, downward, octaveCounter);
    return noteNameOf(degree);
}

TNoteName TKey::noteNameOf(const TScaDeg &degree) const
{
    return scaleNoteOfDegree(scaleRow(), degree);
}

TPitch TKey::pitchOfDegree(int midiNote, const TScaDeg &degree) const
{
    const TNoteName note = noteNameOf(degree);
    // The MIDI note serves only to choose the octave; the degree fixes the spelling.
    return TPitch(note, NotenumOctave2(midiNote, note));
}

bool TKey::prefersSharps() const
{
    if (keySignature.accidentals > 0)
        return keySignature.sharps;
    // Each call draws anew, so a caller that needs one consistent side has to keep the answer.
    if (keyTonality == tonMajor || keyTonality == tonMajorPentatonic)
        return TRandom::randomBool();
    return true;
}

void TKey::randomise()
{
    keyTonality = TRandom::randomBool() ? tonMajor : tonHarmonicMinor;
    keySignature = fromSignedAccidentals(TRandom::randomRange(-7, 7), keyTonality).keySignature;
}

// maxAccidentals has to lie in 0..7: nothing here clamps it, and isValid rejects larger counts.
void TKey::randomiseWithin(bool major, int maxAccidentals)
{
    keyTonality = major ? tonMajor : tonHarmonicMinor;
    keySignature = fromSignedAccidentals(TRandom::randomRange(-maxAccidentals, maxAccidentals), keyTonality)
                       .keySignature;
}

// The signature stays and only the tonality changes: 3 flats turn Eb major into C minor. Other
// tonalities come back unchanged.
TKey TKey::relative() const
{
    TKey key = *this;
    if (keyTonality == tonMajor)
        key.keyTonality = tonHarmonicMinor;
    else if (keyTonality == tonHarmonicMinor)
        key.keyTonality = tonMajor;
    return key;
}

TScaDeg TKey::scaDegOfNote(int noteName, bool allowDouble) const
{
    if (!isNote(noteName))
        return TScaDeg(0, 0);
    const int degree = degreeOf(noteName);
    const int keyNote = degree >= 1 ? degreeNoteName(degree) : int(nnNone);
    // Within a letter the names run by semitone, so the difference is the alteration. Fb against
    // the F# of D major gives -2, kept only with allowDouble and otherwise clamped to -1. Without
    // a matching letter the degree is -1 and the accidental has no meaning.
    int accidental = noteName - keyNote;
    if (!(allowDouble && std::abs(accidental) == 2))
        accidental = std::clamp(accidental, -1, 1);
    return TScaDeg(degree, accidental);
}

const TScaleRow &TKey::scaleRow() const
{
    // The leading :: selects the free table lookup; without it the name would resolve to this
    // member function.
    return ::scaleRow(keyTonality, keySignature.sharps, keySignature.accidentals);
}

void TKey::setCMinor()
{
    keySignature = TKeySignature(3, false);
    keyTonality = tonHarmonicMinor;
}

TNoteName TKey::setForDegreeNote(int noteName, int degree)
{
    const bool firstSide = TRandom::randomBool();
    const TNoteName respelled = enharmonicNoteName(noteName);
    // Both sides are tried for the given spelling before the respelling gets a turn. G# as a major
    // tonic fits neither side, so Ab with 4 flats is used. C fits with no accidentals on either
    // side, so there the random side decides the flag.
    for (TNoteName candidate : {TNoteName(noteName), respelled}) {
        for (bool sharps : {firstSide, !firstSide}) {
            const int count = TKey(keyTonality, 0, sharps).accidentalCountForDegreeNote(candidate, degree);
            if (count >= 0) {
                keySignature = TKeySignature(count, sharps);
                return candidate;
            }
        }
    }
    // Tonality and side stay as they were; the count of -1 makes isValid false.
    keySignature.accidentals = -1;
    return nnNone;
}

int TKey::signedAccidentals() const
{
    return keySignature.sharps ? keySignature.accidentals : -keySignature.accidentals;
}

TNoteName TKey::spellInKey(int noteName) const
{
    if (!isNote(noteName))
        return nnNone;
    // Sound comes before letter: in Eb major D# becomes Eb. When no degree sounds the same, the
    // letter decides, so F# becomes F and the pitch changes.
    for (int degree = 1; degree <= stepCount(); ++degree) {
        const TNoteName note = degreeNoteName(degree);
        if (isNote(note) && pitchClass(note) == pitchClass(noteName))
            return note;
    }
    const int degree = degreeOf(noteName);
    return degree >= 1 ? degreeNoteName(degree) : nnNone;
}

int TKey::stepCount() const
{
    // The upper limit of 7 keeps the degree loops inside the row.
    return std::clamp(TTonalityData::instance().item(keyTonality).numSteps, 0, 7);
}

int TKey::toCode() const
{
    // Adding 7 keeps the low part in 0..14, so fromCode can split it off again. The side of a
    // signature without accidentals is lost: both forms of C major give 263.
    return int(keyTonality) * 256 + signedAccidentals() + 7;
}

int TKey::tonicPitchClass() const
{
    const std::optional<int> semitone = noteNameSemitone(tonicNoteName());
    return semitone ? *semitone % 12 : 0;
}

TNoteName TKey::tonicNoteName() const
{
    return degreeNoteName(1);
}

QString TKey::tonicText() const
{
    return TNoteDesc::name(tonicNoteName());
}

TKey TKey::transpose(int interval, int direction, TTonality newTonality) const
{
    const TPitch start(tonicNoteName(), 5);
    const TPitch target = pitchAtInterval(start, interval, direction);
    TNoteName tonic = target.noteName;
    // Key tonics carry at most one accidental, so a double one is replaced by a simpler name of
    // the same sound, with a double sharp asking for the sharp side.
    if (noteNameIsDoubleAccidental(tonic)) {
        int octave = 0;
        tonic = midiToNoteName(noteNameToMidi(tonic, 5), noteNameAccidental(tonic) == 4, octave);
    }
    TKey key = *this;
    // The tonality must be set before setForDegreeNote, which searches the signatures of the key's
    // current tonality.
    if (newTonality != tonNone)
        key.keyTonality = newTonality;
    if (key.setForDegreeNote(tonic, 1) == nnNone) {
        qCWarning(lcKey).noquote() << "TKey.transpose: Unable to transpose from" << start.toString() << "to"
                                   << target.toString();
    }
    return key;
}

TNoteName scaleNoteOfDegree(const TScaleRow &row, const TScaDeg &degree)
{
    if (degree.scaleDegree < 1 || degree.scaleDegree > 7)
        return nnNone;
    const TNoteName note = row[degree.scaleDegree - 1];
    if (note == nnNone)
        return nnNone;
    // F# raised by 1 is Fx, the letter's last name; raised by 2 it would run into the next letter,
    // which the division by 5 detects. The test for negative values is needed as well, because -1
    // / 5 is 0 in C++ and would pass for the first letter.
    const int moved = note + degree.accidental;
    // An alteration beyond the letter's double accidentals has no spelling.
    if (moved < 0 || moved > 34 || moved / 5 != note / 5)
        return nnNone;
    return TNoteName(moved);
}
