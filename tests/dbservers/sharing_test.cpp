// One transaction shared by two host processes through trxserver.exe, on
// both servers: this process connects through trxshare (which starts the
// server), a second process (trxpeer.exe) joins the same transaction by the
// server's window, and a third connection outside it sees nothing until
// the transaction commits.
#include "binfile.h"
#include "servers.h"
#include "trxrequest.h"

#include <cstdio>

using namespace dbservers;

namespace {

// Runs trxpeer.exe with the arguments; its output lines.
Rows peer(const std::vector<std::string>& args, DWORD& exitCode) {
  // The program path and each argument are quoted separately, so arguments with spaces, such as
  // SQL statements, reach trxpeer as single arguments.
  std::string command = "\"" + testsupport::binDir() + "trxpeer.exe\"";
  for (const std::string& a : args) command += " \"" + a + "\"";
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  CreatePipe(&readEnd, &writeEnd, &inherit, 0);
  // Only the write end is inheritable, so once this process closes its copy the pipe's only writer
  // is the child.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = writeEnd;
  si.hStdError = writeEnd;
  PROCESS_INFORMATION pi{};
  std::vector<char> line(command.begin(), command.end());
  line.push_back(0);
  BOOL started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
  // The parent's write end must close before reading, or ReadFile would never see the pipe end
  // after the child exits.
  CloseHandle(writeEnd);
  std::string output;
  char buffer[512];
  // Output is drained before waiting so a child that fills the pipe cannot block. The loop ends on
  // a failed or zero-byte read, which means the child closed its end.
  DWORD n = 0;
  while (started && ReadFile(readEnd, buffer, sizeof buffer, &n, nullptr) && n) output.append(buffer, n);
  CloseHandle(readEnd);
  // 99 is what the caller sees when the process never started. After a wait that times out at 60
  // seconds, GetExitCodeProcess reports STILL_ACTIVE instead.
  exitCode = 99;
  if (started) {
    WaitForSingleObject(pi.hProcess, 60000);
    GetExitCodeProcess(pi.hProcess, &exitCode);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  }
  Rows lines;
  size_t from = 0;
  // Only text ended by a newline becomes a line, and any trailing CR is removed. Example:
  // "0\t1\r\n0\t\r\n" gives {"0\t1", "0\t"}.
  for (size_t at; (at = output.find('\n', from)) != std::string::npos; from = at + 1) {
    std::string l = output.substr(from, at - from);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
  return lines;
}

class SharedTransaction : public OnServer {
protected:
  void SetUp() override {
    OnServer::SetUp();
    // dropTables opens the cursor that creates the table. outside_ is opened afterwards as a
    // separate connection that takes no part in the shared transaction.
    dropTables({"shared_log"});
    exec(opened_.back(), "CREATE TABLE shared_log (n INTEGER, who VARCHAR(20))");
    outside_ = connect();
  }
  std::string count() {
    Rows r = rows(outside_, "SELECT COUNT(*) FROM shared_log");
    return r.empty() ? "?" : r[0];
  }
  HWND serverWindow() {
    char name[32];
    // serverWindow and serverName build the same title from the calling thread's id, so they match
    // only a server window titled with this thread's id.
    snprintf(name, sizeof name, "trxserver %lu", GetCurrentThreadId());
    return FindWindowA(nullptr, name);
  }
  std::string serverName() {
    char name[32];
    snprintf(name, sizeof name, "trxserver %lu", GetCurrentThreadId());
    return name;
  }
  DbcCursor outside_ = 0;
};

TEST_P(SharedTransaction, TwoProcessesShareOneTransactionThatOthersSeeOnlyAfterCommit) {
  LONG id = -1;
  ASSERT_EQ(TrxConnectTransaction(&id, text_.c_str(), "ORDER ENTRY", 1), 0);  // commit at the end
  HWND window = serverWindow();
  ASSERT_NE(window, nullptr);
  std::string row;
  EXPECT_EQ(trxExecute(window, id, "INSERT INTO shared_log VALUES (1, 'this process')", row), 0);

  DWORD exitCode = 0;
  // trxpeer gets the server window name, the connect text and the statements to run inside the
  // joined transaction. Each expected line is a code, a tab, then the first row's text.
  Rows out = peer({serverName(), text_, "SELECT COUNT(*) FROM shared_log",
                   "INSERT INTO shared_log VALUES (2, 'second process')"},
                  exitCode);
  EXPECT_EQ(exitCode, 0u);
  // The second process sees the first one's row before any commit.
  EXPECT_EQ(out, (Rows{"0\t1", "0\t"}));
  EXPECT_EQ(trxExecute(window, id, "SELECT COUNT(*), MAX(who) FROM shared_log", row), 0);
  // The count of 2 includes the peer's row. MAX(who) compares text, and 'this process' sorts after
  // 'second process'.
  EXPECT_EQ(row, "2\tthis process");
  EXPECT_EQ(count(), "0") << "a connection outside the transaction sees nothing yet";

  EXPECT_EQ(TrxDisconnect(id), 1);  // the last id: the transaction commits
  // After the commit the outside connection sees both rows.
  EXPECT_EQ(count(), "2");
}

TEST_P(SharedTransaction, ARollbackLosesWhatBothProcessesDid) {
  LONG id = -1;
  ASSERT_EQ(TrxConnectTransaction(&id, text_.c_str(), "ORDER ENTRY", 0), 0);  // roll back at the end
  HWND window = serverWindow();
  std::string row;
  EXPECT_EQ(trxExecute(window, id, "INSERT INTO shared_log VALUES (1, 'this process')", row), 0);
  DWORD exitCode = 0;
  Rows out = peer({serverName(), text_, "INSERT INTO shared_log VALUES (2, 'second process')"}, exitCode);
  // One statement gives one output line; an INSERT has no row text after the tab.
  EXPECT_EQ(out, Rows{"0\t"});
  EXPECT_EQ(trxExecute(window, id, "SELECT COUNT(*) FROM shared_log", row), 0);
  EXPECT_EQ(row, "2");
  EXPECT_EQ(TrxDisconnect(id), 1);
  // The rollback discards both processes' rows, so the outside connection still counts 0.
  EXPECT_EQ(count(), "0");
}

TEST_P(SharedTransaction, StatementRequestsAreRefusedCleanly) {
  LONG id = -1;
  ASSERT_EQ(TrxConnectTransaction(&id, text_.c_str(), "ORDER ENTRY", 0), 0);
  HWND window = serverWindow();
  std::string row;
  // An id that the server never issued is refused with the cursor error.
  EXPECT_EQ(trxExecute(window, id + 1000, "SELECT 1", row), DBC_ERR_CURSOR);
  int code = trxExecute(window, id, "SELECT * FROM no_such_table", row);
  // The missing table fails differently on each server: SQLite gives the first native code,
  // PostgreSQL the syntax error.
  EXPECT_EQ(code, either(server(), DBC_ERR_NATIVE_BASE + 1, DBC_ERR_SYNTAX));
  // A 5000-character statement is refused with the connect-text error, without ending the
  // transaction.
  EXPECT_EQ(trxExecute(window, id, std::string(5000, 'x'), row), TRX_ERR_CONNECT_TEXT);
  EXPECT_EQ(trxExecute(window, id, "SELECT 7", row), 0) << "the transaction goes on";
  EXPECT_EQ(row, "7");
  DWORD exitCode = 0;
  // A name other than this thread's server makes the join fail: the peer prints "join 14" and
  // exits with 2.
  EXPECT_EQ(peer({"trxserver 1", text_}, exitCode), Rows{"join 14"});
  EXPECT_EQ(exitCode, 2u);
  EXPECT_EQ(TrxDisconnect(id), 1);
}

INSTANTIATE_ON_BOTH_SERVERS(SharedTransaction);

} // namespace
