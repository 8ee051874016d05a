#pragma once

#include <QtCore/QString>

// The conditions under which a student sees a course or test, as SQL text to append to a
// WHERE clause: every term begins with " and ". The report queries embed the same text, so
// the terms cannot be bound values; the country code goes in as a quoted literal. The alias
// must be a name from the code.
QString sqlCourseVisibility(const QString &alias, const QString &countryCode, int appNum, int userNum);

// As sqlCourseVisibility; the test views of the reports (alias "v") carry the test's number
// in TEST_NUM instead of COURSE_NUM.
QString sqlTestVisibility(const QString &alias, const QString &countryCode, int appNum, int userNum);

// Applications 0 (administration only), 3 (all topics) and 4 (web) see the courses of every
// application; the others only their own.
bool isAppNumUnfiltered(int appNum);
