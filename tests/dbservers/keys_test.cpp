// trxshare's keys and quoting against both servers. The application's
// tables have real foreign, primary and unique keys; on PostgreSQL the
// repository (schema RPADM, repository_postgres.sql) reads the joins and
// key columns from the server's catalogue, on SQLite an attached
// repository file holds the same rows.
#include "binfile.h"
#include "servers.h"
#include "trxshare.h"

#include <fstream>
#include <sstream>

using namespace dbservers;

namespace {

// The statements of a script file: each ends with ";" at the end of a line.
std::vector<std::string> scriptStatements(const std::string& path) {
  // Lines starting with "--" are skipped and the rest are joined with newlines; a missing file
  // gives no statements.
  std::ifstream in(path);
  std::vector<std::string> out;
  std::string line, statement;
  while (std::getline(in, line)) {
    if (line.rfind("--", 0) == 0) continue;
    statement += line + "\n";
    if (!line.empty() && line.back() == ';') {
      // Dropping two characters removes the ";" and the newline, so "SELECT 1;" becomes "SELECT
      // 1"; text after the last ";" is never returned.
      out.push_back(statement.substr(0, statement.size() - 2));
      statement.clear();
    }
  }
  return out;
}

class Keys : public OnServer {
protected:
  void SetUp() override {
    OnServer::SetUp();
    DbcCursor c = connect();
    if (postgres()) {
      // On PostgreSQL, fresh app and rpadm schemas are made, app goes first on the search path so
      // the tables below land there, and the script builds the repository on this same connection.
      exec(c, "DROP SCHEMA IF EXISTS app CASCADE");
      exec(c, "DROP SCHEMA IF EXISTS rpadm CASCADE");
      exec(c, "CREATE SCHEMA app");
      exec(c, "SET search_path TO app");
      for (const std::string& s : scriptStatements(testsupport::binDir() + "repository_postgres.sql")) exec(c, s);
      repositoryCursor_ = c;
    } else {
      // The tables are dropped children first, since Order Lines references ORDERS, which
      // references CUSTOMERS.
      for (const char* t : {"\"Order Lines\"", "ORDERS", "CUSTOMERS"}) exec(c, std::string("DROP TABLE IF EXISTS ") + t);
      std::string repo = testsupport::binDir() + "dbservers_repo.db";
      DeleteFileA(repo.c_str());
      // The repository file is deleted, then appended to the connect text so the next connect()
      // attaches it as RPADM for the repository cursor.
      text_ += ";RPADM=" + repo;
      repositoryCursor_ = connect();
      seedSqliteRepository();
    }
    // On both servers the application's tables are made on c, with real foreign, primary and
    // unique keys.
    exec(c, "CREATE TABLE CUSTOMERS (ID INTEGER PRIMARY KEY, NAME VARCHAR(40))");
    exec(c, "CREATE TABLE ORDERS (ID INTEGER PRIMARY KEY, CUSTOMER_ID INTEGER REFERENCES CUSTOMERS (ID), "
            "CODE VARCHAR(12) NOT NULL UNIQUE)");
    exec(c, "CREATE TABLE \"Order Lines\" (ORDER_ID INTEGER NOT NULL REFERENCES ORDERS (ID), "
            "\"Line No\" INTEGER NOT NULL, \"select\" INTEGER, \"Qty\" INTEGER, \"ORDER\" INTEGER, "
            "PRIMARY KEY (ORDER_ID, \"Line No\"))");
    exec(c, "INSERT INTO CUSTOMERS VALUES (1, 'Ann')");
    exec(c, "INSERT INTO ORDERS VALUES (10, 1, 'A-10')");
    exec(c, "INSERT INTO \"Order Lines\" VALUES (10, 1, 5, 2, 7)");
    // The tests look up database number 7 by its name 'Sample', with version R1.
    exec(repositoryCursor_, "INSERT INTO RPADM.DATABASE_DETAILS VALUES (7, 'Sample')");
    exec(repositoryCursor_, "INSERT INTO RPADM.DATABASE_VERSION VALUES (7, 'R1', '2026-01-15 08:00:00', 'Complete')");
    cursor_ = c;
  }
  void TearDown() override {
    if (postgres()) {
      // run is used and its code ignored, so a failed drop does not stop the remaining teardown.
      run(cursor_, "DROP SCHEMA IF EXISTS app CASCADE");
      run(cursor_, "DROP SCHEMA IF EXISTS rpadm CASCADE");
    } else {
      for (const char* t : {"\"Order Lines\"", "ORDERS", "CUSTOMERS"}) run(cursor_, std::string("DROP TABLE ") + t);
    }
    OnServer::TearDown();
  }

