#pragma once

#include "content/course/course_enums.h"

#include <QtCore/QString>

// Report texts of course attempt results and grading states, translated when produced.
// Values outside the enumerations give an empty text.
QString courseAttemptResultText(TCourseEnumsNS::TCourseAttemptResult result);
QString gradingStatusText(TCourseEnumsNS::TCourseGradingStatus status, bool upperCase);
