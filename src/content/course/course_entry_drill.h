#pragma once

#include <QtCore/QObject>

// The drill settings of a course or test entry.
class TCourseEntryDrill
{
    Q_GADGET

public:
    // How part marks of a question count towards the entry's score.
    enum MarkingMethod { RoundEither, ZeroPartial, RoundDown };
    Q_ENUM(MarkingMethod)

    // What happens to the other entries of a thread when one is taken.
    enum ThreadingAction { LeaveOthers, RemoveOthers, TakeAllFixed, TakeAllRandom };
    Q_ENUM(ThreadingAction)
};
