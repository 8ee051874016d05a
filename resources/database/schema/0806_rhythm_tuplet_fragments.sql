/*
  Rhythm fragments, continued: tuplets of other ratios than the triplet (3:2) and the duplet
  (2:3), which the rhythm level page offers under "Others" of its tuplet filter.
    44  T16:5:4 SSSSS    five semiquavers in the time of four: one crotchet beat
    45  T16:6:4 SSSSSS   six semiquavers in the time of four: one crotchet beat
    46  T8:4:3 QQQQ      four quavers in the time of three: one dotted-crotchet beat of
                         compound quaver metres
  The lengths follow the columns of the earlier fragments: in beats of the note value, simple
  and compound time apart, 0 where the fragment does not belong.
*/

INSERT INTO C_RHYTHM_FRAGMENT (RHYTHM_NUM, RHYTHM, TIE, SYNCOPATED, LENGTH_2_SIMP, LENGTH_4_SIMP, LENGTH_8_SIMP, LENGTH_16_SIMP, LENGTH_2_COMP, LENGTH_4_COMP, LENGTH_8_COMP, LENGTH_16_COMP, DEFAULT_GROUPING) VALUES (44, 'T16:5:4 SSSSS', 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, '');
INSERT INTO C_RHYTHM_FRAGMENT (RHYTHM_NUM, RHYTHM, TIE, SYNCOPATED, LENGTH_2_SIMP, LENGTH_4_SIMP, LENGTH_8_SIMP, LENGTH_16_SIMP, LENGTH_2_COMP, LENGTH_4_COMP, LENGTH_8_COMP, LENGTH_16_COMP, DEFAULT_GROUPING) VALUES (45, 'T16:6:4 SSSSSS', 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, '');
INSERT INTO C_RHYTHM_FRAGMENT (RHYTHM_NUM, RHYTHM, TIE, SYNCOPATED, LENGTH_2_SIMP, LENGTH_4_SIMP, LENGTH_8_SIMP, LENGTH_16_SIMP, LENGTH_2_COMP, LENGTH_4_COMP, LENGTH_8_COMP, LENGTH_16_COMP, DEFAULT_GROUPING) VALUES (46, 'T8:4:3 QQQQ', 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, '');
COMMIT;

/* The supplied content changed with the tuplet fragments. */
UPDATE G_VERSION SET CONTENT_VERSION_NUM = CONTENT_VERSION_NUM + 1;
COMMIT;
