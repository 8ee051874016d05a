/*
  Part-writing rule sets: named rule-settings documents (compact JSON) that teachers choose
  per syllabus or course. Type 1 holds four-part writing documents, type 2 counterpoint
  ones; the default rule set of type 1 is number 1, that of type 2 number 1000. Supplied
  rule sets are not editable and have no UUID; those that schools make or copy take
  numbers from 1000000 on.
*/

CREATE TABLE C_PARWRI_RULESET (
    RULESET_NUM INTEGER NOT NULL PRIMARY KEY,
    RULESET_NAME VARCHAR(100) DEFAULT '' NOT NULL,
    RULESET_DESC VARCHAR(500) DEFAULT '' NOT NULL,
    RULES_BLOB BLOB SUB_TYPE BINARY,
    EDITABLE INTEGER DEFAULT 1 NOT NULL,
    UUID VARCHAR(36),
    RULESET_TYPE INTEGER DEFAULT 1 NOT NULL,
    TYPE_VERSION INTEGER DEFAULT 0 NOT NULL
);

CREATE GENERATOR GEN_C_PARWRI_RULESET;
ALTER SEQUENCE GEN_C_PARWRI_RULESET RESTART WITH 999999;
COMMIT;

SET TERM ^ ;

CREATE PROCEDURE ID_C_PARWRI_RULESET
RETURNS (ID INTEGER)
AS
BEGIN
  ID = GEN_ID(GEN_C_PARWRI_RULESET, 1);
  SUSPEND;
END^

SET TERM ; ^
COMMIT;
