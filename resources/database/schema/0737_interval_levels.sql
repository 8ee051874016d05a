/*
  Level-row columns of the interval topic. QUESTION_1 to QUESTION_3 switch its question
  types on: name the interval shown, write the named interval, name the inverse of the
  interval shown. START_RANDOM and START_TONIC say whether the first note is any note or
  the tonic of one of the level's keys (L_KEY), SHOW_KEY_SIGNATURE whether a tonic start
  shows the key's signature, IDENTIFY_HIDE_NOTATION whether the naming questions show the
  interval on the on-screen controller only. A new level names intervals from a random
  first note. Flags hold 0 or 1. The level's intervals, keys and input controllers are
  rows of L_INTERVAL, L_KEY and L_CONTROLLER.
*/

ALTER TABLE Z_INT
    ADD QUESTION_1 INTEGER DEFAULT 1 NOT NULL,
    ADD QUESTION_2 INTEGER DEFAULT 0 NOT NULL,
    ADD QUESTION_3 INTEGER DEFAULT 0 NOT NULL,
    ADD IDENTIFY_HIDE_NOTATION INTEGER DEFAULT 0 NOT NULL,
    ADD START_RANDOM INTEGER DEFAULT 1 NOT NULL,
    ADD START_TONIC INTEGER DEFAULT 0 NOT NULL,
    ADD SHOW_KEY_SIGNATURE INTEGER DEFAULT 1 NOT NULL;
COMMIT;

/* The supplied content changed with the interval levels' columns. */
UPDATE G_VERSION SET CONTENT_VERSION_NUM = CONTENT_VERSION_NUM + 1;
COMMIT;
