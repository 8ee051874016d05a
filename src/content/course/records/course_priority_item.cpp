#include "content/course/records/course_priority_item.h"

#include "core/text/thread_collator.h"

std::function<bool(const TCoursePriorityItem &, const TCoursePriorityItem &)> TCoursePriorityItem::lessThan()
{
    return [collator = threadCollatorWithCase(Qt::CaseInsensitive)](const TCoursePriorityItem &a,
                                                                    const TCoursePriorityItem &b) {
        if (a.openNow != b.openNow)
            return a.openNow;
        const bool aActive = a.notStarted || a.inProgress;
        const bool bActive = b.notStarted || b.inProgress;
        if (aActive != bActive)
            return aActive;
        if (a.noAttemptAvailable != b.noAttemptAvailable)
            return !a.noAttemptAvailable;
        if (a.windowEnd != b.windowEnd)
            return a.windowEnd < b.windowEnd;
        if (a.windowStart != b.windowStart)
            return a.windowStart < b.windowStart;
        if (const int order = collator.compare(a.sortText, b.sortText); order != 0)
            return order < 0;
        if (const int order = collator.compare(a.name, b.name); order != 0)
            return order < 0;
        return a.courseNum < b.courseNum;
    };
}
