// Play lists and keys: key-setting cadences, spelling for a key and moving between keys.

#include "sound/midi/midi_play_list.h"

#include "content/music/interval.h"
#include "content/music/note_name.h"

#include <QtCore/QLoggingCategory>

Q_LOGGING_CATEGORY(lcPlayList, "kd.sound.midi.playlist")

namespace {

constexpr int NotationWhole = 9600;

int notationTicks(int code)
{
    // Code 5 is the exception to reading a code as a fraction of the whole note: it gives 19,200.
    // Code 4 gives 2,400, and codes of 0 or below give 0 and stay out of the division.
    if (code == 5)
        return 2 * NotationWhole;
    return code > 0 ? NotationWhole / code : 0;
}

// The name carrying the alteration on the new degree's note, or on one of its other
// spellings when the note itself cannot carry it; nnNone when none can.
TNoteName alteredName(TNoteName degreeName, int alteration)
{
    // Each letter has five names in a row, with accidentals 0 to 4. A sum outside that range would
    // land on a neighbouring letter's name, so accidental 4 raised by 1 is refused.
    const auto carries = [alteration](TNoteName name) {
        const int accidental = noteNameAccidental(name);
        return name != TNoteNameNS::nnNone && accidental + alteration >= 0 && accidental + alteration <= 4;
    };
    if (carries(degreeName))
        return TNoteName(degreeName + alteration);
    const auto [first, second] = enharmonicSpellings(degreeName);
    for (TNoteName other : { first, second }) {
        if (carries(other))
            return TNoteName(other + alteration);
    }
    return TNoteNameNS::nnNone;
}

} // namespace

int TMidiPlayList::setKeyCadence(const TKey &key, int kind, bool addRest, int code)
{
    // Only the closing note of each chord carries the code, so a chord counts as one length. Kind
    // 2 with code 4 and a rest comes to three times 2,400, and the answer is -7200.
    const int length = notationTicks(code);
    const QString codeText = QString::number(code);
    const bool minor = key.keyTonality == TTonalityNS::tonHarmonicMinor;
    clear();
    int total = 0;
    if (kind == 1) {
        addNote(key.tonicNoteName(), 5, code);
        total = length;
    } else {
        // Written in C, then raised to the key.
        const QString tonicChord = minor ? QStringLiteral("L0<<C>C>CE->L%1C") : QStringLiteral("L0<<C>C>CE>L%1C");
        // The two dominant chords differ in one note: kind 3 has the seventh F where kind 2
        // doubles G.
        if (kind == 2 || kind == 3) {
            appendNoteString((kind == 2 ? QStringLiteral("L0<<G>GB>G>L%1D ") : QStringLiteral("L0<<G>GB>F>L%1D ")).arg(codeText),
                             true);
            appendNoteString(tonicChord.arg(codeText), true);
            total = 2 * length;
        } else {
            appendNoteString((minor ? QStringLiteral("L0<C>CE-L%1G") : QStringLiteral("L0<C>CEL%1G")).arg(codeText), true);
            total = length;
        }
        // The chords are moved up by the tonic's pitch class: for G that is 7, and a written 60
        // becomes 67. The flag passed on keeps each note on its present sharp or flat side.
        const int raise = key.tonicPitchClass();
        for (TMidiPlayNote &note : *this) {
            if (note.isNote())
                note.setNoteNum(note.noteNum + raise, note.isSharpSpelling(false));
        }
    }
    if (addRest) {
        addNote(TNoteNameNS::nnNone, 5, code, true);
        total += length;
    }
    return -total;
}

void TMidiPlayList::spellForKey(const TKey &key)
{
    for (TMidiPlayNote &note : *this) {
        if (!note.isNote())
            continue;
        // Notes foreign to the key answer a degree below 1 and keep their spelling.
        const int degree = key.degreeOfPitchClass(note.noteNum);
        if (degree < 1)
            continue;
        note.noteName = key.degreeNoteName(degree);
        // The number stays, but the octave has to follow the new name, since B 4 and C flat 5 are
        // the same key.
        note.octave = NotenumOctave2(note.noteNum, note.noteName);
        note.courtesy = false;
    }
}

