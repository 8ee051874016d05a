/*
  Music periods and composers of the content library. A period's years are where it is
  usually placed (END_YEAR NULL: still going on); periods overlap at their edges. A
  composer's MUSIC_PERIOD is the period the composer is usually counted in (NULL: none),
  COUNTRY_BIRTH an ISO 3166 country code. Dates are those of the Gregorian calendar;
  a date that is not known is NULL (Beethoven's birth date is his baptism's). Custom
  composers are numbered from 1000000.
*/

CREATE TABLE C_MUSIC_PERIOD (
    MUSIC_PERIOD_NUM INTEGER NOT NULL PRIMARY KEY,
    MUSIC_PERIOD_NAME VARCHAR(100) DEFAULT '' NOT NULL,
    BROADER_PERIOD_NAME VARCHAR(100) DEFAULT '' NOT NULL,
    START_YEAR INTEGER,
    END_YEAR INTEGER,
    WIKIPEDIA_TAG VARCHAR(200) DEFAULT '' NOT NULL
);

CREATE TABLE C_COMPOSER (
    COMPOSER_NUM INTEGER NOT NULL PRIMARY KEY,
    NAME_FIRST VARCHAR(100) DEFAULT '' NOT NULL,
    NAME_LAST VARCHAR(100) DEFAULT '' NOT NULL,
    DATE_BIRTH DATE,
    DATE_DEATH DATE,
    MUSIC_PERIOD INTEGER,
    EDITABLE INTEGER DEFAULT 1 NOT NULL,
    URL VARCHAR(400) DEFAULT '' NOT NULL,
    COUNTRY_BIRTH VARCHAR(2),
    UUID VARCHAR(36)
);

CREATE GENERATOR GEN_C_COMPOSER;
ALTER SEQUENCE GEN_C_COMPOSER RESTART WITH 999999;
COMMIT;

SET TERM ^ ;

CREATE PROCEDURE ID_C_COMPOSER
RETURNS (ID INTEGER)
AS
BEGIN
  ID = GEN_ID(GEN_C_COMPOSER, 1);
  SUSPEND;
END^

SET TERM ; ^
COMMIT;

INSERT INTO C_MUSIC_PERIOD VALUES (1, 'Medieval', 'Early music', 500, 1400, 'Medieval_music');
INSERT INTO C_MUSIC_PERIOD VALUES (2, 'Renaissance', 'Early music', 1400, 1600, 'Renaissance_music');
INSERT INTO C_MUSIC_PERIOD VALUES (3, 'Baroque', 'Common practice period', 1600, 1750, 'Baroque_music');
INSERT INTO C_MUSIC_PERIOD VALUES (4, 'Classical', 'Common practice period', 1730, 1820, 'Classical_period_(music)');
INSERT INTO C_MUSIC_PERIOD VALUES (5, 'Romantic', 'Common practice period', 1800, 1910, 'Romantic_music');
INSERT INTO C_MUSIC_PERIOD VALUES (6, 'Twentieth century', 'Modern and contemporary', 1900, 2000, '20th-century_classical_music');
INSERT INTO C_MUSIC_PERIOD VALUES (7, 'Contemporary', 'Modern and contemporary', 1975, NULL, 'Contemporary_classical_music');
COMMIT;

