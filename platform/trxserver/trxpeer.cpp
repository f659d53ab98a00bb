// trxpeer.exe: a second host process in a shared transaction. It joins the
// transactions of a running trxserver.exe and runs statements there:
//
//   trxpeer.exe "<server name>" "<connect text>" "<statement>" ...
//
// For each statement it prints the server's reply and the first row of the
// result ("0<TAB>row" or "<code><TAB>"), then leaves the transaction (its
// own id only: the transaction goes on while the other ids hold it). Exit
// code 0 when every statement succeeded, 1 otherwise, 2 for a bad command
// line or a server it cannot join.
#include "trxrequest.h"

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: trxpeer \"trxserver <thread id>\" <connect text> <statement>...\n");
    return 2;
  }
  HWND server = FindWindowA(nullptr, argv[1]);
  LONG id = -1;
  int rc = server ? trxJoin(server, argv[2], false, id) : TRX_ERR_SERVER;
  if (rc != 0) {
    printf("join %d\n", rc);
    return 2;
  }
  int failed = 0;
  for (int i = 3; i < argc; ++i) {
    std::string row;
    int reply = trxExecute(server, id, argv[i], row);
    printf("%d\t%s\n", reply, row.c_str());
    failed += reply != 0;
  }
  DWORD_PTR ignored = 0;
  SendMessageTimeoutA(server, TRX_MSG_DISCONNECT, WPARAM(id), 0, SMTO_NORMAL, 120000, &ignored);
  fflush(stdout);
  return failed ? 1 : 0;
}
