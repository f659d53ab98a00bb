// The client's pure logic: error mapping, handle numbers, information
// kinds, connect texts, catalogue commands and type information rows.
#include "catalog.h"
#include "connecttext.h"
#include "dbclient.h"
#include "errors.h"
#include "handles.h"
#include "infotypes.h"
#include "typeinfo.h"

#include <gtest/gtest.h>

#include <set>

using namespace dbc;

// ---- error codes --------------------------------------------------------------

struct StateCase {
  const char* state;
  int native;
  int code;
};

// General-error states HY000 and S1000 pass small positive native codes through as
// DBC_ERR_NATIVE_BASE + native; native 0, a negative native or 10000 falls back to
// DBC_ERR_GENERAL. Every other state is mapped by its class or exact value, and the native code is
// ignored, as in 08S01/77 and 42S02/208. Unrecognised states, HY010 and the empty state give
// DBC_ERR_GENERAL.
TEST(ErrorCodes, FollowTheStateClassAndTheNativeCodeOfGeneralErrors) {
  const StateCase cases[] = {
      {"HY000", 1, DBC_ERR_NATIVE_BASE + 1},    // SQLite: missing table, syntax
      {"HY000", 14, DBC_ERR_NATIVE_BASE + 14},  // SQLite: cannot open
      {"S1000", 5, DBC_ERR_NATIVE_BASE + 5},
      {"HY000", 0, DBC_ERR_GENERAL},
      {"HY000", 10000, DBC_ERR_GENERAL},
      {"HY000", -3, DBC_ERR_GENERAL},
      {"01000", 0, DBC_ERR_DRIVER_MANAGER},  // unixODBC: driver cannot be loaded
      {"IM002", 0, DBC_ERR_DRIVER_MANAGER},
      {"IM001", 0, DBC_ERR_NOT_CAPABLE},
      {"HYC00", 0, DBC_ERR_NOT_CAPABLE},
      {"08001", 0, DBC_ERR_CONNECTION},
      {"08S01", 77, DBC_ERR_CONNECTION},
      {"42S02", 208, DBC_ERR_SYNTAX},
      {"37000", 0, DBC_ERR_SYNTAX},
      {"S0002", 0, DBC_ERR_SYNTAX},
      {"23000", 2627, DBC_ERR_CONSTRAINT},
      {"22003", 0, DBC_ERR_DATA},
      {"40001", 1205, DBC_ERR_TRANSACTION},
      {"25000", 0, DBC_ERR_TRANSACTION},
      {"28000", 18456, DBC_ERR_AUTHORIZATION},
      {"HYT00", 0, DBC_ERR_TIMEOUT},
      {"HY010", 0, DBC_ERR_GENERAL},
      {"", 0, DBC_ERR_GENERAL},
  };
  for (const StateCase& c : cases) EXPECT_EQ(codeForState(c.state, c.native), c.code) << c.state << " " << c.native;
}

// Every listed state is swept with each native code from -20 to 20000, and all results are
// collected. None may equal a value in reserved, so the native pass-through range must never land
// on them.
TEST(ErrorCodes, AreNeverValuesCallersGiveOtherMeanings) {
  const int reserved[] = {0, -1, 1, 13, 14, 15, 145, 403};
  std::set<int> codes;
  for (const char* state : {"HY000", "S1000", "01000", "IM002", "08001", "42000", "23000", "22001", "40001",
                            "28000", "HYT00", "HYC00", "XX999", ""})
    for (int native = -20; native <= 20000; ++native) codes.insert(codeForState(state, native));
  for (int r : reserved) EXPECT_EQ(codes.count(r), 0u) << r;
}

// The leading 01004 record is skipped in favour of the following HY000, whose native 19 then
// passes through. A lone 01000 still maps to DBC_ERR_DRIVER_MANAGER, and an empty list gives
// DBC_ERR_GENERAL.
TEST(ErrorCodes, TakeTheFirstRecordThatIsNotAWarning) {
  EXPECT_EQ(codeForDiagnostics({{"01004", 0, "truncated"}, {"HY000", 19, "constraint"}}), DBC_ERR_NATIVE_BASE + 19);
  EXPECT_EQ(codeForDiagnostics({{"01000", 0, "can't open lib"}}), DBC_ERR_DRIVER_MANAGER);
  EXPECT_EQ(codeForDiagnostics({}), DBC_ERR_GENERAL);
}

