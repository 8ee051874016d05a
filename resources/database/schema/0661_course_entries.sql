/*
  The steps of a course or test: their kind (0 level drill, 1 lesson, 2 test, 3 page of
  text, 4 library drill), title, outline indent, time limit and how its warning shows,
  the lesson of a lesson entry, the test of a test entry with its pass mark and attempts,
  and the text of a page. Flags hold 0 or 1. LESSON_NUM is set for lesson entries only and
  TEST_NUM for test entries only, NULL elsewhere. A page's text is in DISPLAY_DESC when it
  fits, else in DISPLAY_DESC_BLOB with DISPLAY_DESC NULL.
*/

ALTER TABLE G_COURSE_ENTRY
    ADD ENTRY_TYPE INTEGER DEFAULT 3 NOT NULL,
    ADD ENTRY_TITLE_IS_AUTO INTEGER DEFAULT 1 NOT NULL,
    ADD ENTRY_INDENT INTEGER DEFAULT 0 NOT NULL,
    ADD TIME_LIMIT_SECS INTEGER DEFAULT 0 NOT NULL,
    ADD WARNING_TIME_SECS INTEGER DEFAULT 60 NOT NULL,
    ADD TIMER_ALERT_TYPE INTEGER DEFAULT 0 NOT NULL,
    ADD LESSON_NUM INTEGER,
    ADD LESSON_PLAYBACK_AUTO INTEGER DEFAULT 0 NOT NULL,
    ADD TEST_NUM INTEGER,
    ADD TEST_PASS_REQUIRED INTEGER DEFAULT 0 NOT NULL,
    ADD TEST_PASS_PERCENTAGE INTEGER DEFAULT 50 NOT NULL,
    ADD TEST_USE_MAX_ATTEMPTS INTEGER DEFAULT 0 NOT NULL,
    ADD TEST_MAX_ATTEMPTS INTEGER DEFAULT 2 NOT NULL,
    ADD DISPLAY_DESC VARCHAR(4000),
    ADD DISPLAY_DESC_BLOB BLOB SUB_TYPE TEXT;

/* Which courses embed a test, for the test's usage and removal. */
CREATE INDEX IX_G_COURSE_ENTRY_TEST ON G_COURSE_ENTRY (TEST_NUM);
COMMIT;
