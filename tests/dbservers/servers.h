// The two database servers the libraries meet: the embedded SQLite file and
// a PostgreSQL server (the throw-away cluster that scripts/pg starts for
// CTest, named by the file in AMB_PG_CONNECT). One test body runs against
// both; where they differ, the test says what each gives.
#pragma once
#include "dbclient.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace dbservers {

enum class Server { SQLite, PostgreSQL };

inline const char* serverName(Server s) { return s == Server::SQLite ? "SQLite" : "PostgreSQL"; }

// The connect text of the test database on a server. PostgreSQL: the
// cluster's prefix ("pg:app@127.0.0.1:PORT/") and the database "amb";
// "" when the cluster is not running.
std::string connectText(Server s);

// "what SQLite gives" or "what PostgreSQL gives".
template <typename T> const T& either(Server s, const T& sqlite, const T& postgres) {
  return s == Server::SQLite ? sqlite : postgres;
}

using Rows = std::vector<std::string>;

std::string lastError(DbcCursor c);
int run(DbcCursor c, const std::string& sql);
// Every row of a query, columns joined with "|" (NULL as "<null>").
Rows rows(DbcCursor c, const std::string& sql);
std::string info(DbcCursor c, int item);

// A test run once per server. Cursors opened with connect() close after the
// test; dropTables() names the tables a test makes, dropped before and after.
class OnServer : public ::testing::TestWithParam<Server> {
protected:
  void SetUp() override;
  void TearDown() override;
  Server server() const { return GetParam(); }
  bool postgres() const { return GetParam() == Server::PostgreSQL; }
  DbcCursor connect();
  void exec(DbcCursor c, const std::string& sql) { ASSERT_EQ(run(c, sql), DBC_OK) << sql << ": " << lastError(c); }
  void dropTables(std::vector<std::string> tables);

  std::string text_;
  std::vector<DbcCursor> opened_;
  std::vector<std::string> tables_;
};

std::string paramName(const ::testing::TestParamInfo<Server>& info);

} // namespace dbservers

#define INSTANTIATE_ON_BOTH_SERVERS(suite)                                                                   \
  INSTANTIATE_TEST_SUITE_P(Servers, suite,                                                                  \
                           ::testing::Values(::dbservers::Server::SQLite, ::dbservers::Server::PostgreSQL), \
                           ::dbservers::paramName)
