/*
  The lessons course of the musical symbols topic: the page that shows the accidentals in
  the symbol panel. The content version rises with the symbol levels before it.
*/
INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, LESSON_TOPIC_NUM, COURSE_NAME, COURSE_DESC, CAN_DELETE) VALUES (800131, 2, 2, 131, 'Musical Symbols Lessons', 'The sharp, flat and natural signs beside the tones and semitones of the keyboard.', 0);
INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE, ENTRY_TITLE_IS_AUTO, LESSON_NUM) VALUES (800131, 1, 1, '', 1, 16);
COMMIT;
