/*
  Drill options: G_DRILL_OPTIONS with its child tables G_DRILL_SOLFEGE, G_DRILL_CHORD_SYMBOL
  and G_DRILL_TIME_SIG_GROUPING, and PROC_NEW_DRILL_OPTIONS, are made with the chord
  library, the solfege syllables and the syllabi; every column the program binds is there.

  The supplied options of syllabus 47 hold the program's defaults: the counterpoint rule
  set is the default counterpoint rule set (1000) rather than none, as new options have it.
*/

UPDATE G_DRILL_OPTIONS SET COUPOI_RULESET_NUM = 1000 WHERE DRILL_OPTIONS_NUM = 47 AND COUPOI_RULESET_NUM IS NULL;
COMMIT;

/* The supplied content changed with the drill options. */
UPDATE G_VERSION SET CONTENT_VERSION_NUM = CONTENT_VERSION_NUM + 1;
COMMIT;
