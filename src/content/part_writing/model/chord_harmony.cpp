/*
 * Works out what a chord is made of, how its members are spelled in a key, and which of them a
 * slot doubles. HarmonyChordInfo gathers the facts that need no key, initSpelling turns its
 * degrees into note names, and setSlotNoteNames compares the sounding names with those. The order
 * therefore matters: initSpelling has to run before setSlotNoteNames. The list helpers at the end
 * stand alone and leave their input unchanged.
 */
#include "content/part_writing/model/chord_harmony.h"

#include "content/harmony/har_db_chord.h"
#include "content/music/pitch.h"
#include "content/part_writing/model/chord_label.h"
#include "content/part_writing/model/chord_queries.h"
#include "notation/symbols/notation_note.h"

#include <algorithm>

namespace TPartWriting {

namespace {

// A chord with three members has no index 3, so its fourth member becomes TScaDeg(0, 0) and
// callers need no size check. The index must not be negative.
TScaDeg memberAt(const QList<TScaDeg> &degrees, int n)
{
    return n < degrees.size() ? degrees.at(n) : TScaDeg(0, 0);
}

TPitch pitchOf(const TNotationNote *note)
{
    return note ? TPitch(TNoteName(note->noteName), note->octave) : TPitch(TNoteNameNS::nnNone, 0);
}

} // namespace

// A null chord is accepted and gets chord number -1; the base chord's number falls back in the
// same way.
HarmonyChordInfo::HarmonyChordInfo(const THar_DBChord *chord) : chord(chord)
{
    chordNumber = chord ? chord->chordNum : -1;
    isSeventh = hasSeventh(chord);
    inversion = chordInversion(chord);
    // At most one of these four flags is set, and an inversion outside 0 to 3 leaves them all
    // false.
    isRootPosition = inversion == 0;
    isFirstInversion = inversion == 1;
    isSecondInversion = inversion == 2;
    isThirdInversion = inversion == 3;
    isApplied = isAppliedChord(chord);
    baseChord = effectiveChord(chord);
    targetChord = keyChord(chord);
    targetRootDegree = chordRootDegree(TPartWriting::rootPositionChord(targetChord));
    memberDegrees = chordMemberDegrees(baseChord);
    bassDegree = TPartWriting::bassDegree(baseChord);
    member0 = chordRootDegree(baseChord);
    member1 = chordThirdDegree(baseChord);
    member2 = chordFifthDegree(baseChord);
    member3 = chordSeventhDegree(baseChord);
    // Taken from the chord as given, while baseRootPosition below starts from the effective chord.
    // The rootPositionMember degrees follow the latter.
    rootPositionChord = TPartWriting::rootPositionChord(chord);
    baseRootPosition = TPartWriting::rootPositionChord(baseChord);
    rootPositionDegrees = chordMemberDegrees(baseRootPosition);
    rootPositionMember0 = memberAt(rootPositionDegrees, 0);
    rootPositionMember1 = memberAt(rootPositionDegrees, 1);
    rootPositionMember2 = memberAt(rootPositionDegrees, 2);
    rootPositionMember3 = memberAt(rootPositionDegrees, 3);
    baseChordNumber = baseChord ? baseChord->chordNum : -1;
}

void ChordHarmony::initSpelling(const TKey &symbolKey, const HarmonyChordInfo &chordInfo)
{
    key = symbolKey;
    info = chordInfo;
    // Every name and interval below is read in this key, not in the symbol's key, so it has to be
    // settled first. That includes the leading tone and the tonic.
    spellingKey = keyForChord(key, info.isApplied, info.targetRootDegree);
    memberNames = noteNamesOfDegrees(spellingKey, info.memberDegrees);
    bassName = noteNameOfDegree(spellingKey, info.bassDegree);
    memberName1 = noteNameOfDegree(spellingKey, info.member1);
    memberName2 = noteNameOfDegree(spellingKey, info.member2);
    memberName3 = noteNameOfDegree(spellingKey, info.member3);
    // Root, third, fifth and seventh come from the root-position degrees, so they name the same
    // members whichever one lies in the bass.
    chordRootName = noteNameOfDegree(spellingKey, info.rootPositionMember0);
    chordThirdName = noteNameOfDegree(spellingKey, info.rootPositionMember1);
    chordFifthName = noteNameOfDegree(spellingKey, info.rootPositionMember2);
    chordSeventhName = noteNameOfDegree(spellingKey, info.rootPositionMember3);
    rootToThird = degreeInterval(spellingKey, info.rootPositionMember0, info.rootPositionMember1);
    thirdToFifth = degreeInterval(spellingKey, info.rootPositionMember1, info.rootPositionMember2);
    // Judged from the two stacked thirds, such as C to E and E to G, so both intervals must be set
    // before it.
    triadQuality = TPartWriting::triadQuality(rootToThird, thirdToFifth);
    leadingToneName = noteNameOfDegree(spellingKey, TScaDeg(7, 0));
    tonicName = noteNameOfDegree(spellingKey, TScaDeg(1, 0));
}

void ChordHarmony::setSlotNoteNames(const QList<int> &names)
{
    slotNoteNames = names;
    // A name that occurs three times is in both lists: for C, E, C, C with root C, rootDoubled and
    // rootTripled are both true. A rule that wants exactly two has to check both flags.
    doubledNames = valuesOccurringAtLeast(names, 2);
    tripledNames = valuesOccurringAtLeast(names, 3);
    rootDoubled = doubledNames.contains(chordRootName);
    thirdDoubled = doubledNames.contains(chordThirdName);
    fifthDoubled = doubledNames.contains(chordFifthName);
    seventhDoubled = doubledNames.contains(chordSeventhName);
    rootTripled = tripledNames.contains(chordRootName);
    thirdTripled = tripledNames.contains(chordThirdName);
    fifthTripled = tripledNames.contains(chordFifthName);
    seventhTripled = tripledNames.contains(chordSeventhName);
}

QString harmonyText(const ChordHarmony &harmony)
{
    // Only harmonic minor sets the flag; every other tonality is passed as false.
    return chordNumberText(harmony.chordNumber, harmony.key.keyTonality == TTonalityNS::tonHarmonicMinor, 0);
}

QList<int> noteNamesOf(const QList<TNotationNote *> &notes)
{
    QList<int> names;
    names.reserve(notes.size());
    // A null note still adds an entry, so the names keep the length and positions of the notes.
    for (const TNotationNote *note : notes)
        names.append(note ? int(note->noteName) : int(TNoteNameNS::nnNone));
    return names;
}

QList<int> sortedCopy(const QList<int> &values)
{
    QList<int> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

QList<int> sortedUnique(const QList<int> &values)
{
    QList<int> unique = sortedCopy(values);
    // std::unique removes only neighbouring equals, hence the sorted copy: 5, 2, 5 becomes 2, 5, 5
    // and then 2, 5.
    unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
    return unique;
}

QList<int> valuesOccurringAtLeast(const QList<int> &values, int n)
{
    QList<int> found;
    // Walking the distinct values reports each one once, in ascending order: 3, 1, 3, 1, 1 gives
    // 1, 3 for n = 2 and only 1 for n = 3.
    for (int value : sortedUnique(values)) {
        if (values.count(value) >= n)
            found.append(value);
    }
    return found;
}

QList<TNotationNote *> notesWithNoteName(const QList<TNotationNote *> &notes, int noteName)
{
    QList<TNotationNote *> found;
    for (TNotationNote *note : notes) {
        // Null entries count as nnNone, so a search for that name returns null pointers.
        if ((note ? int(note->noteName) : int(TNoteNameNS::nnNone)) == noteName)
            found.append(note);
    }
    return found;
}

QList<TIntervalName> pairIntervals(const QList<TNotationNote *> &notes)
{
    QList<TIntervalName> intervals;
    // Each interval is measured from the pair's second note to its first, and the results keep the
    // order of the pairs. A null note takes part as a pitch without a name.
    for (const auto &[upper, lower] : allPairs(notes))
        intervals.append(pitchOf(lower).intervalTo(pitchOf(upper), false));
    return intervals;
}

} // namespace TPartWriting