void TMidiPlayList::transpose(const TKeySignature &from, const TKeySignature &to, TTonality tonality)
{
    const TKey oldKey(tonality, from);
    const TKey newKey(tonality, to);
    // The shift is the plain difference of pitch classes, not the shorter way round: C to G goes
    // up 7, G to C down 7. Two keys on one pitch class leave the list untouched, spelling
    // included.
    const int shift = newKey.tonicPitchClass() - oldKey.tonicPitchClass();
    if (shift == 0)
        return;
    for (TMidiPlayNote &note : *this) {
        if (!note.isNote())
            continue;
        TNoteName newName = TNoteNameNS::nnNone;
        // Notes of the old key simply take the same degree of the new one; only altered notes need
        // the longer way below.
        const int exactDegree = oldKey.degreeOfExact(note.noteName);
        if (exactDegree >= 1) {
            newName = newKey.degreeNoteName(exactDegree);
        } else {
            const int letterDegree = oldKey.degreeOf(noteNameNatural(note.noteName));
            if (letterDegree < 1) {
                newName = NoteTransposeInterval(note.noteName, intervalFromSemitones(shift),
                                                shift > 0 ? TDirectionNS::dirUp : TDirectionNS::dirDown);
            } else {
                // The distance from the key's own note on that letter is carried over. From C
                // major to D major, F sharp is the fourth degree raised by 1; the new fourth
                // degree is G, so the note becomes G sharp.
                const int alteration = note.noteName - oldKey.degreeNoteName(letterDegree);
                newName = alteredName(newKey.degreeNoteName(letterDegree), alteration);
                if (newName == TNoteNameNS::nnNone)
                    qCDebug(lcPlayList) << "transpose: no enharmonic for newNoteName" << newKey.degreeNoteName(letterDegree)
                                        << "alteration" << alteration;
            }
        }
        const int number = note.noteNum + shift;
        if (newName == TNoteNameNS::nnNone) {
            // No spelling carries the note: it keeps its sound, spelled from its number.
            note.setNoteNum(number, shift > 0);
            continue;
        }
        note.noteNum = number;
        note.noteName = newName;
        // Comes last, as the octave depends on both the moved number and the new name.
        note.octave = NotenumOctave2(number, newName);
    }
}

void TMidiPlayList::transposeInKey(const TKeySignature &keySignature, TTonality tonality)
{
    const TKey key(tonality, keySignature);
    for (TMidiPlayNote &note : *this) {
        if (!note.isNote())
            continue;
        // The octave number is kept while the name may change, so the sounding pitch can move. A
        // note for which the key has no spelling stays as it is.
        const TNoteName name = key.spellInKey(note.noteName);
        if (name != TNoteNameNS::nnNone)
            note.setNoteNameOctave(name, note.octave, false);
    }
}

TKeySignature TMidiPlayList::transposeToDegreeStart(const TPitch &target, int degree)
{
    const TKeySignature cMajor(0, true);
    const int first = firstNoteIndex();
    if (first < 0)
        return cMajor;

    const int letter = noteNameNatural(at(first).noteName) / 5; // C 0 .. B 6
    // Finds the degree the first note will have in the new key once the material is moved up. A
    // first note E (2) with degree 5 gives 6 and so degree 7; B (6) with degree 2 wraps round to
    // 1.
    const int startDegree = (((letter + degree - 1) % 7) + 7) % 7 + 1;
    TKey key(TTonalityNS::tonMajor, cMajor);
    TKeySignature result = cMajor;
    // Looks for the major key that has the target on this degree. If there is none, the notes keep
    // their names and only the octave is adjusted below.
    if (key.setForDegreeNote(target.noteName, startDegree) != TNoteNameNS::nnNone) {
        result = key.keySignature;
        transpose(cMajor, result, TTonalityNS::tonMajor);
        // The list now starts as it would from the tonic, so it still has to climb to the wanted
        // degree; degree 1 needs no climb.
        if (degree > 1)
            transposeByInterval(key.intervalFromTonic(TScaDeg(degree)), TDirectionNS::dirUp);
    }
    // Done last because the steps above can change the first note's octave. The index still holds,
    // as they replace notes without adding or removing entries.
    shiftOctaves(target.octave - at(first).octave);
    return result;
}

void TMidiPlayList::transposeToKeyDegree(const TKey &key, const TScaDeg &degree)
{
    const TTranspositionInterval toTonic = intervalWithDirection(TPitch(TNoteNameNS::nnC, 5), TPitch(key.tonicNoteName(), 5));
    transposeByInterval(toTonic.interval, toTonic.direction);
    // Second step, from the tonic up to the degree: for the fifth degree of G major, C goes to G
    // and then on to D. An unaltered first degree or an invalid one stops at the tonic.
    if (degree.isValid() && !(degree.scaleDegree == 1 && degree.accidental == 0))
        transposeByInterval(key.intervalFromTonic(degree), TDirectionNS::dirUp);
}
