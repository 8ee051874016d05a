// The course records' value types in the JSON value registry.

#include "content/course/records/course_entry_drill.h"
#include "core/json/json_registry.h"

#include <QtCore/QCoreApplication>

namespace {

void registerCourseRecordsJsonTypes()
{
    registerJsonConverters<TCourseEntryDrill::MarkingMethod>();
    registerJsonConverters<TCourseEntryDrill::ThreadingAction>();
}

} // namespace

// Runs inside the application object's constructor, before any value is converted.
Q_COREAPP_STARTUP_FUNCTION(registerCourseRecordsJsonTypes)
