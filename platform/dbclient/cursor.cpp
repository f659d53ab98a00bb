/*
 * Connections and cursors over the ODBC driver manager. Connection::open resolves the file paths,
 * connects with SQLDriverConnectW and attaches RPADM, and the connection caches its type
 * information and name case. A Cursor owns one statement handle and is used in order: compile
 * prepares SQL or parses a CATALOG command, execute runs it (runCatalog reads catalogue rows into
 * memory), fetch moves to the next row, and column reads it. Each failure is stored in an
 * ErrorInfo by ownFailure or odbcFailure, and the code is returned.
 */
#include "cursor.h"

#include "errors.h"
#include "infotypes.h"
#include "paths.h"
#include "typeinfo.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace dbc {

namespace {

// Codes without their own text get "Error".
const char* ownMessage(int code) {
  switch (code) {
  case DBC_ERR_CURSOR: return "Unknown or closed cursor";
  case DBC_ERR_ARGUMENT: return "Invalid argument";
  case DBC_ERR_TRUNCATED: return "Text truncated to fit the buffer";
  case DBC_ERR_NO_STATEMENT: return "No compiled statement, result set or current row";
  case DBC_ERR_NO_MEMORY: return "Out of memory or cursor handles";
  case DBC_ERR_NO_ODBC: return "The ODBC driver manager (odbc32.dll) cannot be loaded";
  case DBC_ERR_NOT_SUPPORTED: return "Information item not supported";
  case DBC_ERR_TEST_FAILURE: return "Test answer set to fail";
  case DBC_ERR_CONNECT_TEXT: return "Malformed connect text";
  case DBC_ERR_PATH: return "Database file name cannot be resolved";
  case DBC_ERR_CATALOG_COMMAND: return "Malformed CATALOG command";
  case DBC_ERR_NOT_CONNECTED: return "Test cursor has no database";
  default: return "Error";
  }
}

// At most 20 records are read; the loop stops at the first call that fails, which is normally
// SQL_NO_DATA after the last record. Without a driver manager the list is empty.
std::vector<Diagnostic> diagnostics(SQLSMALLINT type, SQLHANDLE handle) {
  std::vector<Diagnostic> records;
  const Odbc* o = odbc();
  for (SQLSMALLINT i = 1; o && i <= 20; ++i) {
    SQLWCHAR state[6] = {}, message[1024] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    SQLRETURN r = o->GetDiagRecW(type, handle, i, state, &native, message, 1024, &length);
    if (!SQL_SUCCEEDED(r)) break;
    records.push_back({narrow(reinterpret_cast<wchar_t*>(state), CP_ACP), int(native),
                       narrow(reinterpret_cast<wchar_t*>(message), CP_ACP)});
  }
  return records;
}

// Texts go to ODBC terminated (SQL_NTS), never with a length: unixODBC
// passes a wide text to an ANSI driver as UTF-8 but keeps the length in
// characters, which cuts a text with non-ASCII characters short.
SQLWCHAR* sqlText(std::wstring& s) { return reinterpret_cast<SQLWCHAR*>(s.data()); }

// An optional catalogue argument: NULL when empty (any).
SQLWCHAR* optionalName(std::wstring& s) { return s.empty() ? nullptr : sqlText(s); }

// Equal length and case-insensitive equality of every character; a NULL catalogue value never
// matches.
bool sameTable(const Value& v, const std::string& name) {
  if (!v || v->size() != name.size()) return false;
  return std::equal(name.begin(), name.end(), v->begin(), [](char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
  });
}

} // namespace

// ---- reading rows -----------------------------------------------------------

// One column of the current row as text, read in pieces of any length.
static int readValue(SQLHSTMT stmt, SQLUSMALLINT column, Value& value, ErrorInfo& error) {
  const Odbc* o = odbc();
  std::wstring text;
  wchar_t piece[2048];
  // Long values come in pieces. While one does not fit, the indicator holds the bytes still left
  // (or SQL_NO_TOTAL), and the buffer is filled and terminated.
  for (;;) {
    SQLLEN indicator = 0;
    SQLRETURN r = o->GetData(stmt, column, SQL_C_WCHAR, piece, sizeof piece, &indicator);
    if (r == SQL_NO_DATA) break;
    if (!SQL_SUCCEEDED(r)) return odbcFailure(error, SQL_HANDLE_STMT, stmt);
    if (indicator == SQL_NULL_DATA) {
      value.reset();
      return DBC_OK;
    }
    // Example with 2-byte wchar_t (4096-byte buffer) and 3000 characters: the first piece has
    // indicator 6000, is not whole and adds 2047 characters; the second has indicator 1906 < 4096,
    // adds 953 and ends. An empty value (indicator 0) gives "", not NULL.
    bool whole = r == SQL_SUCCESS && indicator != SQL_NO_TOTAL && size_t(indicator) < sizeof piece;
    text.append(piece, whole ? size_t(indicator) / sizeof(wchar_t) : wcsnlen(piece, std::size(piece)));
    if (whole) break;
  }
  value = narrow(text, CP_ACP);
  return DBC_OK;
}

