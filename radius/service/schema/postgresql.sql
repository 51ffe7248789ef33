-- The console's RADIUS tables on a PostgreSQL server (reached through ODBC):
-- the same definitions as the file database's.
--   psql -d Orvex3 -f postgresql.sql
\set ON_ERROR_STOP on
\ir sqlite.sql