  // What PostgreSQL's catalogue says of these tables, as repository rows.
  void seedSqliteRepository() {
    // The rows give the two foreign-key joins and flag the primary key columns 'Y', with Qty
    // marked 'N' as a non-key column.
    DbcCursor r = repositoryCursor_;
    exec(r, "CREATE TABLE RPADM.DATABASE_DETAILS (DATABASE_NO INTEGER, DATABASE_NAME VARCHAR(64))");
    exec(r, "CREATE TABLE RPADM.DATABASE_VERSION (DATABASE_NO INTEGER, VERSION_CODE VARCHAR(18), "
            "DATE_CREATED VARCHAR(26), VERSION_STATUS VARCHAR(18))");
    exec(r, "CREATE TABLE RPADM.JOIN_HISTORY (DATABASE_NO INTEGER, VERSION_CODE VARCHAR(18), PARENT_TBNAME "
            "VARCHAR(130), PARENT_COLNAME VARCHAR(64), CHILD_TBNAME VARCHAR(130), CHILD_COLNAME VARCHAR(64))");
    exec(r, "CREATE TABLE RPADM.COLUMN_HISTORY (DATABASE_NO INTEGER, VERSION_CODE VARCHAR(18), TBNAME VARCHAR(130), "
            "COLNAME VARCHAR(64), PRIMARY_KEY CHAR(1))");
    exec(r, "INSERT INTO RPADM.JOIN_HISTORY VALUES (7, 'R1', 'APP.CUSTOMERS', 'ID', 'APP.ORDERS', 'CUSTOMER_ID'), "
            "(7, 'R1', 'APP.ORDERS', 'ID', 'APP.Order Lines', 'ORDER_ID')");
    exec(r, "INSERT INTO RPADM.COLUMN_HISTORY VALUES (7, 'R1', 'APP.CUSTOMERS', 'ID', 'Y'), "
            "(7, 'R1', 'APP.ORDERS', 'ID', 'Y'), (7, 'R1', 'APP.Order Lines', 'ORDER_ID', 'Y'), "
            "(7, 'R1', 'APP.Order Lines', 'Line No', 'Y'), (7, 'R1', 'APP.Order Lines', 'Qty', 'N')");
  }

  // The block's record count comes from its size; each record becomes "user.table.column op
  // user.table.column", so a primary key record with empty op and child reads "APP.Order
  // Lines.Line No ..". The block is freed, and a null block gives no rows.
  static Rows joins(HGLOBAL block) {
    Rows out;
    if (!block) return out;
    auto* r = static_cast<TrxJoinRecord*>(GlobalLock(block));
    for (size_t i = 0; i < GlobalSize(block) / sizeof(TrxJoinRecord); ++i)
      out.push_back(std::string(r[i].parentUser) + "." + r[i].parentTable + "." + r[i].parentColumn + " " + r[i].op +
                    (r[i].op[0] ? " " : "") + r[i].childUser + "." + r[i].childTable + "." + r[i].childColumn);
    GlobalUnlock(block);
    GlobalFree(block);
    return out;
  }
  // The caller passes the key count n, since this does not use the block's size; the block is
  // freed here.
  static Rows keys(HGLOBAL block, int n) {
    Rows out;
    if (!block) return out;
    auto* k = static_cast<TrxUpdateKey*>(GlobalLock(block));
    for (int i = 0; i < n; ++i) out.push_back(k[i].column);
    GlobalUnlock(block);
    GlobalFree(block);
    return out;
  }

