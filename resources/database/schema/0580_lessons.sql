/*
  The supplied lessons: short explanatory pages of the English lesson pack
  (resources/lessons), which holds each LESSON_FILENAME under ":/lessons/en-US/html/".
  A name may name note values with [[duration=...]] tags, expanded in the user's rhythm
  terminology. Hidden lessons are left out of the course editor's lesson chooser.
*/

INSERT INTO G_LESSON (LESSON_NUM, LESSON_NAME, LESSON_DESC, LESSON_FILENAME, HIDDEN) VALUES (1, 'The Stave and Clefs', 'The five lines of the stave, and how the treble, bass, alto and tenor clefs fix the pitch of each line.', 'stave_and_clefs.html', 0);
INSERT INTO G_LESSON (LESSON_NUM, LESSON_NAME, LESSON_DESC, LESSON_FILENAME, HIDDEN) VALUES (2, 'Note Names', 'The letter names of the notes on the treble and bass staves, ledger lines, and sharps, flats and naturals.', 'note_names.html', 0);
INSERT INTO G_LESSON (LESSON_NUM, LESSON_NAME, LESSON_DESC, LESSON_FILENAME, HIDDEN) VALUES (3, 'Note Values and Rests', 'How long each note value lasts compared with the others, what it looks like, and the rest of the same length.', 'note_values.html', 0);
INSERT INTO G_LESSON (LESSON_NUM, LESSON_NAME, LESSON_DESC, LESSON_FILENAME, HIDDEN) VALUES (4, 'Time Signatures', 'Bars and bar lines, what the two numbers of a time signature mean, and simple and compound time.', 'time_signatures.html', 0);
INSERT INTO G_LESSON (LESSON_NUM, LESSON_NAME, LESSON_DESC, LESSON_FILENAME, HIDDEN) VALUES (5, 'Counting [[duration=4 plural heading]] and [[duration=8 plural heading]]', 'Counting the beats of a bar aloud, and the syllables that split a beat into two and four.', 'rhythm_counting.html', 0);
INSERT INTO G_LESSON (LESSON_NUM, LESSON_NAME, LESSON_DESC, LESSON_FILENAME, HIDDEN) VALUES (6, 'Intervals', 'Naming the distance between two notes by its number and its quality, with the semitones of each interval.', 'intervals.html', 0);
INSERT INTO G_LESSON (LESSON_NUM, LESSON_NAME, LESSON_DESC, LESSON_FILENAME, HIDDEN) VALUES (7, 'Major Scales', 'The pattern of tones and semitones of the major scale and the names of its degrees.', 'major_scales.html', 0);
INSERT INTO G_LESSON (LESSON_NUM, LESSON_NAME, LESSON_DESC, LESSON_FILENAME, HIDDEN) VALUES (8, 'Minor Scales', 'The natural, harmonic and melodic minor scales, and the relative major of a minor key.', 'minor_scales.html', 0);
INSERT INTO G_LESSON (LESSON_NUM, LESSON_NAME, LESSON_DESC, LESSON_FILENAME, HIDDEN) VALUES (9, 'Key Signatures', 'The order of sharps and flats and the major and minor keys of every key signature.', 'key_signatures.html', 0);
INSERT INTO G_LESSON (LESSON_NUM, LESSON_NAME, LESSON_DESC, LESSON_FILENAME, HIDDEN) VALUES (10, 'Triads', 'Chords of three notes built in thirds: major, minor, diminished and augmented triads, and the triads of a major key.', 'triads.html', 0);
INSERT INTO G_LESSON (LESSON_NUM, LESSON_NAME, LESSON_DESC, LESSON_FILENAME, HIDDEN) VALUES (11, 'Chord Inversions', 'Root position and inversions of triads and seventh chords, and their figured bass.', 'chord_inversions.html', 0);
INSERT INTO G_LESSON (LESSON_NUM, LESSON_NAME, LESSON_DESC, LESSON_FILENAME, HIDDEN) VALUES (12, 'Cadences', 'The perfect, plagal, imperfect and interrupted cadences that close a phrase.', 'cadences.html', 0);
INSERT INTO G_LESSON (LESSON_NUM, LESSON_NAME, LESSON_DESC, LESSON_FILENAME, HIDDEN) VALUES (13, 'Dots and Ties', 'How a dot or a tie lengthens a note, and how a tie differs from a slur.', 'dots_and_ties.html', 1);
INSERT INTO G_LESSON (LESSON_NUM, LESSON_NAME, LESSON_DESC, LESSON_FILENAME, HIDDEN) VALUES (14, 'The Circle of Fifths', 'The keys arranged a fifth apart, with their key signatures, relative minors and enharmonic pairs.', 'circle_of_fifths.html', 1);
COMMIT;