// ---- handle numbers -----------------------------------------------------------

TEST(HandleNumbers, OpenHandlesDifferInTheLowHalf) {
  // take() never returns 0 here, and 1000 handles taken without giving any back have pairwise
  // distinct low 16 bits.
  HandleNumbers numbers;
  std::set<uint16_t> lows;
  for (int i = 0; i < 1000; ++i) {
    uint32_t h = numbers.take();
    ASSERT_NE(h, 0u);
    EXPECT_TRUE(lows.insert(uint16_t(h)).second);
  }
}

// After first is given back, 65534 take/give cycles never reuse its low half or produce a low half
// of 0. That is 65535 non-zero values minus first's, so low halves rotate through all of them
// before first's comes back. The returned value then differs in its high half, so a stale copy of
// first cannot equal the new handle.
TEST(HandleNumbers, AClosedHandleComesBackOnlyAfterAllOthers) {
  HandleNumbers numbers;
  uint32_t first = numbers.take();
  numbers.give(first);
  std::set<uint16_t> seen;
  for (int i = 0; i < 65534; ++i) {
    uint32_t h = numbers.take();
    EXPECT_NE(uint16_t(h), uint16_t(first));
    EXPECT_NE(uint16_t(h), 0);
    numbers.give(h);
  }
  uint32_t again = numbers.take();
  EXPECT_EQ(uint16_t(again), uint16_t(first));
  EXPECT_NE(again, first);  // the full value still differs
}

// kept plus 65534 more holds all 65535 non-zero low halves open, and the next take() reports
// exhaustion as 0. Giving back one handle frees exactly that low half for the next take.
TEST(HandleNumbers, SkipLowHalvesStillOpenAndRunOutCleanly) {
  HandleNumbers numbers;
  uint32_t kept = numbers.take();
  for (int i = 0; i < 65534; ++i) ASSERT_NE(numbers.take(), 0u);
  EXPECT_EQ(numbers.take(), 0u);  // all 65,535 low halves open
  numbers.give(kept);
  EXPECT_EQ(uint16_t(numbers.take()), uint16_t(kept));
}

// ---- information kinds --------------------------------------------------------

TEST(InfoKinds, MatchTheOdbcInformationTypes) {
  // Pairs information type numbers with the kind of value each returns. Numbers outside the known
  // set, such as 115 and -1, give InfoKind::None.
  struct Case {
    int type;
    InfoKind kind;
  } cases[] = {{0, InfoKind::Int16},  {3, InfoKind::Handle}, {5, InfoKind::Handle},   {6, InfoKind::Text},
               {8, InfoKind::Int32},  {17, InfoKind::Text},  {18, InfoKind::Text},    {22, InfoKind::Int16},
               {26, InfoKind::Int32}, {29, InfoKind::Text},  {30, InfoKind::Int16},   {44, InfoKind::Int32},
               {46, InfoKind::Int16}, {49, InfoKind::Int32}, {71, InfoKind::Int32},   {73, InfoKind::Text},
               {76, InfoKind::Handle}, {89, InfoKind::Text}, {104, InfoKind::Int32},  {106, InfoKind::Int16},
               {113, InfoKind::Text}, {114, InfoKind::Int16}, {115, InfoKind::None}, {-1, InfoKind::None}};
  for (const Case& c : cases) EXPECT_EQ(infoKind(c.type), c.kind) << c.type;
}

// ---- connect texts ------------------------------------------------------------

TEST(ConnectText, ShortFormNamesTheDatabaseFile) {
  // A text with no key=value item is the short form: the whole text is the database file.
  // driverConnectString uses the path it is given, not the stored file name, and wraps the driver
  // name in braces.
  auto c = parseConnectText("C:\\data\\app.db");
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->shortForm);
  EXPECT_EQ(c->databaseFile, "C:\\data\\app.db");
  EXPECT_EQ(driverConnectString(*c, "SQLite3", "/data/app.db"), "DRIVER={SQLite3};Database=/data/app.db");
}