INSERT INTO C_COMPOSER (COMPOSER_NUM, NAME_FIRST, NAME_LAST, DATE_BIRTH, DATE_DEATH, MUSIC_PERIOD, EDITABLE, URL, COUNTRY_BIRTH) VALUES (1, '', 'Hildegard of Bingen', NULL, '1179-09-17', 1, 0, 'https://en.wikipedia.org/wiki/Hildegard_of_Bingen', 'DE');
INSERT INTO C_COMPOSER (COMPOSER_NUM, NAME_FIRST, NAME_LAST, DATE_BIRTH, DATE_DEATH, MUSIC_PERIOD, EDITABLE, URL, COUNTRY_BIRTH) VALUES (2, 'Giovanni Pierluigi', 'da Palestrina', NULL, '1594-02-02', 2, 0, 'https://en.wikipedia.org/wiki/Giovanni_Pierluigi_da_Palestrina', 'IT');
INSERT INTO C_COMPOSER (COMPOSER_NUM, NAME_FIRST, NAME_LAST, DATE_BIRTH, DATE_DEATH, MUSIC_PERIOD, EDITABLE, URL, COUNTRY_BIRTH) VALUES (3, 'Antonio', 'Vivaldi', '1678-03-04', '1741-07-28', 3, 0, 'https://en.wikipedia.org/wiki/Antonio_Vivaldi', 'IT');
INSERT INTO C_COMPOSER (COMPOSER_NUM, NAME_FIRST, NAME_LAST, DATE_BIRTH, DATE_DEATH, MUSIC_PERIOD, EDITABLE, URL, COUNTRY_BIRTH) VALUES (4, 'Johann Sebastian', 'Bach', '1685-03-31', '1750-07-28', 3, 0, 'https://en.wikipedia.org/wiki/Johann_Sebastian_Bach', 'DE');
INSERT INTO C_COMPOSER (COMPOSER_NUM, NAME_FIRST, NAME_LAST, DATE_BIRTH, DATE_DEATH, MUSIC_PERIOD, EDITABLE, URL, COUNTRY_BIRTH) VALUES (5, 'George Frideric', 'Handel', '1685-02-23', '1759-04-14', 3, 0, 'https://en.wikipedia.org/wiki/George_Frideric_Handel', 'DE');
INSERT INTO C_COMPOSER (COMPOSER_NUM, NAME_FIRST, NAME_LAST, DATE_BIRTH, DATE_DEATH, MUSIC_PERIOD, EDITABLE, URL, COUNTRY_BIRTH) VALUES (6, 'Joseph', 'Haydn', '1732-03-31', '1809-05-31', 4, 0, 'https://en.wikipedia.org/wiki/Joseph_Haydn', 'AT');
INSERT INTO C_COMPOSER (COMPOSER_NUM, NAME_FIRST, NAME_LAST, DATE_BIRTH, DATE_DEATH, MUSIC_PERIOD, EDITABLE, URL, COUNTRY_BIRTH) VALUES (7, 'Wolfgang Amadeus', 'Mozart', '1756-01-27', '1791-12-05', 4, 0, 'https://en.wikipedia.org/wiki/Wolfgang_Amadeus_Mozart', 'AT');
INSERT INTO C_COMPOSER (COMPOSER_NUM, NAME_FIRST, NAME_LAST, DATE_BIRTH, DATE_DEATH, MUSIC_PERIOD, EDITABLE, URL, COUNTRY_BIRTH) VALUES (8, 'Ludwig', 'van Beethoven', '1770-12-17', '1827-03-26', 4, 0, 'https://en.wikipedia.org/wiki/Ludwig_van_Beethoven', 'DE');
INSERT INTO C_COMPOSER (COMPOSER_NUM, NAME_FIRST, NAME_LAST, DATE_BIRTH, DATE_DEATH, MUSIC_PERIOD, EDITABLE, URL, COUNTRY_BIRTH) VALUES (9, 'Franz', 'Schubert', '1797-01-31', '1828-11-19', 5, 0, 'https://en.wikipedia.org/wiki/Franz_Schubert', 'AT');
INSERT INTO C_COMPOSER (COMPOSER_NUM, NAME_FIRST, NAME_LAST, DATE_BIRTH, DATE_DEATH, MUSIC_PERIOD, EDITABLE, URL, COUNTRY_BIRTH) VALUES (10, 'Frédéric', 'Chopin', '1810-03-01', '1849-10-17', 5, 0, 'https://en.wikipedia.org/wiki/Fr%C3%A9d%C3%A9ric_Chopin', 'PL');
INSERT INTO C_COMPOSER (COMPOSER_NUM, NAME_FIRST, NAME_LAST, DATE_BIRTH, DATE_DEATH, MUSIC_PERIOD, EDITABLE, URL, COUNTRY_BIRTH) VALUES (11, 'Robert', 'Schumann', '1810-06-08', '1856-07-29', 5, 0, 'https://en.wikipedia.org/wiki/Robert_Schumann', 'DE');
INSERT INTO C_COMPOSER (COMPOSER_NUM, NAME_FIRST, NAME_LAST, DATE_BIRTH, DATE_DEATH, MUSIC_PERIOD, EDITABLE, URL, COUNTRY_BIRTH) VALUES (12, 'Johannes', 'Brahms', '1833-05-07', '1897-04-03', 5, 0, 'https://en.wikipedia.org/wiki/Johannes_Brahms', 'DE');
INSERT INTO C_COMPOSER (COMPOSER_NUM, NAME_FIRST, NAME_LAST, DATE_BIRTH, DATE_DEATH, MUSIC_PERIOD, EDITABLE, URL, COUNTRY_BIRTH) VALUES (13, 'Pyotr Ilyich', 'Tchaikovsky', '1840-05-07', '1893-11-06', 5, 0, 'https://en.wikipedia.org/wiki/Pyotr_Ilyich_Tchaikovsky', 'RU');
INSERT INTO C_COMPOSER (COMPOSER_NUM, NAME_FIRST, NAME_LAST, DATE_BIRTH, DATE_DEATH, MUSIC_PERIOD, EDITABLE, URL, COUNTRY_BIRTH) VALUES (14, 'Claude', 'Debussy', '1862-08-22', '1918-03-25', 6, 0, 'https://en.wikipedia.org/wiki/Claude_Debussy', 'FR');
INSERT INTO C_COMPOSER (COMPOSER_NUM, NAME_FIRST, NAME_LAST, DATE_BIRTH, DATE_DEATH, MUSIC_PERIOD, EDITABLE, URL, COUNTRY_BIRTH) VALUES (15, 'Igor', 'Stravinsky', '1882-06-17', '1971-04-06', 6, 0, 'https://en.wikipedia.org/wiki/Igor_Stravinsky', 'RU');
INSERT INTO C_COMPOSER (COMPOSER_NUM, NAME_FIRST, NAME_LAST, DATE_BIRTH, DATE_DEATH, MUSIC_PERIOD, EDITABLE, URL, COUNTRY_BIRTH) VALUES (16, 'Duke', 'Ellington', '1899-04-29', '1974-05-24', 6, 0, 'https://en.wikipedia.org/wiki/Duke_Ellington', 'US');
INSERT INTO C_COMPOSER (COMPOSER_NUM, NAME_FIRST, NAME_LAST, DATE_BIRTH, DATE_DEATH, MUSIC_PERIOD, EDITABLE, URL, COUNTRY_BIRTH) VALUES (17, 'Arvo', 'Pärt', '1935-09-11', NULL, 7, 0, 'https://en.wikipedia.org/wiki/Arvo_P%C3%A4rt', 'EE');
INSERT INTO C_COMPOSER (COMPOSER_NUM, NAME_FIRST, NAME_LAST, DATE_BIRTH, DATE_DEATH, MUSIC_PERIOD, EDITABLE, URL, COUNTRY_BIRTH) VALUES (18, '', 'Traditional', NULL, NULL, NULL, 0, '', NULL);
COMMIT;
