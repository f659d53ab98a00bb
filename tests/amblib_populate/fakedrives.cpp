// Stands in for the system's drive types and the network provider (loaded
// by amblib when AMB_TEST_NETWORK names it), so that every kind of drive
// can be shown on a machine that has fixed drives only. The types come
// from AMB_TEST_DRIVE_TYPES, a letter and a type digit per drive ("C5Z6":
// C: a CD-ROM, Z: a RAM disk); other drives are fixed. Every drive is
// connected to \\server\share.
#include <windows.h>

#include <cctype>
#include <cstring>

extern "C" {

UINT WINAPI FakeGetDriveType(LPCSTR root) {
  char types[64] = "";
  GetEnvironmentVariableA("AMB_TEST_DRIVE_TYPES", types, sizeof types);
  if (!root || !*root) return DRIVE_NO_ROOT_DIR;
  char letter = char(toupper(BYTE(root[0])));
  for (const char* p = types; p[0] && p[1]; p += 2)
    if (toupper(BYTE(p[0])) == letter) return UINT(p[1] - '0');
  return DRIVE_FIXED;
}

DWORD WINAPI FakeGetConnection(LPCSTR, LPSTR remote, LPDWORD size) {
  static const char share[] = "\\\\server\\share";
  if (*size < sizeof share) {
    *size = sizeof share;
    return ERROR_MORE_DATA;
  }
  strcpy(remote, share);
  return NO_ERROR;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
}
