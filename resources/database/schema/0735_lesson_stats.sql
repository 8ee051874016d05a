/*
  How long a student stayed on each lesson page of a topic's lessons: one row every time a
  page is left, so one lesson and user take many rows and no key refuses the next. TOPIC_NUM
  is NULL when the lessons ran for no topic. TIME_SPENT_MSECS holds the milliseconds the
  page was open.
*/

CREATE TABLE G_LESSON_STATS (
    LESSON_NUM INTEGER NOT NULL,
    USER_NUM INTEGER NOT NULL,
    FINISHED_TIME TIMESTAMP NOT NULL,
    TOPIC_NUM INTEGER,
    TIME_SPENT_MSECS INTEGER DEFAULT 0 NOT NULL
);

CREATE INDEX IX_G_LESSON_STATS_USER ON G_LESSON_STATS (USER_NUM, FINISHED_TIME);
COMMIT;

/* The supplied schema changed with the lesson statistics. */
UPDATE G_VERSION SET CONTENT_VERSION_NUM = CONTENT_VERSION_NUM + 1;
COMMIT;