static int readRow(SQLHSTMT stmt, size_t columns, Row& row, ErrorInfo& error) {
  // Columns start as NULL. On a failure the row is left partly read, and the caller drops it.
  row.assign(columns, Value());
  for (size_t c = 0; c < columns; ++c)
    if (int code = readValue(stmt, SQLUSMALLINT(c + 1), row[c], error)) return code;
  return DBC_OK;
}

// Every row of the statement's result set; the result set is closed after.
static int readAll(SQLHSTMT stmt, std::vector<Row>& rows, ErrorInfo& error) {
  const Odbc* o = odbc();
  SQLSMALLINT columns = 0;
  if (!SQL_SUCCEEDED(o->NumResultCols(stmt, &columns))) return odbcFailure(error, SQL_HANDLE_STMT, stmt);
  int code = DBC_OK;
  for (;;) {
    SQLRETURN r = o->Fetch(stmt);
    if (r == SQL_NO_DATA) break;
    if (!SQL_SUCCEEDED(r)) {
      code = odbcFailure(error, SQL_HANDLE_STMT, stmt);
      break;
    }
    Row row;
    if ((code = readRow(stmt, size_t(columns), row, error))) break;
    rows.push_back(std::move(row));
  }
  // The result set is closed even after a failure, so the same statement handle can run the next
  // catalogue function.
  o->FreeStmt(stmt, SQL_CLOSE);
  return code;
}

int ownFailure(ErrorInfo& error, int code) {
  error = {code, 0, "", ownMessage(code)};
  return code;
}

int odbcFailure(ErrorInfo& error, SQLSMALLINT handleType, SQLHANDLE handle) {
  std::vector<Diagnostic> records = diagnostics(handleType, handle);
  // The first record is the default; the loop then prefers the first record whose state is not a
  // warning (class "01"). Example: 01004 then 42S02 reports 42S02.
  error.code = codeForDiagnostics(records);
  error.native = records.empty() ? 0 : records.front().native;
  error.state = records.empty() ? "" : records.front().state;
  error.message = records.empty() ? "ODBC call failed" : records.front().message;
  for (const Diagnostic& d : records)
    if (d.state.rfind("01", 0) != 0) {
      error.native = d.native;
      error.state = d.state;
      error.message = d.message;
      break;
    }
  return error.code;
}

// ---- Connection -------------------------------------------------------------

int Connection::open(const ConnectText& text, std::shared_ptr<Connection>& out, ErrorInfo& error) {
  // Paths are resolved before any handle is allocated, so a path failure leaves nothing to free.
  const Odbc* o = odbc();
  SQLHENV env = odbcEnvironment();
  if (!o || !env) return ownFailure(error, DBC_ERR_NO_ODBC);
  std::string database;
  if (text.shortForm) {
    auto path = driverPath(text.databaseFile);
    if (!path) return ownFailure(error, DBC_ERR_PATH);
    database = runningOnWine() ? sqliteDatabaseName(*path) : *path;
  }
  std::optional<std::string> repository;
  if (!text.rpadmFile.empty() && !(repository = driverPath(text.rpadmFile))) return ownFailure(error, DBC_ERR_PATH);
  // Loaded before connecting, so the profile beside it is found (see dbclient.h).
  loadBridge();

  SQLHDBC dbc = SQL_NULL_HDBC;
  if (!SQL_SUCCEEDED(o->AllocHandle(SQL_HANDLE_DBC, env, &dbc))) return odbcFailure(error, SQL_HANDLE_ENV, env);
  std::wstring connectString = widen(driverConnectString(text, sqliteDriverName(), database), CP_UTF8);
  SQLRETURN r = o->DriverConnectW(dbc, nullptr, sqlText(connectString), SQL_NTS, nullptr,
                                  0, nullptr, SQL_DRIVER_NOPROMPT);
  if (!SQL_SUCCEEDED(r)) {
    int code = odbcFailure(error, SQL_HANDLE_DBC, dbc);
    // A failed connect frees the handle here, since no Connection owns it yet.
    o->FreeHandle(SQL_HANDLE_DBC, dbc);
    return code;
  }
  std::shared_ptr<Connection> connection(new Connection(dbc));
  if (repository) {
    int code = connection->attachRepository(*repository, error);
    // On a failed attach the new shared_ptr is its only owner, so the Connection is destroyed
    // (disconnected and freed) and `out` is left untouched.
    if (code) return code;
  }
  out = std::move(connection);
  return DBC_OK;
}

