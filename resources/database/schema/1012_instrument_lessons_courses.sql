/*
  The lessons courses of the instrument knowledge and instrument keys topics: the guitar
  page, whose panels show the guitar's facts, its key and its ranges.
*/
INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, LESSON_TOPIC_NUM, COURSE_NAME, COURSE_DESC, CAN_DELETE) VALUES (800151, 2, 2, 151, 'Instrument Knowledge Lessons', 'The guitar: its family, how it sounds, its clef, its six strings and their tuning.', 0);
INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE, ENTRY_TITLE_IS_AUTO, LESSON_NUM) VALUES (800151, 1, 1, '', 1, 17);
INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, LESSON_TOPIC_NUM, COURSE_NAME, COURSE_DESC, CAN_DELETE) VALUES (800144, 2, 2, 144, 'Instrument Keys Lessons', 'The guitar: the key it is built in and its ordinary and professional ranges.', 0);
INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE, ENTRY_TITLE_IS_AUTO, LESSON_NUM) VALUES (800144, 1, 1, '', 1, 17);
COMMIT;
