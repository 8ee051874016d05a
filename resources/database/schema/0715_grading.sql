/*
  Teacher grading. A grading pass of an attempt records who graded it and when the grader
  began (both NULL on the runner's automatic pass 0). The indexes serve the grading task
  list, which starts from the latest pass of every attempt and looks up marks, manual
  grades and the latest run per attempt, and the search for tests that use given library
  questions through the levels of their drill entries.
*/

ALTER TABLE G_COURSE_ATTEMPT_GRADING
    ADD GRADING_USER_NUM INTEGER,
    ADD GRADING_TIME TIMESTAMP;

ALTER TABLE G_COURSE_ATTEMPT_GRADING ALTER GRADING_USER_NUM POSITION 4;
ALTER TABLE G_COURSE_ATTEMPT_GRADING ALTER GRADING_TIME POSITION 5;

/* Descending where a query wants the highest pass, entry attempt or run of an attempt. */
CREATE DESCENDING INDEX IX_G_COURSE_ATTEMPT_GRADING_MAX
    ON G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, GRADING_NUM);
CREATE DESCENDING INDEX IX_G_COURSE_RESULT_LAST
    ON G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM);
CREATE DESCENDING INDEX IX_G_COURSE_ATTEMPT_TIME_LATEST
    ON G_COURSE_ATTEMPT_TIME (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_LATEST);
CREATE INDEX IX_G_COURSE_RESULT_Q_GRADE_NUM
    ON G_COURSE_RESULT_Q_GRADE (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, GRADING_NUM);
CREATE INDEX IX_G_COURSE_ENTRY_DRILL_LEVEL ON G_COURSE_ENTRY_DRILL (LEVEL_DEF_NUM);

COMMIT;
