// Running statements inside a shared transaction: a request of trxserver.exe
// beyond connect, disconnect and end. Any host process that knows the
// server's window (its title is the server name) can join the transaction
// with TRX_MSG_CONNECT and the same connect text, then run statements on
// its connection id; every id of one connect text shares one transaction.
//
// TRX_MSG_EXECUTE: wParam the connection id, lParam the caller's process
// id. The caller first writes the statement, zero-terminated, into the text
// of the block named "<server name> statement <caller's process id>"
// (TrxStatementBlock). The server runs it on the id's cursor and replies 0,
// the block's text then holding the first row of its result (columns
// separated by tabs, NULL as "", "" when there is no row), or the SQL
// client's code (DBC_ERR_CURSOR for an id that is not the server's,
// TRX_ERR_SHARED_MEMORY without the block, TRX_ERR_CONNECT_TEXT for a
// statement not terminated within the block).
#pragma once
#include "trxshare.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

enum { TRX_MSG_EXECUTE = 0x4004 };

#pragma pack(push, 1)
typedef struct TrxStatementBlock {
  char text[4096];
} TrxStatementBlock;
#pragma pack(pop)

inline std::string trxStatementBlockName(const std::string& serverName, DWORD callerProcess) {
  return serverName + " statement " + std::to_string(callerProcess);
}

// Joins the transactions of the server window `server` from any process:
// TRX_MSG_CONNECT with the block of the server's name. 0 and the new id, or
// the server's reply (TRX_ERR_SERVER when it is gone).
inline int trxJoin(HWND server, const std::string& connectText, bool commitAtEnd, LONG& id) {
  char title[64] = "";
  if (!IsWindow(server) || !GetWindowTextA(server, title, sizeof title)) return TRX_ERR_SERVER;
  if (connectText.size() >= sizeof(TrxSharedBlock::connectText)) return TRX_ERR_CONNECT_TEXT;
  HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(TrxSharedBlock), title);
  if (!mapping) return TRX_ERR_SHARED_MEMORY;
  auto* block = static_cast<TrxSharedBlock*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(TrxSharedBlock)));
  int reply = TRX_ERR_SHARED_MEMORY;
  if (block) {
    block->connectionId = -1;
    block->flags = commitAtEnd ? 1 : 0;
    memcpy(block->connectText, connectText.c_str(), connectText.size() + 1);
    DWORD_PTR result = 0;
    reply = SendMessageTimeoutA(server, TRX_MSG_CONNECT, 0, 0, SMTO_NORMAL, 120000, &result) ? int(result)
                                                                                             : TRX_ERR_SERVER;
    if (reply == 0 && block->connectionId == -1) reply = TRX_ERR_SERVER;
    if (reply == 0) id = block->connectionId;
    UnmapViewOfFile(block);
  }
  CloseHandle(mapping);
  return reply;
}

// Runs `sql` on connection `id` of the server window `server`; `row` gets
// the first row. Returns the server's reply, or TRX_ERR_SERVER when the
// server is gone, TRX_ERR_SHARED_MEMORY when the block cannot be made.
inline int trxExecute(HWND server, LONG id, const std::string& sql, std::string& row) {
  char title[64] = "";
  if (!IsWindow(server) || !GetWindowTextA(server, title, sizeof title)) return TRX_ERR_SERVER;
  if (sql.size() >= sizeof(TrxStatementBlock::text)) return TRX_ERR_CONNECT_TEXT;
  std::string name = trxStatementBlockName(title, GetCurrentProcessId());
  HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(TrxStatementBlock),
                                      name.c_str());
  if (!mapping) return TRX_ERR_SHARED_MEMORY;
  auto* block = static_cast<TrxStatementBlock*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(TrxStatementBlock)));
  int reply = TRX_ERR_SHARED_MEMORY;
  if (block) {
    memcpy(block->text, sql.c_str(), sql.size() + 1);
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(server, TRX_MSG_EXECUTE, WPARAM(id), LPARAM(GetCurrentProcessId()), SMTO_NORMAL, 120000,
                             &result))
      reply = TRX_ERR_SERVER;
    else
      reply = int(result);
    block->text[sizeof block->text - 1] = 0;
    row = reply == 0 ? block->text : "";
    UnmapViewOfFile(block);
  }
  CloseHandle(mapping);
  return reply;
}
