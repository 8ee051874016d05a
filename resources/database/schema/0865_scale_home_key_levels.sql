/*
  Level-row columns of the scale home key topic: QUESTION_1 (which scale, on which tonic, a
  mode on a tonic comes from) and QUESTION_2 (which degree of which scale a mode starts
  on). A new level asks neither. Flags hold 0 or 1. The level's modes are rows of
  Z_SCAHOMKEY_L holding each mode's own SCALE_NUM.
*/

ALTER TABLE Z_SCAHOMKEY
    ADD QUESTION_1 INTEGER DEFAULT 0 NOT NULL,
    ADD QUESTION_2 INTEGER DEFAULT 0 NOT NULL;
COMMIT;

/*
  The modes of the harmonic minor scale (scale 4, A harmonic minor) that the home-key
  questions can name: those on its second, third, fourth and seventh degrees, written on
  the notes of A harmonic minor like the fifth (Phrygian dominant, scale 23). The mode on
  the sixth degree (F, a major third below A) is left out: its tonic lies four semitones
  below the source's, a distance the home-key questions cannot move a tonic by.
*/
UPDATE OR INSERT INTO C_SCALE (SCALE_NUM, SCALE_NAME, NOTES_MP, SCALE_DESC, EDITABLE, ENHARMONIC_NOTE_ENTRY, SOLFEGE_BASE_DEGREE, TONALITY) VALUES (24, 'Locrian natural six', 'B>CDEFG#AB', 'The second mode of the harmonic minor scale: a Locrian scale with a major sixth.', 0, 0, 2, 2) MATCHING (SCALE_NUM);
UPDATE OR INSERT INTO C_SCALE (SCALE_NUM, SCALE_NAME, NOTES_MP, SCALE_DESC, EDITABLE, ENHARMONIC_NOTE_ENTRY, SOLFEGE_BASE_DEGREE, TONALITY) VALUES (25, 'Ionian augmented', 'CDEFG#AB>C', 'The third mode of the harmonic minor scale: a major scale with an augmented fifth.', 0, 0, 3, 2) MATCHING (SCALE_NUM);
UPDATE OR INSERT INTO C_SCALE (SCALE_NUM, SCALE_NAME, NOTES_MP, SCALE_DESC, EDITABLE, ENHARMONIC_NOTE_ENTRY, SOLFEGE_BASE_DEGREE, TONALITY) VALUES (26, 'Dorian sharp four', 'DEFG#AB>CD', 'The fourth mode of the harmonic minor scale: a Dorian scale with an augmented fourth.', 0, 0, 4, 2) MATCHING (SCALE_NUM);
UPDATE OR INSERT INTO C_SCALE (SCALE_NUM, SCALE_NAME, NOTES_MP, SCALE_DESC, EDITABLE, ENHARMONIC_NOTE_ENTRY, SOLFEGE_BASE_DEGREE, TONALITY) VALUES (27, 'Altered diminished', 'G#AB>CDEFG#', 'The seventh mode of the harmonic minor scale (ultralocrian): an altered scale with a diminished seventh.', 0, 0, 7, 2) MATCHING (SCALE_NUM);
COMMIT;

/*
  Home keys of the major scale as the first mode of itself (Ionian: degree 1, the same
  tonic) and of the four harmonic minor modes above, with the semitones from each mode's
  tonic up to A.
*/
UPDATE OR INSERT INTO C_SCALE_HOMEKEYS (SCALE_NUM, SOURCE_SCALE_NUM, DEGREE, TRANSPOSE) VALUES (1, 1, 1, 0) MATCHING (SCALE_NUM, SOURCE_SCALE_NUM);
UPDATE OR INSERT INTO C_SCALE_HOMEKEYS (SCALE_NUM, SOURCE_SCALE_NUM, DEGREE, TRANSPOSE) VALUES (24, 4, 2, 10) MATCHING (SCALE_NUM, SOURCE_SCALE_NUM);
UPDATE OR INSERT INTO C_SCALE_HOMEKEYS (SCALE_NUM, SOURCE_SCALE_NUM, DEGREE, TRANSPOSE) VALUES (25, 4, 3, 9) MATCHING (SCALE_NUM, SOURCE_SCALE_NUM);
UPDATE OR INSERT INTO C_SCALE_HOMEKEYS (SCALE_NUM, SOURCE_SCALE_NUM, DEGREE, TRANSPOSE) VALUES (26, 4, 4, 7) MATCHING (SCALE_NUM, SOURCE_SCALE_NUM);
UPDATE OR INSERT INTO C_SCALE_HOMEKEYS (SCALE_NUM, SOURCE_SCALE_NUM, DEGREE, TRANSPOSE) VALUES (27, 4, 7, 1) MATCHING (SCALE_NUM, SOURCE_SCALE_NUM);
COMMIT;

