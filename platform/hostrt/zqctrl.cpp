// The host's dialog-control classes that table windows build their forms
// and definition dialogs from: global superclasses of the system's dialog,
// static and button classes.
//
// "ZQCtrlBorDialog"   "#32770" as it is (a dialog template names it as its class)
// "ZQCtrlCanvas"      "STATIC", always drawn as an etched vertical line (SS_ETCHEDVERT)
// "ZQCtrlCheckBox"    "BUTTON" (the creator gives BS_AUTOCHECKBOX)
// "ZQCtrlRadioButton" "BUTTON" (the creator gives BS_AUTORADIOBUTTON)
// "ZQCtrlGroupBox"    "BUTTON" (BS_GROUPBOX) that passes its children's
//                     WM_COMMAND and colour requests on to its own parent,
//                     so buttons placed inside it report like its siblings
#include "runtime.h"

#include <iterator>

namespace hostrt {

namespace {

struct ZqClass {
  const char* name;
  const char* systemClass;
  WNDPROC proc;        // ours, or null: the system's own
  WNDPROC systemProc;  // filled at registration
};

LRESULT CALLBACK canvasProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK groupBoxProc(HWND, UINT, WPARAM, LPARAM);

ZqClass g_zq[] = {
    {"ZQCtrlBorDialog", "#32770", nullptr, nullptr},
    {"ZQCtrlCanvas", "STATIC", canvasProc, nullptr},
    {"ZQCtrlCheckBox", "BUTTON", nullptr, nullptr},
    {"ZQCtrlGroupBox", "BUTTON", groupBoxProc, nullptr},
    {"ZQCtrlRadioButton", "BUTTON", nullptr, nullptr},
};

LRESULT CALLBACK canvasProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    SetWindowLongA(w, GWL_STYLE, (GetWindowLongA(w, GWL_STYLE) & ~SS_TYPEMASK) | SS_ETCHEDVERT);
    reinterpret_cast<CREATESTRUCTA*>(lp)->style = GetWindowLongA(w, GWL_STYLE);
  }
  return CallWindowProcA(g_zq[1].systemProc, w, msg, wp, lp);
}

LRESULT CALLBACK groupBoxProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
  case WM_COMMAND:
  case WM_CTLCOLORBTN:
  case WM_CTLCOLORSTATIC:
    if (HWND parent = GetParent(w)) return SendMessageA(parent, msg, wp, lp);
    break;
  }
  return CallWindowProcA(g_zq[3].systemProc, w, msg, wp, lp);
}

} // namespace

void registerZqClasses(HINSTANCE instance) {
  for (ZqClass& c : g_zq) {
    WNDCLASSA wc{};
    if (!GetClassInfoA(nullptr, c.systemClass, &wc)) continue;
    c.systemProc = wc.lpfnWndProc;
    if (c.proc) wc.lpfnWndProc = c.proc;
    wc.style |= CS_GLOBALCLASS;
    wc.hInstance = instance;
    wc.lpszClassName = c.name;
    RegisterClassA(&wc);
  }
}

void unregisterZqClasses(HINSTANCE instance) {
  for (const ZqClass& c : g_zq) UnregisterClassA(c.name, instance);
}

} // namespace hostrt
