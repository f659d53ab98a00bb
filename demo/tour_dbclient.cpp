// The embedded database: the sample host opens (and on first use seeds) its
// SQLite database out\demo.db through dbclient and ODBC (or, with `make
// demo DB=postgres`, a PostgreSQL database), shows a query and what the
// client reports about the connection. Later steps (the table window, the
// capabilities) read the same database.
#include "dbclient.h"
#include "tour.h"

#include <string>
#include <vector>

namespace {

int run(DbcCursor c, const char* sql) {
  // A nonzero compile code is returned as is and the statement is not executed; otherwise the
  // result is the execute code.
  int code = DbcCompile(c, sql);
  return code ? code : DbcExecute(c);
}

std::string column(DbcCursor c, int i) {
  // Columns are numbered from 1 here. A column that writes nothing leaves the empty string, which
  // the seeding test treats as a nonzero count.
  char text[256] = "";
  DbcGetColumn(c, i, text, sizeof text, nullptr);
  return text;
}

std::string info(DbcCursor c, int item) {
  char text[256] = "";
  return DbcGetInfo(c, item, text, sizeof text, nullptr) == DBC_OK ? text : "(failed)";
}

// 5,000 customers, made by the server itself in one statement ($DATE: the
// date expression, which SQLite and PostgreSQL write differently).
const char* const kSeed =
    "INSERT INTO CUSTOMERS (ID, NAME, CITY, BALANCE, SINCE) "
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
    "SELECT i, "
    "  CASE i % 8 WHEN 0 THEN 'Ann' WHEN 1 THEN 'Bruno' WHEN 2 THEN 'Chloe' WHEN 3 THEN 'Dario' "
    "    WHEN 4 THEN 'Eva' WHEN 5 THEN 'Farid' WHEN 6 THEN 'Greta' ELSE 'Hugo' END || ' ' || "
    "  CASE (i / 8) % 10 WHEN 0 THEN 'Adler' WHEN 1 THEN 'Berg' WHEN 2 THEN 'Costa' WHEN 3 THEN 'Dietz' "
    "    WHEN 4 THEN 'Engel' WHEN 5 THEN 'Fuchs' WHEN 6 THEN 'Graf' WHEN 7 THEN 'Hahn' WHEN 8 THEN 'Imhof' "
    "    ELSE 'Jung' END, "
    "  CASE i % 5 WHEN 0 THEN 'Basel' WHEN 1 THEN 'Lyon' WHEN 2 THEN 'Porto' WHEN 3 THEN 'Graz' ELSE 'Turin' END, "
    "  ROUND((i * 7919) % 100000 / 10.0, 2), "
    "  $DATE "
    "FROM n";
// Both expressions add i * 37 % 9000 days to 2000-01-01; for i = 3 that is 111 days.
const char* const kSqliteDate = "DATE('2000-01-01', '+' || (i * 37 % 9000) || ' days')";
const char* const kPostgresDate = "DATE '2000-01-01' + (i * 37 % 9000)";

void seedIfEmpty(Tour& t, DbcCursor c) {
  // IF NOT EXISTS lets the step run against a database left by an earlier run; the count below
  // then decides whether to seed.
  run(c, "CREATE TABLE IF NOT EXISTS CUSTOMERS (ID INTEGER PRIMARY KEY, NAME VARCHAR(40) NOT NULL, "
         "CITY VARCHAR(20), BALANCE DECIMAL(10,2), SINCE DATE)");
  run(c, "SELECT COUNT(*) FROM CUSTOMERS");
  // A failed fetch or a count of exactly "0" falls through to seeding; any other count keeps the
  // existing rows.
  if (DbcFetch(c) == DBC_OK && column(c, 1) != "0") return;
  std::string seed = kSeed;
  // Five characters replace the $DATE token, and only a DBMS name of exactly PostgreSQL picks the
  // PostgreSQL form. Traced for i = 3: Dario Adler, Graz, balance 23757 / 10.0 = 2375.7.
  seed.replace(seed.find("$DATE"), 5, info(c, DBC_INFO_DBMS_NAME) == "PostgreSQL" ? kPostgresDate : kSqliteDate);
  t.check(run(c, seed.c_str()) == DBC_OK, "seeded CUSTOMERS");
}

void showQuery(Tour& t, DbcCursor c) {
  HWND list = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 10, 10, 600, 260,
                              t.form, nullptr, t.instance, nullptr);
  const char* sql = "SELECT CITY, COUNT(*), ROUND(SUM(BALANCE), 2) FROM CUSTOMERS GROUP BY CITY ORDER BY CITY";
  t.report("query: %s", sql);
  // CITY comes from i % 5, so the seed holds five cities of 1000 customers each, hence the
  // expected 5 rows. The loop also stops at once if the query itself failed.
  int code = run(c, sql), rows = 0;
  while (code == DBC_OK && DbcFetch(c) == DBC_OK) {
    std::string line = column(c, 1) + ": " + column(c, 2) + " customers, balance " + column(c, 3);
    SendMessageA(list, LB_ADDSTRING, 0, LPARAM(line.c_str()));
    t.report("  %s", line.c_str());
    ++rows;
  }
  t.check(code == DBC_OK && rows == 5, "query answered %d rows", rows);
  t.screenshot(t.form, "dbclient");
  DestroyWindow(list);
}

void tour(Tour& t) {
  const std::string& file = t.database;
  DbcCursor c = 0;
  int code = DbcConnect(file.c_str(), &c);
  t.check(code == DBC_OK, "connected to %s (code %d)", file.c_str(), code);
  // A failed connect leaves no cursor, so the step returns without disconnecting.
  if (code) return;
  seedIfEmpty(t, c);
  // Counting again after seedIfEmpty checks a freshly seeded database and an existing one against
  // the same 5000 rows.
  run(c, "SELECT COUNT(*) FROM CUSTOMERS");
  std::string count = DbcFetch(c) == DBC_OK ? column(c, 1) : "?";
  t.check(count == "5000", "CUSTOMERS holds %s rows", count.c_str());
  t.check(info(c, DBC_INFO_SERVER_TYPE) == "31", "server type %s", info(c, DBC_INFO_SERVER_TYPE).c_str());
  t.report("DBMS %s %s, driver %s", info(c, DBC_INFO_DBMS_NAME).c_str(), info(c, DBC_INFO_DBMS_VERSION).c_str(),
           info(c, DBC_INFO_DRIVER_NAME).c_str());
  t.check(GetModuleHandleA("odbbridge32.dll") != nullptr, "odbbridge32.dll loaded with the connection");
  showQuery(t, c);

  // CATALOG is a dbclient statement, not SQL. Each fetched row's two columns are joined as "name
  // type" and the rows are separated by commas.
  run(c, "CATALOG COLUMN TBNAME = CUSTOMERS SELECT COLNAME, COLTYPE");
  std::string columns;
  while (DbcFetch(c) == DBC_OK) columns += (columns.empty() ? "" : ", ") + column(c, 1) + " " + column(c, 2);
  t.report("catalogue: %s", columns.c_str());
  int bad = run(c, "SELECT * FROM NO_SUCH_TABLE");
  char text[256] = "";
  // The error text is read from the same cursor right after the failing run, before any other
  // statement.
  DbcGetErrorText(c, text, sizeof text, nullptr);
  t.check(bad != DBC_OK, "a missing table gives code %d: %s", bad, text);
  DbcDisconnect(c);
}

TourStep step("05-dbclient", "Embedded database (dbclient over ODBC)", tour);

} // namespace
