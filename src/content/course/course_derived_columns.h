#pragma once

// The two values every course select adds to the G_COURSE columns, over the course's
// entries on alias "ce" (both NULL, read as 0, for a course without entries):
// INITIAL_ENTRY_COUNT, the highest entry number, and TOTAL_ENTRY_TIME, the sum of the
// entries' time limits. The course is on alias "c".
extern const char *const courseDerivedColumns;
