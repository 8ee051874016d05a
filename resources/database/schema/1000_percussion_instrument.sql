/*
  The instrument a new unpitched percussion part of a score takes: one percussion line
  that sounds the acoustic snare (drum note 38) on channel 10. It is not the MIDI default
  of that note (the snare drum, 23, is) and has no recorded sounds or knowledge answers.
*/

INSERT INTO C_INSTRUMENT (INSTRUMENT_NUM, INSTRUMENT_NAME, INSTRUMENT_GROUP, INSTRUMENT_GROUP2, MIDI_NUMBER, WAVE_FILE_PREFIX, NUMBER_WAVE_FILES, UNPITCHED, MIDI_DRUM_NUMBER, IS_MIDI_DEFAULT, USES_GRAND_STAFF) VALUES (59, 'Percussion', 4, NULL, 0, '', 0, 1, 38, 0, 0);

UPDATE G_VERSION SET CONTENT_VERSION_NUM = CONTENT_VERSION_NUM + 1;
