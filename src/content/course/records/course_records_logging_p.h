#pragma once

#include <QtCore/QLoggingCategory>

// Courses, their entries and their lists.
Q_DECLARE_LOGGING_CATEGORY(lcCourse)
