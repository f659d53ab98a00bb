/*
 * Registry hands out numbered ids over shared database connections, keyed by connection text. The
 * first id for a text opens the connection with autocommit off and uses its first cursor; later
 * ids get extra cursors on it. A use count keeps the connection alive until its last id
 * disconnects. The connection then commits or rolls back according to the flag given when it was
 * first opened. endAll ends every connection with a rollback.
 */
#include "registry.h"

namespace {

void endConnection(DbcCursor first, bool commit) {
  if (commit) DbcCommit(first);
  else DbcRollback(first);
  DbcDisconnect(first);
}

} // namespace

// A cursor for a new id: the connection's first cursor for its first id,
// another cursor on it for later ids.
int Registry::openCursor(const std::string& text, bool commitAtEnd, DbcCursor& cursor) {
  auto found = connections_.find(text);
  if (found != connections_.end()) {
    int rc = DbcOpenCursor(found->second.first, &cursor);
    // The count rises only on success, so a failed extra cursor leaves the connection's users
    // unchanged.
    if (rc == DBC_OK) ++found->second.users;
    return rc;
  }
  Connection c;
  int rc = DbcConnect(text.c_str(), &c.first);
  if (rc != DBC_OK) return rc;
  // With autocommit off, work on every cursor of the connection waits for endConnection's commit
  // or rollback.
  rc = DbcSetAutoCommit(c.first, 0);
  if (rc != DBC_OK) {
    DbcDisconnect(c.first);
    return rc;
  }
  c.commitAtEnd = commitAtEnd;
  c.users = 1;
  cursor = c.first;
  connections_.emplace(text, c);
  return DBC_OK;
}

int Registry::connect(const std::string& text, bool commitAtEnd, LONG& id) {
  DbcCursor cursor = 0;
  int rc = openCursor(text, commitAtEnd, cursor);
  if (rc != DBC_OK) return rc;
  id = ++lastId_;
  ids_[id] = Id{text, cursor};
  return DBC_OK;
}

// The first cursor stays while the connection has users, since it holds
// the connection; any other cursor goes with its id.
bool Registry::disconnect(LONG id) {
  auto found = ids_.find(id);
  if (found == ids_.end()) return false;
  auto conn = connections_.find(found->second.text);
  Connection& c = conn->second;
  if (found->second.cursor != c.first) DbcDisconnect(found->second.cursor);
  if (--c.users == 0) {
    endConnection(c.first, c.commitAtEnd);
    connections_.erase(conn);
  }
  ids_.erase(found);
  return true;
}

void Registry::endAll() {
  for (auto& [id, entry] : ids_) {
    // The first cursor is skipped here because endConnection below disconnects it.
    if (entry.cursor != connections_[entry.text].first) DbcDisconnect(entry.cursor);
  }
  // endAll always rolls back, whatever commitAtEnd says.
  for (auto& [text, c] : connections_) endConnection(c.first, false);
  ids_.clear();
  connections_.clear();
}

DbcCursor Registry::cursor(LONG id) const {
  auto found = ids_.find(id);
  return found == ids_.end() ? 0 : found->second.cursor;
}

int Registry::execute(LONG id, const std::string& sql, std::string& firstRow) {
  firstRow.clear();
  DbcCursor c = cursor(id);
  if (!c) return DBC_ERR_CURSOR;
  int rc = DbcCompile(c, sql.c_str());
  if (rc == DBC_OK) rc = DbcExecute(c);
  int columns = 0;
  // A statement without result columns or rows still returns DBC_OK, with firstRow left empty.
  if (rc != DBC_OK || DbcColumnCount(c, &columns) != DBC_OK || columns == 0 || DbcFetch(c) != DBC_OK) return rc;
  // Columns are numbered from 1; a row holding 3 and x gives "3\tx".
  for (int i = 1; i <= columns; ++i) {
    char value[1024] = "";
    DbcGetColumn(c, i, value, sizeof value, nullptr);
    if (i > 1) firstRow += '\t';
    firstRow += value;
  }
  return DBC_OK;
}