TEST(ConnectText, EmptyTextIsTheDefaultDatabase) {
  // Blank text or a lone separator still parses as the short form with an empty file name.
  for (const char* text : {"", "  ", ";"}) {
    auto c = parseConnectText(text);
    ASSERT_TRUE(c) << text;
    EXPECT_TRUE(c->shortForm);
    EXPECT_EQ(c->databaseFile, "");
  }
}

TEST(ConnectText, OdbcFormPassesThroughWithoutTheClientKeywords) {
  // In the ODBC form the RPADM item is found ignoring case and blanks around '='. It is removed
  // into rpadmFile, and the remaining items pass through verbatim, including a braced value whose
  // "}}" escape and ';' stay intact. The driver name argument is not used for this form.
  auto c = parseConnectText("DSN=sales;UID=me;rpadm = C:\\repo.db;PWD={a;b}}c}");
  ASSERT_TRUE(c);
  EXPECT_FALSE(c->shortForm);
  EXPECT_EQ(c->rpadmFile, "C:\\repo.db");
  EXPECT_EQ(driverConnectString(*c, "SQLite3", ""), "DSN=sales;UID=me;PWD={a;b}}c}");
}

TEST(ConnectText, ShortFormKeepsFurtherDriverItems) {
  // The first item is the file, and further items are trimmed and appended after Database, except
  // RPADM, which is taken out.
  auto c = parseConnectText("app.db; Timeout=2000 ;RPADM=repo.db");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->databaseFile, "app.db");
  EXPECT_EQ(c->rpadmFile, "repo.db");
  EXPECT_EQ(driverConnectString(*c, "SQLite3 ODBC Driver", "/x/app.db"),
            "DRIVER={SQLite3 ODBC Driver};Database=/x/app.db;Timeout=2000");
}

TEST(ConnectText, MalformedTextsAreRefused) {
  // Refused texts: an item without '=', an unclosed brace, and an RPADM whose value is empty or
  // blank. The length limit is inclusive: kMaxConnectText characters parse, one more does not.
  for (const char* text : {"DSN=x;garbage", "PWD={open", "app.db;RPADM=", "app.db;RPADM=  "})
    EXPECT_FALSE(parseConnectText(text)) << text;
  EXPECT_FALSE(parseConnectText(std::string(kMaxConnectText + 1, 'a')));
  EXPECT_TRUE(parseConnectText(std::string(kMaxConnectText, 'a')));
}

// The pg: prefix is matched ignoring case and has the shape [user@]host[:port]/database. A missing
// port becomes 5432, and a given port must be all digits in 1..65535. PWD follows UID in the
// driver string and RPADM is dropped. The SQLite driver name argument is ignored, since the form
// names its own driver.
TEST(ConnectText, PostgresFormNamesServerPortDatabaseAndUser) {
  struct Case {
    const char* text;
    const char* driverString;  // nullptr: refused
  } cases[] = {
      {"pg:app@127.0.0.1:5433/sales", "DRIVER={PostgreSQL Unicode};SERVER=127.0.0.1;PORT=5433;DATABASE=sales;UID=app"},
      {"PG:dbhost/sales", "DRIVER={PostgreSQL Unicode};SERVER=dbhost;PORT=5432;DATABASE=sales"},
      {"pg:me@dbhost/sales;PWD=secret;RPADM=r.db", "DRIVER={PostgreSQL Unicode};SERVER=dbhost;PORT=5432;DATABASE=sales;UID=me;PWD=secret"},
      {"pg:dbhost", nullptr},             {"pg:/sales", nullptr},          {"pg:dbhost/", nullptr},
      {"pg:dbhost:0/sales", nullptr},     {"pg:dbhost:65536/sales", nullptr}, {"pg:dbhost:54x/sales", nullptr},
      {"pg:dbhost:/sales", nullptr},      {"pg:@dbhost/sales", nullptr},   {"pg:a b@dbhost/sales", nullptr},
      {"pg:dbhost/sa{les", nullptr},      {"pg:dbhost/sales/x", nullptr},  {"pg:u@v@dbhost/sales", nullptr},
  };
  for (const Case& k : cases) {
    auto c = parseConnectText(k.text);
    ASSERT_EQ(bool(c), k.driverString != nullptr) << k.text;
    if (!c) continue;
    EXPECT_FALSE(c->shortForm) << k.text;
    EXPECT_EQ(driverConnectString(*c, "SQLite3", ""), k.driverString);
  }
}

