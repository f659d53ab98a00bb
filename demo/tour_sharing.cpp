// Two host processes in one transaction: this process connects through
// trxshare (which starts trxserver.exe), a second one (trxpeer.exe) joins
// the same transaction by the server's window; a connection outside sees
// their rows only after the commit. On the tour's database: SQLite, or
// PostgreSQL with `make demo DB=postgres`.
#include "dbclient.h"
#include "tour.h"
#include "trxrequest.h"
#include "trxshare.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Counts the table's rows over the outside connection; the text stays "?" when compiling,
// executing or fetching fails.
std::string outsideCount(DbcCursor c) {
  char text[32] = "?";
  if (DbcCompile(c, "SELECT COUNT(*) FROM SHARED_ORDERS") == DBC_OK && DbcExecute(c) == DBC_OK &&
      DbcFetch(c) == DBC_OK)
    DbcGetColumn(c, 1, text, sizeof text, nullptr);
  return text;
}

// trxpeer.exe with the arguments: its output.
std::string runPeer(Tour& t, const std::vector<std::string>& args, DWORD& exitCode) {
  char exe[MAX_PATH];
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  std::string command = exe;
  // Only a backslash is searched for, and each argument is wrapped in quotes after the quoted
  // program path.
  command = "\"" + command.substr(0, command.find_last_of('\\') + 1) + "trxpeer.exe\"";
  for (const std::string& a : args) command += " \"" + a + "\"";
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  // 99 is what the caller sees when the pipe or the process cannot be made.
  exitCode = 99;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return "";
  // Only the write end is inherited by the child.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = si.hStdError = writeEnd;
  PROCESS_INFORMATION pi{};
  // CreateProcessA may write into its command line, so a writable copy with a terminating zero is
  // passed.
  std::vector<char> line(command.begin(), command.end());
  line.push_back(0);
  BOOL started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
  // Our copy of the write end is closed at once: when the peer exits no writer is left, so
  // ReadFile fails or reads 0 and the loop ends; kept open, the read would wait forever.
  CloseHandle(writeEnd);
  std::string output;
  char buffer[256];
  DWORD n = 0;
  // The peer's requests are sent to the server, not to us: reading blocks safely.
  while (started && ReadFile(readEnd, buffer, sizeof buffer, &n, nullptr) && n) output.append(buffer, n);
  CloseHandle(readEnd);
  if (started) {
    // Waits at most 60 seconds before reading the exit code.
    WaitForSingleObject(pi.hProcess, 60000);
    GetExitCodeProcess(pi.hProcess, &exitCode);
    t.report("second host process: trxpeer.exe, process %lu", pi.dwProcessId);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  }
  return output;
}

void addLine(HWND list, Tour& t, const std::string& text) {
  SendMessageA(list, LB_ADDSTRING, 0, LPARAM(text.c_str()));
  t.report("  %s", text.c_str());
}

void tour(Tour& t) {
  DbcCursor outside = 0;
  if (DbcConnect(t.database.c_str(), &outside) != DBC_OK) {
    t.check(false, "connect to %s", t.database.c_str());
    return;
  }
  char dbms[64] = "";
  DbcGetInfo(outside, DBC_INFO_DBMS_NAME, dbms, sizeof dbms, nullptr);

  // The drop's result is not checked, so a first run without the table goes on.
  DbcCompile(outside, "DROP TABLE IF EXISTS SHARED_ORDERS");
  DbcExecute(outside);
  t.check(DbcCompile(outside, "CREATE TABLE SHARED_ORDERS (ID INTEGER, TAKEN_BY VARCHAR(30))") == DBC_OK &&
              DbcExecute(outside) == DBC_OK,
          "table SHARED_ORDERS made");
  // A list box on the tour's form shows each step as it is reported.
  HWND list = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 10, 10, 640, 300,
                              t.form, nullptr, t.instance, nullptr);
  addLine(list, t, "database: " + t.database + " (" + dbms + ")");
  LONG id = -1;
  int rc = TrxConnectTransaction(&id, t.database.c_str(), "SHARED ORDERS", 1);  // commit at the end
  char name[32];
  // The server's window is found by its title, made from this thread's id, for example "trxserver
  // 4120".
  snprintf(name, sizeof name, "trxserver %lu", GetCurrentThreadId());
  HWND server = FindWindowA(nullptr, name);
  t.check(rc == 0 && server, "this process joined \"SHARED ORDERS\" through trxshare: id %ld, server \"%s\"", id, name);
  std::string row;
  rc = trxExecute(server, id, "INSERT INTO SHARED_ORDERS VALUES (1, 'first process')", row);
  addLine(list, t, "first process: INSERT order 1 -> " + std::to_string(rc));

  DWORD exitCode = 0;
  // The peer gets the server window's title to join by, the database, a query whose count it
  // writes out, and an insert.
  std::string peer = runPeer(t, {name, t.database, "SELECT COUNT(*) FROM SHARED_ORDERS",
                                 "INSERT INTO SHARED_ORDERS VALUES (2, 'second process')"},
                             exitCode);
  size_t tab = peer.find('\t');
  // The count is the text after the first tab up to the line end: output n, tab, 1, CR, LF gives
  // "1"; with no tab it is "?", and with no line end the rest is taken.
  std::string seen = tab == std::string::npos ? "?" : peer.substr(tab + 1, peer.find_first_of("\r\n", tab) - tab - 1);
  addLine(list, t, "second process: sees " + seen + " order(s) before any commit, INSERTs order 2");
  t.check(exitCode == 0 && seen == "1", "the second process sees the first one's uncommitted row");

  // The same count through the server window, in this process's connection, must include the
  // peer's row.
  rc = trxExecute(server, id, "SELECT COUNT(*) FROM SHARED_ORDERS", row);
  addLine(list, t, "first process: sees " + row + " order(s) in the shared transaction");
  t.check(rc == 0 && row == "2", "the first process sees the second one's row");
  std::string before = outsideCount(outside);
  addLine(list, t, "a connection outside: sees " + before + " order(s) before the commit");
  t.check(before == "0", "outside the transaction nothing is seen yet");

  t.check(TrxDisconnect(id) == 1, "the last connection leaves: the transaction commits");
  std::string after = outsideCount(outside);
  addLine(list, t, "a connection outside: sees " + after + " order(s) after the commit");
  t.check(after == "2", "after the commit both rows are there");
  t.screenshot(t.form, "shared_transaction");
  DestroyWindow(list);
  // The table is dropped on the outside connection before that connection is closed.
  DbcCompile(outside, "DROP TABLE SHARED_ORDERS");
  DbcExecute(outside);
  DbcDisconnect(outside);
}

TourStep step("91-shared-processes", "Two host processes share one transaction (trxserver)", tour);

} // namespace
