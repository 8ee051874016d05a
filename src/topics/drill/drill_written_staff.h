#pragma once

#include "notation/model/notation_compare_context.h"
#include "topics/drill/drill.h"

#include <QtCore/QSharedPointer>

class TMidiPlayList;
class TNotationPart;
class TNotationScore;

// What the drills share that show a question staff and ask the student to write the answer
// on a staff of its own below it (or to choose one of several staffs): the comparison of
// the written staff with the expected one and its marking as a stored question.

// How a written staff is compared with the expected one, by a drill and by its assessor
// alike: every event by position, length and spelled pitch with its octave, mismatching
// events of the answer marked in the notation's normal colour.
TNotationCompareContext writtenStaffCompareContext();

// Whether the written staff's first voice matches the expected notes laid out in the metre
// (a TNotationMeter code), compared with a fresh context of the kind above, which then
// holds the comparison's counts.
bool writtenStaffMatches(TNotationPart &written, const TMidiPlayList &expected, int timeSig,
                         TNotationCompareContext &context);

// The drill's counts of events and of wrong ones as the comparison found them.
void setComplexCounts(TDrill &drill, const TNotationCompareContext &context);

// The feedback of a stored question told in three section groups: the question, the
// correct answer and the student's answer, in that order.
void appendAnswerSectionGroups(TDrill::Feedback &feedback);

// The answer's score without its first part, the question staff, so that its first part
// is the written staff.
QSharedPointer<TNotationScore> writtenStaffOf(const TNotationScore &answer);

// Compares the written staff (the first part of entered) with the expected score's first
// part and lays entered out; the feedback's verdict and counts are set from the comparison.
bool assessWrittenStaff(TNotationScore &entered, const TNotationScore &expected, TDrill::Feedback &feedback);