TEST(ConnectText, NonAsciiPathsBecomeSqliteUris) {
  // Plain paths, blanks included, are returned unchanged. A non-ASCII byte turns the whole path
  // into a file: URI, percent-encoding each such byte and the blank: C3 A9 becomes %C3%A9 and the
  // blank %20.
  EXPECT_EQ(sqliteDatabaseName("/data/my app.db"), "/data/my app.db");
  EXPECT_EQ(sqliteDatabaseName("/data/caf\xC3\xA9 1.db"), "file:/data/caf%C3%A9%201.db");
  // '%', '?' and '#' would be read as URI syntax, so they too force the URI form and are encoded
  // as %25, %3F and %23.
  EXPECT_EQ(sqliteDatabaseName("/a%b?c#d.db"), "file:/a%25b%3Fc%23d.db");
}

TEST(ConnectText, AttachStatementDoublesQuotes) {
  // Doubling the single quote keeps the whole path inside one SQL string literal.
  EXPECT_EQ(attachStatement("/tmp/o'neil.db"), "ATTACH DATABASE '/tmp/o''neil.db' AS RPADM");
}

// ---- catalogue commands: parsing ------------------------------------------------

// Names written without quotes are folded to the server's case, so that
// "TBNAME = EMP" finds PostgreSQL's "emp"; quoted names stay exact.
TEST(CatalogCommand, UnquotedNamesFoldToTheServersCase) {
  // The parse records whether each name was quoted. Lower and Upper fold the unquoted creator,
  // while Sensitive and Mixed leave it as written; the quoted table stays exact in every case.
  auto c = parseCatalogCommand("CATALOG COLUMN CREATOR = App, TBNAME = \"Order Lines\" SELECT COLNAME");
  ASSERT_TRUE(c);
  EXPECT_FALSE(c->creatorQuoted);
  EXPECT_TRUE(c->tableQuoted);
  struct Case {
    NameCase serverCase;
    const char* creator;
  } cases[] = {{NameCase::Lower, "app"}, {NameCase::Upper, "APP"}, {NameCase::Sensitive, "App"}, {NameCase::Mixed, "App"}};
  for (const Case& k : cases) {
    // Each case folds its own copy, so every fold starts from the parsed original.
    CatalogCommand folded = *c;
    foldUnquotedNames(folded, k.serverCase);
    EXPECT_EQ(folded.creator, k.creator);
    EXPECT_EQ(folded.table, "Order Lines");
  }
  // Single quotes count as quoting too, so a lower-casing server still gets "Emp".
  c = parseCatalogCommand("CATALOG INDEX TBNAME = 'Emp' SELECT IXNAME");
  ASSERT_TRUE(c);
  foldUnquotedNames(*c, NameCase::Lower);
  EXPECT_EQ(c->table, "Emp");
}

TEST(CatalogCommand, ParsesTheTemplatesOfTheKeyQueries) {
  // Filters are comma-separated NAME = value pairs in any order, followed by a SELECT list of
  // result names. TYPE = U sets uniqueOnly. For KEY, IXNAME and TBNAME are needed and CREATOR is
  // optional, defaulting to empty.
  auto c = parseCatalogCommand("CATALOG COLUMN CREATOR = SYSADM, TBNAME = EMP SELECT COLNAME, COLTYPE");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->kind, CatalogKind::Column);
  EXPECT_EQ(c->creator, "SYSADM");
  EXPECT_EQ(c->table, "EMP");
  EXPECT_EQ(c->selectNames, (std::vector<std::string>{"COLNAME", "COLTYPE"}));

  c = parseCatalogCommand("CATALOG INDEX CREATOR = SYSADM, TBNAME = EMP, TYPE = U SELECT IXCREATOR, IXNAME");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->kind, CatalogKind::Index);
  EXPECT_TRUE(c->uniqueOnly);

  c = parseCatalogCommand("CATALOG KEY IXNAME = EMPX, TBNAME = EMP, CREATOR = SYSADM SELECT COLNAME");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->kind, CatalogKind::Key);
  EXPECT_EQ(c->index, "EMPX");
  EXPECT_EQ(c->creator, "SYSADM");

  c = parseCatalogCommand("CATALOG KEY IXNAME = EMPX, TBNAME = EMP SELECT COLNAME");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->creator, "");

  c = parseCatalogCommand("CATALOG INDEX TBNAME = EMP, TYPE = U SELECT IXCREATOR, IXNAME");
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->uniqueOnly);
}

