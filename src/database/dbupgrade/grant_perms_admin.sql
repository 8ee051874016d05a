/* Grants a user every right on the database's own objects. Object names are quoted and
   the user name must be a plain identifier, so no name can change the statement built.
   One statement without a terminator: the upgrade runs it as it stands and the packaged
   database's build wraps it for isql. */
CREATE OR ALTER PROCEDURE grant_perms_admin (usr VARCHAR(31))
AS
  DECLARE VARIABLE relname VARCHAR(31);
  DECLARE VARIABLE exestring VARCHAR(1024);
BEGIN
  IF (usr IS NULL OR NOT (usr SIMILAR TO '[A-Z][A-Z0-9_$]{0,62}')) THEN
    EXIT;
  FOR SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 INTO :relname DO
  BEGIN
    exestring = 'GRANT SELECT, INSERT, UPDATE, DELETE, REFERENCES ON "' || REPLACE(relname, '"', '""') || '" to ' || usr;
    EXECUTE STATEMENT exestring;
  END
  FOR SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES WHERE RDB$SYSTEM_FLAG = 0 INTO :relname DO
  BEGIN
    exestring = 'GRANT EXECUTE ON PROCEDURE "' || REPLACE(relname, '"', '""') || '" to ' || usr;
    EXECUTE STATEMENT exestring;
  END
  FOR SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE RDB$SYSTEM_FLAG = 0 INTO :relname DO
  BEGIN
    exestring = 'GRANT USAGE ON GENERATOR "' || REPLACE(relname, '"', '""') || '" to ' || usr;
    EXECUTE STATEMENT exestring;
  END
END
