#pragma once

#include <QtCore/QLoggingCategory>

// Debug output of the course runner base, its state and its countdown.
Q_DECLARE_LOGGING_CATEGORY(lcCourseRunnerBase)

// The name of a TCourseDrillAction for debug lines; "?" for a number that names none.
const char *drillActionName(int action);
