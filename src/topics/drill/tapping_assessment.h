#pragma once

#include "notation/model/notation_score.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill.h"
#include "topics/drill/tapping_options.h"
#include "widget/drill/tap_item.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSharedPointer>

class TTaskResult;

namespace Tapping {

class Question;

// What a tapping topic's assessor keeps of a question to mark the taps later.
struct StoredQuestion
{
    Options options;
    TapList correctTimes;
    QSharedPointer<TNotationScore> notation; // the score the taps are drawn on
    QSharedPointer<TSMF> playSMF;            // played from the result section
};

// Appends the bar lengths of the score (none without one) to the question's bar ticks.
void loadBarTicks(Question &question, const QSharedPointer<TNotationScore> &score);

// Marks the recorded taps of the answer against the stored question: the counts, the
// correctness and the message of the matching go into the feedback, with one result
// section showing the score (a playable copy, or the stored score itself when
// shareNotation is set) and playing the file, and the matched taps and their counts.
// Without expected taps it sets "Invalid answer data" in the result, leaves the feedback
// alone and returns false; else it returns whether the result holds no error.
bool assessStoredTaps(const StoredQuestion &question, bool shareNotation, const TDrill::UserAnswer &answer,
                      TDrill::Feedback &feedback, TTaskResult &result);

} // namespace Tapping
