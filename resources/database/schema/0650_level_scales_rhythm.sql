/*
  The scale levels keep the directions in which their scales are asked in their level
  rows: up, down, and up then down. New levels ask their scales going up. The scales
  themselves are rows of L_SCALE; the rhythm levels keep their settings per time signature
  in L_RHYTHM_TIME, L_RHYTHM_NOTE and L_RHYTHM_FRAGMENT.
*/

ALTER TABLE Z_SCA
    ADD SCALE_UP INTEGER DEFAULT 1 NOT NULL,
    ADD SCALE_DOWN INTEGER DEFAULT 0 NOT NULL,
    ADD SCALE_UP_DOWN INTEGER DEFAULT 0 NOT NULL;
ALTER TABLE Z_JAZSCA
    ADD SCALE_UP INTEGER DEFAULT 1 NOT NULL,
    ADD SCALE_DOWN INTEGER DEFAULT 0 NOT NULL,
    ADD SCALE_UP_DOWN INTEGER DEFAULT 0 NOT NULL;
COMMIT;

/* The supplied content changed with the level parameters. */
UPDATE G_VERSION SET CONTENT_VERSION_NUM = CONTENT_VERSION_NUM + 1;
COMMIT;
