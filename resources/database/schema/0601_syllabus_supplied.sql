/*
  Syllabus 47: the complete supplied syllabus, which every class takes when it has no
  syllabus of its own. For each supplied topic a handful of levels from easy to hard
  (LEVEL_SEQ_NUM from 1); a level is numbered TOPIC_NUM * 1000 + LEVEL_SEQ_NUM, below
  1000000 as all supplied levels are. The level tables' rows are made by the insert
  trigger of G_LEVEL with the tables' defaults; each topic adds its own parameters to them.
  Texts are stored untranslated; the program shows them through the content translator.

  Its drill options (DRILL_OPTIONS_NUM 47) follow the school's terminology settings
  (ALLOW_TERMINOLOGY_CHANGE): American rhythm names until the school chooses, the solfege
  syllables the syllables form restores as its defaults (fixed do, then movable do), one
  enabled chord-symbol spelling or more of every supplied chord, and the beat groupings each
  time signature may be heard in.
*/

INSERT INTO G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, SYLLABUS_COUNTRY, SYLLABUS_DESC, EDITABLE, ENABLE_USERS, ENABLE_ADMIN,
    DRILL_OPTIONS_NUM, COPYRIGHT_MESSAGE, ALLOW_TERMINOLOGY_CHANGE, ALLOW_SOLFEGE_CHANGE, IMPORTED, LOCK_WHEN_IMPORTED,
    TRANSLATE, CREATED_BY, HIDDEN, SORT_KEY, IS_DEPRECATED, ADMIN_HIDDEN, UUID)
  VALUES (47, 'Complete Syllabus', '', 'Every topic from its first steps to its hardest levels. Classes without a syllabus of their own use it; copy it to make a syllabus of your own.',
    0, 1, 1, 47, '', 1, 1, 0, 0, 0, NULL, 0, '000047', 0, 0, NULL);
COMMIT;

