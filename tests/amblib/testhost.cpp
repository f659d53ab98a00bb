/*
 * Test helpers that use process-wide state. DebugCapture's constructor points g_pieces at its own
 * vector and installs captureDebugString first in line, so each OutputDebugStringA text raised
 * while it lives is copied there as one entry; joined concatenates the entries. The destructor
 * clears g_pieces, so with more than one capture alive, only the most recently built one receives
 * text. makeWindow creates windows of a do-nothing class, and writeTempFile puts bytes into a file
 * in the temp folder.
 */
#include "testhost.h"

namespace amblibtest {
namespace {

std::vector<std::string>* g_pieces;

// A debug print arrives as DBG_PRINTEXCEPTION_C with the text's address as its second parameter.
// It is copied into a std::string at once, and the caller resumes as though the print were
// handled. Any other exception, or a print while no capture is alive, goes on to the other
// handlers.
LONG CALLBACK captureDebugString(EXCEPTION_POINTERS* info) {
  EXCEPTION_RECORD* r = info->ExceptionRecord;
  if (r->ExceptionCode != DBG_PRINTEXCEPTION_C || !g_pieces || r->NumberParameters < 2)
    return EXCEPTION_CONTINUE_SEARCH;
  g_pieces->push_back(reinterpret_cast<const char*>(r->ExceptionInformation[1]));
  return EXCEPTION_CONTINUE_EXECUTION;
}


LRESULT CALLBACK plainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

} // namespace

DebugCapture::DebugCapture() {
  g_pieces = &pieces;
  AddVectoredExceptionHandler(1, captureDebugString);
}
DebugCapture::~DebugCapture() {
  RemoveVectoredExceptionHandler(reinterpret_cast<void*>(captureDebugString));
  g_pieces = nullptr;
}
std::string DebugCapture::joined() const {
  std::string all;
  for (const auto& p : pieces) all += p;
  return all;
}

HWND makeWindow() {
  // The class is registered on the first call only; later windows reuse it.
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = plainProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "AmblibTestWindow";
    RegisterClassA(&wc);
    registered = true;
  }
  return CreateWindowExA(0, "AmblibTestWindow", "test", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

std::string writeTempFile(const std::string& name, const std::vector<unsigned char>& bytes) {
  char dir[MAX_PATH];
  // GetTempPathA's result ends in a backslash, so the name is appended directly. CREATE_ALWAYS
  // replaces an older file of that name.
  GetTempPathA(MAX_PATH, dir);
  std::string path = std::string(dir) + name;
  HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(f, bytes.data(), DWORD(bytes.size()), &written, nullptr);
  CloseHandle(f);
  return path;
}

} // namespace amblibtest
