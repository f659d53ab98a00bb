// The host's designer at work on a form with one of every library control:
// the tool bitmap and the properties commands, the form made in design mode
// and shown with the developer's stored settings and sample contents
// (event 2), the design options in the host's log, changed settings shown
// again (event 3), and the same form at run time, where each control reads
// its block itself.
#include <cstdint>
#include <string>
#include <vector>

#include "ambcal.h"
#include "ambide.h"
#include "amblv.h"
#include "amboutline.h"
#include "ambpal.h"
#include "ambsplit.h"
#include "hostrt.h"
#include "tour.h"

namespace {

std::string programFolder() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string s = path;
  // The path is cut after its last backslash or slash, so the result keeps the trailing separator
  // and a file name can be appended directly. A path with neither gives an empty folder.
  return s.substr(0, s.find_last_of("\\/") + 1);
}

// ---- property blocks, little-endian, as the records lay them out ----

class Bytes {
public:
  Bytes& u8(uint8_t v) { data.push_back(v); return *this; }
  // Values go out low byte first: u16(0x8001) appends 01 80, and u32 writes its low half, then its
  // high half.
  Bytes& u16(uint16_t v) { return u8(uint8_t(v)).u8(uint8_t(v >> 8)); }
  Bytes& u32(uint32_t v) { return u16(uint16_t(v)).u16(uint16_t(v >> 16)); }
  Bytes& str(const std::string& s) {
    // The length goes in one byte, so a string must be under 256 characters; no terminator follows
    // the text.
    u8(uint8_t(s.size()));
    data.insert(data.end(), s.begin(), s.end());
    return *this;
  }
  Bytes& newClass(const std::string& name) {
    // A class record is 0xFFFF, 1 and a 16-bit name length, then the name without a terminator.
    // The blocks below write it for the first item of a class and a 0x8001 word for each later
    // item.
    u16(0xFFFF).u16(1).u16(uint16_t(name.size()));
    data.insert(data.end(), name.begin(), name.end());
    return *this;
  }
  Bytes& append(const Bytes& b) {
    data.insert(data.end(), b.data.begin(), b.data.end());
    return *this;
  }
  std::vector<uint8_t> data;
};

struct CalendarChoice {
  // Each field is a 0/1 flag; calendarBlock writes them in its own byte order and calendarStyle
  // turns them into style bits.
  uint8_t etched, gridlines, showExtra, alternate;
};
// Buttons, keyboard and focus on; the choice's look.
Bytes calendarBlock(const CalendarChoice& c) {
  Bytes b;
  // Two sections, led by u32 values 1 and 2. The second puts showExtra before gridlines, unlike
  // the struct's field order, and ends with a zero u32, an empty string and alternate.
  b.u32(1).u8(0).u8(1).u8(0).u8(1).u8(0).u8(1);
  return b.u32(2).u8(c.etched).u8(1).u8(1).u8(c.showExtra).u8(c.gridlines).u8(0).u32(0).str("").u8(c.alternate);
}
LONG calendarStyle(const CalendarChoice& c) {
  // Five bits are always set (0x02CC together) and each flag adds one. FirstCalendar {0,1,1,0}
  // gives 0x02CC | 0x0100 | 0x0400 = 0x07CC; ChangedCalendar {1,1,0,1} gives 0x02CC | 0x0010 |
  // 0x0400 | 0x1000 = 0x16DC.
  return 0x0004 | 0x0008 | 0x0040 | 0x0080 | 0x0200 | (c.etched ? 0x0010 : 0) | (c.showExtra ? 0x0100 : 0) |
         (c.gridlines ? 0x0400 : 0) | (c.alternate ? 0x1000 : 0);
}

Bytes comboCalBlock(const std::string& picture) {
  Bytes b;
  b.u32(1).u8(1).u8(1).u8(1).u8(1).u8(0).u8(1);
  b.u32(2).u8(0).u8(1).u8(1).u8(1).u8(0).u8(0).u32(0).str("").u8(0);
  // The first two sections follow calendarBlock's layout with fixed values; a third section adds a
  // flag and the date picture string.
  return b.u32(1).u8(1).str(picture);
}

