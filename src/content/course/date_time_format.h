#pragma once

#include <QtCore/QString>

// The program's date-and-time display format: the default locale's short date format with
// the weekday (put in front when the format has none), a blank, and its short time format
// without seconds. Worked out on the first call and kept for the run.
QString dateTimeFormat();
// The short date format with the weekday, and the short time format without seconds, the
// two halves of dateTimeFormat(); kept for the run in the same way.
QString dateFormatWithDay();
QString timeFormatNoSeconds();
