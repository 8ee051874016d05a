/*
  Languages: the language codes with their names (translated through the content
  catalogues, context "g_language.language_name"), and which languages each application
  offers. An application's language need not have a name row: the program then names it
  by its code.
*/

CREATE TABLE G_LANGUAGE (
    LANGUAGE_CODE VARCHAR(10) NOT NULL PRIMARY KEY,
    LANGUAGE_NAME VARCHAR(100) DEFAULT '' NOT NULL
);

CREATE TABLE G_APPLICATION_LANGUAGE (
    APP_NUM INTEGER NOT NULL,
    LANGUAGE_CODE VARCHAR(10) NOT NULL,
    PRIMARY KEY (APP_NUM, LANGUAGE_CODE)
);
COMMIT;

/* The programs are written in American English, the one language they ship with. */
INSERT INTO G_LANGUAGE (LANGUAGE_CODE, LANGUAGE_NAME) VALUES ('en_US', 'English');
INSERT INTO G_APPLICATION_LANGUAGE (APP_NUM, LANGUAGE_CODE) VALUES (1, 'en_US');
INSERT INTO G_APPLICATION_LANGUAGE (APP_NUM, LANGUAGE_CODE) VALUES (2, 'en_US');
COMMIT;
