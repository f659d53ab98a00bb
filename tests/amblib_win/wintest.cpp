/*
 * Helpers the window tests share: a window class, registered once, whose procedure records menu,
 * command and system command messages per window; readers for that record; a host string
 * converter; and loaders that write a bitmap or icon to a temporary file and load it with
 * AmbPicLoad. The record map is a function-local static, so it exists before the first window, and
 * each window's entry is dropped at WM_NCDESTROY.
 */
#include "wintest.h"

#include <map>

#include "ambframe.h"
#include "ambwin.h"
#include "imagebytes.h"
#include "testhost.h"

namespace wintest {
namespace {

std::map<HWND, std::vector<Received>>& records() {
  static std::map<HWND, std::vector<Received>> all;
  return all;
}

LRESULT CALLBACK recordingProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  // A WM_SYSCOMMAND is recorded and then answered with 0, so a system command such as SC_CLOSE
  // never acts on the window.
  if (m == AKM_MenuSelect || m == WM_COMMAND || m == WM_SYSCOMMAND) records()[w].push_back({m, wp, lp});
  if (m == WM_SYSCOMMAND) return 0;
  // Erasing the record here keeps a later window with a reused handle from inheriting it.
  if (m == WM_NCDESTROY) records().erase(w);
  return DefWindowProcA(w, m, wp, lp);
}

} // namespace

HWND makeRecordingWindow(HMENU menu, const char* title) {
  // The class is registered on the first call only; later calls reuse it.
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = recordingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = "AmbWinTestRecorder";
    RegisterClassA(&wc);
    registered = true;
  }
  return CreateWindowExA(0, "AmbWinTestRecorder", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 400, 300,
                         nullptr, menu, GetModuleHandleA(nullptr), nullptr);
}

// operator[] creates an empty record for a window never seen, so this returns an empty vector.
const std::vector<Received>& received(HWND window) { return records()[window]; }
void forget(HWND window) { records()[window].clear(); }

std::string take(HSTRING s) {
  const char* p = s ? HostStrLock(s, nullptr) : nullptr;
  std::string t = p ? p : "";
  if (s) HostStrFree(s);
  return t;
}

LPVOID loadBitmapPicture(unsigned colour) {
  auto bytes = amblibtest::makeBmp24(16, 16, [colour](int x, int y) { return x == 0 && y == 0 ? 0xFFFFFFu : colour; });
  // The colour is part of the file name, so pictures of different colours do not share a file.
  std::string path = amblibtest::writeTempFile("ambwin_" + std::to_string(colour) + ".bmp", bytes);
  return AmbPicLoad(PIC_LoadFile | PIC_FormatBitmap, path.c_str(), nullptr);
}

LPVOID loadIconPicture() {
  std::string path = amblibtest::writeTempFile("ambwin_icon.ico", amblibtest::makeIco({32}));
  return AmbPicLoad(PIC_LoadFile | PIC_FormatIcon, path.c_str(), nullptr);
}

} // namespace wintest
