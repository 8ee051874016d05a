#pragma once

#include "content/music/interval_name.h"
#include "content/music/key.h"
#include "content/music/sca_deg.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPair>
#include <QtCore/QString>

class THar_DBChord;
class TNotationVoice;

namespace TPartWriting {

class ChordHarmony;

// Queries of the part-writing rules on harmony chord records, keys and voices. Every
// function accepts a null record and answers its empty value then.

THar_DBChord *chordByNumber(int chordNum);
bool isChord(const THar_DBChord *chord);
// The record links to the same chord in the key of its target.
bool isAppliedChord(const THar_DBChord *chord);
bool hasSeventh(const THar_DBChord *chord);
int chordInversion(const THar_DBChord *chord);
// The applied link of an applied chord, else the record itself.
const THar_DBChord *effectiveChord(const THar_DBChord *chord);
// The target of an applied chord; chord 1 (I) for any other record and for none.
const THar_DBChord *keyChord(const THar_DBChord *chord);
// The record of the chord's root-position form.
const THar_DBChord *rootPositionChord(const THar_DBChord *chord);
// The degree of the chord's bass note; (0,0) for none or an applied record.
TScaDeg bassDegree(const THar_DBChord *chord);
// Construction members 0 to 3; (0,0) for none or an applied record, except the seventh,
// which an applied record answers too.
TScaDeg chordRootDegree(const THar_DBChord *chord);
TScaDeg chordThirdDegree(const THar_DBChord *chord);
TScaDeg chordFifthDegree(const THar_DBChord *chord);
TScaDeg chordSeventhDegree(const THar_DBChord *chord);
// The construction members in stored order; empty for none or an applied record.
QList<TScaDeg> chordMemberDegrees(const THar_DBChord *chord);
// The degrees of the list that are 1..7, in order.
QList<TScaDeg> validDegrees(const QList<TScaDeg> &degrees);
QList<TScaDeg> validChordDegrees(const THar_DBChord *chord);

// The note name of a degree in the key; no note (35) for a degree outside 1..7.
int noteNameOfDegree(const TKey &key, const TScaDeg &degree);
QList<int> noteNamesOfDegrees(const TKey &key, const QList<TScaDeg> &degrees);
// The interval from degree a up to degree b (b in the octave above when its note name sorts
// before a's); -1 unless both are 1..7.
TIntervalName degreeInterval(const TKey &key, const TScaDeg &a, const TScaDeg &b);
// The key a chord is spelled in: for an applied chord the key on the key degree, or C major
// when the key has none there; the given key otherwise.
TKey keyForChord(const TKey &key, bool applied, const TScaDeg &keyDegree);
// 1 major, 2 minor, 3 diminished, 4 augmented from the thirds root-third and third-fifth;
// 0 for any other pair.
int triadQuality(int lowerThird, int upperThird);
// The triad qualities by code ("unknown", "major", ...) and by name.
extern const QMap<int, QString> triadQualityNames;
extern const QMap<QString, int> triadQualityNumbers;
QMap<QString, int> textToNumberMap(const QList<QPair<int, QString>> &entries);
// The voice holds at least one note in its event columns.
bool voiceHasNotes(const TNotationVoice *voice);
bool isOneOf(int value, const QList<int> &values);

// Tests of one chord in its context (key and chord description).
bool isMajorKey(const ChordHarmony &harmony);
bool listedInMajor(const ChordHarmony &harmony, const QList<int> &chordNums);
bool listedInOtherMode(const ChordHarmony &harmony, const QList<int> &chordNums);
bool chordHasNoteName(const ChordHarmony &harmony, int noteName);
bool appliedChordListed(const ChordHarmony &harmony, const QList<int> &chordNums);
// The chord's display text (harmonyText).
QString chordContextLabel(const ChordHarmony &harmony);

} // namespace TPartWriting