/* Levels, topic by topic in the order of the topic numbers. */
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (111001, 47, 111, 1, 'Major keys up to one sharp or flat', 'C, G and F major.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (111002, 47, 111, 2, 'Major keys up to three sharps or flats', 'C major and the major keys with one to three sharps (G, D, A) or flats (F, B flat, E flat).');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (111003, 47, 111, 3, 'Minor keys up to three sharps or flats', 'A minor and the minor keys with one to three sharps (E, B, F sharp) or flats (D, G, C), beside the major keys of the level before.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (111004, 47, 111, 4, 'All major keys', 'The major keys with up to seven sharps or flats, C sharp and C flat major included.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (111005, 47, 111, 5, 'All major and minor keys', 'Every key signature of up to seven sharps or flats, as a major or a minor key.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (112001, 47, 112, 1, 'Major and natural minor', 'The major scale and the natural minor scale.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (112002, 47, 112, 2, 'Major and the three minor scales', 'The major scale and the natural, harmonic and melodic minor scales.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (112003, 47, 112, 3, 'Pentatonic scales', 'The major and minor pentatonic scales beside the major and minor scales.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (112004, 47, 112, 4, 'Modes', 'The seven modes of the major scale: Ionian, Dorian, Phrygian, Lydian, Mixolydian, Aeolian and Locrian.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (112005, 47, 112, 5, 'Chromatic, whole-tone and blues scales', 'The chromatic, whole-tone and blues scales beside the scales and modes of the levels before.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (113001, 47, 113, 1, 'Tonic, mediant and dominant in major', 'Degrees 1, 3 and 5, the notes of the tonic triad, in major keys.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (113002, 47, 113, 2, 'All degrees in major', 'Degrees 1 to 7 of the major scale.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (113003, 47, 113, 3, 'Degree names in major', 'Tonic, supertonic, mediant, subdominant, dominant, submediant and leading note in major keys.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (113004, 47, 113, 4, 'All degrees in minor', 'Degrees 1 to 7 of the harmonic minor scale, with the raised leading note.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (113005, 47, 113, 5, 'Chromatic degrees', 'Raised and lowered degrees in major and minor keys, such as the raised fourth and the flattened seventh.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (114001, 47, 114, 1, 'Seconds and thirds', 'Major and minor seconds and thirds.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (114002, 47, 114, 2, 'Up to the fifth', 'Major and minor seconds and thirds, the perfect fourth and the perfect fifth.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (114003, 47, 114, 3, 'All diatonic intervals', 'Major, minor and perfect intervals from the minor second to the octave.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (114004, 47, 114, 4, 'Augmented and diminished intervals', 'The augmented fourth and diminished fifth, and the other augmented and diminished intervals within the octave, beside the diatonic intervals.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (114005, 47, 114, 5, 'Compound intervals', 'Intervals from the minor ninth to the double octave, beside all intervals within the octave.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (115001, 47, 115, 1, 'Dorian, Mixolydian and Ionian', 'The scales of the minor seventh, dominant seventh and major seventh chords of a ii-V-I.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (115002, 47, 115, 2, 'All modes of the major scale', 'Ionian, Dorian, Phrygian, Lydian, Mixolydian, Aeolian and Locrian.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (115003, 47, 115, 3, 'Pentatonic and blues scales', 'The major and minor pentatonic scales and the blues scale beside the modes.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (115004, 47, 115, 4, 'Melodic minor modes', 'Melodic minor, Dorian flat 2, Lydian augmented, Lydian dominant, Mixolydian flat 6, Locrian natural 2 and the altered scale.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (115005, 47, 115, 5, 'Symmetric scales', 'The whole-tone scale and the half-whole and whole-half diminished scales beside all the scales before.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (116001, 47, 116, 1, 'Chords of the ii-V-I', 'Minor seventh with Dorian, dominant seventh with Mixolydian and major seventh with Ionian.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (116002, 47, 116, 2, 'Half-diminished and diminished chords', 'Minor seventh flat five with Locrian and Locrian natural 2, diminished seventh with the whole-half diminished scale.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (116003, 47, 116, 3, 'Lydian and Phrygian colours', 'Major seventh sharp eleven with Lydian, suspended chords with Mixolydian and Phrygian.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (116004, 47, 116, 4, 'Altered dominants', 'Dominant chords with Lydian dominant, the altered scale, the half-whole diminished and the whole-tone scales.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (116005, 47, 116, 5, 'All chord-scale relationships', 'Every chord of the levels before with each of its scales.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (117001, 47, 117, 1, 'Dorian and Mixolydian', 'The major key that a Dorian or Mixolydian scale comes from.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (117002, 47, 117, 2, 'All modes of the major scale', 'The major key of any of the seven modes.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (117003, 47, 117, 3, 'Modes of melodic minor', 'The melodic minor key of Lydian dominant, the altered scale and the other melodic minor modes.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (117004, 47, 117, 4, 'Modes of harmonic minor', 'The harmonic minor key of Phrygian dominant and the other harmonic minor modes.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (118001, 47, 118, 1, 'To the dominant', 'Major keys modulating to the dominant.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (118002, 47, 118, 2, 'To the dominant or subdominant', 'Major keys modulating to the dominant or the subdominant.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (118003, 47, 118, 3, 'To the relative key', 'Major keys to their relative minor and minor keys to their relative major.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (118004, 47, 118, 4, 'All closely related keys', 'Modulations to the dominant, the subdominant, the relative key and their relatives, from major and minor keys.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (118005, 47, 118, 5, 'Distant keys', 'Modulations to the tonic minor or major and to keys a third away, beside the closely related keys.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (121001, 47, 121, 1, 'Whole, half and quarter notes', 'Whole notes (semibreves), half notes (minims) and quarter notes (crotchets).');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (121002, 47, 121, 2, 'Adding eighth notes', 'Whole, half, quarter and eighth notes (quavers).');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (121003, 47, 121, 3, 'Rests', 'The rests of whole, half, quarter and eighth notes beside the notes.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (121004, 47, 121, 4, 'Dotted notes and sixteenth notes', 'Dotted half and dotted quarter notes, and sixteenth notes (semiquavers) and their rests.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (121005, 47, 121, 5, 'All note and rest values', 'Whole to thirty-second notes (demisemiquavers) and their rests, dotted and undotted.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (122001, 47, 122, 1, 'Duple or triple', 'Hearing two or three beats in a bar: 2/4 and 3/4.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (122002, 47, 122, 2, 'Duple, triple or quadruple', '2/4, 3/4 and 4/4.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (122003, 47, 122, 3, 'Simple or compound', '2/4, 3/4 and 4/4 beside 6/8.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (122004, 47, 122, 4, 'Compound metres', '6/8, 9/8 and 12/8 beside the simple metres.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (122005, 47, 122, 5, 'Irregular metres', '5/4, 5/8 and 7/8 beside the simple and compound metres.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (123001, 47, 123, 1, 'Treble clef from middle C to G', 'The five notes from middle C to the G above it.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (123002, 47, 123, 2, 'Treble clef staff', 'The lines and spaces of the treble staff, from E to F.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (123003, 47, 123, 3, 'Bass clef staff', 'The lines and spaces of the bass staff, from G to A.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (123004, 47, 123, 4, 'Treble and bass clefs with ledger lines', 'Both clefs with up to two ledger lines above and below the staff.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (123005, 47, 123, 5, 'Grand staff with accidentals', 'Treble and bass clefs with sharps and flats.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (124001, 47, 124, 1, 'Major and minor triads', 'Major and minor triads in root position.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (124002, 47, 124, 2, 'The four triads', 'Major, minor, diminished and augmented triads in root position.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (124003, 47, 124, 3, 'Triads in inversion', 'The four triads in root position, first inversion and second inversion.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (124004, 47, 124, 4, 'Seventh chords', 'Major seventh, dominant seventh, minor seventh, half-diminished seventh and diminished seventh chords in root position.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (124005, 47, 124, 5, 'Seventh chords in inversion', 'The five seventh chords in root position and first, second and third inversion.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (125001, 47, 125, 1, 'Alto clef', 'The lines and spaces of the alto staff.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (125002, 47, 125, 2, 'Tenor clef', 'The lines and spaces of the tenor staff.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (125003, 47, 125, 3, 'Alto and tenor clefs with ledger lines', 'Both C clefs with up to two ledger lines above and below the staff.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (125004, 47, 125, 4, 'Four clefs', 'Treble, bass, alto and tenor clefs with ledger lines.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (125005, 47, 125, 5, 'Four clefs with all accidentals', 'The four clefs with sharps, flats, double sharps and double flats.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (126001, 47, 126, 1, 'Quarter and half notes', 'Quarter notes (crotchets) and half notes (minims) in 4/4.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (126002, 47, 126, 2, 'Eighth notes in simple time', 'Quarter, half and eighth notes in 2/4, 3/4 and 4/4.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (126003, 47, 126, 3, 'Dotted rhythms and rests', 'Dotted quarter notes and rests in simple time.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (126004, 47, 126, 4, 'Sixteenth notes and syncopation', 'Sixteenth notes (semiquavers) and syncopated rhythms in simple time.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (126005, 47, 126, 5, 'Compound time', 'Rhythms in 6/8, 9/8 and 12/8.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (126006, 47, 126, 6, 'Triplets and irregular metres', 'Triplets in simple time, and rhythms in 5/4 and 7/8.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (127001, 47, 127, 1, 'Major, dominant and minor sevenths', 'Major seventh, dominant seventh and minor seventh chords.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (127002, 47, 127, 2, 'Half-diminished and diminished sevenths', 'Minor seventh flat five and diminished seventh chords beside the three sevenths before.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (127003, 47, 127, 3, 'Sixth and suspended chords', 'Major sixth, minor sixth and seventh suspended fourth chords beside the seventh chords.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (127004, 47, 127, 4, 'Ninth chords', 'Major ninth, dominant ninth and minor ninth chords.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (127005, 47, 127, 5, 'Altered dominants', 'Seventh chords with a flat or sharp ninth or fifth, and the altered dominant.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (127006, 47, 127, 6, 'Elevenths and thirteenths', 'Minor eleventh, dominant and major thirteenth and major seventh sharp eleven chords.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (128001, 47, 128, 1, 'Primary triads in major', 'I, IV and V in major keys.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (128002, 47, 128, 2, 'All triads in major', 'I, ii, iii, IV, V, vi and vii (diminished) in major keys.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (128003, 47, 128, 3, 'Primary triads in minor', 'i, iv and V in minor keys, the dominant with the raised leading note.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (128004, 47, 128, 4, 'All triads in minor', 'The triads of the harmonic minor scale: i, ii (diminished), III (augmented), iv, V, VI and vii (diminished).');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (128005, 47, 128, 5, 'Inversions and the dominant seventh', 'The triads of major and minor keys in first and second inversion, and V7.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (129001, 47, 129, 1, 'Beats and half beats', 'Quarter notes and eighth notes in simple time.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (129002, 47, 129, 2, 'Quarter beats', 'Eighth and sixteenth notes in simple time.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (129003, 47, 129, 3, 'Dotted subdivisions', 'Dotted eighth and sixteenth notes, and dotted quarter and eighth notes.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (129004, 47, 129, 4, 'Triplets', 'Eighth-note triplets beside the duple subdivisions of the beat.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (129005, 47, 129, 5, 'Compound time', 'Subdivisions of the dotted quarter beat in 6/8, 9/8 and 12/8.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (130001, 47, 130, 1, 'Treble to bass clef', 'Rewriting a melody from the treble clef in the bass clef at the same pitch.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (130002, 47, 130, 2, 'Bass to treble clef', 'Rewriting a melody from the bass clef in the treble clef at the same pitch.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (130003, 47, 130, 3, 'Treble or bass to alto clef', 'Rewriting a melody in the alto clef at the same pitch.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (130004, 47, 130, 4, 'Between all four clefs', 'Rewriting a melody between the treble, bass, alto and tenor clefs at the same pitch.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (131001, 47, 131, 1, 'Dynamics', 'Piano, mezzo piano, mezzo forte, forte, crescendo and diminuendo hairpins.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (131002, 47, 131, 2, 'Articulation', 'Staccato, accent, tenuto, slur and tie.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (131003, 47, 131, 3, 'Repeats and navigation', 'Repeat signs, first and second time bars, D.C., D.S., coda and fine.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (131004, 47, 131, 4, 'Performance marks', 'Pause (fermata), octave signs, pedal marks, breath marks and arpeggio signs.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (131005, 47, 131, 5, 'All symbols', 'Every symbol of the levels before.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (132001, 47, 132, 1, 'Tempo terms', 'Largo, Adagio, Andante, Moderato, Allegro and Presto.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (132002, 47, 132, 2, 'Dynamic terms', 'Piano, forte, mezzo, crescendo, diminuendo, sforzando and subito.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (132003, 47, 132, 3, 'Changes of tempo', 'Accelerando, ritardando, rallentando, a tempo, rubato and tempo primo.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (132004, 47, 132, 4, 'Expression and character', 'Dolce, cantabile, espressivo, legato, marcato, grazioso and con brio.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (132005, 47, 132, 5, 'All terms', 'Every term of the levels before.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (133001, 47, 133, 1, 'Pitch, rhythm and the staff', 'Notes, clefs, bars, beats and note values.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (133002, 47, 133, 2, 'Keys and scales', 'Tonic, key signatures, major and minor scales.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (133003, 47, 133, 3, 'Intervals and chords', 'Intervals, triads and seventh chords.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (133004, 47, 133, 4, 'Harmony and cadences', 'Chord functions, progressions, cadences and modulation.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (133005, 47, 133, 5, 'Form and texture', 'Binary, ternary and rondo form, monophony, homophony and polyphony.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (134001, 47, 134, 1, 'Triad symbols', 'Symbols of major, minor, diminished and augmented triads.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (134002, 47, 134, 2, 'Seventh chord symbols', 'Symbols of major seventh, dominant seventh, minor seventh, minor seventh flat five and diminished seventh chords.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (134003, 47, 134, 3, 'Sixths, added notes and suspensions', 'Symbols of sixth, six-nine, added ninth and suspended chords.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (134004, 47, 134, 4, 'Ninth chord symbols', 'Symbols of major, dominant and minor ninth chords.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (134005, 47, 134, 5, 'Altered and extended chord symbols', 'Symbols of altered dominants, elevenths and thirteenths.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (135001, 47, 135, 1, 'Do, mi and sol', 'The hand signs of the tonic triad.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (135002, 47, 135, 2, 'Do to sol', 'Do, re, mi, fa and sol.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (135003, 47, 135, 3, 'The major scale', 'Do to the upper do, ti included.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (135004, 47, 135, 4, 'Chromatic syllables', 'The raised and lowered syllables (di, ri, fi, si, li and ra, me, se, le, te) beside the major scale.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (137001, 47, 137, 1, 'Cadences on the tonic', 'V-I and IV-I, the perfect (authentic) and plagal cadences, in major keys.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (137002, 47, 137, 2, 'Adding the cadence on the dominant', 'The imperfect (half) cadence beside V-I and IV-I, in major keys.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (137003, 47, 137, 3, 'Adding the interrupted cadence', 'V-vi, the interrupted (deceptive) cadence, beside the other three, in major keys.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (137004, 47, 137, 4, 'Four cadences in major and minor', 'The four cadences in major and minor keys.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (137005, 47, 137, 5, 'Cadences with the cadential six-four', 'The four cadences approached from ii or IV in inversion and through the cadential six-four.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (142001, 47, 142, 1, 'Strings', 'The ranges of the violin, viola, cello and double bass.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (142002, 47, 142, 2, 'Woodwind', 'The ranges of the flute, oboe, clarinet and bassoon.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (142003, 47, 142, 3, 'Brass', 'The ranges of the trumpet, horn, trombone and tuba.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (142004, 47, 142, 4, 'The orchestra', 'The ranges of the string, woodwind and brass instruments, the piccolo, cor anglais and bass clarinet included.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (143001, 47, 143, 1, 'Instruments in B flat', 'Clarinet and trumpet in B flat, sounding a major second below the written note.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (143002, 47, 143, 2, 'Instruments in F', 'Horn and cor anglais in F, sounding a perfect fifth below the written note.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (143003, 47, 143, 3, 'Instruments in E flat', 'Alto saxophone, sounding a major sixth lower, and clarinet in E flat, a minor third higher.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (143004, 47, 143, 4, 'Octave transpositions', 'Piccolo, sounding an octave higher, and guitar and double bass, an octave lower.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (143005, 47, 143, 5, 'All transposing instruments', 'Every transposing instrument of the levels before, the tenor and baritone saxophones and the bass clarinet included.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (144001, 47, 144, 1, 'B flat instruments in easy keys', 'The written key of a B flat instrument for concert keys of up to two sharps or flats.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (144002, 47, 144, 2, 'B flat and E flat instruments', 'The written keys of B flat and E flat instruments for concert keys of up to three sharps or flats.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (144003, 47, 144, 3, 'B flat, E flat and F instruments', 'The written keys of B flat, E flat and F instruments for concert keys of up to four sharps or flats.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (144004, 47, 144, 4, 'All transposing instruments in all keys', 'The written key of any transposing instrument for every concert key.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (145001, 47, 145, 1, 'Instrument families', 'Strings, woodwind, brass, percussion and keyboard instruments by their sound.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (145002, 47, 145, 2, 'Strings and woodwind', 'Violin, viola, cello, double bass, flute, oboe, clarinet and bassoon.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (145003, 47, 145, 3, 'Brass and percussion', 'Trumpet, horn, trombone, tuba, timpani, snare drum, xylophone and glockenspiel.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (145004, 47, 145, 4, 'The orchestra', 'Every orchestral instrument of the levels before, the harp, piccolo and cor anglais included.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (145005, 47, 145, 5, 'Jazz and popular instruments', 'Saxophones, electric guitar, bass guitar, drum kit, organ and electric piano.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (146001, 47, 146, 1, 'Single strokes', 'Alternating right and left strokes: RLRL.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (146002, 47, 146, 2, 'Double strokes', 'Two strokes with each hand: RRLL.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (146003, 47, 146, 3, 'Paradiddles', 'The single paradiddle: RLRR LRLL.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (146004, 47, 146, 4, 'Mixed stickings', 'Double and triple paradiddles and the paradiddle-diddle.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (146005, 47, 146, 5, 'Flams and drags', 'Flams, flam taps and drags beside the stickings before.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (147001, 47, 147, 1, 'Open major chords', 'C, A, G, E and D in open position.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (147002, 47, 147, 2, 'Open minor chords', 'Am, Em and Dm beside the open major chords.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (147003, 47, 147, 3, 'Open seventh chords', 'A7, B7, C7, D7, E7 and G7 in open position.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (147004, 47, 147, 4, 'Barre chords', 'Major, minor and seventh chords on the E and A shapes.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (147005, 47, 147, 5, 'Jazz chord shapes', 'Major seventh, minor seventh, dominant seventh and minor seventh flat five shapes with the root on the sixth and fifth strings.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (148001, 47, 148, 1, 'Basic rock', 'Eighth-note rock beats with the backbeat on two and four.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (148002, 47, 148, 2, 'Pop and funk', 'Pop grooves and sixteenth-note funk grooves.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (148003, 47, 148, 3, 'Swing and shuffle', 'Jazz swing on the ride cymbal and the shuffle.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (148004, 47, 148, 4, 'Latin', 'Bossa nova, samba and cha-cha-cha.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (148005, 47, 148, 5, 'Odd metres', 'Grooves in 5/4 and 7/8.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (151001, 47, 151, 1, 'Instrument families', 'Which family each instrument belongs to.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (151002, 47, 151, 2, 'Strings and woodwind', 'How the string and woodwind instruments make their sound, and their parts.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (151003, 47, 151, 3, 'Brass and percussion', 'How the brass and percussion instruments make their sound, and their parts.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (151004, 47, 151, 4, 'The orchestra and its score', 'The instruments of the orchestra, their clefs and the order of a full score.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (152001, 47, 152, 1, 'Trills and mordents', 'The trill, the upper mordent and the lower mordent.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (152002, 47, 152, 2, 'Turns', 'The turn and the inverted turn.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (152003, 47, 152, 3, 'Grace notes', 'The acciaccatura and the appoggiatura.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (152004, 47, 152, 4, 'All ornaments', 'Every ornament of the levels before, with accidentals above or below the sign.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (154001, 47, 154, 1, 'Sharps and flats', 'The black keys: C sharp and D flat, D sharp and E flat, F sharp and G flat, G sharp and A flat, A sharp and B flat.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (154002, 47, 154, 2, 'White-key enharmonics', 'E sharp and F, B sharp and C, F flat and E, C flat and B.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (154003, 47, 154, 3, 'Double sharps and double flats', 'Every note with its enharmonic spellings, double sharps and double flats included.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (155001, 47, 155, 1, 'Eighth notes in simple time', 'Beaming eighth notes by the beat in 2/4, 3/4 and 4/4.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (155002, 47, 155, 2, 'Sixteenth notes and dotted rhythms', 'Beaming sixteenth notes and dotted rhythms in simple time.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (155003, 47, 155, 3, 'Compound time', 'Beaming by the dotted quarter beat in 6/8, 9/8 and 12/8.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (155004, 47, 155, 4, 'Irregular metres', 'Beaming 5/8 and 7/8 by their beat groupings.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (156001, 47, 156, 1, 'Three against two', 'Three even notes in one hand against two in the other.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (156002, 47, 156, 2, 'Four against three', 'Four even notes in one hand against three in the other.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (156003, 47, 156, 3, 'Three against two and four against three', 'Both polyrhythms, at faster tempos.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (156004, 47, 156, 4, 'Five against two, three and four', 'Five even notes against two, three or four.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (157001, 47, 157, 1, 'I, IV and V in major', 'Progressions of the primary triads in major keys.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (157002, 47, 157, 2, 'Adding ii and vi', 'Progressions of I, ii, IV, V and vi in major keys.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (157003, 47, 157, 3, 'Progressions in minor', 'Progressions of i, ii (diminished), iv, V and VI in minor keys.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (157004, 47, 157, 4, 'Inversions and the cadential six-four', 'Progressions with first-inversion chords and the cadential six-four, in major and minor keys.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (157005, 47, 157, 5, 'Seventh chords', 'Progressions with V7 and ii7 and their inversions.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (158001, 47, 158, 1, 'Secondary dominants', 'Progressions with V of V, V of ii and V of vi.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (158002, 47, 158, 2, 'Borrowed chords', 'Chords borrowed from the tonic minor in major keys: iv, flat VI and flat VII.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (158003, 47, 158, 3, 'Neapolitan and augmented sixth chords', 'The Neapolitan sixth and the Italian, French and German augmented sixths.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (158004, 47, 158, 4, 'Diminished seventh chords', 'Leading-note and secondary diminished seventh chords.');
INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) VALUES (158005, 47, 158, 5, 'Modulating progressions', 'Progressions that modulate through a pivot chord to a closely related key.');
COMMIT;

/* The drill options. */
INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM, RHYTHM_US, RHYTHM_UK, SOLFEGE_DO_STYLE, CADENCE_TERMINOLOGY, PARWRI_RULESET_NUM)
  VALUES (47, 1, 0, 1, 0, 1);
COMMIT;

/* Fixed do with " #" and " b" after the syllable of the degree, movable do with its own
   chromatic syllables; no syllable for degree 1 and 4 flat or degree 3 and 7 sharp. */
INSERT INTO G_DRILL_SOLFEGE (DRILL_OPTIONS_NUM, SYLLABLES_MOVABLE, BASE1, BASE2, BASE3, BASE4, BASE5, BASE6, BASE7, SHARP1, SHARP2, SHARP3, SHARP4, SHARP5, SHARP6, SHARP7, FLAT1, FLAT2, FLAT3, FLAT4, FLAT5, FLAT6, FLAT7) VALUES (47, 0, 'Do', 'Re', 'Mi', 'Fa', 'Sol', 'La', 'Si', 'Do #', 'Re #', '', 'Fa #', 'Sol #', 'La #', '', '', 'Re b', 'Mi b', '', 'Sol b', 'La b', 'Si b');
INSERT INTO G_DRILL_SOLFEGE (DRILL_OPTIONS_NUM, SYLLABLES_MOVABLE, BASE1, BASE2, BASE3, BASE4, BASE5, BASE6, BASE7, SHARP1, SHARP2, SHARP3, SHARP4, SHARP5, SHARP6, SHARP7, FLAT1, FLAT2, FLAT3, FLAT4, FLAT5, FLAT6, FLAT7) VALUES (47, 1, 'do', 're', 'mi', 'fa', 'sol', 'la', 'ti', 'di', 'ri', '', 'fi', 'si', 'li', '', '', 'ra', 'me', '', 'se', 'le', 'te');
COMMIT;

/* One usual spelling of each chord is on (two for the half-diminished and diminished
   sevenths, which lead sheets write both ways); the other spellings are there to be
   switched on. */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 1, 1); /* C */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 2, 0); /* CM */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 3, 0); /* Cmaj */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 4, 1); /* Cm */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 5, 0); /* Cmin */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 6, 0); /* C- */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 7, 1); /* Cdim */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 8, 0); /* Co */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 9, 1); /* Caug */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 10, 0); /* C+ */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 11, 1); /* Csus4 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 12, 0); /* Csus */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 13, 1); /* Csus2 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 14, 1); /* C5 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 15, 1); /* C6 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 16, 0); /* CM6 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 17, 1); /* Cm6 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 18, 0); /* C-6 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 19, 1); /* C6/9 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 20, 0); /* C69 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 21, 1); /* Cadd9 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 22, 0); /* Cadd2 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 23, 1); /* Cmaj7 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 24, 0); /* CM7 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 25, 0); /* CΔ7 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 26, 1); /* C7 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 27, 1); /* Cm7 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 28, 0); /* Cmin7 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 29, 0); /* C-7 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 30, 1); /* Cm7b5 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 31, 1); /* Cø7 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 32, 0); /* Cø */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 33, 1); /* Cdim7 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 34, 1); /* Co7 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 35, 1); /* Cm(maj7) */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 36, 0); /* CmM7 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 37, 0); /* C-Δ7 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 38, 1); /* Caug7 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 39, 0); /* C+7 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 40, 0); /* C7#5 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 41, 1); /* Cmaj7#5 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 42, 0); /* C+M7 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 43, 1); /* C7sus4 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 44, 0); /* C7sus */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 45, 1); /* Cmaj9 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 46, 0); /* CM9 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 47, 0); /* CΔ9 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 48, 1); /* C9 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 49, 1); /* Cm9 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 50, 0); /* C-9 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 51, 1); /* Cm(maj9) */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 52, 0); /* CmM9 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 53, 1); /* C9sus4 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 54, 0); /* C9sus */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 55, 1); /* C7b9 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 56, 0); /* C7-9 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 57, 1); /* C7#9 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 58, 0); /* C7+9 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 59, 1); /* C7b5 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 60, 0); /* C7-5 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 61, 1); /* C7#11 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 62, 0); /* C7+11 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 63, 1); /* C7#5#9 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 64, 0); /* C7+5+9 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 65, 1); /* C7alt */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 66, 1); /* Cmaj7#11 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 67, 0); /* CΔ7#11 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 68, 1); /* C11 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 69, 1); /* Cmaj11 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 70, 0); /* CM11 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 71, 1); /* Cm11 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 72, 0); /* C-11 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 73, 1); /* C13 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 74, 1); /* Cmaj13 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 75, 0); /* CM13 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 76, 1); /* Cm13 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 77, 0); /* C-13 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 78, 1); /* C13b9 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 79, 0); /* C13(b9) */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 80, 1); /* C2 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 81, 0); /* C(add2) */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 82, 1); /* C9#11 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 83, 0); /* C9(#11) */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 84, 1); /* C7b9b13 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 85, 0); /* C7(b13b9) */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 86, 1); /* Cm9b5 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 87, 0); /* Cm9(b5) */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 88, 1); /* C7b9#11 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 89, 0); /* C7(b9#11) */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 90, 1); /* C7susb9 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 91, 0); /* C7sus(b9) */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 92, 1); /* Cmaj9#11 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 93, 0); /* CM9(#11) */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 94, 1); /* C7#5#11 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 95, 0); /* C7(#5#11) */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 96, 1); /* C13sus4 */
INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 97, 0); /* C13sus */
COMMIT;

/* Each time signature in its default beat grouping; the additive metres (fives, sevens and
   the other irregular metres) in every grouping they have, as they are heard either way. */
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 0, 1);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 1, 3);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 2, 5);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 3, 7);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 3, 8);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 4, 9);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 5, 10);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 6, 11);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 7, 13);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 8, 15);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 9, 18);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 9, 19);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 10, 20);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 11, 21);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 11, 22);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 11, 23);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 12, 24);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 12, 25);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 13, 26);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 14, 27);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 14, 28);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 14, 29);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 15, 30);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 16, 31);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 17, 33);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 18, 35);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 19, 37);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 19, 38);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 20, 39);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 21, 40);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 21, 41);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 21, 42);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 22, 43);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 23, 44);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 24, 45);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 25, 47);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 26, 49);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 26, 50);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 27, 51);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 28, 52);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 28, 53);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 28, 54);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 29, 55);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 29, 56);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 30, 57);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 31, 58);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 31, 59);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 31, 60);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 32, 61);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 33, 62);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 34, 65);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 35, 67);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 35, 68);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 36, 69);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 36, 70);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 37, 71);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 38, 72);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 38, 73);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 38, 74);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 39, 75);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 39, 76);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 40, 77);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 40, 78);
INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) VALUES (47, 41, 79);
COMMIT;
