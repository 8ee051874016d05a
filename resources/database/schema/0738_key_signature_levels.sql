/*
  Level-row columns of the key-signature topic: the four question types (which key has
  the signature, the relative major of a minor key, the relative minor of a major key,
  entering the signature of a named key) and whether the question's bar ends with a final
  bar line. A new level asks the first question type, without a final bar line. Flags
  hold 0 or 1. The clef columns and the L_KEY rows of the level's keys exist already.
*/

ALTER TABLE Z_KEYSIG
    ADD QUESTION_1 INTEGER DEFAULT 1 NOT NULL,
    ADD QUESTION_2 INTEGER DEFAULT 0 NOT NULL,
    ADD QUESTION_3 INTEGER DEFAULT 0 NOT NULL,
    ADD QUESTION_4 INTEGER DEFAULT 0 NOT NULL,
    ADD SHOW_BAR_LINE_FINAL INTEGER DEFAULT 0 NOT NULL;
COMMIT;

/* The supplied content changed with the key-signature level columns. */
UPDATE G_VERSION SET CONTENT_VERSION_NUM = CONTENT_VERSION_NUM + 1;
COMMIT;
