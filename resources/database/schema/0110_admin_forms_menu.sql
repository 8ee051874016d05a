/*
  Database version 760: the administration screens. G_ADMIN holds the help address of each
  administration form and page by id ("%1" in an address stands for the tab index);
  G_ADMIN_MENU holds the administration menu of each application, top-level entries with
  PARENT_ID 0 and their entries below them. Captions are English source texts, translated
  in the context "g_admin_menu.caption".
*/

CREATE TABLE G_ADMIN (
    ADMIN_FORM_ID INTEGER NOT NULL PRIMARY KEY,
    HELP_URL VARCHAR(255) DEFAULT '' NOT NULL
);

CREATE TABLE G_ADMIN_MENU (
    APP_NUM INTEGER NOT NULL,
    MENU_ID INTEGER NOT NULL,
    PARENT_ID INTEGER DEFAULT 0 NOT NULL,
    CAPTION VARCHAR(100) DEFAULT '' NOT NULL,
    ADMIN_FORM_ID INTEGER DEFAULT 0 NOT NULL,
    FORM_TAB_INDEX INTEGER DEFAULT 0 NOT NULL,
    PRIMARY KEY (APP_NUM, MENU_ID)
);
COMMIT;

/* Help pages of the settings forms, the library question editor and the topics form. */
INSERT INTO G_ADMIN (ADMIN_FORM_ID, HELP_URL) VALUES (11, '/admin/security.html');
INSERT INTO G_ADMIN (ADMIN_FORM_ID, HELP_URL) VALUES (12, '/admin/network.html');
INSERT INTO G_ADMIN (ADMIN_FORM_ID, HELP_URL) VALUES (16, '/admin/language.html');
INSERT INTO G_ADMIN (ADMIN_FORM_ID, HELP_URL) VALUES (31, '/admin/library_question.html');
INSERT INTO G_ADMIN (ADMIN_FORM_ID, HELP_URL) VALUES (38, '/admin/topics_groups.html');

/* Both products (Yarvela 1, Zentoria 2): the topics form, and the reference data editors
   grouped under one entry. */
INSERT INTO G_ADMIN_MENU (APP_NUM, MENU_ID, PARENT_ID, CAPTION, ADMIN_FORM_ID, FORM_TAB_INDEX) VALUES (1, 1, 0, 'Groups and Topics', 38, 0);
INSERT INTO G_ADMIN_MENU (APP_NUM, MENU_ID, PARENT_ID, CAPTION, ADMIN_FORM_ID, FORM_TAB_INDEX) VALUES (1, 2, 0, 'Editors', 0, 0);
INSERT INTO G_ADMIN_MENU (APP_NUM, MENU_ID, PARENT_ID, CAPTION, ADMIN_FORM_ID, FORM_TAB_INDEX) VALUES (1, 3, 2, 'Scale Editor', 50, 0);
INSERT INTO G_ADMIN_MENU (APP_NUM, MENU_ID, PARENT_ID, CAPTION, ADMIN_FORM_ID, FORM_TAB_INDEX) VALUES (1, 4, 2, 'Chord Editor', 51, 0);
INSERT INTO G_ADMIN_MENU (APP_NUM, MENU_ID, PARENT_ID, CAPTION, ADMIN_FORM_ID, FORM_TAB_INDEX) VALUES (1, 5, 2, 'Concept Editor', 52, 0);
INSERT INTO G_ADMIN_MENU (APP_NUM, MENU_ID, PARENT_ID, CAPTION, ADMIN_FORM_ID, FORM_TAB_INDEX) VALUES (1, 6, 2, 'Terms Editor', 54, 0);
INSERT INTO G_ADMIN_MENU (APP_NUM, MENU_ID, PARENT_ID, CAPTION, ADMIN_FORM_ID, FORM_TAB_INDEX) VALUES (2, 1, 0, 'Groups and Topics', 38, 0);
INSERT INTO G_ADMIN_MENU (APP_NUM, MENU_ID, PARENT_ID, CAPTION, ADMIN_FORM_ID, FORM_TAB_INDEX) VALUES (2, 2, 0, 'Editors', 0, 0);
INSERT INTO G_ADMIN_MENU (APP_NUM, MENU_ID, PARENT_ID, CAPTION, ADMIN_FORM_ID, FORM_TAB_INDEX) VALUES (2, 3, 2, 'Scale Editor', 50, 0);
INSERT INTO G_ADMIN_MENU (APP_NUM, MENU_ID, PARENT_ID, CAPTION, ADMIN_FORM_ID, FORM_TAB_INDEX) VALUES (2, 4, 2, 'Chord Editor', 51, 0);
INSERT INTO G_ADMIN_MENU (APP_NUM, MENU_ID, PARENT_ID, CAPTION, ADMIN_FORM_ID, FORM_TAB_INDEX) VALUES (2, 5, 2, 'Concept Editor', 52, 0);
INSERT INTO G_ADMIN_MENU (APP_NUM, MENU_ID, PARENT_ID, CAPTION, ADMIN_FORM_ID, FORM_TAB_INDEX) VALUES (2, 6, 2, 'Terms Editor', 54, 0);
COMMIT;
