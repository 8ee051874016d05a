/*
  The help pages of the two registered pages that have no help address of their own, the
  users page and the HTML viewer page: they take the entry of their page id.
*/

INSERT INTO G_ADMIN (ADMIN_FORM_ID, HELP_URL) VALUES (10, '/main/users.html');
INSERT INTO G_ADMIN (ADMIN_FORM_ID, HELP_URL) VALUES (40, '/admin/html_viewer.html');
COMMIT;
