#pragma once

#include <QtCore/QList>

namespace TPartWriting {

class ScoreTest;

// One failure of one rule at one chord, as the marking collected it. The nodes belong to
// the analysis that made the failure.
struct ChordFailure
{
    // 1, 2, 3, ... over the whole analysis: the id that feedback rows and score marks carry.
    int failureNo = 0;
    // 0 chord spelling, 3 voice leading into the chord, 4 voice leading out of it.
    int kind = 0;
    ScoreTest *ruleNode = nullptr;
    // The rule's node for the chord.
    ScoreTest *chordNode = nullptr;
    // The chord node itself or one of its failed children.
    ScoreTest *failureNode = nullptr;
    int points = 0;
    bool omission = false;
    bool spellingOrDoubling = false;
    // Listed in the feedback and marked on the score.
    bool shown = false;
    // Deducts its points.
    bool counted = false;
    QList<int> linkedFailureIds;
};

} // namespace TPartWriting
