/*
  Which courses and tests a student may see. G_COURSE_COUNTRY narrows a course to the
  countries listed (upper-case ISO 3166-1 two-letter codes); a course without rows is for
  every country. L_INTEREST_COURSE ties courses to the user interests of L_USER_INTEREST.
  The program reads both and never writes them.

  VIEW_USERS_DISTINCT_COURSES holds one row per user and course or test the user may take:
  the courses and tests of the user's enrolments (G_COURSE_USER) and the courses linked to
  the user's primary class (G_USER.CLASS_NUM) or further classes (G_USER_CLASS).
*/

CREATE TABLE G_COURSE_COUNTRY (
    COURSE_NUM INTEGER NOT NULL REFERENCES G_COURSE (COURSE_NUM) ON DELETE CASCADE,
    COUNTRY VARCHAR(2) NOT NULL,
    PRIMARY KEY (COURSE_NUM, COUNTRY)
);

CREATE TABLE L_INTEREST_COURSE (
    INTEREST_NUM INTEGER NOT NULL,
    COURSE_NUM INTEGER NOT NULL REFERENCES G_COURSE (COURSE_NUM) ON DELETE CASCADE,
    PRIMARY KEY (INTEREST_NUM, COURSE_NUM)
);

CREATE INDEX IX_L_INTEREST_COURSE_COURSE ON L_INTEREST_COURSE (COURSE_NUM);

/* One select over users and courses rather than a union of the four ways: the columns stay
   plain table columns, so the view is granted and read like a table, and a course reached
   in more than one way is listed once. */
CREATE VIEW VIEW_USERS_DISTINCT_COURSES (USER_NUM, COURSE_NUM) AS
    SELECT u.USER_NUM, c.COURSE_NUM FROM G_USER u, G_COURSE c
    WHERE EXISTS (SELECT 1 FROM G_COURSE_USER cu WHERE cu.USER_NUM = u.USER_NUM
                  AND (cu.COURSE_NUM = c.COURSE_NUM OR cu.TEST_NUM = c.COURSE_NUM))
       OR EXISTS (SELECT 1 FROM G_COURSE_CLASS cc WHERE cc.COURSE_NUM = c.COURSE_NUM
                  AND (cc.CLASS_NUM = u.CLASS_NUM
                       OR EXISTS (SELECT 1 FROM G_USER_CLASS uc WHERE uc.USER_NUM = u.USER_NUM
                                  AND uc.CLASS_NUM = cc.CLASS_NUM)));

COMMIT;