TEST(CatalogCommand, AcceptsQuotesCaseAndEmptyValues) {
  // Keywords are matched ignoring case and selected names are upper-cased. An empty value is
  // allowed, and a single-quoted value undoes doubled quotes.
  auto c = parseCatalogCommand("catalog column creator =, tbname=\"My Table\" select colname,colno");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->creator, "");
  EXPECT_EQ(c->table, "My Table");
  EXPECT_EQ(c->selectNames, (std::vector<std::string>{"COLNAME", "COLNO"}));
  c = parseCatalogCommand("CATALOG ROWID TBNAME = 'o''t' SELECT COLNAME");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->table, "o't");
  // "CREATOR =" takes an empty value and then no TBNAME follows, which is what refuses the
  // command.
  c = parseCatalogCommand("CATALOG COLUMN CREATOR = SELECT COLNAME");
  EXPECT_FALSE(c);  // no table
}

TEST(CatalogCommand, RefusesMalformedCommands) {
  // One malformation per line: a missing or unknown kind, no SELECT or an empty SELECT list, an
  // unknown selected name, a trailing or missing comma, a repeated filter, a filter that does not
  // apply to the kind, a missing '=', a stray token, an unclosed quote, a TYPE other than U, and
  // KEY without IXNAME or TBNAME.
  const char* bad[] = {
      "CATALOG",
      "CATALOG TABLE TBNAME = T SELECT NAME",
      "CATALOG COLUMN TBNAME = T",
      "CATALOG COLUMN TBNAME = T SELECT",
      "CATALOG COLUMN TBNAME = T SELECT NOSUCH",
      "CATALOG COLUMN TBNAME = T SELECT COLNAME,",
      "CATALOG COLUMN TBNAME = T SELECT COLNAME COLTYPE",
      "CATALOG COLUMN TBNAME = T, TBNAME = U SELECT COLNAME",
      "CATALOG COLUMN IXNAME = I, TBNAME = T SELECT COLNAME",
      "CATALOG COLUMN TBNAME T SELECT COLNAME",
      "CATALOG COLUMN TBNAME = T X SELECT COLNAME",
      "CATALOG COLUMN TBNAME = 'T SELECT COLNAME",
      "CATALOG INDEX TBNAME = T, TYPE = Q SELECT IXNAME",
      "CATALOG KEY TBNAME = T SELECT COLNAME",
      "CATALOG KEY IXNAME = I SELECT COLNAME",
  };
  for (const char* sql : bad) EXPECT_FALSE(parseCatalogCommand(sql)) << sql;
  // Only the leading word, after blanks and ignoring case, decides; CATALOG later in the text does
  // not count.
  EXPECT_TRUE(isCatalogCommand("  catalog key"));
  EXPECT_FALSE(isCatalogCommand("SELECT * FROM CATALOG"));
}

// ---- catalogue commands: result rows ---------------------------------------------

