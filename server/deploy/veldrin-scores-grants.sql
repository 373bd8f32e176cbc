-- What the serving processes may do in the score database: read the table and
-- add rows, and keep the counts per score band that come with each row. No
-- more: the schema is made and changed by `veldrin-scores --migrate`, run as
-- the database's owner. Run after each --migrate:
--   psql -d veldrin_scores -v role=veldrin -f veldrin-scores-grants.sql
GRANT USAGE ON SCHEMA public TO :"role";
GRANT SELECT ON schema_version TO :"role";
GRANT SELECT, INSERT ON scores TO :"role";
GRANT SELECT, INSERT, UPDATE ON score_bands TO :"role";
