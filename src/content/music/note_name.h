#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <optional>
#include <utility>

// Spelled note names: five spellings per letter (double flat, flat, natural, sharp,
// double sharp) in letter order from C, so a name's accidental is its value modulo 5.
// nnNone stands for no note (a rest or an empty slot).
namespace TNoteNameNS {
Q_NAMESPACE

enum TNoteName : int {
    nnCflfl = 0,
    nnCfl,
    nnC,
    nnCsh,
    nnCshsh,
    nnDflfl,
    nnDfl,
    nnD,
    nnDsh,
    nnDshsh,
    nnEflfl,
    nnEfl,
    nnE,
    nnEsh,
    nnEshsh,
    nnFflfl,
    nnFfl,
    nnF,
    nnFsh,
    nnFshsh,
    nnGflfl,
    nnGfl,
    nnG,
    nnGsh,
    nnGshsh,
    nnAflfl,
    nnAfl,
    nnA,
    nnAsh,
    nnAshsh,
    nnBflfl,
    nnBfl,
    nnB,
    nnBsh,
    nnBshsh,
    nnNone = 35
};
Q_ENUM_NS(TNoteName)

} // namespace TNoteNameNS

using TNoteNameNS::TNoteName;

// Operations on note names. They take any integer and treat a value outside 0..34 as no
// note; they answer nnNone, an empty text, 0 or the octave of middle C for it.

// The accidental index: 0 double flat, 1 flat, 2 natural, 3 sharp, 4 double sharp.
int noteNameAccidental(int noteName);
TNoteName noteNameNatural(int noteName);
bool noteNameIsDoubleAccidental(int noteName);
// D, G and A: their other spellings are both double accidentals.
bool noteNameHasOnlyDoubleEnharmonics(int noteName);
// Semitones above the C of the note's own octave, -2 (Cbb) to 13 (B##).
std::optional<int> noteNameSemitone(int noteName);
// Octave 5 holds middle C: C5 is MIDI 60.
int noteNameToMidi(int noteName, int octave);
TNoteName midiToNoteName(int midiNote, bool sharps, int &octave);
// The octave in which the spelling sounds at the MIDI number; 5 when it cannot.
int NotenumOctave2(int midiNote, int noteName);
bool noteNamesSoundAlike(int a, int b);
// The other spellings of the same pitch class, in value order, nnNone where there is none.
std::pair<TNoteName, TNoteName> enharmonicSpellings(int noteName);
TNoteName randomEnharmonicSpelling(int noteName, bool allowDoubleFlats, bool allowDoubleSharps);
// Every spelling of the pitch class (C = 0), in value order.
QList<TNoteName> pitchClassSpellings(int pitchClass);
// Removes a random member from the list and answers it; nnNone for an empty list.
TNoteName takeRandomNoteName(QList<TNoteName> &noteNames);
// Swaps a single sharp for a single flat and back (C# and Db; B# gives C, Cb gives B).
TNoteName enharmonicNoteName(int noteName);
// The same accidental one letter up (direction 0) or down (1), keeping the octave.
TNoteName noteNameLetterStep(int noteName, int direction);
QString accidentalWord(int accidentalIndex);
// The note name written out in words ("C Sharp"), a natural only on request.
QString noteNameWords(int noteName, bool showNatural);
// The spelling as the note-string language writes it ("C#", "E-", "B*", "A=").
QString noteNameQString(int noteName);
// Exactly one of "Cbb" .. "B##", or the empty text for nnNone; the value is left
// unchanged when the text is none of them.
bool noteNameFromText(const QString &text, TNoteName &noteName);
