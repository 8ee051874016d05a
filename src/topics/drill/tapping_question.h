#pragma once

#include "topics/drill/tapping_options.h"
#include "widget/drill/tap_item.h"
#include "widget/drill/tapping.h"
#include "widget/drill/tapping_names.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QString>

class TDrill;
class TSMF;

namespace Tapping {

// The taps of one tapping question: what the student should tap, the timing that decides
// how taps are measured, what the student tapped, and how the two were matched. One object
// serves all the questions of a drill and is refilled for each: the expected taps and bar
// lengths by loading, the timing by prepare(), the recorded taps by the recorder, the
// results and counts by each assessment.
class Question
{
    Q_DECLARE_TR_FUNCTIONS(Tapping::Question)

public:
    // Replaces the main hand's expected taps by the note starts of the track (0 all
    // tracks), a chord counting once. Bar lengths that the caller filled from the
    // notation stay; when there are none they come from the file: its lead-in (count-in
    // or pick-up) as bar 0, then full bars up to the last note start.
    void loadExpectedFromSMF(const TSMF &smf, int track, TapKey key);
    // Sets the timing options of the question; empty when it is ready, else the reason.
    // The stop delay is the longer of a bar and the base plus a half note. A shortest-note
    // override above 0 replaces the shortest note kept in the options, but the accuracy is
    // always measured against the shortest note given.
    QString prepare(int timeSigNum, bool roundToBar, int accuracy, int shortestNoteTicks, int stopDelayBaseTicks,
                    int expectedTicks, int drumNumberLeft, bool bothHands, int anacrusisTicks, int drumNumberRight,
                    int shortestNoteOverride = 0);
    // Merges the expected and recorded taps of the main hand into results, classifies
    // each item and counts the outcome.
    void matchTaps();
    // Matches the taps and gives the numbers of the drill result; empty after a normal
    // assessment, else the message to show. correct is written only then.
    QString assess(int &expected, int &errors, int &onTime, bool &correct);
    bool noTapsRecorded() const { return recordedTaps.isEmpty(); }

    Options options;
    QList<int> barTicks; // bar 0 is the lead-in when the rhythm has one
    TapList expectedTaps;
    TapList recordedTaps;
    TapList results;
    TapCounts counts;
    TapList expectedTapsRight;
    TapList recordedTapsRight; // kept apart when saveRightSeparate is set
    TapList resultsRight;
};

// "No taps were recorded.", translated.
QString noTapsText();

// Assesses the question for the drill: stores expected, incorrect and correct counts in
// the drill and returns the feedback text, empty exactly when the tapping was correct and
// "Incorrect." when it was merely wrong.
QString isAnswerCorrect(Question &question, TDrill &drill);

} // namespace Tapping