Bytes paletteBlock(const std::vector<COLORREF>& colors, const char* entry) {
  Bytes b;
  // The colour count leads as a 16-bit word; each COLORREF is stored as its raw 32-bit value.
  b.u16(uint16_t(colors.size()));
  for (size_t i = 0; i < colors.size(); ++i) {
    if (i == 0) b.newClass("SPaletteColor"); else b.u16(0x8001);
    b.u32(1).u32(colors[i]);
  }
  // After the colours comes a one-entry menu section with its own class record and the menu text,
  // then a fixed tail.
  b.u16(1).newClass("SPaletteMenu").u32(1).str(entry).u16(7);
  return b.u32(1).u8(0).u8(0).u8(1).u8(1).u32(4);
}

Bytes listViewBlock(COLORREF background, const char* first, const char* second) {
  Bytes b;
  // Two columns: the first carries the class record, the second the 0x8001 word. Each has its
  // title, width in pixels (150, 90) and a final u32 (0, then 1).
  b.u16(2).newClass("SHdrLBColumn").str(first).u32(150).u32(0).u16(0x8001).str(second).u32(90).u32(1);
  return b.u32(2).u32(background).u32(0xFFFFFFFF).u32(0xFFFFFFFF).u32(0x0001 /* report */).u32(0).u32(0)
      .u16(0).u16(0).u32(0x0001 /* gridlines */);
}

Bytes comboListBlock(COLORREF background) {
  Bytes b;
  b.u32(1).u8(0).str("");
  // The combo's list is a whole listViewBlock placed between a short prefix and a trailing u32 of
  // 1, so its columns are always Customer and City.
  return b.append(listViewBlock(background, "Customer", "City")).u32(1);
}

Bytes splitterBlock(COLORREF face) {
  Bytes b;
  // Four colours follow the leading u32; only the second one, face, differs between calls.
  b.u32(1).u32(0x000000).u32(face).u32(0xFFFFFF).u32(0x808080);
  return b.u32(2).u32(0).u32(1).u32(1).u32(1 /* vertical */).u8(1).u8(1);
}

// The picture list of a picture box: entries with the library's bitmaps.
Bytes picItemsBlock() {
  Bytes b;
  // Three entries, each with a running number, a 0x0201 word, a caption and a bitmap name in
  // amblib.dll. Only the first carries the PICITEM class record.
  b.u16(3).newClass("PICITEM").u32(1).u16(0x0201).str("Open folder").str("amblib.dll").str("fdropen");
  b.u16(0x8001).u32(2).u16(0x0201).str("Hard disk").str("amblib.dll").str("drvhard2");
  return b.u16(0x8001).u32(3).u16(0x0201).str("TrueType font").str("amblib.dll").str("fontrtyp");
}

Bytes spinBlock(int32_t minimum, int32_t maximum, int32_t increment, int32_t adjust) {
  Bytes b;
  // Signed limits are stored in two's complement, so -2 is written FE FF FF FF and -100 is written
  // 9C FF FF FF.
  return b.u32(uint32_t(minimum)).u32(uint32_t(maximum)).u32(uint32_t(increment)).u32(uint32_t(adjust));
}

void store(HOUTLINE o, const char* item, const char* name, const Bytes& b) {
  std::vector<uint8_t> block(b.data);
  // A zero byte is appended to every block before it is stored. The size is passed as a WORD, so a
  // block plus that byte must stay within 65535 bytes.
  block.push_back(0);
  HostSetStrProperty(o, HostFindItem(o, 0, item), name, block.data(), WORD(block.size()));
}

// ---- the two forms ----