namespace {

// Maps nullptr to a null Value, so tests can tell a null column from an empty string.
Value v(const char* s) { return s ? Value(s) : Value(); }

// Rows shaped like the ODBC catalogue result sets.
Row columnRow(const char* table, const char* name, const char* type, int position, bool nullable) {
  // Follows the SQLColumns result order: table name at index 2, column name 3, type name 5,
  // NULLABLE 10, ordinal position 16 and IS_NULLABLE 17.
  return {v(nullptr), v(nullptr), v(table), v(name), v("4"), v(type), v("10"), v("10"), v("0"), v("10"),
          v(nullable ? "1" : "0"), v(nullptr), v(nullptr), v("4"), v(nullptr), v(nullptr),
          Value(std::to_string(position)), v(nullable ? "YES" : "NO")};
}
// Follows the SQLStatistics result order: NON_UNIQUE at index 3 ("0" means unique), index name 5,
// type 6, ordinal position 7, column name 8 and sort order 9.
Row statRow(const char* index, bool unique, int position, const char* column) {
  return {v(nullptr), v(nullptr), v("emp"), v(unique ? "0" : "1"), v(nullptr), v(index), v("3"),
          Value(std::to_string(position)), v(column), v("A"), v(nullptr), v(nullptr), v(nullptr)};
}
// Follows the SQLPrimaryKeys result order: column name at index 3 and key sequence at 4.
Row pkRow(const char* column, int seq) {
  return {v(nullptr), v(nullptr), v("emp"), v(column), Value(std::to_string(seq)), v(nullptr)};
}

// A parse failure is reported and yields no rows, so the caller's comparison fails instead of
// dereferencing an empty optional.
std::vector<Row> run(const char* sql, const CatalogSources& s) {
  auto c = parseCatalogCommand(sql);
  EXPECT_TRUE(c) << sql;
  return c ? catalogResult(*c, s) : std::vector<Row>{};
}

} // namespace

// NULLS becomes Y or N from the nullable flag. KEYSEQ is the column's position in the primary key,
// or 0 when it is not in the key; the key names "ID" yet matches column "id". COLNO is the ordinal
// position.
TEST(CatalogResult, ColumnsCarryTypeNullsAndKeyPosition) {
  CatalogSources s;
  s.columns = {columnRow("emp", "id", "INTEGER", 1, true), columnRow("emp", "name", "varchar(30)", 2, false)};
  s.primaryKeys = {pkRow("ID", 1)};
  auto rows = run("CATALOG COLUMN TBNAME = emp SELECT COLNAME, COLTYPE, NULLS, KEYSEQ, COLNO", s);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (Row{v("id"), v("INTEGER"), v("Y"), v("1"), v("1")}));
  EXPECT_EQ(rows[1], (Row{v("name"), v("varchar(30)"), v("N"), v("0"), v("2")}));
}

// Statistics rows are grouped by index name in first-seen order, and COLCOUNT counts each group's
// rows. The unique index whose columns are the primary key is marked P, other unique ones U and
// non-unique ones D. TYPE = U keeps both P and U.
TEST(CatalogResult, IndexesGroupTheirColumnsAndMarkThePrimaryKey) {
  CatalogSources s;
  s.statistics = {statRow("pkx", true, 1, "id"), statRow("bydept", false, 1, "dept"),
                  statRow("byname", true, 2, "dept"), statRow("byname", true, 1, "name")};
  s.primaryKeys = {pkRow("id", 1)};
  auto all = run("CATALOG INDEX TBNAME = emp SELECT IXNAME, UNIQUERULE, COLCOUNT", s);
  EXPECT_EQ(all, (std::vector<Row>{{v("pkx"), v("P"), v("1")}, {v("bydept"), v("D"), v("1")},
                                   {v("byname"), v("U"), v("2")}}));
  auto unique = run("CATALOG INDEX TBNAME = emp, TYPE = U SELECT IXNAME", s);
  EXPECT_EQ(unique, (std::vector<Row>{{v("pkx")}, {v("byname")}}));
}

// When no index carries the primary key, a synthetic PRIMARY index is listed with its key column
// count. KEY finds it under the name "primary" and returns its columns sorted by key sequence, not
// arrival order.
TEST(CatalogResult, APrimaryKeyWithoutIndexIsListedAsPrimary) {
  CatalogSources s;
  s.statistics = {statRow("bydept", false, 1, "dept")};
  s.primaryKeys = {pkRow("sub", 2), pkRow("no", 1)};
  auto rows = run("CATALOG INDEX TBNAME = emp, TYPE = U SELECT IXNAME, UNIQUERULE, COLCOUNT", s);
  EXPECT_EQ(rows, (std::vector<Row>{{v("PRIMARY"), v("P"), v("2")}}));
  auto keys = run("CATALOG KEY IXNAME = primary, TBNAME = emp SELECT COLNAME, COLSEQ", s);
  EXPECT_EQ(keys, (std::vector<Row>{{v("no"), v("1")}, {v("sub"), v("2")}}));
}

