// The STRG… exports over dbclient cursors: test cursors that claim a
// server type (and so a brand), and a real SQLite cursor.
#include "pe.h"
#include "support.h"

#include <set>
#include <string>

namespace {

// dbcaps read the way trxshare reads it: by ordinal.
template <class F> F byOrdinal(HMODULE dll, int ordinal) {
  // MAKEINTRESOURCEA turns the ordinal into the pointer form GetProcAddress takes for a lookup by
  // number instead of by name. The cast through void* turns the generic FARPROC into the wanted
  // signature. An absent ordinal gives null, which the first test checks before calling.
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(dll, MAKEINTRESOURCEA(ordinal))));
}

struct Caps {
  // Members initialise in declaration order, so dll is loaded before flag and str look up their
  // ordinals. Moving dll below them would make the lookups use an uninitialised handle.
  HMODULE dll = LoadLibraryA("dbcaps.dll");
  int(__stdcall* flag)(DbcCursor, int) = byOrdinal<int(__stdcall*)(DbcCursor, int)>(dll, 2);
  int(__stdcall* str)(DbcCursor, int, char*) = byOrdinal<int(__stdcall*)(DbcCursor, int, char*)>(dll, 4);
  ~Caps() { FreeLibrary(dll); }
};

class TestCursor {
public:
  // The server type text set here is what the STRG exports go by when they pick a brand's quoting
  // rules for this cursor.
  explicit TestCursor(const char* serverType) {
    DbcOpenTestCursor(&cursor_);
    DbcSetTestInfo(cursor_, DBC_INFO_SERVER_TYPE, serverType);
  }
  // Each test, and each pass of the loop over types, gets its own cursor, disconnected when the
  // object leaves scope.
  ~TestCursor() { DbcDisconnect(cursor_); }
  // The implicit conversion lets a TestCursor go straight into the dbcaps and STRG calls, for
  // example caps.flag(c, 55).
  operator DbcCursor() const { return cursor_; }

private:
  DbcCursor cursor_ = 0;
};

// The expected text of one name part: it is wrapped only when the brand allows it and has a quote
// character (q of 0 means none). For example, ("Emp", true, '"') gives "Emp" in double quotes,
// while ("Emp", true, 0) gives plain Emp.
std::string quoted(const std::string& part, bool allowed, char q) {
  return allowed && q ? q + part + q : part;
}

TEST(Quoting, QuoteIdentifierFollowsEachBrandsCapabilities) {
  Caps caps;
  ASSERT_TRUE(caps.flag && caps.str);
  for (const char* type : {"1", "2", "4", "5", "7", "8", "15", "28", "32", "76"}) {
    TestCursor c(type);
    char qs[64] = "";
    // String capability 22 fills qs, and its first byte is taken as the quote character, 0 when
    // the string is empty.
    ASSERT_EQ(caps.str(c, 22, qs), 1) << type;
    char q = qs[0];
    // The test takes flag 55 for the user part and flag 56 for table and column parts. The
    // expected texts are then built from what dbcaps reports, so no brand's answer is written into
    // the test.
    bool users = caps.flag(c, 55) == 1, names = caps.flag(c, 56) == 1;
    // sysadm and Emp need quotes, NAME does not.
    std::string expected = quoted("sysadm", users, q) + "." + quoted("Emp", names, q) + ".NAME";
    char out[224] = "";
    EXPECT_EQ(STRGQuoteIdentifier(c, out, "sysadm", "Emp", "NAME"), 1);
    EXPECT_EQ(std::string(out), expected) << "server type " << type;

    char user[65] = "sysadm";
    EXPECT_EQ(STRGQuoteUser(c, user), 1);
    EXPECT_EQ(std::string(user), quoted("sysadm", users, q));
    char table[224] = "sysadm.Emp";
    EXPECT_EQ(STRGQuoteTable(c, table), 1);
    EXPECT_EQ(std::string(table), quoted("sysadm", users, q) + "." + quoted("Emp", names, q));
    char column[224] = "Emp.name";
    EXPECT_EQ(STRGQuoteColumn(c, column), 1);
    EXPECT_EQ(std::string(column), quoted("Emp", names, q) + "." + quoted("name", names, q));

    // When the brand has no quote character, the input still carries double quotes and must come
    // back unchanged. With one, for example q of '"', the input "a".b loses both quotes and gives
    // a.b.
    std::string withQuotes = std::string(1, q ? q : '"') + "a" + (q ? q : '"') + ".b";
    char plain[224] = "";
    EXPECT_EQ(STRGRemoveQuotes(c, withQuotes.c_str(), plain), 1);
    EXPECT_EQ(std::string(plain), q ? "a.b" : withQuotes) << "server type " << type;
  }
}

