/*
  Seven scoring bands in place of the five supplied before: 0 to 39 and 90 to 100 stay as
  they were, and 40 to 89 is divided into five bands of ten. Only a database whose bands
  are still exactly the five rows supplied before changes; a school's own texts or ranges
  stay as they are. The procedure is run here, and again when a school's rows are brought
  into a database of a later build.
*/

SET TERM ^ ;

/* Its statements run through EXECUTE STATEMENT, so that the procedure, which is kept only
   for later upgrades, holds no dependency on the table: the table stays free to change. */
CREATE OR ALTER PROCEDURE PROC_SUPPLIED_SCORING_BANDS
AS
  DECLARE VARIABLE BANDS INTEGER;
  DECLARE VARIABLE EARLIER_BANDS INTEGER;
BEGIN
  EXECUTE STATEMENT
    'SELECT COUNT(*), COUNT(CASE WHEN '
    || '(B.FROM_PERCENT = 0 AND B.TO_PERCENT = 39 AND B.BAND_TEXT = ''Keep practising'') '
    || 'OR (B.FROM_PERCENT = 40 AND B.TO_PERCENT = 59 AND B.BAND_TEXT = ''Fair'') '
    || 'OR (B.FROM_PERCENT = 60 AND B.TO_PERCENT = 74 AND B.BAND_TEXT = ''Good'') '
    || 'OR (B.FROM_PERCENT = 75 AND B.TO_PERCENT = 89 AND B.BAND_TEXT = ''Very good'') '
    || 'OR (B.FROM_PERCENT = 90 AND B.TO_PERCENT = 100 AND B.BAND_TEXT = ''Excellent'') '
    || 'THEN 1 END) FROM G_SCORING_BAND B'
    INTO :BANDS, :EARLIER_BANDS;
  IF (BANDS = 5 AND EARLIER_BANDS = 5) THEN
  BEGIN
    EXECUTE STATEMENT 'DELETE FROM G_SCORING_BAND WHERE FROM_PERCENT IN (40, 60, 75)';
    EXECUTE STATEMENT 'INSERT INTO G_SCORING_BAND (FROM_PERCENT, TO_PERCENT, BAND_TEXT) VALUES (40, 49, ''Getting there'')';
    EXECUTE STATEMENT 'INSERT INTO G_SCORING_BAND (FROM_PERCENT, TO_PERCENT, BAND_TEXT) VALUES (50, 59, ''Fair'')';
    EXECUTE STATEMENT 'INSERT INTO G_SCORING_BAND (FROM_PERCENT, TO_PERCENT, BAND_TEXT) VALUES (60, 69, ''Good'')';
    EXECUTE STATEMENT 'INSERT INTO G_SCORING_BAND (FROM_PERCENT, TO_PERCENT, BAND_TEXT) VALUES (70, 79, ''Very good'')';
    EXECUTE STATEMENT 'INSERT INTO G_SCORING_BAND (FROM_PERCENT, TO_PERCENT, BAND_TEXT) VALUES (80, 89, ''Great'')';
  END
END^

SET TERM ; ^
COMMIT;

EXECUTE PROCEDURE PROC_SUPPLIED_SCORING_BANDS;
COMMIT;

/* The supplied bands raise the content version. */
UPDATE G_VERSION SET CONTENT_VERSION_NUM = CONTENT_VERSION_NUM + 1;
COMMIT;
