/*
 * Defines the logging category that the header declares for course code.
 */
#include "content/course/records/course_records_logging_p.h"

Q_LOGGING_CATEGORY(lcCourse, "kd.content.course")