TEST(Quoting, ABrandWithBothFlagsQuotesUsersAndNames) {
  // Type 2 (DB2) sets both quoting flags.
  Caps caps;
  TestCursor c("2");
  char qs[64] = "";
  caps.str(c, 22, qs);
  ASSERT_NE(qs[0], 0) << "DB2 has a quote character";
  // Asserting both flags first keeps the exact expectation below from being checked against a
  // brand that quotes less.
  ASSERT_EQ(caps.flag(c, 55), 1);
  ASSERT_EQ(caps.flag(c, 56), 1);
  std::string q(1, qs[0]);
  char out[224] = "";
  STRGQuoteIdentifier(c, out, "sysadm", "Emp", "NAME");
  EXPECT_EQ(std::string(out), q + "sysadm" + q + "." + q + "Emp" + q + ".NAME");
}

// The SQLite driver names '"' as its quote character, so the generic ODBC
// brand's profile lets user, table and column names be quoted.
TEST(Quoting, ARealSQLiteCursorQuotesWhatNeedsIt) {
  DbcCursor c = 0;
  ASSERT_EQ(DbcConnect(trxtest::databaseFile("trx_quote.db", false).c_str(), &c), DBC_OK);
  char out[224] = "";
  EXPECT_EQ(STRGQuoteIdentifier(c, out, "sysadm", "Emp", "NAME"), 1);
  EXPECT_STREQ(out, "\"sysadm\".\"Emp\".NAME");
  char plain[32] = "", qs[64] = "";
  Caps caps;
  caps.str(c, 22, qs);
  EXPECT_EQ(STRGRemoveQuotes(c, "\"a\"", plain), 1);
  // What is expected depends on the quote character the driver reports: the quotes go only if it
  // is '"'.
  EXPECT_STREQ(plain, qs[0] == '"' ? "a" : "\"a\"");
  EXPECT_EQ(STRGQuotesNeeded(c, "emp"), 1) << "the rule itself does not depend on the brand";
  DbcDisconnect(c);
}

TEST(Quoting, QuotesNeededTable) {
  TestCursor c("31");
  struct Case { const char* id; int needed; } cases[] = {
      {"EMP_1", 0}, {"emp", 1}, {"1EMP", 1}, {"", 0}, {"A1_B", 0}, {"A B", 1},
  };
  for (const auto& k : cases) EXPECT_EQ(STRGQuotesNeeded(c, k.id), k.needed) << k.id;
  // A null name and a null cursor both answer 0, the second by the plain upper-case rule.
  EXPECT_EQ(STRGQuotesNeeded(c, nullptr), 0);
  EXPECT_EQ(STRGQuotesNeeded(0, "EMP"), 0) << "no cursor: the plain rule";
}

TEST(Quoting, AResultThatDoesNotFitLeavesTheBufferAlone) {
  TestCursor c("2");  // quotes users and names
  char user[65];
  // Quoting adds two characters: 63 + 2 + terminator is 66 bytes, one more than the 65-byte
  // buffer, so 0 comes back and user keeps its text. With 62, the quoted 64 characters plus
  // terminator fill the buffer exactly.
  std::string name63(63, 'a');  // 63 characters need quotes: 65 would not fit
  strcpy(user, name63.c_str());
  EXPECT_EQ(STRGQuoteUser(c, user), 0);
  EXPECT_EQ(std::string(user), name63);
  std::string name62(62, 'a');
  strcpy(user, name62.c_str());
  EXPECT_EQ(STRGQuoteUser(c, user), 1);
  EXPECT_EQ(strlen(user), 64u);

  char out[224] = "unchanged";
  std::string longName(150, 'b');
  // Two quoted 150-character parts and the dot exceed 224 bytes, so the call fails and out keeps
  // its seeded text.
  EXPECT_EQ(STRGQuoteIdentifier(c, out, longName.c_str(), longName.c_str(), nullptr), 0);
  EXPECT_STREQ(out, "unchanged");
  EXPECT_EQ(STRGQuoteIdentifier(c, nullptr, "a", "b", "c"), 0);
  EXPECT_EQ(STRGQuoteTable(c, nullptr), 0);
}

