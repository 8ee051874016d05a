#pragma once

#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

class TNotationScore;
class TSMF;

// What a chord progression answer is compared with and what the comparison leaves: the
// drill and the assessor fill it alike.
struct TChoProComparison
{
    bool chordsEnter = false;
    bool displayFirstChord = false;
    bool displayFirstNote = false;
    // Five actions from the bass up to the chord symbols: 0 enter, 1 show, 2 hide.
    QList<int> voiceActions;
    int voicesEnter = 0;
    bool assessInversions = true;
    // The expected score; it receives the marks of the chord symbols when no answer score
    // is held.
    QSharedPointer<TNotationScore> expected;
    // The student's score as scraped; it is not changed.
    QSharedPointer<TNotationScore> student;
    // Out: the student's score with the hidden voices put back, marked, held only when
    // entered voices were wrong; and the MIDI file of the answer with every voice (made
    // whenever voices were entered).
    QSharedPointer<TNotationScore> answer;
    QSharedPointer<TSMF> answerSMF;
    bool correct = false;
    int expectedCount = 0;
    int incorrectCount = 0;
    int correctCount = 0;
};

// Compares the entered voices note by note and the chord symbols box by box, adding to the
// counts; empty when the comparison ran, else the error.
QString choProCompareNotation(TChoProComparison &comparison);
// True when the five actions are each 0, 1 or 2.
bool choProVoiceActionsValid(const QList<int> &actions);