int Connection::attachRepository(const std::string& path, ErrorInfo& error) {
  const Odbc* o = odbc();
  SQLHSTMT stmt = SQL_NULL_HSTMT;
  if (!SQL_SUCCEEDED(o->AllocHandle(SQL_HANDLE_STMT, dbc_, &stmt))) return odbcFailure(error, SQL_HANDLE_DBC, dbc_);
  std::wstring sql = widen(attachStatement(path), CP_UTF8);
  int code = DBC_OK;
  if (!SQL_SUCCEEDED(o->ExecDirectW(stmt, sqlText(sql), SQL_NTS)))
    code = odbcFailure(error, SQL_HANDLE_STMT, stmt);
  // The statement is freed whether or not the ATTACH succeeded.
  o->FreeHandle(SQL_HANDLE_STMT, stmt);
  return code;
}

Connection::~Connection() {
  const Odbc* o = odbc();
  // Work left open with autocommit off is rolled back before disconnecting.
  if (!autoCommit_) o->EndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
  o->Disconnect(dbc_);
  o->FreeHandle(SQL_HANDLE_DBC, dbc_);
}

int Connection::setAutoCommit(bool on, ErrorInfo& error) {
  SQLPOINTER value = reinterpret_cast<SQLPOINTER>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF);
  if (!SQL_SUCCEEDED(odbc()->SetConnectAttrW(dbc_, SQL_ATTR_AUTOCOMMIT, value, SQL_IS_UINTEGER)))
    return odbcFailure(error, SQL_HANDLE_DBC, dbc_);
  // Recorded only after the driver accepts it, so the destructor's rollback follows the real mode.
  autoCommit_ = on;
  return DBC_OK;
}

int Connection::endTransaction(SQLSMALLINT completion, ErrorInfo& error) {
  if (!SQL_SUCCEEDED(odbc()->EndTran(SQL_HANDLE_DBC, dbc_, completion)))
    return odbcFailure(error, SQL_HANDLE_DBC, dbc_);
  return DBC_OK;
}

int Connection::odbcInfo(int type, std::string& text, ErrorInfo& error) {
  InfoKind kind = infoKind(type);
  if (kind == InfoKind::None || kind == InfoKind::Handle) return ownFailure(error, DBC_ERR_NOT_SUPPORTED);
  const Odbc* o = odbc();
  // A text longer than the first buffer (SQL_KEYWORDS can be) is asked
  // again with room for all of it, within the call's 16-bit byte count.
  std::vector<SQLWCHAR> buffer(512);
  // At most two calls: the second happens only when a text did not fit the first buffer.
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::fill(buffer.begin(), buffer.end(), 0);
    SQLSMALLINT length = 0;
    SQLRETURN r = o->GetInfoW(dbc_, SQLUSMALLINT(type), buffer.data(), SQLSMALLINT(buffer.size() * 2), &length);
    if (!SQL_SUCCEEDED(r)) {
      int code = odbcFailure(error, SQL_HANDLE_DBC, dbc_);
      // An information type the driver does not know.
      if (error.state == "HY096" || error.state == "HYC00") return ownFailure(error, DBC_ERR_NOT_SUPPORTED);
      return code;
    }
    // `length` counts bytes without the terminator. Example: 1500 characters give length 3000 >
    // 1022, so the buffer grows to 1501 characters (3002 bytes). The cap of 16383 keeps the byte
    // count, 32766, inside SQLSMALLINT.
    if (kind != InfoKind::Text || size_t(length) + 2 <= buffer.size() * 2) break;
    buffer.assign(std::min<size_t>(size_t(length) / 2 + 1, 16383), 0);
  }
  if (kind == InfoKind::Text) {
    text = narrow(std::wstring(reinterpret_cast<wchar_t*>(buffer.data())), CP_ACP);
  } else if (kind == InfoKind::Int16) {
    // Numbers are read from the start of the buffer as unsigned 16-bit or 32-bit values.
    text = std::to_string(*reinterpret_cast<SQLUSMALLINT*>(buffer.data()));
  } else {
    text = std::to_string(*reinterpret_cast<SQLUINTEGER*>(buffer.data()));
  }
  return DBC_OK;
}

