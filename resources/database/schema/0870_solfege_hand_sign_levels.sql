/*
  Level-row columns of the solfege hand-sign topic: QUESTION_1 switches its one question
  type on (which scale degree a hand sign stands for), DEG_1 to DEG_7 the degrees whose
  hand signs are asked. DEG_8 is kept at 0. A new level asks every degree. Flags hold 0
  or 1.
*/

ALTER TABLE Z_SOL
    ADD QUESTION_1 INTEGER DEFAULT 1 NOT NULL,
    ADD DEG_1 INTEGER DEFAULT 1 NOT NULL,
    ADD DEG_2 INTEGER DEFAULT 1 NOT NULL,
    ADD DEG_3 INTEGER DEFAULT 1 NOT NULL,
    ADD DEG_4 INTEGER DEFAULT 1 NOT NULL,
    ADD DEG_5 INTEGER DEFAULT 1 NOT NULL,
    ADD DEG_6 INTEGER DEFAULT 1 NOT NULL,
    ADD DEG_7 INTEGER DEFAULT 1 NOT NULL,
    ADD DEG_8 INTEGER DEFAULT 0 NOT NULL;
COMMIT;

/*
  The hand-sign levels of the complete syllabus: the tonic triad, do to sol, the whole
  major scale, and the upper part of the scale from sol to do, where la and ti are met
  beside their neighbours. The topic has the seven syllables of the scale only, so the
  fourth level no longer promises the raised and lowered syllables.
*/
UPDATE OR INSERT INTO Z_SOL (LEVEL_DEF_NUM, QUESTION_1, DEG_1, DEG_2, DEG_3, DEG_4, DEG_5, DEG_6, DEG_7, DEG_8) VALUES (135001, 1, 1, 0, 1, 0, 1, 0, 0, 0) MATCHING (LEVEL_DEF_NUM);
UPDATE OR INSERT INTO Z_SOL (LEVEL_DEF_NUM, QUESTION_1, DEG_1, DEG_2, DEG_3, DEG_4, DEG_5, DEG_6, DEG_7, DEG_8) VALUES (135002, 1, 1, 1, 1, 1, 1, 0, 0, 0) MATCHING (LEVEL_DEF_NUM);
UPDATE OR INSERT INTO Z_SOL (LEVEL_DEF_NUM, QUESTION_1, DEG_1, DEG_2, DEG_3, DEG_4, DEG_5, DEG_6, DEG_7, DEG_8) VALUES (135003, 1, 1, 1, 1, 1, 1, 1, 1, 0) MATCHING (LEVEL_DEF_NUM);
UPDATE OR INSERT INTO Z_SOL (LEVEL_DEF_NUM, QUESTION_1, DEG_1, DEG_2, DEG_3, DEG_4, DEG_5, DEG_6, DEG_7, DEG_8) VALUES (135004, 1, 1, 0, 0, 0, 1, 1, 1, 0) MATCHING (LEVEL_DEF_NUM);
UPDATE G_LEVEL SET LEVEL_NAME = 'Sol to the upper do', LEVEL_DESC = 'The hand signs of sol, la, ti and the upper do.' WHERE LEVEL_DEF_NUM = 135004;
COMMIT;

/* The supplied content changed with the hand-sign levels. */
UPDATE G_VERSION SET CONTENT_VERSION_NUM = CONTENT_VERSION_NUM + 1;
COMMIT;
