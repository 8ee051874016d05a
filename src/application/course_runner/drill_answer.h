// What follows a checked answer in a drill run: the offer to retry a wrong answer and the
// counting of the question into the drill's running totals.

#pragma once

#include "content/music/result_counters.h"

#include <QtCore/QSharedPointer>

class TClass;
class TCourseEntryDrill;
class TDrill;
class TQuestionRunner;

namespace DrillAnswer {

// Offers a retry when the class allows one and the answer can be retried. Returns true when
// the question restarted for the retry; retryOffered tells whether the offer was shown.
bool offerRetry(TDrill &drill, const QSharedPointer<TClass> &cls, TQuestionRunner &questionRunner,
                const QSharedPointer<TCourseEntryDrill> &entry, bool &retryOffered);

// Counts the answered question once into the drill's running totals and returns its own
// counters.
TResultCounters countQuestion(TDrill &drill, const QSharedPointer<TCourseEntryDrill> &entry);

} // namespace DrillAnswer
