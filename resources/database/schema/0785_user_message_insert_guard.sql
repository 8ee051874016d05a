/*
  A user's message rows are made by the grader who sends the notice of a graded test, and by
  the staff; a student only marks their own messages as viewed. The cloud service's Student
  level database user (KD_STUDENT) holds the privilege to insert into G_USER_MESSAGE with the
  privilege to update it, which the engine cannot give apart, so this trigger refuses the
  insert beneath the service's rule. Every other connection is left alone.
*/

CREATE EXCEPTION SERVICE_USER_MESSAGE_REFUSED 'Sending a message to a user needs the access of a grader.';
COMMIT;

SET TERM ^ ;

CREATE TRIGGER G_USER_MESSAGE_BI_GUARD FOR G_USER_MESSAGE
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (CURRENT_USER = 'KD_STUDENT') THEN
    EXCEPTION SERVICE_USER_MESSAGE_REFUSED;
END^

SET TERM ; ^
COMMIT;
