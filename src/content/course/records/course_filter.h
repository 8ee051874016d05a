#pragma once

#include <QtCore/QString>

// Which courses an administration course list shows; TCourse::matchesFilter tests one
// course against it.
struct TCourseFilter
{
    bool showCourses = true;
    bool showTests = true;
    bool showLessons = true;
    // 0 every course, 1 supplied courses only, 2 the school's own only.
    int builtInMode = 0;
    // Supplied tests are shown whatever countries they are meant for.
    bool allCountries = false;
    bool hideHidden = false;
    bool hideDeprecated = false;
    bool hideAdminHidden = false;
    bool hideBrowserOnly = false;
    // The system's country code, against the countries of a supplied test.
    QString country;
};

// Hidden courses are hidden everywhere except in the administration application (0) and
// the build with all topics (3), where they stay visible for editing.
void prepareCourseFilter(TCourseFilter &filter);