int Connection::typeInfo(const std::vector<DbcTypeInfo>*& types, ErrorInfo& error) {
  // Read once per connection. A failure leaves the cache empty, so a later call asks the driver
  // again.
  if (!types_) {
    const Odbc* o = odbc();
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(o->AllocHandle(SQL_HANDLE_STMT, dbc_, &stmt))) return odbcFailure(error, SQL_HANDLE_DBC, dbc_);
    std::vector<Row> rows;
    int code = SQL_SUCCEEDED(o->GetTypeInfoW(stmt, SQL_ALL_TYPES)) ? readAll(stmt, rows, error)
                                                                   : odbcFailure(error, SQL_HANDLE_STMT, stmt);
    o->FreeHandle(SQL_HANDLE_STMT, stmt);
    if (code) return code;
    types_.emplace();
    for (const Row& row : rows) types_->push_back(typeInfoFromRow(row));
  }
  // The pointer stays valid as long as the connection, since the cache is never refilled.
  types = &*types_;
  return DBC_OK;
}

NameCase Connection::nameCase() {
  if (!nameCase_) {
    std::string text;
    ErrorInfo ignored;
    // A failed query gives 0, and any value outside 1..4 falls back to Mixed.
    int value = odbcInfo(SQL_IDENTIFIER_CASE, text, ignored) == DBC_OK ? std::atoi(text.c_str()) : 0;
    nameCase_ = value >= 1 && value <= 4 ? NameCase(value) : NameCase::Mixed;
  }
  return *nameCase_;
}

// ---- Cursor -----------------------------------------------------------------

int Cursor::open(std::shared_ptr<Connection> connection, std::unique_ptr<Cursor>& out, ErrorInfo& error) {
  // Without a connection no statement handle is allocated: this is a test cursor, refused by every
  // statement call.
  std::unique_ptr<Cursor> cursor(new Cursor);
  if (connection) {
    SQLHDBC dbc = connection->handle();
    if (!SQL_SUCCEEDED(odbc()->AllocHandle(SQL_HANDLE_STMT, dbc, &cursor->stmt_)))
      return odbcFailure(error, SQL_HANDLE_DBC, dbc);
  }
  cursor->connection_ = std::move(connection);
  out = std::move(cursor);
  return DBC_OK;
}

Cursor::~Cursor() {
  if (stmt_ != SQL_NULL_HSTMT) odbc()->FreeHandle(SQL_HANDLE_STMT, stmt_);
}

void Cursor::closeResult() {
  // Catalogue rows are in memory, and readAll has already closed their ODBC result set.
  if (hasResult_ && !catalog_) odbc()->FreeStmt(stmt_, SQL_CLOSE);
  hasResult_ = false;
  onRow_ = false;
  columnNames_.clear();
  catalogRows_.clear();
  nextCatalogRow_ = 0;
}

int Cursor::compile(const std::string& sql) {
  if (!connection_) return ownFailure(error_, DBC_ERR_NOT_CONNECTED);
  closeResult();
  // Compiled state is cleared first, so after a failed compile execute gives DBC_ERR_NO_STATEMENT
  // rather than running the previous statement.
  compiled_ = false;
  catalog_.reset();
  rowCount_ = 0;
  if (isCatalogCommand(sql)) {
    catalog_ = parseCatalogCommand(sql);
    if (!catalog_) return ownFailure(error_, DBC_ERR_CATALOG_COMMAND);
  } else {
    std::wstring text = widen(sql, CP_ACP);
    if (!SQL_SUCCEEDED(odbc()->PrepareW(stmt_, sqlText(text), SQL_NTS)))
      return odbcFailure(error_, SQL_HANDLE_STMT, stmt_);
  }
  compiled_ = true;
  return DBC_OK;
}

