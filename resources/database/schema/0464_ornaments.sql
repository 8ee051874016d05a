/*
  The ornaments: pictures of each as written (QUESTION) and as played (ANSWER), PNG at
  twice their display size, drawn from the Bravura font into 0465_reference_pictures.sql
  by tools/generate_reference_pictures. QUESTION_ACC and ANSWER_ACC show the ornament with
  an accidental on its auxiliary note, ANSWER_TURN the turn played between two notes; NULL
  where an ornament has no such variant. ORNAMENT_TYPE: 0 trill, 1 turn, 2 inverted turn,
  3 appoggiatura, 4 acciaccatura, 5 upper mordent, 6 lower mordent. ORNAMENT_GROUP
  gathers ornaments that are easily confused.
*/

CREATE TABLE C_ORNAMENT (
    ORNAMENT_NUM INTEGER NOT NULL PRIMARY KEY,
    QUESTION_TEXT VARCHAR(200) DEFAULT '' NOT NULL,
    ORN_DESC VARCHAR(400) DEFAULT '' NOT NULL,
    ORNAMENT_GROUP INTEGER DEFAULT 0 NOT NULL,
    ORNAMENT_TYPE INTEGER DEFAULT 0 NOT NULL,
    USE_IN_TYPE_QUESTIONS INTEGER DEFAULT 1 NOT NULL,
    QUESTION BLOB SUB_TYPE BINARY,
    ANSWER BLOB SUB_TYPE BINARY,
    QUESTION_ACC BLOB SUB_TYPE BINARY,
    ANSWER_ACC BLOB SUB_TYPE BINARY,
    ANSWER_TURN BLOB SUB_TYPE BINARY
);
COMMIT;

INSERT INTO C_ORNAMENT (ORNAMENT_NUM, QUESTION_TEXT, ORN_DESC, ORNAMENT_GROUP, ORNAMENT_TYPE, USE_IN_TYPE_QUESTIONS) VALUES (1, 'Which ornament is written here?', 'A trill: the written note alternates rapidly with the note a step above it', 1, 0, 1);
INSERT INTO C_ORNAMENT (ORNAMENT_NUM, QUESTION_TEXT, ORN_DESC, ORNAMENT_GROUP, ORNAMENT_TYPE, USE_IN_TYPE_QUESTIONS) VALUES (2, 'Which ornament is written here?', 'A turn: the note above, the written note, the note below and the written note again', 2, 1, 1);
INSERT INTO C_ORNAMENT (ORNAMENT_NUM, QUESTION_TEXT, ORN_DESC, ORNAMENT_GROUP, ORNAMENT_TYPE, USE_IN_TYPE_QUESTIONS) VALUES (3, 'Which ornament is written here?', 'An inverted turn: the note below, the written note, the note above and the written note again', 2, 2, 1);
INSERT INTO C_ORNAMENT (ORNAMENT_NUM, QUESTION_TEXT, ORN_DESC, ORNAMENT_GROUP, ORNAMENT_TYPE, USE_IN_TYPE_QUESTIONS) VALUES (4, 'Which ornament is written here?', 'An appoggiatura: a leaning note a step above that takes half the value of the main note', 3, 3, 1);
INSERT INTO C_ORNAMENT (ORNAMENT_NUM, QUESTION_TEXT, ORN_DESC, ORNAMENT_GROUP, ORNAMENT_TYPE, USE_IN_TYPE_QUESTIONS) VALUES (5, 'Which ornament is written here?', 'An acciaccatura: a crushed grace note played as quickly as possible before the main note', 3, 4, 1);
INSERT INTO C_ORNAMENT (ORNAMENT_NUM, QUESTION_TEXT, ORN_DESC, ORNAMENT_GROUP, ORNAMENT_TYPE, USE_IN_TYPE_QUESTIONS) VALUES (6, 'Which ornament is written here?', 'An upper mordent: the written note, the note a step above and the written note again, quickly', 4, 5, 1);
INSERT INTO C_ORNAMENT (ORNAMENT_NUM, QUESTION_TEXT, ORN_DESC, ORNAMENT_GROUP, ORNAMENT_TYPE, USE_IN_TYPE_QUESTIONS) VALUES (7, 'Which ornament is written here?', 'A lower mordent: the written note, the note a step below and the written note again, quickly', 4, 6, 1);
COMMIT;
