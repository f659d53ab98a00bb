// Step 79: the designer's property dialogs. The tour plays the developer:
// it opens the calendar's dialog 700 and the list view's sheet through
// IdePropEditor, as the designer does for "... Properties...", chooses
// settings, confirms with OK, checks the stored blocks byte by byte and
// shows the objects with their new settings (event 3).
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ambcal.h"
#include "ambide.h"
#include "ambideeditor.h"
#include "amblv.h"
#include "dialogids.h"
#include "hostrt.h"
#include "tour.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Little-endian fields as the record layouts give them.
struct LE {
  Bytes b;
  // Values go out low byte first. str writes a one-byte length and no terminator, so strings must
  // stay under 256 characters.
  LE& u8(unsigned v) { b.push_back(uint8_t(v)); return *this; }
  LE& u16(unsigned v) { return u8(v & 0xFF).u8(v >> 8); }
  LE& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
  LE& str(const std::string& s) { u8(unsigned(s.size())); b.insert(b.end(), s.begin(), s.end()); return *this; }
};

// The form outline as text: the indented Custom lines sit inside the form, @ lines set attributes,
// and the AK: class names pick the library's calendar and list view.
const char* const FormText =
    "Form frmDialogs\n"
    "  @title = Designer dialogs\n"
    "  @rect = 40 40 420 220\n"
    "  Custom calDialog\n"
    "    @class = AK:cCalendar\n"
    "    @rect = 8 8 180 160\n"
    "  Custom lvDialog\n"
    "    @class = AK:cListView\n"
    "    @rect = 196 8 210 160\n";

// The dialog the designer opened, acted on from the message loop once it
// is set up (a sheet gets its caption after it activates).
HHOOK g_hook;
// Holds the action for the next dialog. edit sets it and actSoon takes it out, so it runs at most
// once per edit.
std::function<void(HWND)> g_act;
HWND g_dialog;

// The thread timer is killed first so it fires only once. Moving g_act out and clearing it keeps a
// later activation from starting the action again, and a dialog that has already closed is
// skipped.
void CALLBACK actSoon(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  auto act = std::move(g_act);
  g_act = nullptr;
  if (act && IsWindow(g_dialog)) act(g_dialog);
}

LRESULT CALLBACK watchDialogs(int code, WPARAM wParam, LPARAM lParam) {
  char cls[16] = "";
  // Only activations of class #32770, the standard dialog class, count, and only while an action
  // is waiting. Acting from a 50 ms timer instead of inside the hook lets the activation finish
  // first.
  if (code == HCBT_ACTIVATE && g_act && GetClassNameA(HWND(wParam), cls, sizeof cls) && !lstrcmpA(cls, "#32770")) {
    g_dialog = HWND(wParam);
    SetTimer(nullptr, 0, 50, actSoon);
  }
  return CallNextHookEx(g_hook, code, wParam, lParam);
}

// Runs the object's editor with `act` answering its dialog.
LONG edit(HWND form, HWND object, std::function<void(HWND)> act) {
  g_act = std::move(act);
  // The hook covers only this thread and only the IdePropEditor call, which runs the dialog, so
  // the timer fires inside it. g_act is cleared afterwards in case no dialog ever activated.
  g_hook = SetWindowsHookExA(WH_CBT, watchDialogs, nullptr, GetCurrentThreadId());
  LONG result = IdePropEditor(form, object);
  UnhookWindowsHookEx(g_hook);
  g_act = nullptr;
  return result;
}

std::string caption(HWND w) {
  char text[128] = "";
  GetWindowTextA(w, text, sizeof text);
  return text;
}

// click sends BM_CLICK to the control itself; press sends the BN_CLICKED command straight to the
// dialog or page.
void click(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
void press(HWND dialog, int id) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(dialog, id)));
}

Bytes stored(HOUTLINE o, HITEM item, const char* name) {
  HSTRING s = 0;
  Bytes bytes;
  if (HostGetStrProperty(o, item, name, &s) && s) {
    DWORD size = 0;
    const uint8_t* data = reinterpret_cast<const uint8_t*>(HostStrLock(s, &size));
    // The last byte, the trailing zero a block is stored with, is dropped so the result compares
    // with a block built without it. A missing property or empty string gives no bytes.
    if (data && size) bytes.assign(data, data + size - 1);
  }
  HostStrFree(s);
  return bytes;
}

std::string hex(const Bytes& b) {
  std::string text;
  char two[4];
  for (uint8_t v : b) {
    // Three characters per byte plus the terminator fit the four-byte buffer.
    wsprintfA(two, "%02X ", v);
    text += two;
  }
  return text;
}

void calendarDialog(Tour& t, HWND form, HOUTLINE o) {
  std::string seen;
  LONG result = edit(form, HostWindowOfItem(o, HostFindItem(o, 0, "calDialog")), [&](HWND d) {
    seen = caption(d);
    // The clicks flip check boxes from the dialog's starting state; the expected block below holds
    // gridlines 1, extra days 0 and alternate 1 afterwards.
    click(d, IDC_CalShowGridlines);
    click(d, IDC_CalAlternateButtons);
    click(d, IDC_CalShowExtra);
    click(d, IDC_CalStaticDate);
    SetDlgItemTextA(d, IDC_CalStaticText, "2024-02-14");
    t.screenshot(d, "designer_calendar_dialog");
    // OK is posted, not sent, so the dialog handles it in its own loop after this action has
    // returned.
    PostMessageA(d, WM_COMMAND, IDOK, 0);
  });
  t.check(result == 1 && seen == "Calendar Properties", "\"%s\": gridlines, alternate buttons, no extra days, "
          "static date 2024-02-14, OK (result %ld)", seen.c_str(), result);
  // In the second section extra days is the fourth byte and gridlines the fifth. The static date
  // goes in as a u32 of 1 and its length-prefixed text, and alternate is the last byte.
  Bytes expected = LE()
                       .u32(1).u8(0).u8(1).u8(0).u8(1).u8(0).u8(1)       // generic part
                       .u32(2).u8(0).u8(1).u8(1).u8(0).u8(1).u8(0)       // etched .. special
                       .u32(1).str("2024-02-14").u8(1).b;                // static date, alternate
  Bytes block = stored(o, HostFindItem(o, 0, "calDialog"), "AK:Calendar");
  t.check(block == expected, "AK:Calendar: %s", hex(block).c_str());
}