const char* const Controls[] = {"calDesign",      "palDesign",      "cmbDateDesign",   "cmbColorDesign",
                                "cmbListDesign",  "spnDesign",      "mtrDesign",       "lvDesign",
                                "lbColorsDesign", "cmbFontsDesign", "lbOutlineDesign", "lbPicturesDesign",
                                "lbRadioDesign",  "cmbDrivesDesign", "lbDirDesign",     "lbDirTreeDesign",
                                "lbFontNamesDesign", "cmbPicItemsDesign"};

// The host-language classes of the library's boxes make them outline boxes
// while the designer creates them.
void HOSTAPI makeOutlineBoxes(HWND w, CREATESTRUCTA* cs, HOUTLINE o, HITEM item, LPVOID) {
  // Installed only while create makes the two forms. For list and combo box items with a non-empty
  // host class, it passes the CREATESTRUCT to AmbListSetStyle with 0x40.
  LONG type = HostItemType(o, item);
  char hostClass[64] = "";
  HostGetItemTypeText(o, item, HOST_ATTR_HOSTCLASS, hostClass, sizeof hostClass);
  if ((type == HOST_ITEM_LISTBOX || type == HOST_ITEM_COMBOBOX) && hostClass[0]) AmbListSetStyle(w, 0x40, cs);
}

struct Forms {
  HOUTLINE o;
  HWND form = nullptr, split = nullptr;
  // Each call looks the item up by name in the outline again; pointer then casts the address
  // announced on that window to the type the caller names.
  HWND window(const char* name) const { return HostWindowOfItem(o, HostFindItem(o, 0, name)); }
  template <class T = void> T* pointer(const char* name) const {
    return reinterpret_cast<T*>(HostGetAnnouncedPointer(window(name)));
  }
};

Forms create(Tour& t, HOUTLINE o, DWORD mode) {
  Forms f{o};
  // The callback is set only around the two creations and cleared afterwards, so windows made
  // later are left alone. The splitter's form is made only when the outer form exists, with that
  // form as its parent.
  HostSetCreateCallback(makeOutlineBoxes, nullptr);
  f.form = HostCreateWindow(o, HostFindItem(o, 0, "frmDesigner"), t.form, mode, 0);
  if (f.form) f.split = HostCreateWindow(o, HostFindItem(o, 0, "frmDesignerSplit"), f.form, mode, 0);
  HostSetCreateCallback(nullptr, nullptr);
  t.pump(50);
  return f;
}

void destroy(Tour& t, Forms& f) {
  // Destroying the outer form also destroys the splitter's form created under it. Both handles are
  // cleared, so a second destroy does nothing.
  if (f.form) DestroyWindow(f.form);
  f.form = f.split = nullptr;
  t.pump();
}

std::string command(HWND w) {
  char text[IDE_COMMAND_MAX] = "";
  IdePropGetCommand(w, text);
  return text;
}

LONG listCount(HWND box) { return HostListCount(box); }

std::string logText() {
  // The first call, with no buffer, returns the length. The second fills length + 1 bytes so the
  // terminator fits, and resize then drops it.
  LONG length = HostTestLog(nullptr, 0);
  std::string log(size_t(length) + 1, '\0');
  HostTestLog(&log[0], length + 1);
  log.resize(size_t(length));
  return log;
}
int countLines(const std::string& log, const std::string& prefix) {
  int n = 0;
  // Every occurrence counts, not only those at the start of a line, because the search restarts
  // one character after each match.
  for (size_t at = log.find(prefix); at != std::string::npos; at = log.find(prefix, at + 1)) ++n;
  return n;
}

const CalendarChoice FirstCalendar{0, 1, 1, 0};
const CalendarChoice ChangedCalendar{1, 1, 0, 1};
const COLORREF Teal = RGB(0, 128, 128), Orange = RGB(255, 128, 0), Plum = RGB(128, 0, 128);
const COLORREF ListGreen = RGB(224, 255, 224), ListBlue = RGB(224, 232, 255);

