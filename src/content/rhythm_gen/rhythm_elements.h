#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <array>

// The 51 rhythm elements: rhythm cells that fill one beat, 18 of simple time (a crotchet
// beat) and 33 of compound time (a dotted crotchet beat), each under a fixed index and a
// code read left to right: "C", "Q", "S" a crotchet, quaver, semiquaver (lower case a rest
// of that value), "." dots the value before it, "T" a note and "t" a rest of a quaver
// triplet, "T5" and "T7" the five and seven notes in the time of four semiquavers.
struct TRhythmElement
{
    int index = 0;
    bool compound = false;
    const char *code = "";
};

// One note or rest of an element. Lengths count in parts of a semiquaver small enough for
// every tuplet of the codes (SemiquaverParts), so that they add up exactly.
struct TRhythmElementNote
{
    static constexpr int SemiquaverParts = 105;

    // 4 crotchet, 8 quaver, 16 semiquaver.
    int noteType = 8;
    bool dotted = false;
    bool rest = false;
    // Notes of the tuplet the note belongs to (3, 5 or 7) in the time of tupletNormal; 0 none.
    int tupletActual = 0;
    int tupletNormal = 0;
    int length = 0;
};

constexpr int RhythmElementCount = 51;

const std::array<TRhythmElement, RhythmElementCount> &rhythmElements();
// The notes of a code in order; empty, with the reason in error, for a code that cannot be
// read.
QList<TRhythmElementNote> rhythmElementNotes(const QString &code, QString *error = nullptr);
// The length of the notes, in parts of a semiquaver.
int rhythmElementLength(const QList<TRhythmElementNote> &notes);