/*
  The scale home key levels of the complete syllabus: Dorian and Mixolydian by their major
  keys; the seven modes of the major scale by key and by degree; the six modes of the
  melodic minor scale after its first by key and by degree; and five modes of the
  harmonic minor scale by key only, the degree question offering no harmonic minor scale
  to answer with.
*/
UPDATE OR INSERT INTO Z_SCAHOMKEY (LEVEL_DEF_NUM, QUESTION_1, QUESTION_2) VALUES (117001, 1, 0) MATCHING (LEVEL_DEF_NUM);
UPDATE OR INSERT INTO Z_SCAHOMKEY (LEVEL_DEF_NUM, QUESTION_1, QUESTION_2) VALUES (117002, 1, 1) MATCHING (LEVEL_DEF_NUM);
UPDATE OR INSERT INTO Z_SCAHOMKEY (LEVEL_DEF_NUM, QUESTION_1, QUESTION_2) VALUES (117003, 1, 1) MATCHING (LEVEL_DEF_NUM);
UPDATE OR INSERT INTO Z_SCAHOMKEY (LEVEL_DEF_NUM, QUESTION_1, QUESTION_2) VALUES (117004, 1, 0) MATCHING (LEVEL_DEF_NUM);
DELETE FROM Z_SCAHOMKEY_L WHERE LEVEL_DEF_NUM IN (117001, 117002, 117003, 117004);
INSERT INTO Z_SCAHOMKEY_L (LEVEL_DEF_NUM, SCALE_NUM) VALUES (117001, 5);
INSERT INTO Z_SCAHOMKEY_L (LEVEL_DEF_NUM, SCALE_NUM) VALUES (117001, 8);
INSERT INTO Z_SCAHOMKEY_L (LEVEL_DEF_NUM, SCALE_NUM) VALUES (117002, 1);
INSERT INTO Z_SCAHOMKEY_L (LEVEL_DEF_NUM, SCALE_NUM) VALUES (117002, 5);
INSERT INTO Z_SCAHOMKEY_L (LEVEL_DEF_NUM, SCALE_NUM) VALUES (117002, 6);
INSERT INTO Z_SCAHOMKEY_L (LEVEL_DEF_NUM, SCALE_NUM) VALUES (117002, 7);
INSERT INTO Z_SCAHOMKEY_L (LEVEL_DEF_NUM, SCALE_NUM) VALUES (117002, 8);
INSERT INTO Z_SCAHOMKEY_L (LEVEL_DEF_NUM, SCALE_NUM) VALUES (117002, 2);
INSERT INTO Z_SCAHOMKEY_L (LEVEL_DEF_NUM, SCALE_NUM) VALUES (117002, 9);
INSERT INTO Z_SCAHOMKEY_L (LEVEL_DEF_NUM, SCALE_NUM) VALUES (117003, 17);
INSERT INTO Z_SCAHOMKEY_L (LEVEL_DEF_NUM, SCALE_NUM) VALUES (117003, 18);
INSERT INTO Z_SCAHOMKEY_L (LEVEL_DEF_NUM, SCALE_NUM) VALUES (117003, 19);
INSERT INTO Z_SCAHOMKEY_L (LEVEL_DEF_NUM, SCALE_NUM) VALUES (117003, 20);
INSERT INTO Z_SCAHOMKEY_L (LEVEL_DEF_NUM, SCALE_NUM) VALUES (117003, 21);
INSERT INTO Z_SCAHOMKEY_L (LEVEL_DEF_NUM, SCALE_NUM) VALUES (117003, 22);
INSERT INTO Z_SCAHOMKEY_L (LEVEL_DEF_NUM, SCALE_NUM) VALUES (117004, 24);
INSERT INTO Z_SCAHOMKEY_L (LEVEL_DEF_NUM, SCALE_NUM) VALUES (117004, 25);
INSERT INTO Z_SCAHOMKEY_L (LEVEL_DEF_NUM, SCALE_NUM) VALUES (117004, 26);
INSERT INTO Z_SCAHOMKEY_L (LEVEL_DEF_NUM, SCALE_NUM) VALUES (117004, 23);
INSERT INTO Z_SCAHOMKEY_L (LEVEL_DEF_NUM, SCALE_NUM) VALUES (117004, 27);
COMMIT;

/* The names and descriptions say what the levels ask. */
UPDATE G_LEVEL SET LEVEL_DESC = 'The major key that a Dorian or Mixolydian scale on a given tonic comes from.' WHERE LEVEL_DEF_NUM = 117001;
UPDATE G_LEVEL SET LEVEL_DESC = 'The major key, or the degree of the major scale, of any of the seven modes from Ionian to Locrian.' WHERE LEVEL_DEF_NUM = 117002;
UPDATE G_LEVEL SET LEVEL_DESC = 'The melodic minor key, or the degree of the melodic minor scale, of Lydian dominant, the altered scale and the other melodic minor modes.' WHERE LEVEL_DEF_NUM = 117003;
UPDATE G_LEVEL SET LEVEL_NAME = 'Five modes of harmonic minor', LEVEL_DESC = 'The harmonic minor key of Phrygian dominant, Locrian natural six, Ionian augmented, Dorian sharp four and the altered diminished scale.' WHERE LEVEL_DEF_NUM = 117004;
COMMIT;

/* The supplied content changed with the scale home key levels. */
UPDATE G_VERSION SET CONTENT_VERSION_NUM = CONTENT_VERSION_NUM + 1;
COMMIT;
