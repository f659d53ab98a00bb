/*
 * Helpers that the server-parameterised tests build on: connectText picks the database for each
 * server, run compiles and then executes one statement, rows turns a query's result into text
 * lines, and info and lastError copy driver text out. OnServer ties these together. SetUp fails
 * the test when the connect text is empty, which only the PostgreSQL path can give. connect
 * records each cursor it opens, and dropTables records table names and drops them at once.
 * TearDown disconnects every recorded cursor, then drops those tables again on a fresh connection.
 */
#include "servers.h"

#include "binfile.h"

#include <cstdio>
#include <cstdlib>

namespace dbservers {

namespace {

std::string readFirstLine(const std::string& path) {
  FILE* f = fopen(path.c_str(), "r");
  if (!f) return "";
  char line[512] = "";
  if (!fgets(line, sizeof line, f)) line[0] = 0;
  fclose(f);
  // fgets keeps the line break, so trailing CR and LF are stripped to let the prefix be joined
  // directly to the database name.
  std::string s = line;
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

} // namespace

std::string connectText(Server s) {
  if (s == Server::SQLite) return testsupport::binDir() + "dbservers.db";
  const char* file = getenv("AMB_PG_CONNECT");
  // AMB_PG_CONNECT names a file, not the text itself. An unset variable, an unreadable file or an
  // empty first line all give an empty prefix and so an empty result.
  std::string prefix = file ? readFirstLine(file) : "";
  return prefix.empty() ? "" : prefix + "amb";
}

std::string lastError(DbcCursor c) {
  char text[1024] = "";
  DbcGetErrorText(c, text, sizeof text, nullptr);
  return text;
}

int run(DbcCursor c, const std::string& sql) {
  int code = DbcCompile(c, sql.c_str());
  // A nonzero compile code is returned as it is and the statement is not executed.
  return code ? code : DbcExecute(c);
}

Rows rows(DbcCursor c, const std::string& sql) {
  Rows out;
  EXPECT_EQ(run(c, sql), DBC_OK) << sql << ": " << lastError(c);
  int columns = 0;
  DbcColumnCount(c, &columns);
  while (DbcFetch(c) == DBC_OK) {
    std::string line;
    for (int i = 1; i <= columns; ++i) {
      char value[512];
      int length = 0;
      EXPECT_EQ(DbcGetColumn(c, i, value, sizeof value, &length), DBC_OK);
      // A negative length marks SQL NULL; otherwise the buffer holds the text. Example: a row of 1
      // and NULL gives "1|<null>".
      line += (i > 1 ? "|" : "") + (length < 0 ? std::string("<null>") : std::string(value));
    }
    out.push_back(line);
  }
  return out;
}

std::string info(DbcCursor c, int item) {
  char text[512] = "";
  int length = -5;
  EXPECT_EQ(DbcGetInfo(c, item, text, sizeof text, &length), DBC_OK) << item;
  return text;
}

void OnServer::SetUp() {
  text_ = connectText(server());
  ASSERT_FALSE(text_.empty()) << "no PostgreSQL cluster: AMB_PG_CONNECT names no connect file (run through ctest)";
}

void OnServer::TearDown() {
  // Open transactions end first: a table they hold cannot be dropped.
  for (DbcCursor c : opened_) DbcDisconnect(c);
  if (!tables_.empty()) {
    DbcCursor c = 0;
    if (DbcConnect(text_.c_str(), &c) == DBC_OK) {
      // A new connection is used because the test's own cursors were closed just above. A failure
      // to connect or drop is ignored.
      for (const std::string& t : tables_) run(c, "DROP TABLE IF EXISTS " + t);
      DbcDisconnect(c);
    }
  }
}

DbcCursor OnServer::connect() {
  DbcCursor c = 0;
  EXPECT_EQ(DbcConnect(text_.c_str(), &c), DBC_OK) << text_ << ": " << lastError(0);
  // Only a nonzero cursor is recorded, so TearDown never disconnects 0.
  if (c) opened_.push_back(c);
  return c;
}

void OnServer::dropTables(std::vector<std::string> tables) {
  tables_ = std::move(tables);
  // This cursor stays open in opened_, and derived fixtures use opened_.back() to create the
  // tables just dropped.
  DbcCursor c = connect();
  for (const std::string& t : tables_) run(c, "DROP TABLE IF EXISTS " + t);
}

std::string paramName(const ::testing::TestParamInfo<Server>& info) { return serverName(info.param); }

} // namespace dbservers
