-- The SHA-256 of the schema scripts a database was built from, written by the build after
-- the last script: databases made by builds with other scripts differ in it even while
-- VERSION_NUM stays the same.
ALTER TABLE G_VERSION ADD SCHEMA_DIGEST VARCHAR(64) DEFAULT '' NOT NULL;
COMMIT;
