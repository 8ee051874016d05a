/*
  The countries of the supplied syllabus. Syllabus 47, the complete syllabus that every
  class without a syllabus of its own takes, is meant for every country: a country filter
  finds it whatever country the system is in.
*/

INSERT INTO G_SYLLABUS_COUNTRY (SYLLABUS_NUM, COUNTRY)
    SELECT 47, C.ISO FROM G_COUNTRY C
    WHERE NOT EXISTS (SELECT 1 FROM G_SYLLABUS_COUNTRY S WHERE S.SYLLABUS_NUM = 47 AND S.COUNTRY = C.ISO);
COMMIT;

/* The supplied content changed with the syllabus's countries. */
UPDATE G_VERSION SET CONTENT_VERSION_NUM = CONTENT_VERSION_NUM + 1;
COMMIT;
