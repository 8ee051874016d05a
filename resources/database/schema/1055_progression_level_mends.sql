/*
  Two mends of the supplied chord progression levels, so that their level editor keeps them
  as they are:
  - "Adding ii and vi" (157002) draws in major keys on the vocabulary of the submediant and
    passing chords (10004), which holds the dominant seventh in first inversion, V65 (31),
    beside V7; the level's chords lacked V65, so the editor could not offer the vocabulary.
    V65 joins the level's major chords.
  - The advanced levels (Z_ADVCHOPRO) count their length in bars and stored 4 as their unused
    length in chords, below the 16 to 32 of the advanced topic: it becomes 16.
  Only rows still holding the value supplied before change: a level (the supplied one or a
  copy of it) whose major chords are exactly those supplied before with that vocabulary
  alone, and an advanced level counted in bars whose length in chords is still 4. The level
  editor can store neither, so no level a school edited is touched. The procedure is run
  here, and again when a school's rows are brought into a database of a later build.
*/

SET TERM ^ ;

/* Its statements run through EXECUTE STATEMENT, so that the procedure, which is kept only
   for later upgrades, holds no dependency on the tables: they stay free to change. */
CREATE OR ALTER PROCEDURE PROC_PROGRESSION_LEVEL_MENDS
AS
BEGIN
  EXECUTE STATEMENT
    'INSERT INTO L_HARMONY_CHORD (LEVEL_DEF_NUM, TONALITY, CHORD_NUM) '
    || 'SELECT L.LEVEL_DEF_NUM, 1, 31 FROM G_LEVEL L WHERE L.TOPIC_NUM = 157 '
    || 'AND (SELECT COUNT(*) FROM L_HARMONY_CHORD C '
    || '     WHERE C.LEVEL_DEF_NUM = L.LEVEL_DEF_NUM AND C.TONALITY = 1) = 13 '
    || 'AND (SELECT COUNT(DISTINCT C.CHORD_NUM) FROM L_HARMONY_CHORD C '
    || '     WHERE C.LEVEL_DEF_NUM = L.LEVEL_DEF_NUM AND C.TONALITY = 1 '
    || '     AND C.CHORD_NUM IN (1, 2, 3, 4, 5, 10, 11, 13, 14, 15, 16, 20, 30)) = 13 '
    || 'AND (SELECT COUNT(*) FROM L_HARMONY_VOCAB V '
    || '     WHERE V.LEVEL_DEF_NUM = L.LEVEL_DEF_NUM AND V.TONALITY = 1) = 1 '
    || 'AND EXISTS (SELECT 1 FROM L_HARMONY_VOCAB V '
    || '     WHERE V.LEVEL_DEF_NUM = L.LEVEL_DEF_NUM AND V.TONALITY = 1 AND V.VOCAB_NUM = 10004)';
  EXECUTE STATEMENT
    'UPDATE Z_ADVCHOPRO SET NUMBER_CHORD = 16 WHERE NUMBER_CHORD = 4 AND LENGTH_BAR = 1';
END^

SET TERM ; ^
COMMIT;

EXECUTE PROCEDURE PROC_PROGRESSION_LEVEL_MENDS;
COMMIT;

/* The mended levels raise the content version. */
UPDATE G_VERSION SET CONTENT_VERSION_NUM = CONTENT_VERSION_NUM + 1;
COMMIT;
