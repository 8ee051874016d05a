#pragma once

#include "content/music/interval_name.h"
#include "content/music/key.h"
#include "content/music/sca_deg.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

class THar_DBChord;
class TNotationNote;

namespace TPartWriting {

// The facts of one harmony chord record; every field is empty for no record.
class HarmonyChordInfo
{
public:
    explicit HarmonyChordInfo(const THar_DBChord *chord = nullptr);

    const THar_DBChord *chord = nullptr;
    int chordNumber = -1;
    bool isSeventh = false;
    int inversion = 0;
    bool isRootPosition = false;
    bool isFirstInversion = false;
    bool isSecondInversion = false;
    bool isThirdInversion = false;
    bool isApplied = false;
    // The applied link of an applied chord, else the chord.
    const THar_DBChord *baseChord = nullptr;
    // The applied chord's target, else chord 1.
    const THar_DBChord *targetChord = nullptr;
    TScaDeg targetRootDegree;
    QList<TScaDeg> memberDegrees;
    TScaDeg bassDegree;
    TScaDeg member0;
    TScaDeg member1;
    TScaDeg member2;
    TScaDeg member3;
    const THar_DBChord *rootPositionChord = nullptr;
    const THar_DBChord *baseRootPosition = nullptr;
    QList<TScaDeg> rootPositionDegrees;
    // Root, third, fifth and seventh of the base chord's root-position form.
    TScaDeg rootPositionMember0;
    TScaDeg rootPositionMember1;
    TScaDeg rootPositionMember2;
    TScaDeg rootPositionMember3;
    int baseChordNumber = -1;
};

// One chord symbol of a chord slot analysed in its key: the note names the chord needs,
// which of the slot's notes supply them and which are doubled or tripled, and the
// intervals between all voices. Note names are TNoteName values (35 no note).
class ChordHarmony
{
public:
    // The key-dependent half: spelling key, member names, thirds and quality.
    void initSpelling(const TKey &symbolKey, const HarmonyChordInfo &chordInfo);
    // The doubled and tripled names of the slot's notes.
    void setSlotNoteNames(const QList<int> &names);

    TKey key;
    HarmonyChordInfo info;
    TKey spellingKey;
    QList<int> memberNames;
    int bassName = 35;
    int memberName1 = 35;
    int memberName2 = 35;
    int memberName3 = 35;
    int chordRootName = 35;
    int chordThirdName = 35;
    int chordFifthName = 35;
    int chordSeventhName = 35;
    TIntervalName rootToThird = TIntervalNameNS::intNone;
    TIntervalName thirdToFifth = TIntervalNameNS::intNone;
    int triadQuality = 0;
    int leadingToneName = 35;
    int tonicName = 35;
    QList<int> slotNoteNames;
    QList<int> doubledNames;
    bool rootDoubled = false;
    bool thirdDoubled = false;
    bool fifthDoubled = false;
    bool seventhDoubled = false;
    QList<int> tripledNames;
    bool rootTripled = false;
    bool thirdTripled = false;
    bool fifthTripled = false;
    bool seventhTripled = false;
    int chordNumber = -1;
    int baseChordNumber = -1;
    QList<TNotationNote *> notes;
    QList<TNotationNote *> rootNotes;
    QList<TNotationNote *> thirdNotes;
    QList<TNotationNote *> fifthNotes;
    QList<TNotationNote *> seventhNotes;
    QList<TIntervalName> pairIntervals;
};

// The display text of a harmony: its chord number's symbol text in style 0, minor when its
// key is.
QString harmonyText(const ChordHarmony &harmony);

// The note names of the notes; 35 for a missing note.
QList<int> noteNamesOf(const QList<TNotationNote *> &notes);
// The distinct values that occur at least n times, ascending.
QList<int> valuesOccurringAtLeast(const QList<int> &values, int n);
QList<int> sortedCopy(const QList<int> &values);
QList<int> sortedUnique(const QList<int> &values);
QList<TNotationNote *> notesWithNoteName(const QList<TNotationNote *> &notes, int noteName);
// Every pair (i, j) with i < j: (0,1), (0,2), ... (1,2), ...
template<typename T>
QList<QPair<T, T>> allPairs(const QList<T> &items)
{
    QList<QPair<T, T>> pairs;
    for (qsizetype i = 0; i < items.size(); ++i) {
        for (qsizetype j = i + 1; j < items.size(); ++j)
            pairs.append(QPair<T, T>(items.at(i), items.at(j)));
    }
    return pairs;
}
// For every pair of voices, the interval from the lower voice (the later one) up to the
// upper; -1 when the lower voice lies more than four semitones above.
QList<TIntervalName> pairIntervals(const QList<TNotationNote *> &notes);

} // namespace TPartWriting
