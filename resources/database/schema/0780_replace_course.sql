/*
  PROC_REPLACE_COURSE (OLD_ID, NEW_ID, NAME): course NEW_ID, just imported as a copy of
  course OLD_ID, takes its place: the classes the old course is set for (with their time
  slots) and the test entries of other courses that name it move to the new course, which
  gets the name, and the old course is deleted with its entries. A course with results
  (attempts of its own, or of the test it is) is never replaced, so no result is lost.
*/

CREATE EXCEPTION E_COURSE_NOT_REPLACED 'Course cannot be replaced';
COMMIT;

SET TERM ^ ;

CREATE PROCEDURE PROC_REPLACE_COURSE (OLD_ID INTEGER, NEW_ID INTEGER, NAME VARCHAR(100))
AS
BEGIN
  IF (OLD_ID IS NULL OR NEW_ID IS NULL OR OLD_ID = NEW_ID) THEN
    EXCEPTION E_COURSE_NOT_REPLACED 'A course is replaced only by another course';
  IF (NOT EXISTS (SELECT 1 FROM G_COURSE C WHERE C.COURSE_NUM = :OLD_ID)
      OR NOT EXISTS (SELECT 1 FROM G_COURSE C WHERE C.COURSE_NUM = :NEW_ID)) THEN
    EXCEPTION E_COURSE_NOT_REPLACED 'Course ' || OLD_ID || ' or ' || NEW_ID || ' not on file';
  IF (EXISTS (SELECT 1 FROM G_COURSE_USER CU WHERE CU.COURSE_NUM = :OLD_ID OR CU.TEST_NUM = :OLD_ID)) THEN
    EXCEPTION E_COURSE_NOT_REPLACED 'Course ' || OLD_ID || ' has results and cannot be replaced';

  UPDATE G_COURSE_CLASS CC SET CC.COURSE_NUM = :NEW_ID
    WHERE CC.COURSE_NUM = :OLD_ID
      AND NOT EXISTS (SELECT 1 FROM G_COURSE_CLASS N WHERE N.COURSE_NUM = :NEW_ID AND N.CLASS_NUM = CC.CLASS_NUM);
  UPDATE G_COURSE_CLASS_TIMESLOT T SET T.COURSE_NUM = :NEW_ID
    WHERE T.COURSE_NUM = :OLD_ID
      AND NOT EXISTS (SELECT 1 FROM G_COURSE_CLASS_TIMESLOT N WHERE N.COURSE_NUM = :NEW_ID
                      AND N.CLASS_NUM = T.CLASS_NUM);
  UPDATE G_COURSE_ENTRY E SET E.TEST_NUM = :NEW_ID
    WHERE E.TEST_NUM = :OLD_ID AND E.COURSE_NUM <> :OLD_ID AND E.COURSE_NUM <> :NEW_ID;
  UPDATE G_COURSE C SET C.COURSE_NAME = :NAME WHERE C.COURSE_NUM = :NEW_ID;
  DELETE FROM G_COURSE C WHERE C.COURSE_NUM = :OLD_ID;
END^

SET TERM ; ^
COMMIT;
