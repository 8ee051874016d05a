/*
  The musical symbols: a picture (QUESTION, PNG drawn from the Bravura font at four times
  the size shown at scale 1, written into 0465_reference_pictures.sql by
  tools/generate_reference_pictures), the question asked about it and eight answers rated
  1 (the one correct answer) to 4 (outrageous). CATEGORY: 0 time and tempo, 1 dynamics, 2 style,
  3 pitch, 4 notes, 5 flow of the music, 6 other.
*/

CREATE TABLE C_SYMBOL (
    SYMBOL_NUM INTEGER NOT NULL PRIMARY KEY,
    QUESTION_TEXT VARCHAR(200) DEFAULT '' NOT NULL,
    CATEGORY INTEGER DEFAULT 0 NOT NULL,
    EDITABLE INTEGER DEFAULT 0 NOT NULL,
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
    QUESTION BLOB SUB_TYPE BINARY
);
COMMIT;

INSERT INTO C_SYMBOL (SYMBOL_NUM, QUESTION_TEXT, CATEGORY, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (1, 'What is this symbol called?', 3, 0, 'Treble clef', 1, 'Bass clef', 2, 'Alto clef', 2, 'Sharp', 3, 'Repeat sign', 3, 'Fermata', 3, 'A musical snake', 4, 'A dollar sign', 4);
INSERT INTO C_SYMBOL (SYMBOL_NUM, QUESTION_TEXT, CATEGORY, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (2, 'What is this symbol called?', 3, 0, 'Bass clef', 1, 'Treble clef', 2, 'Tenor clef', 2, 'Flat', 3, 'Coda', 3, 'Segno', 3, 'An ear', 4, 'A backwards C', 4);
INSERT INTO C_SYMBOL (SYMBOL_NUM, QUESTION_TEXT, CATEGORY, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (3, 'What does this symbol mean?', 3, 0, 'Raise the note by a semitone', 1, 'Lower the note by a semitone', 2, 'Cancel a sharp or flat', 2, 'Raise the note by a tone', 3, 'Play the note louder', 3, 'Repeat the bar', 3, 'Play the note on the number key', 4, 'The note is sharp-edged', 4);
INSERT INTO C_SYMBOL (SYMBOL_NUM, QUESTION_TEXT, CATEGORY, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (4, 'What does this symbol mean?', 3, 0, 'Lower the note by a semitone', 1, 'Raise the note by a semitone', 2, 'Cancel a sharp or flat', 2, 'Lower the note by an octave', 3, 'Play the note softly', 3, 'Play the note short', 3, 'The note is flat and boring', 4, 'A small letter b for bass', 4);
INSERT INTO C_SYMBOL (SYMBOL_NUM, QUESTION_TEXT, CATEGORY, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (5, 'What does this symbol mean?', 3, 0, 'Cancel a sharp or flat', 1, 'Raise the note by a semitone', 2, 'Lower the note by a semitone', 2, 'Play without vibrato', 3, 'Play the note naturally loud', 3, 'Repeat the note', 3, 'Play outdoors', 4, 'A window in the score', 4);
INSERT INTO C_SYMBOL (SYMBOL_NUM, QUESTION_TEXT, CATEGORY, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (6, 'What does this symbol mean?', 1, 0, 'Loud', 1, 'Soft', 2, 'Very loud', 2, 'Fast', 3, 'Fermata', 3, 'Finish', 3, 'Funny', 4, 'Flute', 4);
INSERT INTO C_SYMBOL (SYMBOL_NUM, QUESTION_TEXT, CATEGORY, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (7, 'What does this symbol mean?', 1, 0, 'Soft', 1, 'Loud', 2, 'Very soft', 2, 'Play on the piano', 3, 'Slowly', 3, 'Pause', 3, 'Pizza', 4, 'Play', 4);
INSERT INTO C_SYMBOL (SYMBOL_NUM, QUESTION_TEXT, CATEGORY, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (8, 'What does this symbol mean?', 0, 0, 'Hold the note or rest longer than its value', 1, 'Play the note short', 2, 'Repeat the passage', 2, 'Play the note louder', 3, 'The end of the piece', 3, 'Take a breath', 3, 'Look at the conductor''s eye', 4, 'A rainbow over the note', 4);
INSERT INTO C_SYMBOL (SYMBOL_NUM, QUESTION_TEXT, CATEGORY, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (9, 'What does this symbol mean?', 2, 0, 'Play the note short and detached', 1, 'Play the note accented', 2, 'Hold the note longer', 2, 'Play the note softly', 3, 'Play the note an octave higher', 3, 'Play the note with a trill', 3, 'A full stop in the music', 4, 'Dust on the page', 4);
INSERT INTO C_SYMBOL (SYMBOL_NUM, QUESTION_TEXT, CATEGORY, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (10, 'What does this symbol mean?', 2, 0, 'Play the note with an accent', 1, 'Play the note short', 2, 'Get gradually louder', 2, 'Get gradually softer', 3, 'Play the note higher', 3, 'Play a grace note', 3, 'The note is an arrow', 4, 'Turn the page', 4);
INSERT INTO C_SYMBOL (SYMBOL_NUM, QUESTION_TEXT, CATEGORY, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (11, 'What does this symbol mean?', 5, 0, 'Go back to the segno sign', 1, 'Go to the coda', 2, 'The end of the piece', 2, 'Repeat the bar', 3, 'Slow down', 3, 'Take a breath', 3, 'A dollar sign', 4, 'Play a snake charmer''s tune', 4);
INSERT INTO C_SYMBOL (SYMBOL_NUM, QUESTION_TEXT, CATEGORY, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (12, 'What does this symbol mean?', 5, 0, 'The coda: the closing section', 1, 'The sign to go back to', 2, 'The end of the piece', 2, 'Play with a mute', 3, 'Hold the note', 3, 'A change of key', 3, 'A target to aim at', 4, 'Play in a circle', 4);
INSERT INTO C_SYMBOL (SYMBOL_NUM, QUESTION_TEXT, CATEGORY, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (13, 'What does this symbol mean?', 5, 0, 'Repeat the passage back to the previous repeat sign', 1, 'The end of the piece', 2, 'Go to the coda', 2, 'Change the time signature', 3, 'Double the tempo', 3, 'A new section in a new key', 3, 'A fence around the music', 4, 'Two colons for a smile', 4);
INSERT INTO C_SYMBOL (SYMBOL_NUM, QUESTION_TEXT, CATEGORY, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (14, 'What is this note called?', 4, 0, 'Crotchet (quarter note)', 1, 'Quaver (eighth note)', 2, 'Minim (half note)', 2, 'Semibreve (whole note)', 3, 'Semiquaver (sixteenth note)', 3, 'Dotted crotchet', 3, 'A lollipop', 4, 'A musical spoon', 4);
INSERT INTO C_SYMBOL (SYMBOL_NUM, QUESTION_TEXT, CATEGORY, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (15, 'What is this rest called?', 4, 0, 'Crotchet rest (quarter rest)', 1, 'Quaver rest (eighth rest)', 2, 'Minim rest (half rest)', 2, 'Semibreve rest (whole rest)', 3, 'Breath mark', 3, 'Fermata', 3, 'A lightning bolt', 4, 'A musical worm', 4);
COMMIT;
