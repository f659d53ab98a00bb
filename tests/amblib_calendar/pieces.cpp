/*
 * Test helpers that capture OutputDebugString text with a vectored exception handler, record what
 * reaches a parent window, drain the thread's queue, read painted pixels and count the process's
 * GDI objects. The parent's procedure finds its Parent object through GWLP_USERDATA, so it records
 * nothing until the constructor stores the pointer. DebugCapture reaches its string through one
 * global pointer, so only one capture can run at a time.
 */
#include "pieces.h"

#include <winternl.h>

namespace pieces {
namespace {

std::string* g_text;

LONG CALLBACK captureDebugString(EXCEPTION_POINTERS* info) {
  EXCEPTION_RECORD* r = info->ExceptionRecord;
  // Other exceptions, or any that arrive while no capture is running, go on to the other handlers;
  // parameter 1 holds the address of the text.
  if (r->ExceptionCode != DBG_PRINTEXCEPTION_C || !g_text || r->NumberParameters < 2)
    return EXCEPTION_CONTINUE_SEARCH;
  *g_text += reinterpret_cast<const char*>(r->ExceptionInformation[1]);
  return EXCEPTION_CONTINUE_EXECUTION;
}

LRESULT CALLBACK parentProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  // This is null during CreateWindowExA, so messages sent while the window is being made go only
  // to DefWindowProcA.
  auto* self = reinterpret_cast<Parent*>(GetWindowLongPtrA(w, GWLP_USERDATA));
  if (self) {
    switch (m) {
    case WM_COMMAND:
      self->commands.push_back({wp, lp});
      return 0;
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT: {
      self->colorMessages.push_back(m);
      // The text colour is set before the brush is chosen, so it applies even when no brush
      // answers.
      if (self->textColor != CLR_INVALID) SetTextColor(HDC(wp), self->textColor);
      HBRUSH answer = m == WM_CTLCOLORLISTBOX ? self->listBrush : self->editBrush;
      // A null brush breaks to DefWindowProcA, which supplies the default colours.
      if (answer) return LRESULT(answer);
      break;
    }
    default:
      if (m >= WM_CTLCOLORMSGBOX && m <= WM_CTLCOLORSTATIC) self->colorMessages.push_back(m);
    }
  }
  return DefWindowProcA(w, m, wp, lp);
}

} // namespace

DebugCapture::DebugCapture() {
  g_text = &text;
  // First argument 1 puts this handler ahead of those already added.
  AddVectoredExceptionHandler(1, captureDebugString);
}
DebugCapture::~DebugCapture() {
  RemoveVectoredExceptionHandler(reinterpret_cast<void*>(captureDebugString));
  g_text = nullptr;
}

Parent::Parent() {
  // The static runs the registration once per process, and every later Parent reuses the class.
  static ATOM cls = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = parentProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "PiecesTestParent";
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    return RegisterClassA(&wc);
  }();
  (void)cls;
  hwnd = CreateWindowExA(0, "PiecesTestParent", "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                         400, 300, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, LONG_PTR(this));
}

Parent::~Parent() {
  // The pointer is cleared first, so messages sent during destruction do not touch this object.
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
  DestroyWindow(hwnd);
}

const std::vector<std::pair<WPARAM, LPARAM>>& Parent::pump() {
  pumpMessages();
  return commands;
}

void pumpMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// What the window draws, asked with WM_PRINTCLIENT into a bitmap of our
// own: another test program's window over ours cannot spoil it.
COLORREF pixel(HWND window, int x, int y) {
  RECT r;
  GetClientRect(window, &r);
  HDC screen = GetDC(window);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right, r.bottom);
  HGDIOBJ old = SelectObject(mem, bitmap);
  SendMessageA(window, WM_PRINTCLIENT, WPARAM(mem), PRF_CLIENT);
  COLORREF c = GetPixel(mem, x, y);
  // The original bitmap is put back first, because a bitmap still selected into a DC cannot be
  // deleted.
  SelectObject(mem, old);
  DeleteObject(bitmap);
  DeleteDC(mem);
  ReleaseDC(window, screen);
  return c;
}

int gdiObjects() {
  // The process's GDI handle table: 65,536 entries of 24 bytes, the
  // object type in byte 14 (0 = free), at offset 0x94 of the PEB.
  using Query = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
  auto query = reinterpret_cast<Query>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
  PROCESS_BASIC_INFORMATION info{};
  if (!query || query(GetCurrentProcess(), 0 /* ProcessBasicInformation */, &info, sizeof info, nullptr) != 0)
    return -1;
  auto* peb = reinterpret_cast<const BYTE*>(info.PebBaseAddress);
  auto* table = *reinterpret_cast<const BYTE* const*>(peb + 0x94);
  if (!table) return -1;
  int count = 0;
  for (int i = 0; i < 65536; ++i)
    if (table[i * 24 + 14]) ++count;
  return count;
}

} // namespace pieces
