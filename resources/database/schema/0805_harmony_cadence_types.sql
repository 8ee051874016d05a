/*
  Supplied harmony, continued: the cadence types of the sequences in the numbering that the
  harmony level page and the level's cadence lists use:
    1, 2  perfect / authentic (2: through the cadential six-four)
    3     plagal
    4     interrupted / deceptive
    5     imperfect / half
  The sequences were typed 1 perfect, 2 plagal, 3 perfect through the cadential six-four,
  4 imperfect and 5 interrupted, so the page listed IV-I among the perfect cadences, I-V among
  the interrupted ones and V-vi among the imperfect ones. The closing cadences stay types 1 to
  3 (perfect, perfect through the six-four, plagal), which the progression generator ends on.
*/

UPDATE C_CHOPRO_SEQ SET CADENCE = CASE CADENCE WHEN 2 THEN 3 WHEN 3 THEN 2 WHEN 4 THEN 5 WHEN 5 THEN 4 ELSE CADENCE END
    WHERE CADENCE BETWEEN 2 AND 5;
COMMIT;

/* The supplied content changed with the cadence types. */
UPDATE G_VERSION SET CONTENT_VERSION_NUM = CONTENT_VERSION_NUM + 1;
COMMIT;
