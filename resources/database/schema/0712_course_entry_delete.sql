/*
  COURSE_ENTRY_DELETE (COURSE_NUM, ENTRY_NUM) deletes one entry of a course or test with
  everything stored for it: its drill settings and their child rows, its results in the
  attempts at the course (or at the test, on its own or inside courses), and the runs of a
  test that the entry started, with their attempts. The following entries then move down
  by one number each, their child rows, results and test runs with them, so that no gap
  is left. Resume positions follow their entry; one that stood on the deleted entry starts
  the entry that takes its place from the beginning.

  COURSE_ENTRY_RENUMBER moves one entry to another number that is free; the move
  procedures use it too.
*/

CREATE EXCEPTION E_COURSE_ENTRY_NOT_ON_FILE 'Course entry not on file';
COMMIT;

SET TERM ^ ;

CREATE PROCEDURE COURSE_ENTRY_RENUMBER (COURSE_NUM INTEGER, OLD_NUM INTEGER, NEW_NUM INTEGER)
AS
BEGIN
  /* The keys of the drill settings and their rows follow the entry. */
  UPDATE G_COURSE_ENTRY e SET e.ENTRY_NUM = :NEW_NUM WHERE e.COURSE_NUM = :COURSE_NUM AND e.ENTRY_NUM = :OLD_NUM;
  /* The results of the course's own attempts and of the attempts at it as a test, whose
     stored questions and grades follow through their keys. */
  UPDATE G_COURSE_RESULT r SET r.ENTRY_NUM = :NEW_NUM
    WHERE r.ENTRY_NUM = :OLD_NUM
      AND r.COURSE_USER_NUM IN (SELECT cu.COURSE_USER_NUM FROM G_COURSE_USER cu
                                WHERE (cu.COURSE_NUM = :COURSE_NUM AND cu.TEST_NUM IS NULL)
                                   OR cu.TEST_NUM = :COURSE_NUM);
  UPDATE G_COURSE_USER cu SET cu.LAST_ENTRY_NUM = :NEW_NUM
    WHERE cu.LAST_ENTRY_NUM = :OLD_NUM
      AND ((cu.COURSE_NUM = :COURSE_NUM AND cu.TEST_NUM IS NULL) OR cu.TEST_NUM = :COURSE_NUM);
  /* The runs of a test that this entry of a course started. */
  UPDATE G_COURSE_USER cu SET cu.COURSE_ENTRY_NUM = :NEW_NUM
    WHERE cu.COURSE_NUM = :COURSE_NUM AND cu.COURSE_ENTRY_NUM = :OLD_NUM AND cu.TEST_NUM IS NOT NULL;
END^

CREATE PROCEDURE COURSE_ENTRY_DELETE (COURSE_NUM INTEGER, ENTRY_NUM INTEGER)
AS
  DECLARE VARIABLE NEXT_NUM INTEGER;
  DECLARE VARIABLE LAST_NUM INTEGER;
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM G_COURSE_ENTRY e WHERE e.COURSE_NUM = :COURSE_NUM AND e.ENTRY_NUM = :ENTRY_NUM)) THEN
    EXCEPTION E_COURSE_ENTRY_NOT_ON_FILE 'Entry ' || COALESCE(CAST(:ENTRY_NUM AS VARCHAR(12)), 'NULL')
      || ' of course ' || COALESCE(CAST(:COURSE_NUM AS VARCHAR(12)), 'NULL') || ' not on file';

  DELETE FROM G_COURSE_USER cu
    WHERE cu.COURSE_NUM = :COURSE_NUM AND cu.COURSE_ENTRY_NUM = :ENTRY_NUM AND cu.TEST_NUM IS NOT NULL;
  DELETE FROM G_COURSE_RESULT r
    WHERE r.ENTRY_NUM = :ENTRY_NUM
      AND r.COURSE_USER_NUM IN (SELECT cu.COURSE_USER_NUM FROM G_COURSE_USER cu
                                WHERE (cu.COURSE_NUM = :COURSE_NUM AND cu.TEST_NUM IS NULL)
                                   OR cu.TEST_NUM = :COURSE_NUM);
  UPDATE G_COURSE_USER cu SET cu.LAST_ENTRY_ATTEMPT_NUM = 0, cu.LAST_ENTRY_QUESTION_INDEX = NULL
    WHERE cu.LAST_ENTRY_NUM = :ENTRY_NUM
      AND ((cu.COURSE_NUM = :COURSE_NUM AND cu.TEST_NUM IS NULL) OR cu.TEST_NUM = :COURSE_NUM);
  DELETE FROM G_COURSE_ENTRY e WHERE e.COURSE_NUM = :COURSE_NUM AND e.ENTRY_NUM = :ENTRY_NUM;

  /* Lowest first, so that each entry moves to a number already freed. */
  LAST_NUM = ENTRY_NUM;
  WHILE (1 = 1) DO
  BEGIN
    NEXT_NUM = NULL;
    SELECT MIN(e.ENTRY_NUM) FROM G_COURSE_ENTRY e WHERE e.COURSE_NUM = :COURSE_NUM AND e.ENTRY_NUM > :LAST_NUM
      INTO :NEXT_NUM;
    IF (NEXT_NUM IS NULL) THEN
      LEAVE;
    EXECUTE PROCEDURE COURSE_ENTRY_RENUMBER(:COURSE_NUM, :NEXT_NUM, :NEXT_NUM - 1);
    LAST_NUM = NEXT_NUM;
  END
END^

SET TERM ; ^
COMMIT;

GRANT EXECUTE ON PROCEDURE COURSE_ENTRY_RENUMBER TO PROCEDURE COURSE_ENTRY_DELETE;
COMMIT;