void listViewSheet(Tour& t, HWND form, HOUTLINE o) {
  std::string seen;
  std::vector<std::string> tabs;
  LONG result = edit(form, HostWindowOfItem(o, HostFindItem(o, 0, "lvDialog")), [&](HWND sheet) {
    seen = caption(sheet);
    HWND tab = HWND(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
    for (int i = 0; i < int(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0)); ++i) {
      char text[64] = "";
      TCITEMA item{};
      item.mask = TCIF_TEXT;
      item.pszText = text;
      item.cchTextMax = sizeof text;
      SendMessageA(tab, TCM_GETITEMA, i, LPARAM(&item));
      tabs.push_back(text);
    }
    // Page 4 is used as the styles page and page 0 as the columns page; each page's handle is
    // fetched after it is selected.
    SendMessageA(sheet, PSM_SETCURSEL, 4, 0);
    HWND styles = HWND(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    click(styles, IDC_StyReport);
    click(styles, IDC_StyGridLines);
    SendMessageA(sheet, PSM_SETCURSEL, 0, 0);
    HWND columns = HWND(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    // Each pass fills in the column text and width and adds a column, giving Customer at 120 and
    // Balance at 80.
    for (auto [text, width] : {std::pair{"Customer", "120"}, std::pair{"Balance", "80"}}) {
      SetDlgItemTextA(columns, IDC_ColText, text);
      SetDlgItemTextA(columns, IDC_ColWidth, width);
      press(columns, IDC_ColAdd);
    }
    t.screenshot(sheet, "designer_listview_sheet");
    PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
  });
  std::string tabText;
  for (const auto& s : tabs) tabText += (tabText.empty() ? "" : ", ") + s;
  t.check(result == 1 && seen == "cListView Properties", "\"%s\" with the pages %s: report view, grid lines, two "
          "columns, OK (result %ld)", seen.c_str(), tabText.c_str(), result);
  LE e;
  // The class record is spelled out by hand: 0xFFFF, 1, the name length 12 and the 12 bytes of
  // SHdrLBColumn. The columns follow with 120 and 80 pixels, then three 0xFFFFFFFF values after
  // the u32 of 2.
  e.u16(2).u16(0xFFFF).u16(1).u16(12);
  for (char c : std::string("SHdrLBColumn")) e.u8(uint8_t(c));
  e.str("Customer").u32(120).u32(0).u16(0x8001).str("Balance").u32(80).u32(0);
  e.u32(2).u32(0xFFFFFFFF).u32(0xFFFFFFFF).u32(0xFFFFFFFF).u32(1).u32(0).u32(0).u16(0).u16(0).u32(1);
  Bytes block = stored(o, HostFindItem(o, 0, "lvDialog"), "AK:HeaderListBox");
  t.check(block == e.b, "AK:HeaderListBox: %u bytes as the record layout gives them", unsigned(block.size()));
}

void run(Tour& t) {
  HOUTLINE o = HostOutlineFromText(FormText, nullptr);
  HWND form = o ? HostCreateWindow(o, HostFindItem(o, 0, "frmDialogs"), nullptr, 0, 0) : nullptr;
  t.check(form != nullptr, "a design-time form with a calendar and a list view");
  if (!form) {
    HostReleaseApp(o);
    return;
  }
  calendarDialog(t, form, o);
  listViewSheet(t, form, o);
  HWND cal = HostWindowOfItem(o, HostFindItem(o, 0, "calDialog"));
  HWND lv = HostWindowOfItem(o, HostFindItem(o, 0, "lvDialog"));
  // Event 3 makes each control apply the blocks the dialogs stored, before the settings are read
  // back.
  IdePropNotify(cal, 0, IDE_EVENT_CHANGED);
  IdePropNotify(lv, 0, IDE_EVENT_CHANGED);
  LONG style = AmbCalGetStyle(reinterpret_cast<void*>(HostGetAnnouncedPointer(cal)));
  // The 0x1400 mask needs both the 0x0400 and 0x1000 bits, and 0x0100 must be clear.
  t.check((style & 0x1400) == 0x1400 && !(style & 0x0100),
          "event 3: the calendar shows gridlines and alternate buttons, no extra days (style 0x%04lX)", style);
  CHeaderListBox* list = AmbLVGetListView(reinterpret_cast<CDlgHeaderLB*>(HostGetAnnouncedPointer(lv)));
  LONG format = 0, width = 0;
  HSTRING text = 0;
  // Column index 1 is the second column, Balance, the one added last.
  bool column = list && AmbLVGetColumn(list, 1, &format, &width, &text);
  t.check(column && width == 80 && !lstrcmpA(HostStrLock(text, nullptr), "Balance"),
          "event 3: the list view's second column is \"%s\", %ld pixels", column ? HostStrLock(text, nullptr) : "",
          width);
  HostStrFree(text);
  t.screenshot(form, "designer_dialogs_applied");
  DestroyWindow(form);
  HostReleaseApp(o);
}

TourStep step("79-designer-dialogs", "Designer: property dialogs through IdePropEditor", run);

} // namespace
