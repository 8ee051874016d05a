/*
  Level-row columns of the instrument keys topic: QUESTION_1 asks the key of an
  instrument's common model, QUESTION_2 another key it is also built in. A new level asks
  the first. Flags hold 0 or 1. The level's instruments are rows of L_INSTRUMENT.
*/

ALTER TABLE Z_INSKEY
    ADD QUESTION_1 INTEGER DEFAULT 1 NOT NULL,
    ADD QUESTION_2 INTEGER DEFAULT 0 NOT NULL;
COMMIT;

/*
  The instrument keys levels of the supplied syllabus: the common key of the B flat and C
  woodwind and brass, then of the B flat and E flat ones, then with the F ones, and last
  every transposing instrument with the other keys of the clarinet and the trumpet.
*/

UPDATE G_LEVEL SET LEVEL_NAME = 'B flat and C instruments', LEVEL_DESC = 'The key of the common clarinet, trumpet, soprano and tenor saxophone, and of the flute and the oboe in C.' WHERE LEVEL_DEF_NUM = 144001;
UPDATE G_LEVEL SET LEVEL_DESC = 'The key of the common B flat and E flat woodwind and brass instruments: clarinets, trumpet and saxophones.' WHERE LEVEL_DEF_NUM = 144002;
UPDATE G_LEVEL SET LEVEL_DESC = 'The key of the common B flat, E flat and F instruments: clarinet, trumpet, saxophones, horn and English horn.' WHERE LEVEL_DEF_NUM = 144003;
UPDATE G_LEVEL SET LEVEL_NAME = 'All transposing instruments in all their keys', LEVEL_DESC = 'The key of every common transposing instrument, and the other keys in which the clarinet and the trumpet are found.' WHERE LEVEL_DEF_NUM = 144004;
COMMIT;

UPDATE OR INSERT INTO Z_INSKEY (LEVEL_DEF_NUM, QUESTION_1, QUESTION_2) VALUES (144001, 1, 0) MATCHING (LEVEL_DEF_NUM);
UPDATE OR INSERT INTO Z_INSKEY (LEVEL_DEF_NUM, QUESTION_1, QUESTION_2) VALUES (144002, 1, 0) MATCHING (LEVEL_DEF_NUM);
UPDATE OR INSERT INTO Z_INSKEY (LEVEL_DEF_NUM, QUESTION_1, QUESTION_2) VALUES (144003, 1, 0) MATCHING (LEVEL_DEF_NUM);
UPDATE OR INSERT INTO Z_INSKEY (LEVEL_DEF_NUM, QUESTION_1, QUESTION_2) VALUES (144004, 1, 1) MATCHING (LEVEL_DEF_NUM);
DELETE FROM L_INSTRUMENT WHERE LEVEL_DEF_NUM BETWEEN 144001 AND 144004;
INSERT INTO L_INSTRUMENT (LEVEL_DEF_NUM, INSTRUMENT_NUM) SELECT 144001, INSTRUMENT_NUM FROM C_INSTRUMENT WHERE INSTRUMENT_NUM IN (5, 8, 16, 32, 4, 6);
INSERT INTO L_INSTRUMENT (LEVEL_DEF_NUM, INSTRUMENT_NUM) SELECT 144002, INSTRUMENT_NUM FROM C_INSTRUMENT WHERE INSTRUMENT_NUM IN (5, 34, 8, 16, 32, 17, 36);
INSERT INTO L_INSTRUMENT (LEVEL_DEF_NUM, INSTRUMENT_NUM) SELECT 144003, INSTRUMENT_NUM FROM C_INSTRUMENT WHERE INSTRUMENT_NUM IN (5, 8, 16, 17, 36, 15, 31);
INSERT INTO L_INSTRUMENT (LEVEL_DEF_NUM, INSTRUMENT_NUM) SELECT 144004, INSTRUMENT_NUM FROM C_INSTRUMENT WHERE INSTRUMENT_NUM IN (5, 34, 8, 15, 16, 17, 31, 32, 36);
COMMIT;
