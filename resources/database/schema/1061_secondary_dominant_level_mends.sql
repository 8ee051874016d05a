/*
  The supplied advanced chord progression levels that held the secondary dominants V/V,
  V7/V and V65/V (harmony chords 501, 618 and 619), which the advanced level editor offers no
  box for, so that it could hold neither level as supplied:
  - "Secondary dominants" (158001) held in major keys nothing but those three chords: it
    leaves the supplied syllabus (47), and the topic's other levels move up one place. Its
    rows stay, so that the results stored under it still read.
  - "Chromatic chords together" (158005) drops the three chords, and its description says
    what it draws on.
  Only the levels of the supplied syllabus are mended: the level of a syllabus of the
  school's own (a copy) stays as it is. The procedure is run here, and again when a school's
  rows are brought into a database of a later build.
*/

SET TERM ^ ;

/* Its statements run through EXECUTE STATEMENT, so that the procedure, which is kept only
   for later upgrades, holds no dependency on the tables: they stay free to change. */
CREATE OR ALTER PROCEDURE PROC_SEC_DOMINANT_LEVEL_MENDS
AS
BEGIN
  EXECUTE STATEMENT
    'UPDATE G_LEVEL SET SYLLABUS_NUM = NULL WHERE LEVEL_DEF_NUM = 158001 AND SYLLABUS_NUM = 47';
  /* The levels after it move up one place, so that the topic's levels count from 1 again. */
  EXECUTE STATEMENT
    'UPDATE G_LEVEL SET LEVEL_SEQ_NUM = LEVEL_SEQ_NUM - 1 WHERE SYLLABUS_NUM = 47 AND TOPIC_NUM = 158 '
    || 'AND LEVEL_DEF_NUM BETWEEN 158002 AND 158005 AND LEVEL_SEQ_NUM = LEVEL_DEF_NUM - 158000';
  EXECUTE STATEMENT
    'DELETE FROM L_HARMONY_CHORD WHERE LEVEL_DEF_NUM = 158005 AND TONALITY = 1 '
    || 'AND CHORD_NUM IN (501, 618, 619) '
    || 'AND EXISTS (SELECT 1 FROM G_LEVEL L WHERE L.LEVEL_DEF_NUM = 158005 AND L.SYLLABUS_NUM = 47)';
  EXECUTE STATEMENT
    'UPDATE G_LEVEL SET LEVEL_DESC = ''The half-diminished leading-note seventh in major keys, the Neapolitan '
    || 'sixth and the diminished leading-note seventh in minor keys.'' '
    || 'WHERE LEVEL_DEF_NUM = 158005 AND SYLLABUS_NUM = 47 AND LEVEL_DESC = ''Secondary dominants and '
    || 'leading-note sevenths in major keys, the Neapolitan sixth and diminished sevenths in minor keys.''';
END^

SET TERM ; ^
COMMIT;

EXECUTE PROCEDURE PROC_SEC_DOMINANT_LEVEL_MENDS;
COMMIT;

/* The mended levels raise the content version. */
UPDATE G_VERSION SET CONTENT_VERSION_NUM = CONTENT_VERSION_NUM + 1;
COMMIT;
