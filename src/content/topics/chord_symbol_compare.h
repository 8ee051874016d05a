#pragma once

#include <QtCore/QSharedPointer>

class TNotationScore;

// What a chord-symbol comparison of a library answer reads and fills: the scores, how to
// compare, and the tallies. The caller fills the first part; the tallies start at 0.
struct TChordSymbolCompare
{
    // Jazz chord symbols above the staff; otherwise chord boxes below it.
    bool jazz = false;
    // The first chord is shown to the student and not assessed (jazz only).
    bool firstChordGiven = false;
    QSharedPointer<TNotationScore> notationCorrect;
    QSharedPointer<TNotationScore> notationAnswer;
    // Receives the copies of the answer boxes and the marks; may be notationCorrect itself.
    QSharedPointer<TNotationScore> notationFeedback;
    // Copy the answer boxes into new rows of the feedback score.
    bool showAnswerRows = false;
    // Delete the question's chord rows from the feedback score at the end (chord boxes only).
    bool dropQuestionRows = false;
    // Chord numbers compare as entered; otherwise every box is first reduced to its
    // root-position chord, so inversions do not count.
    bool assessInversions = false;
    // Chord numbers only, not the key context of the boxes; recomputed when false.
    bool skipKeyCheck = false;
    // Points one editable chord box is worth.
    int chordPoints = 1;
    int expected = 0;
    int incorrect = 0;
    int correct = 0;
    // Answer boxes left marked wrong.
    int wrongBoxes = 0;
    // Chord rows of the correct and the answer score; -1: looked up.
    int correctRow = -1;
    int answerRow = -1;
};
