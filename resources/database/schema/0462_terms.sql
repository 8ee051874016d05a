/*
  The musical terms: a term in the language it comes from (QUESTION_LANGUAGE 9 English,
  7 German, 12 French, 16 Italian), its CATEGORY (0 tempo, 1 dynamics, 2 style, 3 other)
  and eight meanings rated 1 (the one correct meaning), 2 and 3 (ever less plausible) and
  4 (outrageous); every rating has at least one answer. Custom terms are numbered from
  1000000 (ID_C_TERM).
*/

CREATE TABLE C_TERM (
    TERM_NUM INTEGER NOT NULL PRIMARY KEY,
    QUESTION VARCHAR(100) DEFAULT '' NOT NULL,
    CATEGORY INTEGER DEFAULT 0 NOT NULL,
    QUESTION_LANGUAGE INTEGER DEFAULT 0 NOT NULL,
    EDITABLE INTEGER DEFAULT 1 NOT NULL,
    ANSWER_1 VARCHAR(200) DEFAULT '' NOT NULL,
    RATING_1 INTEGER DEFAULT 0 NOT NULL,
    ANSWER_2 VARCHAR(200) DEFAULT '' NOT NULL,
    RATING_2 INTEGER DEFAULT 0 NOT NULL,
    ANSWER_3 VARCHAR(200) DEFAULT '' NOT NULL,
    RATING_3 INTEGER DEFAULT 0 NOT NULL,
    ANSWER_4 VARCHAR(200) DEFAULT '' NOT NULL,
    RATING_4 INTEGER DEFAULT 0 NOT NULL,
    ANSWER_5 VARCHAR(200) DEFAULT '' NOT NULL,
    RATING_5 INTEGER DEFAULT 0 NOT NULL,
    ANSWER_6 VARCHAR(200) DEFAULT '' NOT NULL,
    RATING_6 INTEGER DEFAULT 0 NOT NULL,
    ANSWER_7 VARCHAR(200) DEFAULT '' NOT NULL,
    RATING_7 INTEGER DEFAULT 0 NOT NULL,
    ANSWER_8 VARCHAR(200) DEFAULT '' NOT NULL,
    RATING_8 INTEGER DEFAULT 0 NOT NULL,
    UUID VARCHAR(36)
);

CREATE GENERATOR GEN_C_TERM;
ALTER SEQUENCE GEN_C_TERM RESTART WITH 999999;
COMMIT;

SET TERM ^ ;

CREATE PROCEDURE ID_C_TERM
RETURNS (ID INTEGER)
AS
BEGIN
  ID = GEN_ID(GEN_C_TERM, 1);
  SUSPEND;
END^

SET TERM ; ^
COMMIT;

INSERT INTO C_TERM (TERM_NUM, QUESTION, CATEGORY, QUESTION_LANGUAGE, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (1, 'Allegro', 0, 16, 0, 'Fast and lively', 1, 'Very fast', 2, 'At a walking pace', 2, 'Slowly', 3, 'Getting faster', 3, 'Happily and loudly', 3, 'With a large orchestra', 4, 'In a foreign language', 4);
INSERT INTO C_TERM (TERM_NUM, QUESTION, CATEGORY, QUESTION_LANGUAGE, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (2, 'Andante', 0, 16, 0, 'At a walking pace', 1, 'Fast', 2, 'Very slowly', 2, 'Getting slower', 3, 'Held back', 3, 'In the style of a dance', 3, 'On a string instrument', 4, 'With the left hand', 4);
INSERT INTO C_TERM (TERM_NUM, QUESTION, CATEGORY, QUESTION_LANGUAGE, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (3, 'Adagio', 0, 16, 0, 'Slowly', 1, 'At a moderate speed', 2, 'Very fast', 2, 'Getting faster', 3, 'In strict time', 3, 'Loudly', 3, 'All together', 4, 'On the piano', 4);
INSERT INTO C_TERM (TERM_NUM, QUESTION, CATEGORY, QUESTION_LANGUAGE, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (4, 'Presto', 0, 16, 0, 'Very fast', 1, 'Fast and lively', 2, 'Slowly', 2, 'Gradually slower', 3, 'Softly', 3, 'Smoothly', 3, 'Quietly ending', 4, 'In a minor key', 4);
INSERT INTO C_TERM (TERM_NUM, QUESTION, CATEGORY, QUESTION_LANGUAGE, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (5, 'Ritardando', 0, 16, 0, 'Gradually getting slower', 1, 'Gradually getting faster', 2, 'Suddenly slower', 2, 'Gradually getting louder', 3, 'Detached', 3, 'Held', 3, 'Repeat from the beginning', 4, 'Play an octave higher', 4);
INSERT INTO C_TERM (TERM_NUM, QUESTION, CATEGORY, QUESTION_LANGUAGE, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (6, 'Crescendo', 1, 16, 0, 'Gradually getting louder', 1, 'Gradually getting softer', 2, 'Suddenly loud', 2, 'Gradually getting faster', 3, 'Very loud', 3, 'Smoothly', 3, 'Getting higher in pitch', 4, 'A growing number of players', 4);
INSERT INTO C_TERM (TERM_NUM, QUESTION, CATEGORY, QUESTION_LANGUAGE, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (7, 'Pianissimo', 1, 16, 0, 'Very soft', 1, 'Soft', 2, 'Moderately soft', 2, 'Very loud', 3, 'On the piano', 3, 'Getting softer', 3, 'For the piano alone', 4, 'Very slowly', 4);
INSERT INTO C_TERM (TERM_NUM, QUESTION, CATEGORY, QUESTION_LANGUAGE, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (8, 'Staccato', 2, 16, 0, 'Short and detached', 1, 'Smooth and connected', 2, 'Accented', 2, 'Held for the full value', 3, 'Loudly', 3, 'With a mute', 3, 'In a stuttering voice', 4, 'Standing up', 4);
INSERT INTO C_TERM (TERM_NUM, QUESTION, CATEGORY, QUESTION_LANGUAGE, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (9, 'Legato', 2, 16, 0, 'Smooth and connected', 1, 'Short and detached', 2, 'Accented', 2, 'Lightly', 3, 'Loudly', 3, 'Played by a soloist', 3, 'In the style of a law court', 4, 'Tied to a chair', 4);
INSERT INTO C_TERM (TERM_NUM, QUESTION, CATEGORY, QUESTION_LANGUAGE, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (10, 'Langsam', 0, 7, 0, 'Slowly', 1, 'Fast', 2, 'Moderately', 2, 'Lively', 3, 'Quietly', 3, 'Long', 3, 'Lazily', 4, 'With a language', 4);
INSERT INTO C_TERM (TERM_NUM, QUESTION, CATEGORY, QUESTION_LANGUAGE, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (11, 'Vite', 0, 12, 0, 'Fast', 1, 'Slowly', 2, 'Lively', 2, 'Life', 3, 'Loudly', 3, 'With the voice', 3, 'Quickly finished', 4, 'Victory', 4);
INSERT INTO C_TERM (TERM_NUM, QUESTION, CATEGORY, QUESTION_LANGUAGE, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (12, 'Fine', 3, 16, 0, 'The end', 1, 'The beginning', 2, 'Repeat', 2, 'Fine and delicate', 3, 'Well played', 3, 'Finely tuned', 3, 'A penalty for playing wrongly', 4, 'Good weather', 4);
COMMIT;
