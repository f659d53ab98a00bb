// The SQL client against both servers: statements, information items, type
// information, the catalogue commands, error codes and name case.
#include "servers.h"

#include <algorithm>
#include <set>

using namespace dbservers;

namespace {

// Client adds nothing to OnServer; each test uses its helpers and runs once on SQLite and once on
// PostgreSQL through INSTANTIATE_ON_BOTH_SERVERS at the end, with either() taking the SQLite value
// first and the PostgreSQL value second.
class Client : public OnServer {};

TEST_P(Client, ConnectsAndNamesTheServer) {
  DbcCursor c = connect();
  ASSERT_NE(c, 0u);
  EXPECT_EQ(info(c, DBC_INFO_SERVER_TYPE), "31");
  EXPECT_EQ(info(c, DBC_INFO_DBMS_NAME), either<std::string>(server(), "SQLite", "PostgreSQL"));
  EXPECT_EQ(info(c, DBC_INFO_DRIVER_NAME), either<std::string>(server(), "sqlite3odbc.so", "psqlodbcw.so"));
  std::string version = info(c, DBC_INFO_DBMS_VERSION);
  // Only the first two characters are compared, so any SQLite 3.x and any PostgreSQL version
  // starting "15" passes; the full version is printed on failure.
  EXPECT_EQ(version.substr(0, 2), either<std::string>(server(), "3.", "15")) << version;
  // SQL_IDENTIFIER_QUOTE_CHAR (29) and SQL_IDENTIFIER_CASE (28: 1 upper, 2 lower, 3 sensitive).
  EXPECT_EQ(info(c, DBC_INFO_ODBC_BASE + 29), "\"");
  // SQLite answers 3 (case sensitive) and PostgreSQL 2 (lower case), which is the folding the
  // Catalog tests below rely on.
  EXPECT_EQ(info(c, DBC_INFO_ODBC_BASE + 28), either<std::string>(server(), "3", "2"));
}

TEST_P(Client, RunsStatementsAndFetchesRowsAsText) {
  // The table is dropped first so that one left by an earlier run cannot make the CREATE fail.
  dropTables({"emp"});
  DbcCursor c = connect();
  exec(c, "CREATE TABLE emp (id INTEGER PRIMARY KEY, name VARCHAR(30), salary DECIMAL(9,2), note VARCHAR(200))");
  exec(c, "INSERT INTO emp VALUES (1, 'Ann', 1500.5, NULL)");
  exec(c, "INSERT INTO emp VALUES (2, 'Bob', 900, 'new'), (3, 'Cy', 10, 'x')");
  int count = -1;
  // The count is that of the last statement alone: the two-row INSERT gives 2, not the table's 3
  // rows.
  EXPECT_EQ(DbcRowCount(c, &count), DBC_OK);
  EXPECT_EQ(count, 2);
  // rows() gives one string per row with the columns joined by "|" and NULL shown as "<null>", as
  // the expected values show.
  EXPECT_EQ(rows(c, "SELECT id, name, note FROM emp ORDER BY id"), (Rows{"1|Ann|<null>", "2|Bob|new", "3|Cy|x"}));
  // A decimal reads as the server writes it.
  EXPECT_EQ(rows(c, "SELECT salary FROM emp WHERE id = 2"), Rows{either<std::string>(server(), "900", "900.00")});
  exec(c, "UPDATE emp SET note = 'old' WHERE id > 1");
  DbcRowCount(c, &count);
  // The UPDATE matches ids 2 and 3, so the count is again 2.
  EXPECT_EQ(count, 2);
  EXPECT_EQ(rows(c, "SELECT COUNT(*), MAX(name) FROM emp"), Rows{"3|Cy"});
  // After rows() has read the whole result, a further fetch reports end of data rather than an
  // error.
  EXPECT_EQ(DbcFetch(c), DBC_END_OF_DATA);
}

TEST_P(Client, LongAndNonAsciiValuesComeBackWhole) {
  dropTables({"texts"});
  DbcCursor c = connect();
  exec(c, "CREATE TABLE texts (t VARCHAR(10000))");
  // The 6000-character value is read into a 7000-byte buffer and its reported length must be the
  // full 6000, not some shorter piece.
  std::string longText(6000, 'x');
  exec(c, "INSERT INTO texts VALUES ('" + longText + "')");
  exec(c, "INSERT INTO texts VALUES ('Gr\xfc\xdf" "e \xe9t\xe9')");  // in the ANSI code page 1252
  // DESC puts the row of 'x' characters first, since 'x' sorts after 'G'.
  EXPECT_EQ(run(c, "SELECT t FROM texts ORDER BY t DESC"), DBC_OK);
  ASSERT_EQ(DbcFetch(c), DBC_OK);
  std::vector<char> value(7000);
  int length = 0;
  EXPECT_EQ(DbcGetColumn(c, 1, value.data(), int(value.size()), &length), DBC_OK);
  EXPECT_EQ(length, 6000);
  ASSERT_EQ(DbcFetch(c), DBC_OK);
  EXPECT_EQ(DbcGetColumn(c, 1, value.data(), int(value.size()), &length), DBC_OK);
  // The buffer still holds the first row's x's, so this comparison needs the second value written
  // with its terminating zero and its bytes above 127 unchanged.
  EXPECT_STREQ(value.data(), "Gr\xfc\xdf" "e \xe9t\xe9");
}

TEST_P(Client, CursorsOfOneConnectionShareItsTransactionAndOthersWaitForCommit) {
  dropTables({"log"});
  DbcCursor c = connect();
  exec(c, "CREATE TABLE log (a INTEGER)");
  // same is opened from c and so shares its connection; other is a second, separate connection.
  DbcCursor same = 0, other = connect();
  ASSERT_EQ(DbcOpenCursor(c, &same), DBC_OK);
  opened_.push_back(same);
  ASSERT_EQ(DbcSetAutoCommit(c, 0), DBC_OK);
  exec(c, "INSERT INTO log VALUES (1)");
  // The uncommitted row is visible to the cursor on the same connection but not to the other
  // connection.
  EXPECT_EQ(rows(same, "SELECT COUNT(*) FROM log"), Rows{"1"});
  EXPECT_EQ(rows(other, "SELECT COUNT(*) FROM log"), Rows{"0"});
  EXPECT_EQ(DbcRollback(c), DBC_OK);
  EXPECT_EQ(rows(same, "SELECT COUNT(*) FROM log"), Rows{"0"});
  // Autocommit is still off, so only the explicit commit makes this row visible to other, which
  // then sees 2 and not the rolled-back 1.
  exec(c, "INSERT INTO log VALUES (2)");
  EXPECT_EQ(DbcCommit(c), DBC_OK);
  EXPECT_EQ(rows(other, "SELECT a FROM log"), Rows{"2"});
}

TEST_P(Client, TypeInformationComesFromTheDriver) {
  DbcCursor c = connect();
  int count = 0;
  ASSERT_EQ(DbcTypeInfoCount(c, &count), DBC_OK);
  // SQLite's driver lists 17 types and PostgreSQL's 25; the same counts are checked by the
  // capabilities test.
  EXPECT_EQ(count, either(server(), 17, 25));
  std::set<std::string> names;
  for (int i = 0; i < count; ++i) {
    DbcTypeInfo t;
    ASSERT_EQ(DbcGetTypeInfo(c, i, &t), DBC_OK);
    names.insert(t.typeName);
    // PostgreSQL lists varchar twice: as SQL_VARCHAR and SQL_WVARCHAR.
    if (std::string(t.typeName) == "varchar") {
      EXPECT_TRUE(t.dataType == 12 || t.dataType == -9) << t.dataType;
    }
  }
  EXPECT_TRUE(names.count("varchar"));
  // SQLite's driver names the integer type "integer", PostgreSQL's "int4".
  EXPECT_TRUE(names.count(either<std::string>(server(), "integer", "int4")));
}

TEST_P(Client, EveryOdbcItemIsAnsweredOrRefusedCleanly) {
  DbcCursor c = connect();
  int answered = 0;
  // Every item from DBC_INFO_ODBC_BASE to DBC_INFO_ODBC_LAST is asked with a 4096-byte buffer and
  // no length pointer; each answer must be OK, not supported or truncated, and more than 60 must
  // be answered.
  for (int item = DBC_INFO_ODBC_BASE; item <= DBC_INFO_ODBC_LAST; ++item) {
    char text[4096];
    int code = DbcGetInfo(c, item, text, sizeof text, nullptr);
    EXPECT_TRUE(code == DBC_OK || code == DBC_ERR_NOT_SUPPORTED || code == DBC_ERR_TRUNCATED) << item << ": " << code;
    answered += code == DBC_OK;
  }
  EXPECT_GT(answered, 60);
}

// ---- errors ---------------------------------------------------------------------------------------

TEST_P(Client, ErrorsMapToTheClientsCodesNeverTheNativeNumber) {
  // On SQLite the missing table and the syntax error both come back as DBC_ERR_NATIVE_BASE + 1 and
  // both constraint failures as DBC_ERR_NATIVE_BASE + 19, while PostgreSQL's map to the client's
  // own syntax, constraint and data codes.
  dropTables({"u"});
  DbcCursor c = connect();
  struct Case {
    const char* sql;
    int sqlite, postgres;
  } cases[] = {
      {"SELECT * FROM nosuch", DBC_ERR_NATIVE_BASE + 1, DBC_ERR_SYNTAX},
      {"SELEKT 1", DBC_ERR_NATIVE_BASE + 1, DBC_ERR_SYNTAX},
      {"INSERT INTO u VALUES (1)", DBC_ERR_NATIVE_BASE + 19, DBC_ERR_CONSTRAINT},
      {"INSERT INTO u VALUES (NULL)", DBC_ERR_NATIVE_BASE + 19, DBC_ERR_CONSTRAINT},
      {"SELECT 1/0", DBC_OK, DBC_ERR_DATA},  // SQLite answers NULL
  };
  // The NOT NULL UNIQUE column holding 1 makes both INSERT cases fail: one as a duplicate, one as
  // a NULL.
  exec(c, "CREATE TABLE u (a INTEGER NOT NULL UNIQUE)");
  exec(c, "INSERT INTO u VALUES (1)");
  for (const Case& k : cases) {
    int code = run(c, k.sql);
    if (code == DBC_OK && DbcFetch(c) == DBC_OK) code = DBC_OK;
    EXPECT_EQ(code, either(server(), k.sqlite, k.postgres)) << k.sql << ": " << lastError(c);
    // Whatever the server, a code must differ from each of these listed values.
    for (int reserved : {-1, 13, 14, 15, 145, 403}) EXPECT_NE(code, reserved);
  }
  // The statement after a failure runs (PostgreSQL: the failed statement
  // aborted nothing outside it under autocommit).
  EXPECT_EQ(rows(c, "SELECT a FROM u"), Rows{"1"});
}

// With autocommit off, a duplicate INSERT fails but the transaction keeps the first row, and the
// rollback then removes that row too, leaving 0.
TEST_P(Client, AFailedTransactionStatementIsReportedAndRollbackRecovers) {
  dropTables({"u"});
  DbcCursor c = connect();
  exec(c, "CREATE TABLE u (a INTEGER UNIQUE)");
  ASSERT_EQ(DbcSetAutoCommit(c, 0), DBC_OK);
  exec(c, "INSERT INTO u VALUES (1)");
  EXPECT_NE(run(c, "INSERT INTO u VALUES (1)"), DBC_OK);
  // The transaction goes on. (PostgreSQL itself would refuse everything
  // until the transaction ends; its ODBC driver rolls back only the failed
  // statement.)
  EXPECT_EQ(rows(c, "SELECT COUNT(*) FROM u"), Rows{"1"});
  EXPECT_EQ(DbcRollback(c), DBC_OK);
  EXPECT_EQ(rows(c, "SELECT COUNT(*) FROM u"), Rows{"0"});
}

// This test is not parameterized: it builds PostgreSQL connect texts only, from the live server's
// text and from malformed ones.
TEST(ServerConnectText, FailedConnectsGiveRealCodes) {
  std::string prefix = connectText(Server::PostgreSQL);
  ASSERT_FALSE(prefix.empty());
  // The three characters dropped are the database name, so cases can append their own name after
  // the slash.
  prefix.resize(prefix.size() - 3);  // "pg:app@127.0.0.1:PORT/"
  struct Case {
    std::string text;
    int code;
  } cases[] = {
      {prefix + "nosuchdb", DBC_ERR_CONNECTION},
      {"pg:app@127.0.0.1:1/amb", DBC_ERR_CONNECTION},        // nothing listens there
      {"pg:app@127.0.0.1:99999/amb", DBC_ERR_CONNECT_TEXT},  // no such port
      {"pg:127.0.0.1/", DBC_ERR_CONNECT_TEXT},
      {"pg:127.0.0.1:5432", DBC_ERR_CONNECT_TEXT},
      {"pg:a;b@127.0.0.1/amb", DBC_ERR_CONNECT_TEXT},
  };
  for (const Case& k : cases) {
    // c starts at 77 so the test can see that a failed connect writes 0 into it rather than
    // leaving it untouched.
    DbcCursor c = 77;
    // lastError(0) reads the error without a cursor, since no connection was made.
    EXPECT_EQ(DbcConnect(k.text.c_str(), &c), k.code) << k.text << ": " << lastError(0);
    EXPECT_EQ(c, 0u);
  }
}

// ---- catalogue commands and name case ----------------------------------------------------------------

class Catalog : public OnServer {
protected:
  void SetUp() override {
    OnServer::SetUp();
    // EMPX1 exists so that the TBNAME of EMP_1 would find it if the underscore were taken as a
    // pattern wildcard; the column test expects no rows there.
    dropTables({"EMP", "DEPT", "EMPX1", "LOG"});
    c_ = connect();
    // Unquoted names: SQLite keeps their case, PostgreSQL folds them to lower case.
    exec(c_, "CREATE TABLE EMP (ID INTEGER PRIMARY KEY, NAME VARCHAR(30) NOT NULL, DEPT INT, CODE CHAR(4) UNIQUE)");
    exec(c_, "CREATE UNIQUE INDEX EMPNAME ON EMP (NAME, DEPT)");
    exec(c_, "CREATE INDEX EMPDEPT ON EMP (DEPT)");
    exec(c_, "CREATE TABLE DEPT (NO INT, SUB INT, TITLE VARCHAR(40), PRIMARY KEY (NO, SUB))");
    exec(c_, "CREATE TABLE EMPX1 (A INT)");
    exec(c_, "CREATE TABLE LOG (A INT, B INT)");
  }
  std::string folded(const std::string& s) {
    std::string r = s;
    // Expected names are lower-cased on PostgreSQL only, since the tables were created with
    // unquoted names.
    if (postgres()) std::transform(r.begin(), r.end(), r.begin(), ::tolower);
    return r;
  }
  // The connection SetUp makes and every Catalog test uses.
  DbcCursor c_ = 0;
};

TEST_P(Catalog, ColumnListsTheTablesColumnsInOrderWhateverTheCaseAsked) {
  // SQLite reports each column's type as declared, PostgreSQL its internal type name.
  Rows expected = {folded("ID") + "|" + either<std::string>(server(), "INTEGER", "int4"),
                   folded("NAME") + "|" + either<std::string>(server(), "VARCHAR(30)", "varchar"),
                   folded("DEPT") + "|" + either<std::string>(server(), "INT", "int4"),
                   folded("CODE") + "|" + either<std::string>(server(), "CHAR(4)", "bpchar")};
  EXPECT_EQ(rows(c_, "CATALOG COLUMN TBNAME = EMP SELECT COLNAME, COLTYPE"), expected);
  // A lower-case TBNAME must find the same table on both servers.
  EXPECT_EQ(rows(c_, "CATALOG COLUMN TBNAME = emp SELECT COLNAME, COLTYPE"), expected);
  // A key column is NOT NULL on PostgreSQL; SQLite's INTEGER PRIMARY KEY takes NULL (as a new row id).
  EXPECT_EQ(rows(c_, "CATALOG COLUMN TBNAME = EMP SELECT COLNO, NULLS, KEYSEQ"),
            (Rows{either<std::string>(server(), "1|Y|1", "1|N|1"), "2|N|0", "3|Y|0", "4|Y|0"}));
  EXPECT_TRUE(rows(c_, "CATALOG COLUMN TBNAME = EMP_1 SELECT COLNAME").empty());
  EXPECT_TRUE(rows(c_, "CATALOG COLUMN TBNAME = NOSUCH SELECT COLNAME").empty());
}

TEST_P(Catalog, IndexListsUniqueIndexesAndThePrimaryKey) {
  // TYPE = U gives three indexes: EMPNAME, the primary key and the index behind UNIQUE on CODE; on
  // PostgreSQL the last two are emp_pkey with rule P and emp_code_key.
  Rows unique = rows(c_, "CATALOG INDEX TBNAME = EMP, TYPE = U SELECT IXNAME, UNIQUERULE, COLCOUNT");
  EXPECT_EQ(unique.size(), 3u);
  EXPECT_NE(std::find(unique.begin(), unique.end(), folded("EMPNAME") + "|U|2"), unique.end()) << unique.size();
  if (postgres()) {
    EXPECT_NE(std::find(unique.begin(), unique.end(), "emp_pkey|P|1"), unique.end());
    EXPECT_NE(std::find(unique.begin(), unique.end(), "emp_code_key|U|1"), unique.end());
  }
  // Without TYPE, the plain index EMPDEPT is listed too, with rule D, making four.
  Rows all = rows(c_, "CATALOG INDEX TBNAME = emp SELECT IXNAME, UNIQUERULE");
  EXPECT_EQ(all.size(), 4u);
  EXPECT_NE(std::find(all.begin(), all.end(), folded("EMPDEPT") + "|D"), all.end());
  EXPECT_TRUE(rows(c_, "CATALOG INDEX TBNAME = LOG, TYPE = U SELECT IXNAME").empty());
}

TEST_P(Catalog, KeyListsAnIndexsColumns) {
  // COLSEQ numbers the index's columns in the order the index was created with.
  EXPECT_EQ(rows(c_, "CATALOG KEY IXNAME = EMPNAME, TBNAME = EMP SELECT COLNAME, COLSEQ"),
            (Rows{folded("NAME") + "|1", folded("DEPT") + "|2"}));
  // IXNAME = PRIMARY names the primary key whatever the server calls it.
  EXPECT_EQ(rows(c_, "CATALOG KEY IXNAME = PRIMARY, TBNAME = DEPT SELECT COLNAME"), (Rows{folded("NO"), folded("SUB")}));
  // DEPT's only unique index is its primary key, so each name listed must give the same NO and SUB
  // columns.
  for (const std::string& index : rows(c_, "CATALOG INDEX TBNAME = DEPT, TYPE = U SELECT IXNAME"))
    EXPECT_EQ(rows(c_, "CATALOG KEY IXNAME = " + index + ", TBNAME = DEPT SELECT COLNAME"),
              (Rows{folded("NO"), folded("SUB")}))
        << index;
}

TEST_P(Catalog, RowIdNamesTheBestRowIdentifier) {
  // SQLite names its pseudo column, or the unique key; PostgreSQL's driver
  // names none for tables without object ids (all tables since version 12).
  EXPECT_EQ(rows(c_, "CATALOG ROWID TBNAME = LOG SELECT COLNAME, PSEUDO"),
            either<Rows>(server(), Rows{"_ROWID_|Y"}, Rows{}));
  // SQLite offers DEPT's primary key columns as its row identifier; PostgreSQL's driver offers
  // none.
  EXPECT_EQ(rows(c_, "CATALOG ROWID TBNAME = DEPT SELECT COLNAME"), either<Rows>(server(), Rows{"NO", "SUB"}, Rows{}));
}

TEST_P(Catalog, QuotedNamesKeepTheirCase) {
  dropTables({"\"Mixed Case\""});
  // Quoted, the mixed-case table name and the reserved word select are accepted and keep their
  // case in the catalogue.
  exec(c_, "CREATE TABLE \"Mixed Case\" (\"Key\" INT PRIMARY KEY, \"select\" INT)");
  EXPECT_EQ(rows(c_, "CATALOG COLUMN TBNAME = \"Mixed Case\" SELECT COLNAME"), (Rows{"Key", "select"}));
  exec(c_, "INSERT INTO \"Mixed Case\" (\"Key\", \"select\") VALUES (1, 2)");
  EXPECT_EQ(rows(c_, "SELECT \"select\" FROM \"Mixed Case\""), Rows{"2"});
}

INSTANTIATE_ON_BOTH_SERVERS(Client);
INSTANTIATE_ON_BOTH_SERVERS(Catalog);

} // namespace
