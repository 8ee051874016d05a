/*
  The countries of the world (ISO 3166-1), by which syllabi and composers name a country
  (ISO, the two-letter code). COUNTRY_NAME is the upper-case sort name of the country and
  PRINTABLE_COUNTRY_NAME the name shown to users; ISO3 is the three-letter code and NUMCODE
  the numeric code. The rows are written at build time by tools/generate_country_rows from
  Debian's iso-codes and run straight after this script. The program never writes them.
*/

CREATE TABLE G_COUNTRY (
    ISO VARCHAR(2) NOT NULL PRIMARY KEY,
    COUNTRY_NAME VARCHAR(80) DEFAULT '' NOT NULL,
    PRINTABLE_COUNTRY_NAME VARCHAR(80) DEFAULT '' NOT NULL,
    ISO3 VARCHAR(3) DEFAULT '' NOT NULL,
    NUMCODE INTEGER DEFAULT 0 NOT NULL
);
COMMIT;
