/*
 * Puts the tasks of a home page in order and words their rows. lessThan returns a comparison in
 * which the first key that differs decides, so a later key matters only between items equal in the
 * earlier ones. dueText and startsText read the same item's slot times and give translated texts
 * of two or three lines, with dates in the default locale.
 */
#include "content/course/records/course_priority_item.h"

#include "content/course/date_time_format.h"
#include "core/text/thread_collator.h"

#include <QtCore/QLocale>

std::function<bool(const TCoursePriorityItem &, const TCoursePriorityItem &)> TCoursePriorityItem::lessThan()
{
    return [collator = threadCollatorWithCase(Qt::CaseInsensitive)](const TCoursePriorityItem &a,
                                                                    const TCoursePriorityItem &b) {
        if (a.openNow != b.openNow)
            return a.openNow;
        if (a.needsAction() != b.needsAction())
            return a.needsAction();
        if (a.allAttemptsCompleted != b.allAttemptsCompleted)
            return !a.allAttemptsCompleted;
        if (a.slotEnd != b.slotEnd)
            return a.slotEnd < b.slotEnd;
        if (a.slotStart != b.slotStart)
            return a.slotStart < b.slotStart;
        // Texts that the collator holds equal fall through to the next key, so names differing
        // only in case are told apart by courseNum.
        if (const int order = collator.compare(a.extraText, b.extraText); order != 0)
            return order < 0;
        if (const int order = collator.compare(a.name, b.name); order != 0)
            return order < 0;
        return a.courseNum < b.courseNum;
    };
}

QString TCoursePriorityItem::dueText() const
{
    const QLocale locale;
    // The row shows lastSlotEnd while lessThan sorts by slotEnd: with slots ending on Monday and
    // on Friday, it says Friday but sorts as Monday.
    QString text = name + QLatin1Char('\n')
        + tr("Due: %1 %2")
              .arg(locale.toString(lastSlotEnd, dateFormatWithDay()),
                   locale.toString(lastSlotEnd, timeFormatNoSeconds()));
    if (allAttemptsCompleted)
        text += QLatin1Char('\n') + tr("All attempts completed.");
    return text;
}

QString TCoursePriorityItem::startsText() const
{
    const QLocale locale;
    return name + QLatin1Char('\n')
        + tr("Starts: %1 %2")
              .arg(locale.toString(slotStart, dateFormatWithDay()), locale.toString(slotStart, timeFormatNoSeconds()));
}
