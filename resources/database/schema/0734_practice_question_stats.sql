/*
  The library questions asked in practice: one row per level, user, day and question, beside
  the G_STATS row of that level, user and day. Rows made before the level, user and day were
  kept take 0 and the day of the change.
*/

ALTER TABLE G_STATS_QUESTION ADD LEVEL_DEF_NUM INTEGER DEFAULT 0 NOT NULL;
ALTER TABLE G_STATS_QUESTION ADD USER_NUM INTEGER DEFAULT 0 NOT NULL;
ALTER TABLE G_STATS_QUESTION ADD STATS_DATE DATE DEFAULT CURRENT_DATE NOT NULL;
COMMIT;

ALTER TABLE G_STATS_QUESTION ADD CONSTRAINT PK_G_STATS_QUESTION
    PRIMARY KEY (LEVEL_DEF_NUM, USER_NUM, STATS_DATE, QUESTION_NUM);
COMMIT;

/* The supplied schema changed with the practice question rows. */
UPDATE G_VERSION SET CONTENT_VERSION_NUM = CONTENT_VERSION_NUM + 1;
COMMIT;