TEST(CatalogResult, KeyColumnsComeInKeyOrder) {
  CatalogSources s;
  s.statistics = {statRow("byname", true, 2, "dept"), statRow("byname", true, 1, "name")};
  // Rows arrive with positions 2 then 1 but come out in position order. BYNAME matches "byname"
  // ignoring case, and an unknown index gives no rows.
  auto rows = run("CATALOG KEY IXNAME = BYNAME, TBNAME = emp SELECT COLNAME, COLSEQ, ORDERING", s);
  EXPECT_EQ(rows, (std::vector<Row>{{v("name"), v("1"), v("A")}, {v("dept"), v("2"), v("A")}}));
  EXPECT_TRUE(run("CATALOG KEY IXNAME = nosuch, TBNAME = emp SELECT COLNAME", s).empty());
}

TEST(CatalogResult, TableStatisticsRowsAreNoIndexes) {
  CatalogSources s;
  Row stat = statRow(nullptr, false, 0, nullptr);
  // A row whose type column is 0 describes the table itself, so it must not appear as an index.
  stat[6] = v("0");  // SQL_TABLE_STAT
  s.statistics = {stat, statRow("byname", true, 1, "name")};
  EXPECT_EQ(run("CATALOG INDEX TBNAME = emp SELECT IXNAME", s), (std::vector<Row>{{v("byname")}}));
}

TEST(CatalogResult, RowIdTellsPseudoColumns) {
  CatalogSources s;
  // The pseudo-column value at index 7 decides PSEUDO: "2" gives Y and "1" gives N.
  s.specialColumns = {{v("2"), v("_ROWID_"), v("4"), v("integer"), v("0"), v("10"), v("9"), v("2"), v("0")},
                      {v("2"), v("code"), v("12"), v("char(4)"), v("0"), v("4"), v("4"), v("1"), v("0")}};
  EXPECT_EQ(run("CATALOG ROWID TBNAME = t SELECT COLNAME, PSEUDO, COLTYPE", s),
            (std::vector<Row>{{v("_ROWID_"), v("Y"), v("integer")}, {v("code"), v("N"), v("char(4)")}}));
}

// ---- type information --------------------------------------------------------------

TEST(TypeInfo, RowsFillTheRecordAndNullsGetTheirDefaults) {
  // Null numeric columns become -1, as unsignedAttribute, autoUniqueValue and both scales show,
  // and a null text column becomes an empty string.
  Row row = {v("varchar"), v("12"), v("255"), v("'"), v("'"), v("length"), v("1"), v("0"), v("3"),
             v(nullptr), v("0"), v(nullptr), v(nullptr), v(nullptr), v(nullptr)};
  DbcTypeInfo t = typeInfoFromRow(row);
  EXPECT_STREQ(t.typeName, "varchar");
  EXPECT_EQ(t.dataType, 12);
  EXPECT_EQ(t.columnSize, 255);
  EXPECT_STREQ(t.literalPrefix, "'");
  EXPECT_STREQ(t.createParams, "length");
  EXPECT_EQ(t.nullable, 1);
  EXPECT_EQ(t.searchable, 3);
  EXPECT_EQ(t.unsignedAttribute, -1);
  EXPECT_EQ(t.autoUniqueValue, -1);
  EXPECT_STREQ(t.localTypeName, "");
  EXPECT_EQ(t.minimumScale, -1);
  EXPECT_EQ(t.maximumScale, -1);
}

TEST(TypeInfo, LongNamesAreCutToTheirFields) {
  // A row with only one value is accepted. The name keeps 63 characters, and the missing nullable
  // column defaults to 2, ODBC's "unknown" nullability, rather than -1.
  Row row = {Value(std::string(200, 'x'))};
  DbcTypeInfo t = typeInfoFromRow(row);
  EXPECT_EQ(std::string(t.typeName), std::string(63, 'x'));
  EXPECT_EQ(t.nullable, 2);
}
