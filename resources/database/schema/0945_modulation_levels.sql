/*
  Level-row columns of the modulation topic. ASK_MODTYPE asks which kind of modulation a
  passage makes, ASK_FINALKEY to which key it modulates. The nine MOD_ flags, in the
  order of the modulation reference data, say which kinds of modulation may be asked:
  major tonic to major subdominant, to major dominant, to relative minor, to minor
  supertonic; minor tonic to minor dominant, to minor subdominant, to major tonic, to
  relative major, to the relative major of the dominant. SHARPS and FLATS (0 to 7) are
  the most sharps and flats the starting key may have; SHOWKEYSIG is the editor's "Show
  starting key signature". A new level has every flag off and no accidentals. Flags hold
  0 or 1.
*/

ALTER TABLE Z_MOD
    ADD ASK_MODTYPE INTEGER DEFAULT 0 NOT NULL,
    ADD ASK_FINALKEY INTEGER DEFAULT 0 NOT NULL,
    ADD MOD_MAJTON_MAJSUB INTEGER DEFAULT 0 NOT NULL,
    ADD MOD_MAJTON_MAJDOM INTEGER DEFAULT 0 NOT NULL,
    ADD MOD_MAJTON_RELMIN INTEGER DEFAULT 0 NOT NULL,
    ADD MOD_MAJTON_MINSUPER INTEGER DEFAULT 0 NOT NULL,
    ADD MOD_MINTON_MINDOM INTEGER DEFAULT 0 NOT NULL,
    ADD MOD_MINTON_MINSUB INTEGER DEFAULT 0 NOT NULL,
    ADD MOD_MINTON_MAJTON INTEGER DEFAULT 0 NOT NULL,
    ADD MOD_MINOR_RELMAJ INTEGER DEFAULT 0 NOT NULL,
    ADD MOD_MINTON_MAJNAT7 INTEGER DEFAULT 0 NOT NULL,
    ADD SHARPS INTEGER DEFAULT 0 NOT NULL,
    ADD FLATS INTEGER DEFAULT 0 NOT NULL,
    ADD SHOWKEYSIG INTEGER DEFAULT 0 NOT NULL;
COMMIT;

/*
  The modulation levels of the supplied syllabus, each asking both kinds of question:
  major and minor keys to their dominant; major keys to the dominant or subdominant; to
  the relative key; every closely related key; every kind of modulation. The starting
  keys widen from one sharp or flat to seven. The first level asks minor keys too (a
  level asks at least two kinds of modulation), and the last one, which no kind of
  modulation to a distant key can fill, asks every kind there is.
*/
UPDATE G_LEVEL SET LEVEL_DESC = 'Major and minor keys modulating to the dominant.' WHERE LEVEL_DEF_NUM = 118001;
UPDATE G_LEVEL SET LEVEL_NAME = 'All modulations', LEVEL_DESC = 'Every kind of modulation: the closely related keys, and from a minor key to its tonic major.' WHERE LEVEL_DEF_NUM = 118005;
UPDATE OR INSERT INTO Z_MOD (LEVEL_DEF_NUM, ASK_MODTYPE, ASK_FINALKEY, MOD_MAJTON_MAJSUB, MOD_MAJTON_MAJDOM, MOD_MAJTON_RELMIN, MOD_MAJTON_MINSUPER, MOD_MINTON_MINDOM, MOD_MINTON_MINSUB, MOD_MINTON_MAJTON, MOD_MINOR_RELMAJ, MOD_MINTON_MAJNAT7, SHARPS, FLATS, SHOWKEYSIG) VALUES (118001, 1, 1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 1, 1) MATCHING (LEVEL_DEF_NUM);
UPDATE OR INSERT INTO Z_MOD (LEVEL_DEF_NUM, ASK_MODTYPE, ASK_FINALKEY, MOD_MAJTON_MAJSUB, MOD_MAJTON_MAJDOM, MOD_MAJTON_RELMIN, MOD_MAJTON_MINSUPER, MOD_MINTON_MINDOM, MOD_MINTON_MINSUB, MOD_MINTON_MAJTON, MOD_MINOR_RELMAJ, MOD_MINTON_MAJNAT7, SHARPS, FLATS, SHOWKEYSIG) VALUES (118002, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 2, 2, 1) MATCHING (LEVEL_DEF_NUM);
UPDATE OR INSERT INTO Z_MOD (LEVEL_DEF_NUM, ASK_MODTYPE, ASK_FINALKEY, MOD_MAJTON_MAJSUB, MOD_MAJTON_MAJDOM, MOD_MAJTON_RELMIN, MOD_MAJTON_MINSUPER, MOD_MINTON_MINDOM, MOD_MINTON_MINSUB, MOD_MINTON_MAJTON, MOD_MINOR_RELMAJ, MOD_MINTON_MAJNAT7, SHARPS, FLATS, SHOWKEYSIG) VALUES (118003, 1, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 3, 1) MATCHING (LEVEL_DEF_NUM);
UPDATE OR INSERT INTO Z_MOD (LEVEL_DEF_NUM, ASK_MODTYPE, ASK_FINALKEY, MOD_MAJTON_MAJSUB, MOD_MAJTON_MAJDOM, MOD_MAJTON_RELMIN, MOD_MAJTON_MINSUPER, MOD_MINTON_MINDOM, MOD_MINTON_MINSUB, MOD_MINTON_MAJTON, MOD_MINOR_RELMAJ, MOD_MINTON_MAJNAT7, SHARPS, FLATS, SHOWKEYSIG) VALUES (118004, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 4, 4, 1) MATCHING (LEVEL_DEF_NUM);
UPDATE OR INSERT INTO Z_MOD (LEVEL_DEF_NUM, ASK_MODTYPE, ASK_FINALKEY, MOD_MAJTON_MAJSUB, MOD_MAJTON_MAJDOM, MOD_MAJTON_RELMIN, MOD_MAJTON_MINSUPER, MOD_MINTON_MINDOM, MOD_MINTON_MINSUB, MOD_MINTON_MAJTON, MOD_MINOR_RELMAJ, MOD_MINTON_MAJNAT7, SHARPS, FLATS, SHOWKEYSIG) VALUES (118005, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 7, 7, 1) MATCHING (LEVEL_DEF_NUM);
COMMIT;

/* The supplied content changed with the modulation levels. */
UPDATE G_VERSION SET CONTENT_VERSION_NUM = CONTENT_VERSION_NUM + 1;
COMMIT;