int Cursor::execute() {
  if (!connection_) return ownFailure(error_, DBC_ERR_NOT_CONNECTED);
  if (!compiled_) return ownFailure(error_, DBC_ERR_NO_STATEMENT);
  closeResult();
  rowCount_ = 0;
  if (catalog_) return runCatalog();
  const Odbc* o = odbc();
  SQLRETURN r = o->Execute(stmt_);
  // SQL_NO_DATA from Execute (such as a searched UPDATE that touches no rows) is not a failure.
  if (r != SQL_NO_DATA && !SQL_SUCCEEDED(r)) return odbcFailure(error_, SQL_HANDLE_STMT, stmt_);
  return describeResult();
}

int Cursor::describeResult() {
  const Odbc* o = odbc();
  SQLSMALLINT columns = 0;
  if (!SQL_SUCCEEDED(o->NumResultCols(stmt_, &columns))) return odbcFailure(error_, SQL_HANDLE_STMT, stmt_);
  SQLLEN rows = 0;
  // Only a positive count is kept; -1 (unknown) leaves 0.
  if (SQL_SUCCEEDED(o->RowCount(stmt_, &rows)) && rows > 0) rowCount_ = int(rows);
  for (SQLSMALLINT c = 1; c <= columns; ++c) {
    // Column names are cut to the 256-character buffer.
    SQLWCHAR name[256] = {};
    SQLSMALLINT length = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    if (!SQL_SUCCEEDED(o->DescribeColW(stmt_, SQLUSMALLINT(c), name, 256, &length, &type, &size, &digits, &nullable)))
      return odbcFailure(error_, SQL_HANDLE_STMT, stmt_);
    columnNames_.push_back(narrow(reinterpret_cast<wchar_t*>(name), CP_ACP));
  }
  hasResult_ = columns > 0;
  // Without columns the statement is closed at once, and fetch then gives DBC_ERR_NO_STATEMENT.
  if (!hasResult_) o->FreeStmt(stmt_, SQL_CLOSE);
  return DBC_OK;
}

// Runs the ODBC catalogue functions a CATALOG command needs and keeps its
// result rows in memory.
int Cursor::runCatalog() {
  const Odbc* o = odbc();
  // A copy is folded, so the stored command keeps its original names for the next execute.
  CatalogCommand c = *catalog_;
  foldUnquotedNames(c, connection_->nameCase());
  std::wstring creator = widen(c.creator, CP_ACP), table = widen(c.table, CP_ACP);
  CatalogSources sources;
  // Every catalogue call runs on the cursor's own statement handle, which readAll closes after
  // each result set.
  auto collect = [&](SQLRETURN r, std::vector<Row>& rows) {
    return SQL_SUCCEEDED(r) ? readAll(stmt_, rows, error_) : odbcFailure(error_, SQL_HANDLE_STMT, stmt_);
  };
  int code = DBC_OK;
  if (c.kind == CatalogKind::RowId) {
    code = collect(o->SpecialColumnsW(stmt_, SQL_BEST_ROWID, nullptr, 0, optionalName(creator), SQL_NTS,
                                      sqlText(table), SQL_NTS, SQL_SCOPE_SESSION, SQL_NULLABLE),
                   sources.specialColumns);
    // The PostgreSQL driver reports a table that does not exist as 07009:
    // like the other commands, that is an empty result.
    if (code && error_.state == "07009") code = DBC_OK;
  } else {
    if (c.kind == CatalogKind::Column) {
      // The table name is a search pattern here ("_" matches any
      // character): keep the rows of exactly this table.
      code = collect(o->ColumnsW(stmt_, nullptr, 0, optionalName(creator), SQL_NTS, sqlText(table), SQL_NTS, nullptr, 0),
                     sources.columns);
      // TABLE_NAME is the third column. Example: the pattern "A_B" also returns rows of table
      // "AXB", which are dropped here.
      auto other = [&](const Row& r) { return !sameTable(r.size() > 2 ? r[2] : Value(), c.table); };
      sources.columns.erase(std::remove_if(sources.columns.begin(), sources.columns.end(), other),
                            sources.columns.end());
    } else {
      code = collect(o->StatisticsW(stmt_, nullptr, 0, optionalName(creator), SQL_NTS, sqlText(table), SQL_NTS,
                                    SQL_INDEX_ALL, SQL_QUICK),
                     sources.statistics);
    }
    // Primary keys are read only when the first catalogue call succeeded; they serve COLUMN's
    // KEYSEQ and the primary-key handling of INDEX and KEY.
    if (!code)
      code = collect(o->PrimaryKeysW(stmt_, nullptr, 0, optionalName(creator), SQL_NTS, sqlText(table), SQL_NTS),
                     sources.primaryKeys);
  }
  if (code) return code;
  catalogRows_ = catalogResult(c, sources);
  // Result column names are the SELECT list as written, upper-cased.
  columnNames_ = c.selectNames;
  hasResult_ = true;
  return DBC_OK;
}

