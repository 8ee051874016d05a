/*
  The applications that share the database, by number, and the security level of the
  supplied school settings: this build always signs users in with a name and a password
  (level 2), so the packaged row carries that level from the start.
*/

CREATE TABLE G_APPLICATION (
    APP_NUM INTEGER NOT NULL PRIMARY KEY,
    APP_NAME VARCHAR(50) NOT NULL
);
COMMIT;

INSERT INTO G_APPLICATION (APP_NUM, APP_NAME) VALUES (0, 'KoldarAdmin');
INSERT INTO G_APPLICATION (APP_NUM, APP_NAME) VALUES (1, 'Yarvela');
INSERT INTO G_APPLICATION (APP_NUM, APP_NAME) VALUES (2, 'Zentoria');
INSERT INTO G_APPLICATION (APP_NUM, APP_NAME) VALUES (3, 'ZZZ_Alltopics');
INSERT INTO G_APPLICATION (APP_NUM, APP_NAME) VALUES (4, 'WebApp');
INSERT INTO G_APPLICATION (APP_NUM, APP_NAME) VALUES (5, 'YarvelaZentoria');

UPDATE G_SETTINGS SET SECURITY_LEVEL = 2 WHERE APP_NUM = 1;
COMMIT;
