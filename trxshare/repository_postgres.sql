-- The repository that DBMSGetJoinKey and DBMSGetUpdateKey read (schema
-- RPADM), for a PostgreSQL database. The database and its versions are
-- tables that the installation fills; the joins and the key columns are
-- views over PostgreSQL's own catalogue, so they are the database's real
-- foreign keys and primary keys, for every version listed.
--
-- Names are written as the host's tools write them: a name that needs no
-- quotes in upper case ("APP.ORDERS": unquoted, PostgreSQL folds it back),
-- any other name as it is stored ("app.Order Lines"). Tables are
-- "SCHEMA.TABLE". Run it once per database; it may run again.
--
-- Each statement ends with ";" at the end of a line.
CREATE SCHEMA IF NOT EXISTS rpadm;

CREATE TABLE IF NOT EXISTS rpadm.database_details (
  database_no INTEGER PRIMARY KEY,
  database_name VARCHAR(64) NOT NULL UNIQUE);

CREATE TABLE IF NOT EXISTS rpadm.database_version (
  database_no INTEGER NOT NULL REFERENCES rpadm.database_details,
  version_code VARCHAR(18) NOT NULL,
  date_created VARCHAR(26) NOT NULL,
  version_status VARCHAR(18) NOT NULL,
  PRIMARY KEY (database_no, version_code));

CREATE OR REPLACE FUNCTION rpadm.tool_name(n TEXT) RETURNS TEXT LANGUAGE SQL IMMUTABLE AS
  'SELECT CASE WHEN n ~ ''^[a-z_][a-z0-9_]*$'' THEN upper(n) ELSE n END';

CREATE OR REPLACE VIEW rpadm.join_history AS
  SELECT v.database_no, v.version_code,
         rpadm.tool_name(pn.nspname) || '.' || rpadm.tool_name(pc.relname) AS parent_tbname,
         rpadm.tool_name(pa.attname) AS parent_colname,
         rpadm.tool_name(cn.nspname) || '.' || rpadm.tool_name(cc.relname) AS child_tbname,
         rpadm.tool_name(ca.attname) AS child_colname
  FROM pg_constraint k
  JOIN pg_class cc ON cc.oid = k.conrelid JOIN pg_namespace cn ON cn.oid = cc.relnamespace
  JOIN pg_class pc ON pc.oid = k.confrelid JOIN pg_namespace pn ON pn.oid = pc.relnamespace
  CROSS JOIN LATERAL unnest(k.conkey, k.confkey) AS u(child_no, parent_no)
  JOIN pg_attribute ca ON ca.attrelid = k.conrelid AND ca.attnum = u.child_no
  JOIN pg_attribute pa ON pa.attrelid = k.confrelid AND pa.attnum = u.parent_no
  CROSS JOIN rpadm.database_version v
  WHERE k.contype = 'f' AND cn.nspname NOT IN ('pg_catalog', 'information_schema', 'rpadm');

CREATE OR REPLACE VIEW rpadm.column_history AS
  SELECT v.database_no, v.version_code,
         rpadm.tool_name(n.nspname) || '.' || rpadm.tool_name(c.relname) AS tbname,
         rpadm.tool_name(a.attname) AS colname,
         CASE WHEN EXISTS (SELECT 1 FROM pg_index i
                           WHERE i.indrelid = c.oid AND i.indisprimary AND a.attnum = ANY (i.indkey))
              THEN 'Y' ELSE 'N' END AS primary_key
  FROM pg_class c
  JOIN pg_namespace n ON n.oid = c.relnamespace
  JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
  CROSS JOIN rpadm.database_version v
  WHERE c.relkind = 'r' AND n.nspname NOT IN ('pg_catalog', 'information_schema', 'rpadm');