int Cursor::fetch() {
  if (!connection_) return ownFailure(error_, DBC_ERR_NOT_CONNECTED);
  if (!hasResult_) return ownFailure(error_, DBC_ERR_NO_STATEMENT);
  onRow_ = false;
  if (catalog_) {
    // Once the rows are used up, every fetch gives DBC_END_OF_DATA and no row is current.
    if (nextCatalogRow_ >= catalogRows_.size()) return DBC_END_OF_DATA;
    row_ = catalogRows_[nextCatalogRow_++];
    onRow_ = true;
    return DBC_OK;
  }
  SQLRETURN r = odbc()->Fetch(stmt_);
  if (r == SQL_NO_DATA) return DBC_END_OF_DATA;
  if (!SQL_SUCCEEDED(r)) return odbcFailure(error_, SQL_HANDLE_STMT, stmt_);
  // The column count comes from describeResult's names.
  if (int code = readRow(stmt_, columnNames_.size(), row_, error_)) return code;
  onRow_ = true;
  return DBC_OK;
}

int Cursor::columnCount(int& count) {
  if (!connection_) return ownFailure(error_, DBC_ERR_NOT_CONNECTED);
  count = int(columnNames_.size());
  return DBC_OK;
}

int Cursor::rowCount(int& count) {
  if (!connection_) return ownFailure(error_, DBC_ERR_NOT_CONNECTED);
  count = rowCount_;
  return DBC_OK;
}

int Cursor::columnName(int column, std::string& name) {
  if (!connection_) return ownFailure(error_, DBC_ERR_NOT_CONNECTED);
  if (!hasResult_) return ownFailure(error_, DBC_ERR_NO_STATEMENT);
  if (column < 1 || size_t(column) > columnNames_.size()) return ownFailure(error_, DBC_ERR_ARGUMENT);
  name = columnNames_[size_t(column) - 1];
  return DBC_OK;
}

int Cursor::column(int column, std::optional<std::string>& value) {
  if (!connection_) return ownFailure(error_, DBC_ERR_NOT_CONNECTED);
  if (!onRow_) return ownFailure(error_, DBC_ERR_NO_STATEMENT);
  if (column < 1 || size_t(column) > row_.size()) return ownFailure(error_, DBC_ERR_ARGUMENT);
  value = row_[size_t(column) - 1];
  return DBC_OK;
}

int Cursor::info(int item, std::string& text) {
  // Test answers are checked before anything else, even on a cursor without a connection; an
  // answer set to nullopt fails.
  auto set = testInfo_.find(item);
  if (set != testInfo_.end()) {
    if (!set->second) return ownFailure(error_, DBC_ERR_TEST_FAILURE);
    text = *set->second;
    return DBC_OK;
  }
  // A test cursor answers only the items set on it.
  if (!connection_) return ownFailure(error_, DBC_ERR_NOT_SUPPORTED);
  switch (item) {
  case DBC_INFO_SERVER_TYPE: text = std::to_string(DBC_SERVER_TYPE_ODBC); return DBC_OK;
  case DBC_INFO_DBMS_NAME: return connection_->odbcInfo(SQL_DBMS_NAME, text, error_);
  case DBC_INFO_DRIVER_NAME: return connection_->odbcInfo(SQL_DRIVER_NAME, text, error_);
  }
  if (item < DBC_INFO_ODBC_BASE || item > DBC_INFO_ODBC_LAST) return ownFailure(error_, DBC_ERR_NOT_SUPPORTED);
  // Items 5500..5614 map to ODBC types 0..114, and odbcInfo refuses the handle-valued and unknown
  // types.
  return connection_->odbcInfo(item - DBC_INFO_ODBC_BASE, text, error_);
}

} // namespace dbc