// The blocks go into the outline before create, so event 2 has them to show; splDesign gets a
// block although it is not in Controls.
void storeFirstChoices(HOUTLINE o) {
  store(o, "calDesign", "AK:Calendar", calendarBlock(FirstCalendar));
  store(o, "palDesign", "AK:ColorPalette", paletteBlock({Teal, Orange, Plum, RGB(0, 0, 0)}, "Company colours"));
  store(o, "cmbDateDesign", "AK:CalendarComboBox", comboCalBlock("dd.MM.yyyy"));
  store(o, "cmbColorDesign", "AK:ColorPaletteCombo", paletteBlock({Orange, Teal}, "More..."));
  store(o, "cmbListDesign", "AK:CmbHeaderListBox", comboListBlock(ListGreen));
  store(o, "spnDesign", "AK:SpinField", spinBlock(0, 500, 25, -2));
  store(o, "lvDesign", "AK:HeaderListBox", listViewBlock(ListGreen, "Name", "Amount"));
  store(o, "splDesign", "AK:Splitter", splitterBlock(RGB(96, 160, 96)));
  store(o, "cmbPicItemsDesign", "AK:PicItems", picItemsBlock());
}

// Only five controls get new blocks; the rest keep their first choices. The outline keeps these
// changes, so runTime, which builds the form afresh from it, expects them.
void storeChangedChoices(HOUTLINE o) {
  store(o, "calDesign", "AK:Calendar", calendarBlock(ChangedCalendar));
  store(o, "palDesign", "AK:ColorPalette", paletteBlock({Plum, Teal, Orange}, "Company colours"));
  store(o, "lvDesign", "AK:HeaderListBox", listViewBlock(ListBlue, "Customer", "Balance"));
  store(o, "spnDesign", "AK:SpinField", spinBlock(-100, 100, 10, 0));
  store(o, "splDesign", "AK:Splitter", splitterBlock(RGB(160, 96, 96)));
}

