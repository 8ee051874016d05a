/*
  The level parameters that follow a school's terminology settings. The chord progression,
  advanced chord progression and diatonic chord levels show chord symbols as Roman numerals
  (CS_ROMAN) or as figured bass (CS_FIGURED_BASS); a cadence level names its cadences in
  one terminology (0 British, 1 American with perfect authentic, 2 American), and
  L_CAD_NAME holds the names a cadence level chooses by their place in that terminology's
  list, each place once per level. Yarvela's levels have tables of their own (Y_); the
  other columns of these tables come with their topics.
*/

CREATE TABLE Y_CHOPRO (
    LEVEL_DEF_NUM INTEGER NOT NULL PRIMARY KEY,
    CS_ROMAN INTEGER DEFAULT 1 NOT NULL,
    CS_FIGURED_BASS INTEGER DEFAULT 0 NOT NULL
);
CREATE TABLE Y_ADVCHOPRO (
    LEVEL_DEF_NUM INTEGER NOT NULL PRIMARY KEY,
    CS_ROMAN INTEGER DEFAULT 1 NOT NULL,
    CS_FIGURED_BASS INTEGER DEFAULT 0 NOT NULL
);
CREATE TABLE Y_CAD (
    LEVEL_DEF_NUM INTEGER NOT NULL PRIMARY KEY,
    TERMINOLOGY INTEGER DEFAULT 0 NOT NULL
);

ALTER TABLE Z_CHOPRO
    ADD CS_ROMAN INTEGER DEFAULT 1 NOT NULL,
    ADD CS_FIGURED_BASS INTEGER DEFAULT 0 NOT NULL;
ALTER TABLE Z_ADVCHOPRO
    ADD CS_ROMAN INTEGER DEFAULT 1 NOT NULL,
    ADD CS_FIGURED_BASS INTEGER DEFAULT 0 NOT NULL;
ALTER TABLE Z_DIACHO
    ADD CS_ROMAN INTEGER DEFAULT 1 NOT NULL,
    ADD CS_FIGURED_BASS INTEGER DEFAULT 0 NOT NULL;
ALTER TABLE Z_CAD
    ADD TERMINOLOGY INTEGER DEFAULT 0 NOT NULL;

ALTER TABLE L_CAD_NAME ADD CONSTRAINT UQ_L_CAD_NAME UNIQUE (LEVEL_DEF_NUM, NAME_INDEX);
COMMIT;
