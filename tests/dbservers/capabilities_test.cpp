// dbcaps against a live driver: brand detection gives the generic ODBC
// brand, whose profile section the first connection writes from the driver,
// and the column types come from the driver's type information.
#include "binfile.h"
#include "servers.h"
#include "dbcaps.h"

#include <cstring>

using namespace dbservers;

namespace {

class Capabilities : public OnServer {
protected:
  void SetUp() override {
    OnServer::SetUp();
    ini_ = testsupport::binDir() + "DCC.INI";
  }
  void TearDown() override {
    for (DbcCursor c : opened_) SrvCapFreeCursor(c);
    if (!section_.empty()) {
      WritePrivateProfileStringA(section_.c_str(), nullptr, nullptr, ini_.c_str());
      for (int i = 0; i < 64; ++i)
        WritePrivateProfileStringA(("Column Type(" + std::to_string(i) + ") Info - " + section_).c_str(), nullptr,
                                   nullptr, ini_.c_str());
    }
    OnServer::TearDown();
  }
  std::string read(const std::string& section, const char* key) {
    char buffer[256] = "";
    GetPrivateProfileStringA(section.c_str(), key, "<none>", buffer, sizeof buffer, ini_.c_str());
    return buffer;
  }
  std::string ini_, section_;
};

TEST_P(Capabilities, TheLiveDriverGivesTheGenericBrandAndItsProfile) {
  DbcCursor c = connect();
  ASSERT_NE(c, 0u);
  std::string version = info(c, DBC_INFO_DBMS_VERSION);
  // The section is named by DBMS, version (to its first blank) and driver (to its first ".").
  section_ = either<std::string>(server(), "SQLite ", "PostgreSQL ") + version.substr(0, version.find(' ')) + " " +
             either<std::string>(server(), "sqlite3odbc", "psqlodbcw");
  WritePrivateProfileStringA(section_.c_str(), nullptr, nullptr, ini_.c_str());
  ASSERT_EQ(SrvCapRegisterCursor(c), 31);
  int types = either(server(), 17, 25);
  EXPECT_EQ(read(section_, "Number Of Column Types"), std::to_string(types));
  EXPECT_EQ(read(section_, "Server Name"), serverName(server()));
  EXPECT_EQ(read(section_, "Identifier Quote Character"), "\"");
  EXPECT_EQ(read(section_, "Quoted Table/Column Names"), "TRUE");
  EXPECT_EQ(read(section_, "Outer Join"), "TRUE");
  // PostgreSQL folds unquoted names to lower case (1); SQLite keeps them (2).
  EXPECT_EQ(read(section_, "Table Name Case"), either<std::string>(server(), "2", "1"));
  EXPECT_EQ(SrvCapQueryServerInt(c, 4), types);
  EXPECT_EQ(SrvCapQueryServerInt(c, 5), either(server(), 2, 1));
  char text[50] = "";
  EXPECT_EQ(SrvCapQueryServerStr(c, 12, text), 1);
  EXPECT_STREQ(text, serverName(server()));
  EXPECT_EQ(SrvCapQueryServerBool(c, 56), 1);

  // The column types are the driver's.
  DbcTypeInfo first{};
  ASSERT_EQ(DbcGetTypeInfo(c, 0, &first), DBC_OK);
  auto* records = SrvCapQueryColTypeInfo(c);
  ASSERT_NE(records, nullptr);
  EXPECT_STREQ(records[0].columnName, first.typeName);
  const char* varchar = "varchar";
  const SrvCapColumnType* v = SrvCapColTypeInfoForServerType(c, "VARCHAR  ");
  ASSERT_NE(v, nullptr);
  EXPECT_STREQ(v->catalogType, varchar);
  EXPECT_EQ(v->hostType, 1);
  EXPECT_EQ(v->precision, 1) << "a varchar takes its length";
  const SrvCapColumnType* n = SrvCapColTypeInfoForServerType(c, "numeric");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->hostType, 6);
  EXPECT_STREQ(n->createStatement, either<std::string>(server(), "numeric", "numeric(%d,%d)").c_str());
  EXPECT_EQ(SrvCapFreeCursor(c), 1);
}

INSTANTIATE_ON_BOTH_SERVERS(Capabilities);

} // namespace