void notifyEvery(Forms& f, LONG event) {
  // splDesign is not in Controls, so it is notified separately. The redraw with RDW_UPDATENOW
  // paints at once, so the screenshots that follow show the new state.
  for (const char* name : Controls) IdePropNotify(f.window(name), 0, event);
  IdePropNotify(f.window("splDesign"), 0, event);
  RedrawWindow(f.form, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void paletteAndCommands(Tour& t, const Forms& f) {
  COLORREF transparent = 0;
  // The check wants a bitmap whose transparent colour is 0xC0C0C0; its size is only reported.
  HBITMAP logo = IdeClassPaletteQueryBitmap(0, 0, &transparent);
  BITMAP info{};
  GetObjectA(logo, sizeof info, &info);
  t.check(logo && transparent == 0xC0C0C0, "tool-palette bitmap %d x %d, transparent colour 0x%06lX", int(info.bmWidth),
          int(info.bmHeight), transparent);
  struct Expected {
    const char* item;
    const char* text;
  } expected[] = {
      {"calDesign", "cCalendar Properties..."},
      {"cmbDateDesign", "cCalendarDropDown Properties..."},
      {"palDesign", "cColorPalette Properties..."},
      {"cmbColorDesign", "cColorPaletteDropDown Properties..."},
      {"cmbListDesign", "cListViewDropDown Properties..."},
      {"lvDesign", "cListView Properties..."},
      {"spnDesign", "cSpinField Properties..."},
      {"splDesign", "cSplitterWindow Properties..."},
      {"lbColorsDesign", "cColorListBox Properties..."},
      {"mtrDesign", ""},  // no host class
  };
  // command is called twice per entry, once for the comparison and once for the message.
  for (const Expected& e : expected)
    t.check(command(f.window(e.item)) == e.text, "%s: command '%s'", e.item, command(f.window(e.item)).c_str());
  char spin[IDE_COMMAND_MAX] = "";
  // The return value is taken as the command's length: "cSpinField Properties..." is 10 + 1 + 13 =
  // 24 characters.
  t.check(IdePropGetCommand(f.window("spnDesign"), spin) == 24, "the spin field's command is 24 characters long");
}

void designTime(Tour& t, HOUTLINE o) {
  storeFirstChoices(o);
  // Mode 0 gives the design-time form; runTime passes HOST_CREATE_RUNTIME instead.
  Forms f = create(t, o, 0);
  t.check(f.form && f.split, "form frmDesigner made in design mode, the splitter's form inside it");
  if (!f.form || !f.split) return;
  paletteAndCommands(t, f);

  notifyEvery(f, IDE_EVENT_CREATED);
  IdePropNotifyParent(f.split, f.window("splDesign"), 6);
  t.check(AmbCalGetStyle(f.pointer("calDesign")) == calendarStyle(FirstCalendar),
          "event 2: the calendar shows its stored style 0x%04lX", AmbCalGetStyle(f.pointer("calDesign")));
  t.check(AmbPalColorPaletteGet(f.pointer<CColorPalette>("palDesign"), 0, 0) == LONG(Teal),
          "event 2: the palette's first main colour is the stored teal");
  t.check(AmbLVGetBkColor(AmbLVGetListView(f.pointer<CDlgHeaderLB>("lvDesign"))) == LONG(ListGreen),
          "event 2: the list view's background is the stored green");
  t.check(AmbLVGetBkColor(AmbLVCmbGetListView(f.pointer<CCmbHeaderLB>("cmbListDesign"))) == LONG(ListGreen),
          "event 2: the list-view combo's list takes its block too");
  t.check(AmbCalCmbGetEditable(f.pointer("cmbDateDesign")) == 1, "event 2: the date combo is editable");
  t.check(listCount(f.window("lbColorsDesign")) == 8 && listCount(f.window("cmbFontsDesign")) == 4 &&
              listCount(f.window("lbOutlineDesign")) == 6 && listCount(f.window("lbPicturesDesign")) == 4 &&
              listCount(f.window("lbRadioDesign")) == 3,
          "event 2: sample contents: 8 colours, 4 fonts, 6 outline entries, 4 pictures, 3 options");
  t.check(listCount(f.window("cmbPicItemsDesign")) == 3 && HostListGetSelection(f.window("cmbPicItemsDesign")) == 0,
          "event 2: the picture combo shows its 3 stored entries");
  t.check(listCount(f.window("cmbDrivesDesign")) > 0 && listCount(f.window("lbDirDesign")) > 0 &&
              listCount(f.window("lbDirTreeDesign")) > 0,
          "event 2: drives (%ld), the current directory's chain (%ld entries) and the current drive's folders",
          listCount(f.window("cmbDrivesDesign")), listCount(f.window("lbDirDesign")));
  // lstrcpynA copies at most 7 characters plus the terminator, enough for NO and YES. value is
  // reused for both properties, each locked, copied and freed in turn.
  char printer[8] = "", screen[8] = "";
  HSTRING value = 0;
  HITEM fontNames = HostFindItem(o, 0, "lbFontNamesDesign");
  if (HostGetStrProperty(o, fontNames, "AK:FontNamePrinter", &value)) lstrcpynA(printer, HostStrLock(value, nullptr), 8);
  HostStrFree(value);
  if (HostGetStrProperty(o, fontNames, "AK:FontNameScreen", &value)) lstrcpynA(screen, HostStrLock(value, nullptr), 8);
  HostStrFree(value);
  t.check(!lstrcmpA(printer, "NO") && !lstrcmpA(screen, "YES") && listCount(f.window("lbFontNamesDesign")) > 0,
          "event 2: the font-name box keeps its choice (printer %s, screen %s) and lists %ld screen fonts", printer,
          screen, listCount(f.window("lbFontNamesDesign")));
  char pane[16] = "";
  // The pane attribute is read back as text after the parent notification with 6 sent to the
  // splitter's form, and 0.075" is expected.
  HostGetItemTypeText(o, HostFindItem(o, 0, "splDesign"), 0xEB, pane, sizeof pane);
  t.check(std::string(pane) == "0.075\"", "parent event 6: the vertical bar's pane attribute 0xEB = %s", pane);
  t.screenshot(f.form, "designer_form");

  // The log is cleared first so that only the three design-options notifications are counted, 1 +
  // 16 + 0 = 17 lines.
  HostTestClearLog();
  IdePropNotify(f.window("lbColorsDesign"), 0, IDE_EVENT_DESIGN_OPTIONS);
  IdePropNotify(f.window("splDesign"), 0, IDE_EVENT_DESIGN_OPTIONS);
  IdePropNotify(f.window("calDesign"), 0, IDE_EVENT_DESIGN_OPTIONS);
  std::string log = logText();
  t.check(countLines(log, "HostItemDesignOption") == 17,
          "event 5: one design option for the colour list box, sixteen for the splitter, none for the calendar");
  t.report("first log line: %s", log.substr(0, log.find('\n')).c_str());

  // The changed blocks are stored before event 3 so the controls reread them: the palette now
  // leads with plum and the list view turns blue.
  storeChangedChoices(o);
  notifyEvery(f, IDE_EVENT_CHANGED);
  t.check(AmbCalGetStyle(f.pointer("calDesign")) == calendarStyle(ChangedCalendar),
          "event 3: the calendar shows its changed style 0x%04lX (etched, alternate buttons, no extra days)",
          AmbCalGetStyle(f.pointer("calDesign")));
  t.check(AmbPalColorPaletteGet(f.pointer<CColorPalette>("palDesign"), 0, 0) == LONG(Plum),
          "event 3: the palette's first main colour is now plum");
  t.check(AmbLVGetBkColor(AmbLVGetListView(f.pointer<CDlgHeaderLB>("lvDesign"))) == LONG(ListBlue),
          "event 3: the list view's background is now blue");
  t.screenshot(f.form, "designer_form_changed");
  destroy(t, f);
}

void runTime(Tour& t, HOUTLINE o) {
  // Runs after designTime, so the outline already holds the changed choices that the run-time
  // controls are checked against.
  Forms f = create(t, o, HOST_CREATE_RUNTIME);
  t.check(f.form && f.split, "the same form made at run time");
  if (!f.form || !f.split) return;
  t.check(AmbCalGetStyle(f.pointer("calDesign")) == calendarStyle(ChangedCalendar),
          "run time: the calendar read the changed style from its block");
  t.check(AmbPalColorPaletteGet(f.pointer<CColorPalette>("palDesign"), 0, 0) == LONG(Plum),
          "run time: the palette read its changed colours");
  t.check(AmbLVGetBkColor(AmbLVGetListView(f.pointer<CDlgHeaderLB>("lvDesign"))) == LONG(ListBlue),
          "run time: the list view read its changed background");
  HWND spin = f.window("spnDesign");
  // SPINM_SETVALUE is expected to return 1 for -100, the changed minimum, and 0 for 101, one past
  // the maximum of 100.
  t.check(SendMessageA(spin, SPINM_SETVALUE, 0, -100) == 1 && SendMessageA(spin, SPINM_SETVALUE, 0, 101) == 0,
          "run time: the spin field keeps to its changed limits -100 .. 100");
  t.check(AmbSplitGetOrientation(f.pointer<CSplitter>("splDesign")) == 1, "run time: the bar is vertical");
  t.screenshot(f.form, "designer_runtime");
  destroy(t, f);
}

void run(Tour& t) {
  // The outline is read from app.outline beside the executable. designTime must run first because
  // runTime checks the choices it stored.
  HOUTLINE o = HostLoadApp((programFolder() + "app.outline").c_str());
  t.check(o != 0, "application outline read");
  if (!o) return;
  designTime(t, o);
  runTime(t, o);
  HostReleaseApp(o);
}

TourStep step("78-designer", "Designer: tool bitmap, properties commands, design-time display", run);

} // namespace
