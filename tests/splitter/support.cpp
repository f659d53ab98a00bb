/*
 * Helpers for the splitter tests. Forms are built from outline text through the host API, shown
 * and painted, and torn down in the order window first, then outline. `pump` drains the queue so
 * posted work is done before geometry or pixels are read. Rectangles are reported in parent client
 * co-ordinates, and pixels are read through a window DC. A separate plain parent window class
 * counts colour messages for controls created directly with a host creation block.
 */
#include "support.h"

#include <stdexcept>

namespace splittest {

void pump() {
  MSG m;
  // PeekMessage returns at once when the queue is empty, so this never waits for new messages.
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

HOUTLINE makeOutline(const std::string& text) {
  LONG line = 0;
  HOUTLINE outline = HostOutlineFromText(text.c_str(), &line);
  // The parser reports the failing line through `line`, and that line goes into the exception
  // text.
  if (!outline) throw std::runtime_error("outline line " + std::to_string(line));
  return outline;
}

HWND createForm(HOUTLINE outline, const char* formName, DWORD mode, DWORD extra) {
  HWND form = HostCreateWindow(outline, HostFindItem(outline, 0, formName), nullptr, mode, extra);
  if (form) {
    // Showing and updating paints the form before any pixel is read. Pumping still runs even when
    // creation failed.
    ShowWindow(form, SW_SHOW);
    UpdateWindow(form);
  }
  pump();
  return form;
}

Form::Form(const std::string& text, DWORD mode, DWORD extra) : outline_(makeOutline(text)), form_(nullptr) {
  // The form's name is text field 1 of the first child of the outline's top item. The string is
  // freed once creation has used it.
  HITEM top = HostFirstChild(outline_, HostGetTopItem(outline_));
  HSTRING name = 0;
  HostGetItemText(outline_, top, 1, &name);
  form_ = createForm(outline_, HostStrLock(name, nullptr), mode, extra);
  HostStrFree(name);
}

Form::~Form() {
  // The window is destroyed before the outline it was created from is released.
  if (form_) DestroyWindow(form_);
  HostReleaseApp(outline_);
}

RECT rectInParent(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  // Maps the window's screen rectangle into the parent's client co-ordinates as two points.
  MapWindowPoints(nullptr, GetParent(w), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

COLORREF pixel(HWND w, int x, int y) {
  HDC dc = GetDC(w);
  COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(w, dc);
  return c;
}

} // namespace splittest

namespace splittest {

namespace {
// Counts across every parent made in the process and is never reset, so tests compare before and
// after.
int g_colorMessages;

LRESULT CALLBACK parentProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  // Message 0x19 and the whole WM_CTLCOLORMSGBOX to WM_CTLCOLORSTATIC range are counted and
  // answered with `ColorAnswer` instead of a brush.
  if (m == 0x19 || (m >= WM_CTLCOLORMSGBOX && m <= WM_CTLCOLORSTATIC)) {
    ++g_colorMessages;
    return ColorAnswer;
  }
  return DefWindowProcA(w, m, wp, lp);
}
} // namespace

HWND makeParent() {
  static bool registered = false;
  // The class is registered on the first call only.
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = parentProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "SplitterTestParent";
    RegisterClassA(&wc);
    registered = true;
  }
  HWND w = CreateWindowExA(0, "SplitterTestParent", "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 400,
                           nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  pump();
  return w;
}

int colorMessagesSeen() { return g_colorMessages; }

HWND makeControl(const char* cls, HWND parent, int width, int height, DWORD mode, DWORD extra) {
  // The creation block is passed as the create parameter. Its fields are its own size, the mode
  // and `extra`; the control gets child id 7.
  HostCreateBlock block{sizeof(HostCreateBlock), mode, extra, 0, 0};
  HWND w = CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE, 10, 10, width, height, parent, HMENU(7),
                           GetModuleHandleA(nullptr), &block);
  pump();
  return w;
}

} // namespace splittest
