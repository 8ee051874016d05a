/*
  The concepts: multiple-choice questions about music, each with eight answers rated 1
  (the one correct answer), 2 and 3 (ever less plausible) and 4 (outrageous); every rating
  has at least one answer. QUESTION_LANGUAGE 9 is English. Custom concepts are numbered
  from 1000000 (ID_C_CONCEPT).
*/

CREATE TABLE C_CONCEPT (
    CONCEPT_NUM INTEGER NOT NULL PRIMARY KEY,
    QUESTION VARCHAR(400) DEFAULT '' NOT NULL,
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

CREATE GENERATOR GEN_C_CONCEPT;
ALTER SEQUENCE GEN_C_CONCEPT RESTART WITH 999999;
COMMIT;

SET TERM ^ ;

CREATE PROCEDURE ID_C_CONCEPT
RETURNS (ID INTEGER)
AS
BEGIN
  ID = GEN_ID(GEN_C_CONCEPT, 1);
  SUSPEND;
END^

SET TERM ; ^
COMMIT;

INSERT INTO C_CONCEPT (CONCEPT_NUM, QUESTION, QUESTION_LANGUAGE, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (1, 'What is a scale?', 9, 0, 'A series of notes arranged in order of pitch', 1, 'A series of notes played at the same time', 2, 'A chord of three notes', 2, 'The speed of a piece', 3, 'The loudness of a piece', 3, 'A sign at the start of a stave', 3, 'A musical instrument', 4, 'A type of dance', 4);
INSERT INTO C_CONCEPT (CONCEPT_NUM, QUESTION, QUESTION_LANGUAGE, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (2, 'What is a chord?', 9, 0, 'Two or more notes sounded together', 1, 'Notes played one after another', 2, 'The distance between two notes', 2, 'A group of bars', 3, 'The key of a piece', 3, 'A way of holding the bow', 3, 'A string of a guitar', 4, 'A rest of one beat', 4);
INSERT INTO C_CONCEPT (CONCEPT_NUM, QUESTION, QUESTION_LANGUAGE, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (3, 'What is an interval?', 9, 0, 'The distance in pitch between two notes', 1, 'The time between two beats', 2, 'A pause in the middle of a concert', 2, 'A chord of four notes', 3, 'The number of beats in a bar', 3, 'A group of notes played together', 3, 'A type of clef', 4, 'The name of the first note of a scale', 4);
INSERT INTO C_CONCEPT (CONCEPT_NUM, QUESTION, QUESTION_LANGUAGE, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (4, 'What does a time signature show?', 9, 0, 'How many beats are in a bar and what kind of note gets one beat', 1, 'The key of the piece', 2, 'How fast the music goes', 2, 'How loud the music is', 3, 'Which instrument plays', 3, 'Where the piece ends', 3, 'The name of the composer', 4, 'The time of day the piece was written', 4);
INSERT INTO C_CONCEPT (CONCEPT_NUM, QUESTION, QUESTION_LANGUAGE, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (5, 'What is a key signature?', 9, 0, 'The sharps or flats written at the start of each stave', 1, 'The numbers written at the start of a piece', 2, 'The clef at the start of each stave', 2, 'A sign that repeats a passage', 3, 'The composer''s name on the score', 3, 'The last chord of a piece', 3, 'A signature on a piano key', 4, 'A password for the concert hall', 4);
INSERT INTO C_CONCEPT (CONCEPT_NUM, QUESTION, QUESTION_LANGUAGE, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (6, 'What is a cadence?', 9, 0, 'Two chords that end a musical phrase', 1, 'The first chord of a piece', 2, 'A very fast passage for a soloist', 2, 'A gradual change in speed', 3, 'A sign for a pause', 3, 'The tuning note of an orchestra', 3, 'A type of drum', 4, 'A dance from the Renaissance', 4);
INSERT INTO C_CONCEPT (CONCEPT_NUM, QUESTION, QUESTION_LANGUAGE, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (7, 'What is syncopation?', 9, 0, 'Accents placed off the main beats', 1, 'Playing every note on the beat', 2, 'Changing to a new key', 2, 'Playing two melodies together', 3, 'Repeating a short melody', 3, 'Slowing down at the end of a piece', 3, 'Tuning instruments together', 4, 'Writing music by computer', 4);
INSERT INTO C_CONCEPT (CONCEPT_NUM, QUESTION, QUESTION_LANGUAGE, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (8, 'What is a melody?', 9, 0, 'A series of single notes heard as a tune', 1, 'Notes sounded together as a chord', 2, 'The beat of the music', 2, 'The accompaniment of a song', 3, 'The speed of the music', 3, 'The lowest part of the harmony', 3, 'The wooden body of an instrument', 4, 'A sign for playing loudly', 4);
COMMIT;
