// A drill adds up the marks of the course entry it runs for; the drill framework lies
// below the course records, so they hand it the entry's marking here at start.

#include "content/course/records/course_entry_drill.h"
#include "topics/drill/drill_topic_access.h"

#include <QtCore/QCoreApplication>

namespace {

int entryMarks(const TCourseEntryDrill &entry, int expected, int correct, int incorrect)
{
    if (expected <= 0)
        return correct > 0 ? entry.MARKS_PER_QUESTION : 0;
    return entry.computeMarks(correct, incorrect);
}

void installEntryMarks()
{
    TDrillTopicAccess::setEntryMarks(&entryMarks);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installEntryMarks)