  // cursor_ reaches the application tables and repositoryCursor_ the repository; on PostgreSQL
  // both are the same connection.
  DbcCursor cursor_ = 0, repositoryCursor_ = 0;
};

TEST_P(Keys, JoinKeysAreTheForeignKeys) {
  HGLOBAL block = nullptr;
  // TRX_JOINS_IN_LIST looks for joins among the listed tables, TRX_JOINS_OF_PAIR for joins between
  // the first table and the list, and TRX_PRIMARY_KEY for the first table's key columns.
  ASSERT_EQ(DBMSGetJoinKey(repositoryCursor_, "", "Sample", "APP.CUSTOMERS, APP.ORDERS", TRX_JOINS_IN_LIST, &block), 0)
      << lastError(repositoryCursor_);
  EXPECT_EQ(joins(block), Rows{"APP.CUSTOMERS.ID = APP.ORDERS.CUSTOMER_ID"});
  ASSERT_EQ(DBMSGetJoinKey(repositoryCursor_, "APP.ORDERS", "Sample", "APP.Order Lines", TRX_JOINS_OF_PAIR, &block), 0);
  EXPECT_EQ(joins(block), Rows{"APP.ORDERS.ID = APP.Order Lines.ORDER_ID"});
  ASSERT_EQ(DBMSGetJoinKey(repositoryCursor_, "APP.Order Lines", "Sample", "", TRX_PRIMARY_KEY, &block), 0);
  Rows pk = joins(block);
  std::sort(pk.begin(), pk.end());
  EXPECT_EQ(pk, (Rows{"APP.Order Lines.Line No ..", "APP.Order Lines.ORDER_ID .."}));
  // A list of one table has no join: the call returns -1 and leaves the block null.
  EXPECT_EQ(DBMSGetJoinKey(repositoryCursor_, "", "Sample", "APP.CUSTOMERS", TRX_JOINS_IN_LIST, &block), -1);
  EXPECT_EQ(block, nullptr);
}

TEST_P(Keys, UpdateKeysFromUniqueIndexesAndPrimaryKeys) {
  int source = 0;
  char creator[65] = "", index[65] = "";
  HGLOBAL block = nullptr;
  // source reports the kind of key that was found, and index receives the index's name.
  int n = DBMSGetUpdateKey(repositoryCursor_, "APP", "CUSTOMERS", "Sample", TRX_KEY_UNIQUE_INDEX, &source, creator,
                           index, &block);
  EXPECT_EQ(n, 1) << lastError(repositoryCursor_);
  EXPECT_EQ(source, TRX_KEY_UNIQUE_INDEX);
  // The catalogue's names: PostgreSQL's are folded and its key index is "<table>_pkey".
  EXPECT_EQ(keys(block, n), Rows{either<std::string>(server(), "ID", "id")});
  if (postgres()) {
    EXPECT_STREQ(index, "customers_pkey");
  }
  n = DBMSGetUpdateKey(repositoryCursor_, "APP", "Order Lines", "Sample", TRX_KEY_UNIQUE_INDEX, &source, creator, index,
                       &block);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(keys(block, n), (Rows{either<std::string>(server(), "ORDER_ID", "order_id"), "Line No"}));
  n = DBMSGetUpdateKey(repositoryCursor_, "APP", "Order Lines", "Sample", TRX_KEY_PRIMARY_KEY, &source, creator, index,
                       &block);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(source, TRX_KEY_PRIMARY_KEY);
  // The order of the primary key columns is not fixed, so they are sorted before comparing.
  Rows pk = keys(block, n);
  std::sort(pk.begin(), pk.end());
  EXPECT_EQ(pk, (Rows{"Line No", "ORDER_ID"}));
}

// Names quoted for the cursor's server make statements that run there:
// mixed case, blanks and reserved words.
TEST_P(Keys, QuotedNamesReachMixedCaseBlanksAndReservedWords) {
  // With an empty user, the table is quoted on its own, without a schema.
  const char* user = postgres() ? "app" : "";  // SQLite has no schemas here
  char table[224] = "", lineNo[224] = "", select[224] = "", qty[224] = "", order[224] = "", id[224] = "";
  ASSERT_EQ(STRGQuoteIdentifier(cursor_, table, user, "Order Lines", ""), 1);
  EXPECT_STREQ(table, postgres() ? "\"app\".\"Order Lines\"" : "\"Order Lines\"");
  STRGQuoteIdentifier(cursor_, lineNo, "", "", "Line No");
  STRGQuoteIdentifier(cursor_, select, "", "", "select");
  STRGQuoteIdentifier(cursor_, qty, "", "", "Qty");
  STRGQuoteIdentifier(cursor_, order, "", "", "ORDER");
  STRGQuoteIdentifier(cursor_, id, "", "", "ORDER_ID");
  EXPECT_STREQ(lineNo, "\"Line No\"");
  EXPECT_STREQ(select, "\"select\"");
  EXPECT_STREQ(qty, "\"Qty\"");
  EXPECT_STREQ(order, "\"ORDER\"");
  EXPECT_STREQ(id, "ORDER_ID") << "a plain upper-case name stays as it is: unquoted, it folds on PostgreSQL";
  // The SELECT built from the quoted parts must return the row inserted in SetUp, which shows each
  // name reaches its column.
  std::string sql = std::string("SELECT ") + id + ", " + lineNo + ", " + select + ", " + qty + ", " + order + " FROM " +
                    table;
  EXPECT_EQ(rows(cursor_, sql), Rows{"10|1|5|2|7"}) << sql;
  char plain[224] = "";
  // Removing the quotes keeps the dot between schema and table, giving "app.Order Lines" on
  // PostgreSQL.
  EXPECT_EQ(STRGRemoveQuotes(cursor_, table, plain), 1);
  EXPECT_STREQ(plain, postgres() ? "app.Order Lines" : "Order Lines");
}

INSTANTIATE_ON_BOTH_SERVERS(Keys);

} // namespace
