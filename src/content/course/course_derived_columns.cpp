/*
 * Select-list text with two correlated subqueries; it has no outer commas, so the using select
 * adds them.
 */
#include "content/course/course_derived_columns.h"

const char *const courseDerivedColumns =
    "(select max(ce.ENTRY_NUM) from G_COURSE_ENTRY ce where ce.COURSE_NUM = c.COURSE_NUM) as INITIAL_ENTRY_COUNT, "
    "(select sum(ce.TIME_LIMIT_SECS) from G_COURSE_ENTRY ce where ce.COURSE_NUM = c.COURSE_NUM) as TOTAL_ENTRY_TIME";