TEST(Names, ExtractAndConcatTables) {
  struct Case { const char *in, *first, *second; };
  const Case userTable[] = {
      {"sysadm.emp", "sysadm", "emp"}, {"emp", "", "emp"}, {"  sysadm .  my   emp ", "sysadm", "my emp"},
  };
  for (const auto& c : userTable) {
    // Seeding with "?" makes a part the call never wrote show up as a mismatch.
    char user[65] = "?", table[65] = "?";
    EXPECT_EQ(STRGExtractUserTable(c.in, user, table), 1);
    EXPECT_STREQ(user, c.first) << c.in;
    EXPECT_STREQ(table, c.second) << c.in;
  }
  const Case tableColumn[] = {{"a.b.c", "a.b", "c"}, {"b.c", "b", "c"}, {"c", "", "c"}};
  for (const auto& c : tableColumn) {
    char table[65] = "?", column[65] = "?";
    EXPECT_EQ(STRGExtractTableColumn(c.in, table, column), 1);
    EXPECT_STREQ(table, c.first) << c.in;
    EXPECT_STREQ(column, c.second) << c.in;
  }
  char user[65] = "keep", table[65] = "keep";
  // A 65-character user part plus its terminator cannot fit the 65-byte buffer, so the call
  // returns 0 before writing either output.
  std::string tooLong = std::string(65, 'u') + ".t";
  EXPECT_EQ(STRGExtractUserTable(tooLong.c_str(), user, table), 0);
  EXPECT_STREQ(user, "keep");
  EXPECT_EQ(STRGExtractUserTable(nullptr, user, table), 0);

  char out[224] = "";
  EXPECT_EQ(STRGConcatUserTable(out, "sysadm", "emp"), 1);
  EXPECT_STREQ(out, "sysadm.emp");
  EXPECT_EQ(STRGConcatUserTable(out, "", "emp"), 1);
  EXPECT_STREQ(out, "emp");
  EXPECT_EQ(STRGConcatUserTable(out, "sysadm", "other.emp"), 1);
  EXPECT_STREQ(out, "other.emp");
  // A null user is treated as an empty one: only the table remains.
  EXPECT_EQ(STRGConcatUserTable(out, nullptr, "emp"), 1);
  EXPECT_STREQ(out, "emp");
}

// Runs only where the ANSI code page is a double-byte one (the test is
// registered a second time with a Japanese locale).
TEST(DoubleByte, OracleBrandsQuoteNamesWithDoubleByteCharacters) {
  // IsDBCSLeadByte asks the ANSI code page; 0x82 leads a character only in a double-byte one such
  // as 932.
  if (!IsDBCSLeadByte(0x82)) GTEST_SKIP() << "the ANSI code page is not a double-byte one";
  const char* name = "EMP\x82\xA0";  // a double-byte character in code page 932
  for (const char* type : {"4", "28"}) {
    TestCursor c(type);
    EXPECT_EQ(STRGQuotesNeeded(c, name), 1) << type;
    EXPECT_EQ(STRGQuotesNeeded(c, "EMP"), 0) << type;
  }
  // Splitting skips trail bytes: 0x83 0x5C is one character.
  char user[65], table[65];
  EXPECT_EQ(STRGExtractUserTable("\x83\x5C.T", user, table), 1);
  EXPECT_STREQ(user, "\x83\x5C");
  EXPECT_STREQ(table, "T");
  // An ODBC dBase IV cursor (brand 51) quotes with the back quote, which
  // can be the trail byte of a double-byte character: that one stays.
  TestCursor c("31");
  DbcSetTestInfo(c, DBC_INFO_DBMS_NAME, "dBase");
  DbcSetTestInfo(c, DBC_INFO_DRIVER_NAME, "QEDBF.DLL");
  DbcSetTestInfo(c, DBC_INFO_DBMS_VERSION, "IV");
  char plain[32] = "";
  // The back quote right after 0x82 is that character's trail byte and stays. The two back quotes
  // standing alone are removed, leaving 0x82, '`' and 'A'.
  EXPECT_EQ(STRGRemoveQuotes(c, "`\x82`A`", plain), 1);
  EXPECT_STREQ(plain, "\x82`A");
}

TEST(Binding, DbcapsAndHostToolsAreImportedByOrdinal) {
  auto img = pe::parseFile(testsupport::binDir() + "trxshare.dll");
  ASSERT_TRUE(img.has_value());
  std::set<uint16_t> dbcaps, hosttools;
  for (const auto& imp : img->imports) {
    if (_stricmp(imp.dll.c_str(), "dbcaps.dll") == 0) {
      // Every import from these two libraries must be by ordinal. The set comparisons below then
      // also fail on any extra or missing ordinal.
      EXPECT_TRUE(imp.byOrdinal()) << imp.name;
      dbcaps.insert(imp.ordinal);
    }
    if (_stricmp(imp.dll.c_str(), "hosttools.dll") == 0) {
      EXPECT_TRUE(imp.byOrdinal()) << imp.name;
      hosttools.insert(imp.ordinal);
    }
  }
  EXPECT_EQ(dbcaps, (std::set<uint16_t>{2, 3, 4}));
  EXPECT_EQ(hosttools, (std::set<uint16_t>{48, 71, 86}));
}

} // namespace
