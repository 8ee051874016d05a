#include "application/course_runner/course_runner_entry.h"

TCourseEnumsNS::TCourseDrillAction TCourseRunnerEntry::entryFeedback(int, QWidget *)
{
    return TCourseEnumsNS::cdaUserQuit;
}

TCourseEnumsNS::TCourseDrillAction TCourseRunnerEntry::passFeedback(int, QWidget *)
{
    return TCourseEnumsNS::cdaUserQuit;
}

TCourseEnumsNS::TCourseDrillAction TCourseRunnerEntry::repeatFeedback(int, QWidget *)
{
    return TCourseEnumsNS::cdaUserQuit;
}
