/*
  What a user leaves behind while using the program: the level last practised in each
  topic of each syllabus, and one row each time the user accepts an agreement at sign-in
  (0 the terms of use, 1 the privacy policy), so that every acceptance stays on record.
  Like results, these rows stay when the user row goes.
*/

CREATE TABLE G_PROGRESS (
    USER_NUM INTEGER NOT NULL,
    SYLLABUS_NUM INTEGER NOT NULL,
    TOPIC_NUM INTEGER NOT NULL,
    LEVEL_DEF_NUM INTEGER NOT NULL,
    PRIMARY KEY (USER_NUM, SYLLABUS_NUM, TOPIC_NUM)
);

CREATE TABLE G_USER_AGREEMENT (
    USER_NUM INTEGER NOT NULL,
    AGREEMENT_NUM INTEGER NOT NULL,
    /* UTC. */
    ACCEPTANCE_DATE TIMESTAMP
);

CREATE INDEX IX_G_USER_AGREEMENT_USER ON G_USER_AGREEMENT (USER_NUM);
COMMIT;
