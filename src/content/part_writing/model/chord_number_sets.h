#pragma once

#include <QtCore/QList>

namespace TPartWriting {

// Harmony chord numbers (the CHORD_NUM of the supplied chords) of the chord families the
// four-part rules single out. Readers only ask for membership.

extern const QList<int> italianSixthChords;
extern const QList<int> frenchSixthChords;
extern const QList<int> germanSixthChords;
extern const QList<int> neapolitanChords;
// The Neapolitan sixths of the minor and major chromatic pages.
extern const QList<int> neapolitanSixthChords;
// V, V6, V64.
extern const QList<int> dominantTriadChords;
// vii°, vii°6, vii°64 of the page common to both modes.
extern const QList<int> leadingNoteTriadChords;
extern const QList<int> diminishedSeventhSecondInversionChords;
// V, V7, the mixture leading-note triad and the two leading-note sevenths, all positions.
extern const QList<int> dominantFunctionChords;
extern const QList<int> neapolitanFinalTargetChords;
// ii° of a major key, borrowed from the minor.
extern const QList<int> mixtureSupertonicChords;
extern const QList<int> majorKeyMixtureChords;
extern const QList<int> minorKeyMixtureChords;

// The names other readers of these lists use.
inline const QList<int> &leadingToneTriadChords = leadingNoteTriadChords;
inline const QList<int> &supertonicDiminishedChords = mixtureSupertonicChords;

// Membership of a chord number; the key variants first require a major key (tonality 1)
// or a key that is not major.
bool chordIn(int chordNum, const QList<int> &chords);
bool chordInMajorKey(int tonality, int chordNum, const QList<int> &chords);
bool chordInNonMajorKey(int tonality, int chordNum, const QList<int> &chords);

} // namespace TPartWriting
