// IdePropNotify and IdePropNotifyParent on forms made in design mode: the
// controls show their stored blocks after events 2 and 3 (read back through
// their exports, and on screen), the library's boxes get sample contents, a
// window whose object is not the kind its outline names is left alone, the
// design options reach the host's log, and nothing leaks.
#include <gtest/gtest.h>

#include "ambcal.h"
#include "ambframe.h"
#include "ambide.h"
#include "amblv.h"
#include "amboutline.h"
#include "ambutil.h"
#include "ambpal.h"
#include "ambpopulate.h"
#include "ambsplit.h"
#include "designform.h"

using designtest::Bytes;
using designtest::Capture;
using designtest::DesignForm;
using designtest::logLines;
using designtest::pump;

namespace {

// The two markers are distinct colours, so a capture shows which stored block reached the screen;
// swapping them between the palette and its combo proves each control read its own block.
constexpr COLORREF Marker = RGB(0x99, 0x66, 0x33);   // a colour nothing else draws
constexpr COLORREF Marker2 = RGB(0x33, 0x99, 0x66);

// Each Custom item names a library class through @class; the item names ("cal", "cmbCal" and so
// on) are the keys that store, window and pointer take below.
const char ControlsForm[] =
    "Form frmDesign\n"
    "  @rect = 0 0 640 480\n"
    "  Custom cal\n"
    "    @class = AK:cCalendar\n"
    "    @rect = 10 10 200 160\n"
    "  Custom cmbCal\n"
    "    @class = AK:cComboCal\n"
    "    @rect = 220 10 120 22\n"
    "  Custom pal\n"
    "    @class = AK:cPalette\n"
    "    @rect = 220 40 150 120\n"
    "  Custom cmbPal\n"
    "    @class = AK:cComboPal\n"
    "    @rect = 380 10 100 22\n"
    "  Custom spin\n"
    "    @class = AK:cSpinField\n"
    "    @rect = 380 40 100 22\n"
    "  Custom lv\n"
    "    @class = AK:cListView\n"
    "    @rect = 10 180 300 120\n"
    "  Custom cmbLv\n"
    "    @class = AK:cListViewDropDown\n"
    "    @rect = 320 180 150 22\n";

// A splitter bar adopts the first two siblings it finds as its panes: it
// has a form of its own.
const char SplitterForm[] =
    "Form frmSplit\n"
    "  @rect = 0 0 300 200\n"
    "  ListBox lbTop\n"
    "    @rect = 0 0 300 90\n"
    "  Splitter spl\n"
    "    @rect = 0 90 300 6\n"
    "  DataField dfBelow\n"
    "    @rect = 0 96 300 90\n";

// Generic part: version 1 and the six flags.
Bytes& generic(Bytes& b, uint8_t autoSize, uint8_t buttons, uint8_t dropDown, uint8_t keyboard, uint8_t multiple,
               uint8_t focus) {
  // The bytes go out in parameter order after the version, and the same builder comes back so
  // callers can keep chaining onto it.
  return b.u32(1).u8(autoSize).u8(buttons).u8(dropDown).u8(keyboard).u8(multiple).u8(focus);
}

// A calendar: buttons, multiple selection, focus, etched, select extra and
// special, show extra, gridlines, alternate buttons; keyboard off.
Bytes calendarBlock() {
  Bytes b;
  generic(b, 0, 1, 0, 0, 1, 1);
  // The calendar part follows the generic part in the same buffer: its own version 2, six flags, a
  // number, an empty string and a last flag, matching the list in the comment above.
  return b.u32(2).u8(1).u8(1).u8(1).u8(1).u8(1).u8(0).u32(0).str("").u8(1);
}
// AmbCalGetStyle must return exactly this value once the block is applied, so any bit too many or
// too few fails the comparison.
constexpr LONG CalendarStyle = 0x0004 | 0x0010 | 0x0020 | 0x0040 | 0x0080 | 0x0100 | 0x0200 | 0x0400 | 0x1000;

// Only the editable flag and the picture vary, so ChangedPropertiesShowAgain can store a second
// block that differs in both.
Bytes comboCalBlock(uint8_t editable, const std::string& picture) {
  Bytes b;
  generic(b, 1, 1, 1, 1, 0, 1);
  b.u32(2).u8(0).u8(1).u8(1).u8(1).u8(1).u8(0).u32(0).str("").u8(0);
  // The combo's own part comes last: version 1, the editable flag, then the picture string that
  // the test later reads back and sees applied to today's date.
  return b.u32(1).u8(editable).str(picture);
}

// Two main colours, no menu entries; keep selection only, MRU maximum 3.
Bytes paletteBlock(COLORREF first, COLORREF second) {
  Bytes b;
  // The first entry introduces its class by name and the second refers back to it with
  // knownClass(1); both carry version 1 and one colour, which land at palette positions 0 and 1.
  b.u16(2).newClass("SPaletteColor").u32(1).u32(first).knownClass(1).u32(1).u32(second);
  // The zero count means no menu entries follow; the last number is the MRU maximum that the test
  // reads back as 3.
  return b.u16(0).u32(1).u8(0).u8(0).u8(0).u8(1).u32(3);
}

// Four colours (the bar's face is the second), the four settings, the
// orientation, the two flags.
Bytes splitterBlock(uint32_t orientation, COLORREF face) {
  Bytes b;
  // The face colour is the second of the four, so a capture can find it on the bar.
  b.u32(1).u32(0).u32(face).u32(0xFFFFFF).u32(0x808080);
  // The orientation is the only setting a caller chooses; the tests store 0 and 1 and read them
  // back through AmbSplitGetOrientation.
  return b.u32(2).u32(0).u32(1).u32(1).u32(orientation).u8(0).u8(1);
}

Bytes listViewBlock(COLORREF background) {
  Bytes b;
  // Column 1 is the "Size" entry with width 60 and format 1, which is exactly what the first test
  // reads back through AmbLVGetColumn.
  b.u16(2).newClass("SHdrLBColumn").str("Name").u32(80).u32(0).knownClass(1).str("Size").u32(60).u32(1);
  // The background comes right after the column count, so each caller picks the colour that later
  // shows up in AmbLVGetBkColor and on screen.
  return b.u32(2).u32(background).u32(0xFFFFFFFF).u32(0xFFFFFFFF).u32(1 /* LVS_REPORT */).u32(0).u32(0)
      .u16(0).u16(0).u32(0);
}

// The combo's frame (editable, picture), then a list view's form, then
// the tail version.
Bytes comboListViewBlock(uint8_t editable, COLORREF background) {
  Bytes b;
  // The picture is empty here; only the editable flag and the background differ between callers.
  b.u32(1).u8(editable).str("");
  Bytes list = listViewBlock(background);
  // The list view's bytes are copied one at a time so its whole form sits inline inside the
  // combo's block.
  for (uint8_t byte : list.data()) b.u8(byte);
  return b.u32(1);
}

Bytes spinBlock(int32_t minimum, int32_t maximum, int32_t increment, int32_t adjust) {
  Bytes b;
  // Negative limits are written as their two's-complement bits, so -5 goes out as 0xFFFFFFFB; the
  // test storing -5..5 depends on the reader taking these four values back as signed.
  return b.u32(uint32_t(minimum)).u32(uint32_t(maximum)).u32(uint32_t(increment)).u32(uint32_t(adjust));
}

std::string spinText(HWND spin) {
  // SPINM_GETTEXT answers with an HSTRING handle; zero is treated as empty text.
  HSTRING s = HSTRING(SendMessageA(spin, SPINM_GETTEXT, 0, 0));
  // The locked text is copied into the std::string before the handle is freed, so the result no
  // longer depends on the handle.
  std::string text = s ? HostStrLock(s, nullptr) : "";
  HostStrFree(s);
  return text;
}

// Storing only writes each block under its property name (which differs from the @class name);
// nothing reaches a control until an IdePropNotify event makes it read the block.
void storeAll(const DesignForm& f) {
  f.store("cal", "AK:Calendar", calendarBlock().data());
  f.store("cmbCal", "AK:CalendarComboBox", comboCalBlock(1, "dd.MM.yyyy").data());
  f.store("pal", "AK:ColorPalette", paletteBlock(Marker, Marker2).data());
  f.store("cmbPal", "AK:ColorPaletteCombo", paletteBlock(Marker2, Marker).data());
  f.store("spin", "AK:SpinField", spinBlock(10, 20, 5, 1).data());
  f.store("lv", "AK:HeaderListBox", listViewBlock(Marker).data());
  f.store("cmbLv", "AK:CmbHeaderListBox", comboListViewBlock(1, Marker2).data());
}

void redraw(const DesignForm& f) {
  // RDW_UPDATENOW paints before the call returns, so a Capture taken right afterwards sees the new
  // state.
  RedrawWindow(f.form(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Every control must answer 1. The messages are then pumped so posted work finishes, and the form
// is repainted last so captures show the result.
void notifyAll(const DesignForm& f, LONG event) {
  for (const char* name : {"cal", "cmbCal", "pal", "cmbPal", "spin", "lv", "cmbLv"})
    EXPECT_EQ(IdePropNotify(f.window(name), 0, event), 1) << name;
  pump();
  redraw(f);
}

// The "lv" item's object is the dialog wrapper; the list view itself is reached through it.
CHeaderListBox* listViewOf(const DesignForm& f) { return AmbLVGetListView(f.pointer<CDlgHeaderLB>("lv")); }

TEST(DesignTimeDisplay, CreatedControlsShowTheirStoredBlocks) {
  DesignForm f(ControlsForm);
  ASSERT_NE(f.form(), nullptr);
  storeAll(f);
  // Made in design mode, the controls have not read their blocks.
  EXPECT_NE(AmbCalGetStyle(f.pointer("cal")), CalendarStyle);
  // Taken before the event so the later capture can be compared against it.
  Capture calendarBefore(f.window("cal"));

  notifyAll(f, IDE_EVENT_CREATED);

  EXPECT_EQ(AmbCalGetStyle(f.pointer("cal")), CalendarStyle);
  EXPECT_FALSE(Capture(f.window("cal")) == calendarBefore);  // gridlines, etched look, arrows

  EXPECT_EQ(AmbCalCmbGetEditable(f.pointer("cmbCal")), 1);
  char picture[64] = "";
  AmbCalCmbGetPicture(f.pointer("cmbCal"), picture, sizeof picture);
  EXPECT_STREQ(picture, "dd.MM.yyyy");
  char shown[64] = "";
  GetWindowTextA(GetWindow(f.window("cmbCal"), GW_CHILD), shown, sizeof shown);
  std::string today = shown;  // today in the stored picture
  // The check looks only at the length and the dot positions, so it passes on any day as long as
  // the stored picture was used.
  EXPECT_TRUE(today.size() == 10 && today[2] == '.' && today[5] == '.') << today;

  auto* pal = f.pointer<CColorPalette>("pal");
  EXPECT_EQ(AmbPalStyleGet(pal), 8);
  EXPECT_EQ(AmbPalMRUMaxGet(pal), 3);
  EXPECT_EQ(AmbPalColorPaletteGet(pal, 0, 0), LONG(Marker));
  EXPECT_EQ(AmbPalColorPaletteGet(pal, 0, 1), LONG(Marker2));
  EXPECT_TRUE(Capture(f.window("pal")).contains(Marker));
  CColorPalette* dropDown = AmbPalCmbPaletteGet(f.pointer<CComboPal>("cmbPal"));
  EXPECT_EQ(AmbPalColorPaletteGet(dropDown, 0, 0), LONG(Marker2));

  HWND spin = f.window("spin");
  // The stored limits are 10..20, so 25 is refused with 0 while 15 inside the range is taken with
  // 1.
  EXPECT_EQ(SendMessageA(spin, SPINM_SETVALUE, 0, 25), 0);  // above the stored maximum
  EXPECT_EQ(SendMessageA(spin, SPINM_SETVALUE, 0, 15), 1);
  // With adjust 1 the value 15 is shown as "150"; a step of 5 then moves it to 20, the stored
  // maximum, which shows as "200".
  EXPECT_EQ(spinText(spin), "150");                          // decimal adjust 1
  SendMessageA(spin, SPINM_STEPUP, 0, 0);
  EXPECT_EQ(spinText(spin), "200");                          // increment 5

  CHeaderListBox* lv = listViewOf(f);
  EXPECT_EQ(AmbLVGetBkColor(lv), LONG(Marker));
  LONG format = -1, width = 0;
  HSTRING text = 0;
  // Index 1 is the second column; format starts at -1 so the comparison with 1 proves the call
  // wrote it.
  ASSERT_TRUE(AmbLVGetColumn(lv, 1, &format, &width, &text));
  EXPECT_STREQ(HostStrLock(text, nullptr), "Size");
  EXPECT_EQ(width, 60);
  EXPECT_EQ(format, 1);
  // The handle filled in by AmbLVGetColumn is freed here, and again after the drop-down's column
  // below.
  HostStrFree(text);
  EXPECT_TRUE(Capture(f.window("lv")).contains(Marker));

  // The drop-down's list view comes from its own block, so it carries Marker2 while the plain list
  // view carries Marker.
  CHeaderListBox* dropDownList = AmbLVCmbGetListView(f.pointer<CCmbHeaderLB>("cmbLv"));
  EXPECT_EQ(AmbLVGetBkColor(dropDownList), LONG(Marker2));
  EXPECT_TRUE(AmbLVGetColumn(dropDownList, 0, &format, &width, &text));
  EXPECT_STREQ(HostStrLock(text, nullptr), "Name");
  HostStrFree(text);
}

TEST(DesignTimeDisplay, SplitterShowsItsStoredBlockAndAgainWhenChanged) {
  DesignForm f(SplitterForm);
  ASSERT_NE(f.form(), nullptr);
  f.store("spl", "AK:Splitter", splitterBlock(0, Marker).data());
  // The splitter starts out at orientation 1; the stored block says 0, so the change below can
  // only come from the created event.
  EXPECT_EQ(AmbSplitGetOrientation(f.pointer<CSplitter>("spl")), 1);
  EXPECT_EQ(IdePropNotify(f.window("spl"), 0, IDE_EVENT_CREATED), 1);
  redraw(f);
  EXPECT_EQ(AmbSplitGetOrientation(f.pointer<CSplitter>("spl")), 0);
  EXPECT_TRUE(Capture(f.window("spl")).contains(Marker));

  // Only the face colour changes, so the second capture's loss of Marker and gain of Marker2 come
  // from event 3 alone.
  f.store("spl", "AK:Splitter", splitterBlock(0, Marker2).data());
  EXPECT_EQ(IdePropNotify(f.window("spl"), 0, IDE_EVENT_CHANGED), 1);
  redraw(f);
  EXPECT_TRUE(Capture(f.window("spl")).contains(Marker2));
  EXPECT_FALSE(Capture(f.window("spl")).contains(Marker));
}

TEST(DesignTimeDisplay, ChangedPropertiesShowAgain) {
  DesignForm f(ControlsForm);
  storeAll(f);
  notifyAll(f, IDE_EVENT_CREATED);
  // Each block differs from its first version so that event 3 can be seen applying it again: the
  // combo becomes non-editable, both palette colours become Marker2, the spin range becomes -5..5
  // with adjust 0, and the background becomes Marker2.
  f.store("cmbCal", "AK:CalendarComboBox", comboCalBlock(0, "yyyy-MM-dd").data());
  f.store("pal", "AK:ColorPalette", paletteBlock(Marker2, Marker2).data());
  f.store("spin", "AK:SpinField", spinBlock(-5, 5, 1, 0).data());
  f.store("lv", "AK:HeaderListBox", listViewBlock(Marker2).data());

  notifyAll(f, IDE_EVENT_CHANGED);

  EXPECT_EQ(AmbCalCmbGetEditable(f.pointer("cmbCal")), 0);
  EXPECT_EQ(AmbPalColorPaletteGet(f.pointer<CColorPalette>("pal"), 0, 0), LONG(Marker2));
  // With both palette colours now Marker2, any Marker left on screen would come from the old
  // block.
  EXPECT_FALSE(Capture(f.window("pal")).contains(Marker));
  EXPECT_EQ(SendMessageA(f.window("spin"), SPINM_SETVALUE, 0, -5), 1);
  // Adjust 0 shows the value unscaled, so -5 reads "-5".
  EXPECT_EQ(spinText(f.window("spin")), "-5");
  EXPECT_EQ(AmbLVGetBkColor(listViewOf(f)), LONG(Marker2));
}

TEST(DesignTimeDisplay, MissingShortOrMalformedBlocksLeaveTheDefaults) {
  DesignForm f(ControlsForm);
  // Read before anything is stored, so it holds the style the calendar was created with.
  LONG calendarStyle = AmbCalGetStyle(f.pointer("cal"));
  // Five bytes: the version and one flag, with the other five flags missing.
  f.store("cal", "AK:Calendar", Bytes().u32(1).u8(1).data());      // cut inside the generic part
  f.store("spin", "AK:SpinField", Bytes().u32(10).u32(20).data());  // 8 of the 16 bytes
  Bytes badPalette;
  // The entry's class is a menu entry where a colour entry is expected, so the whole palette block
  // is rejected.
  badPalette.u16(1).newClass("SPaletteMenu").u32(1);                // a menu entry among the colours
  f.store("pal", "AK:ColorPalette", badPalette.data());
  LONG mruMax = AmbPalMRUMaxGet(f.pointer<CColorPalette>("pal"));

  notifyAll(f, IDE_EVENT_CREATED);

  EXPECT_EQ(AmbCalGetStyle(f.pointer("cal")), calendarStyle);
  // If the short block had been half-applied, the maximum would be 20 and 25 would be refused.
  EXPECT_EQ(SendMessageA(f.window("spin"), SPINM_SETVALUE, 0, 25), 1);  // limits still the defaults
  EXPECT_EQ(AmbPalMRUMaxGet(f.pointer<CColorPalette>("pal")), mruMax);
}

// The outline names one kind, the window is another: nothing is applied.
TEST(DesignTimeDisplay, WindowOfAnotherKindIsLeftAlone) {
  DesignForm f(
      "Form frmForeign\n"
      "  @rect = 0 0 400 300\n"
      "  ListBox lbCalendar\n"         // class cCalendar, window a list box
      "    @hostclass = cCalendar\n"
      "    @rect = 0 0 100 100\n"
      "  ComboBox cmbPalette\n"
      "    @hostclass = cColorPaletteDropDown\n"
      "    @rect = 0 110 100 100\n"
      "  Splitter splCalendar\n"       // class cSplitterWindow, window a calendar
      "    @class = AK:cCalendar\n"
      "    @rect = 150 0 200 150\n"
      "  Custom palAsSpin\n"           // class cSpinField by 287? no: a palette by 286
      "    @class = AK:cPalette\n"
      "    @rect = 150 160 150 100\n");
  ASSERT_NE(f.form(), nullptr);
  // Each window is given the block its outline kind names, not the block its object could read.
  f.store("lbCalendar", "AK:Calendar", calendarBlock().data());
  f.store("cmbPalette", "AK:ColorPaletteCombo", paletteBlock(Marker, Marker).data());
  f.store("splCalendar", "AK:Splitter", splitterBlock(0, Marker).data());
  // The calendar window under a splitter outline also gets a real calendar block; its style must
  // still stay unchanged, so the outline kind alone decides what is applied.
  f.store("splCalendar", "AK:Calendar", calendarBlock().data());
  LONG calendarStyle = AmbCalGetStyle(f.pointer("splCalendar"));
  LONG listStyle = GetWindowLongA(f.window("lbCalendar"), GWL_STYLE);

  // All four events are sent to each window so that none of them applies anything to a mismatched
  // object.
  for (const char* name : {"lbCalendar", "cmbPalette", "splCalendar"}) {
    EXPECT_EQ(IdePropNotify(f.window(name), 0, IDE_EVENT_CREATED), 1) << name;
    EXPECT_EQ(IdePropNotify(f.window(name), 0, IDE_EVENT_CHANGED), 1) << name;
    IdePropNotifyParent(f.form(), f.window(name), 5);
    IdePropNotifyParent(f.form(), f.window(name), 6);
  }
  pump();
  EXPECT_EQ(AmbCalGetStyle(f.pointer("splCalendar")), calendarStyle);
  // These are the two attributes that event 6 writes for a real splitter (see the pane-size test),
  // and here both stay empty.
  EXPECT_EQ(f.attribute("splCalendar", 0xE5), "");
  EXPECT_EQ(f.attribute("splCalendar", 0xEB), "");
  EXPECT_EQ(GetWindowLongA(f.window("lbCalendar"), GWL_STYLE), listStyle);
  // The list box and combo box get no sample contents, because their objects are not the kinds
  // their outlines name.
  EXPECT_EQ(SendMessageA(f.window("lbCalendar"), LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessageA(f.window("cmbPalette"), CB_GETCOUNT, 0, 0), 0);
}

// Six items use library box classes; lbPlain uses a class of its own and serves as the control
// that gets nothing.
const char BoxesForm[] =
    "Form frmBoxes\n"
    "  @rect = 0 0 640 400\n"
    "  ListBox lbColors\n"
    "    @hostclass = cColorListBox\n"
    "    @rect = 0 0 120 150\n"
    "  ComboBox cmbColors\n"
    "    @hostclass = cColorComboBox\n"
    "    @rect = 130 0 120 150\n"
    "  ListBox lbFonts\n"
    "    @hostclass = cFontListBox\n"
    "    @rect = 260 0 160 150\n"
    "  ListBox lbOutline\n"
    "    @hostclass = cOutlineListBox\n"
    "    @rect = 430 0 150 150\n"
    "  ListBox lbPictures\n"
    "    @hostclass = cPictureListBox\n"
    "    @rect = 0 160 150 150\n"
    "  ListBox lbRadio\n"
    "    @hostclass = cRadioListBox\n"
    "    @rect = 160 160 150 150\n"
    "  ListBox lbPlain\n"
    "    @hostclass = cMyList\n"
    "    @rect = 320 160 150 150\n";

// A null text handle becomes "?" so each position in the result still matches its row in the box;
// every handle is freed after copying.
std::vector<std::string> texts(HWND box) {
  std::vector<std::string> all;
  LONG count = HostListCount(box);
  for (LONG i = 0; i < count; ++i) {
    HSTRING s = AmbListGetText(box, i);
    all.push_back(s ? HostStrLock(s, nullptr) : "?");
    HostStrFree(s);
  }
  return all;
}

TEST(DesignTimeDisplay, LibraryBoxesGetSampleContents) {
  DesignForm f(BoxesForm);
  ASSERT_NE(f.form(), nullptr);
  // lbPlain is notified too and still answers 1, even though it gets no samples.
  for (const char* name : {"lbColors", "cmbColors", "lbFonts", "lbOutline", "lbPictures", "lbRadio", "lbPlain"})
    EXPECT_EQ(IdePropNotify(f.window(name), 0, IDE_EVENT_CREATED), 1) << name;
  pump();

  std::vector<std::string> colors = texts(f.window("lbColors"));
  // Eight colour samples; row 1 carries both the name "Maroon" and the colour RGB(128, 0, 0).
  ASSERT_EQ(colors.size(), 8u);
  EXPECT_EQ(colors[1], "Maroon");
  EXPECT_EQ(AmbListGetColor(f.window("lbColors"), 1), LONG(RGB(128, 0, 0)));
  RedrawWindow(f.form(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  EXPECT_TRUE(Capture(f.window("lbColors")).contains(RGB(128, 0, 0)));  // "Maroon" drawn in maroon
  EXPECT_EQ(texts(f.window("cmbColors")), colors);
  // The combo selects its first sample while the list box leaves the selection empty (-1).
  EXPECT_EQ(HostListGetSelection(f.window("cmbColors")), 0);  // a combo shows its first sample
  EXPECT_EQ(HostListGetSelection(f.window("lbColors")), -1);

  std::vector<std::string> fonts = texts(f.window("lbFonts"));
  ASSERT_EQ(fonts.size(), 4u);
  EXPECT_EQ(fonts[1], "Arial 10");
  // Rows 1 and 2 must use different fonts, so each sample row gets its own font.
  EXPECT_NE(AmbListGetFont(f.window("lbFonts"), 1), AmbListGetFont(f.window("lbFonts"), 2));

  EXPECT_EQ(texts(f.window("lbOutline")),
            (std::vector<std::string>{"Folder 1", "Item 1.1", "Item 1.2", "Folder 2", "Item 2.1", "Item 2.2"}));
  // Row 1, "Item 1.1", sits at level 1 beneath "Folder 1".
  EXPECT_EQ(AmbListGetLevel(AmbListGetItemHandle(f.window("lbOutline"), 1)), 1);

  std::vector<std::string> pictures = texts(f.window("lbPictures"));
  ASSERT_EQ(pictures.size(), 4u);
  HPICTURE picture = nullptr, picture2 = nullptr;
  // Row 0 must carry a picture of its own.
  EXPECT_TRUE(AmbListGetPicture(f.window("lbPictures"), 0, &picture, &picture2));
  EXPECT_NE(picture, nullptr);

  EXPECT_EQ(texts(f.window("lbRadio")), (std::vector<std::string>{"Option #1", "Option #2", "Option #3"}));
  HPICTURE on = nullptr, off = nullptr, off2 = nullptr;
  // picture2 only receives the second picture and is not checked; only the first picture of each
  // row is compared.
  AmbListGetPicture(f.window("lbRadio"), 0, &on, &picture2);
  AmbListGetPicture(f.window("lbRadio"), 1, &off, &picture2);
  AmbListGetPicture(f.window("lbRadio"), 2, &off2, &picture2);
  EXPECT_NE(on, nullptr);
  // The first option has its own picture and the other two share one, so exactly one row looks
  // chosen.
  EXPECT_NE(on, off);
  EXPECT_EQ(off, off2);

  EXPECT_EQ(SendMessageA(f.window("lbPlain"), LB_GETCOUNT, 0, 0), 0);  // not one of the library's
}

TEST(DesignTimeDisplay, RepeatedEventsLeakNoStringsOrGdiObjects) {
  DesignForm f(BoxesForm);
  DesignForm c(ControlsForm);
  DesignForm s(SplitterForm);
  storeAll(c);
  s.store("spl", "AK:Splitter", splitterBlock(0, Marker).data());
  // One round covers the created, changed, design-option and parent events on all three forms, and
  // pumps messages at the end.
  auto everything = [&] {
    for (const char* name : {"lbColors", "cmbColors", "lbFonts", "lbOutline", "lbPictures", "lbRadio"})
      IdePropNotify(f.window(name), 0, IDE_EVENT_CREATED);
    notifyAll(c, IDE_EVENT_CREATED);
    notifyAll(c, IDE_EVENT_CHANGED);
    for (const char* name : {"cal", "lv"}) IdePropNotify(c.window(name), 0, IDE_EVENT_DESIGN_OPTIONS);
    IdePropNotify(s.window("spl"), 0, IDE_EVENT_CREATED);
    IdePropNotify(s.window("spl"), 0, IDE_EVENT_DESIGN_OPTIONS);
    IdePropNotifyParent(s.form(), s.window("spl"), 6);
    // The list view is passed as both parent and child for event 4.
    IdePropNotifyParent(c.window("lv"), c.window("lv"), 4);
    pump();
  };
  // This warm-up round loads what stays loaded for the process, so the counts taken next are the
  // baseline for the later rounds.
  everything();
  LONG strings = HostTestLiveStrings();
  DWORD gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  // Ten more rounds must end at the same counts; a single handle lost per round would show up ten
  // times over.
  for (int i = 0; i < 10; ++i) everything();
  EXPECT_EQ(HostTestLiveStrings(), strings);
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), gdi);
}

TEST(DesignOptions, LibraryBoxesAndSplittersReachTheHostLog) {
  DesignForm f(BoxesForm);
  DesignForm c(ControlsForm);
  DesignForm s(SplitterForm);
  // The log is cleared before each part so that logLines sees only the lines from that part.
  HostTestClearLog();
  EXPECT_EQ(IdePropNotify(f.window("lbColors"), 0, IDE_EVENT_DESIGN_OPTIONS), 1);
  char prefix[64];
  // Each line begins with the outline and item handles as eight hex digits, followed by the option
  // number.
  wsprintfA(prefix, "HostItemDesignOption 0x%08lX 0x%08lX ", f.outline(), f.item("lbColors"));
  // The colour list box logs exactly one option, 1.
  EXPECT_EQ(logLines("HostItemDesignOption"), std::vector<std::string>{std::string(prefix) + "1"});

  HostTestClearLog();
  for (const char* name : {"lbPictures", "lbPlain", "cal"})  // not among the ten box classes
    EXPECT_EQ(IdePropNotify(name[0] == 'c' ? c.window(name) : f.window(name), 0, IDE_EVENT_DESIGN_OPTIONS), 1);
  EXPECT_TRUE(logLines("HostItemDesignOption").empty());

  HostTestClearLog();
  EXPECT_EQ(IdePropNotify(s.window("spl"), 0, IDE_EVENT_DESIGN_OPTIONS), 1);
  std::vector<std::string> expected;
  wsprintfA(prefix, "HostItemDesignOption 0x%08lX 0x%08lX ", s.outline(), s.item("spl"));
  // The list is compared in order, so the splitter must log these sixteen options in exactly this
  // order and count.
  for (int option : {0x178, 0x11E, 0x177, 0xE8, 0x17E, 0x17F, 0x180, 0x17C, 0x17D, 0x17A, 0x17B, 0x6B, 0x6E, 0x68,
                     0xD8, 0x21})
    expected.push_back(std::string(prefix) + std::to_string(option));
  EXPECT_EQ(logLines("HostItemDesignOption"), expected);
}

TEST(DesignEvents, WithoutItemOnlyTheEventsThatNeedNoneSucceed) {
  HWND plain = CreateWindowA("Static", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  // The three cases are a null handle, a real window with no outline item, and a value that names
  // no window.
  for (HWND w : {HWND(nullptr), plain, HWND(UINT_PTR(0x7FFF0001))}) {
    // Events 1, 4 and 99 need no item and answer 1; the created, changed and design-option events
    // need an item and answer 0.
    EXPECT_EQ(IdePropNotify(w, 0, 1), 1);
    EXPECT_EQ(IdePropNotify(w, 0, 4), 1);
    EXPECT_EQ(IdePropNotify(w, 0, 99), 1);
    for (LONG event : {IDE_EVENT_CREATED, IDE_EVENT_CHANGED, IDE_EVENT_DESIGN_OPTIONS})
      EXPECT_EQ(IdePropNotify(w, 0, event), 0) << event;
    // Parent events return nothing, so these calls only have to return, with either handle null or
    // both the same.
    for (LONG event : {4, 5, 6, -1}) {
      IdePropNotifyParent(w, w, event);
      IdePropNotifyParent(nullptr, w, event);
      IdePropNotifyParent(w, nullptr, event);
    }
  }
  DestroyWindow(plain);
}

// Counts 0x600A.
LRESULT CALLBACK RefitCounter(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  // The count is kept in the window property "refits"; a property that was never set reads as 0,
  // so the first message makes it 1.
  if (message == 0x600A) SetPropA(w, "refits", HANDLE(UINT_PTR(GetPropA(w, "refits")) + 1));
  return DefWindowProcA(w, message, wParam, lParam);
}
UINT_PTR refits(HWND w) { return UINT_PTR(GetPropA(w, "refits")); }

TEST(DesignParentEvents, FourAsksTheParentToRefitUnlessTheChildIsASplitter) {
  DesignForm c(ControlsForm);
  DesignForm s(SplitterForm);
  WNDCLASSA wc{};
  wc.lpfnWndProc = RefitCounter;
  wc.lpszClassName = "DesignRefitParent";
  // The parent is a window of a class registered just for this test, so it sees each message sent
  // to it.
  RegisterClassA(&wc);
  HWND parent = CreateWindowA("DesignRefitParent", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  IdePropNotifyParent(parent, c.window("cal"), 4);
  // A calendar child with event 4 sends exactly one such message.
  EXPECT_EQ(refits(parent), 1u);
  IdePropNotifyParent(parent, s.window("spl"), 4);
  IdePropNotifyParent(parent, c.window("cal"), 5);
  IdePropNotifyParent(parent, c.window("cal"), 6);
  // A splitter child with event 4, and events 5 and 6 with any child, add none, so the count stays
  // 1.
  EXPECT_EQ(refits(parent), 1u);
  DestroyWindow(parent);
  UnregisterClassA("DesignRefitParent", nullptr);
}

TEST(DesignParentEvents, SplitterTakesItsBlockAgainAndSixSetsThePaneSize) {
  DesignForm c(SplitterForm);
  // With no block stored, event 6 goes by the bar as it is, vertical, and writes 0xEB.
  IdePropNotifyParent(c.form(), c.window("spl"), 6);  // no block yet: the bar as it is, vertical
  EXPECT_EQ(c.attribute("spl", 0xEB), "0.075\"");
  // The attribute is cleared so the next checks see only what the later events write.
  HostSetItemTypeText(c.outline(), c.item("spl"), 0xEB, nullptr, 0);

  c.store("spl", "AK:Splitter", splitterBlock(0, Marker).data());
  // Event 5 makes the splitter read its block again, so orientation becomes 0, but it writes no
  // pane size.
  IdePropNotifyParent(c.form(), c.window("spl"), 5);
  EXPECT_EQ(AmbSplitGetOrientation(c.pointer<CSplitter>("spl")), 0);
  EXPECT_EQ(c.attribute("spl", 0xE5), "");

  // With orientation 0, event 6 writes 0xE5 and leaves 0xEB empty.
  IdePropNotifyParent(c.form(), c.window("spl"), 6);
  EXPECT_EQ(c.attribute("spl", 0xE5), "0.063\"");
  EXPECT_EQ(c.attribute("spl", 0xEB), "");

  c.store("spl", "AK:Splitter", splitterBlock(1, Marker).data());
  // Orientation 1 is read again and the size goes back to 0xEB.
  IdePropNotifyParent(c.form(), c.window("spl"), 6);
  EXPECT_EQ(AmbSplitGetOrientation(c.pointer<CSplitter>("spl")), 1);
  EXPECT_EQ(c.attribute("spl", 0xEB), "0.075\"");
}

} // namespace

namespace {

// The $ lines preset properties: lbFontsDefault has neither font property, and lbDirStored gets
// its path stored by the directory test.
const char PopulatedForm[] =
    "Form frmPopulated\n"
    "  @rect = 0 0 640 400\n"
    "  ListBox lbFontsDefault\n"
    "    @hostclass = cFontNameListBox\n"
    "    @rect = 0 0 150 150\n"
    "  ComboBox cmbFontsScreen\n"
    "    @hostclass = cFontNameComboBox\n"
    "    @rect = 160 0 150 150\n"
    "    $AK:FontNameScreen = YES\n"
    "    $AK:FontNamePrinter = NO\n"
    "  ListBox lbFontsNone\n"
    "    @hostclass = cFontNameListBox\n"
    "    @rect = 320 0 150 150\n"
    "    $AK:FontNameScreen = NO\n"
    "    $AK:FontNamePrinter = NO\n"
    "  ListBox lbDrives\n"
    "    @hostclass = cDriveListBox\n"
    "    @rect = 480 0 150 150\n"
    "  ListBox lbDir\n"
    "    @hostclass = cDirListBox\n"
    "    @rect = 0 160 150 150\n"
    "  ListBox lbDirStored\n"
    "    @hostclass = cDirListBox\n"
    "    @rect = 160 160 150 150\n"
    "  ListBox lbTree\n"
    "    @hostclass = cDirTreeListBox\n"
    "    @rect = 320 160 150 150\n"
    "  ListBox lbPicItems\n"
    "    @hostclass = cPictureListBox\n"
    "    @rect = 480 160 150 150\n";

// Two picture entries from the library's own bitmaps.
Bytes picItemsBlock() {
  Bytes b;
  // Each entry holds a value (7, then 9), a number, the shown text, a module and a resource name;
  // the second entry reuses the class through knownClass(1).
  b.u16(2).newClass("PICITEM").u32(7).u16(0x0201).str("Open folder").str("amblib.dll").str("fdropen");
  return b.knownClass(1).u32(9).u16(0x0201).str("Hard disk").str("amblib.dll").str("drvhard2");
}

// The number AmbFontEnum returns is used as the count; the two arrays only receive the names and
// types and are freed at once.
LONG fontCount(LONG which) {
  HARRAY names = HostArrayCreate(HOST_TYPE_STRING, 1), types = HostArrayCreate(HOST_TYPE_NUMBER, 1);
  LONG n = AmbFontEnum(which, names, types);
  HostArrayFree(names);
  HostArrayFree(types);
  return n;
}

TEST(DesignTimeDisplay, FontNameBoxesListTheChosenFontsAndKeepTheChoice) {
  DesignForm f(PopulatedForm);
  ASSERT_NE(f.form(), nullptr);
  for (const char* name : {"lbFontsDefault", "cmbFontsScreen", "lbFontsNone"})
    EXPECT_EQ(IdePropNotify(f.window(name), 0, IDE_EVENT_CREATED), 1) << name;
  // Neither property: the defaults are written, printer fonts listed.
  EXPECT_EQ(f.property("lbFontsDefault", "AK:FontNamePrinter"), "YES");
  EXPECT_EQ(f.property("lbFontsDefault", "AK:FontNameScreen"), "NO");
  // With only printer fonts chosen, the box holds exactly the fonts that kind 2 enumerates.
  EXPECT_EQ(HostListCount(f.window("lbFontsDefault")), fontCount(2));
  // The dialog's choice stays, and selects the fonts.
  EXPECT_EQ(f.property("cmbFontsScreen", "AK:FontNameScreen"), "YES");
  EXPECT_EQ(f.property("cmbFontsScreen", "AK:FontNamePrinter"), "NO");
  EXPECT_GT(HostListCount(f.window("cmbFontsScreen")), 0);
  // Screen only matches kind 1, and the next test part has both kinds match kind 3.
  EXPECT_EQ(HostListCount(f.window("cmbFontsScreen")), fontCount(1));
  EXPECT_EQ(f.property("lbFontsNone", "AK:FontNamePrinter"), "NO");
  // With both properties set to NO the box stays empty.
  EXPECT_EQ(HostListCount(f.window("lbFontsNone")), 0);

  // Changed in the dialog: event 3 lists both kinds.
  f.store("lbFontsNone", "AK:FontNameScreen", {'Y', 'E', 'S'});
  f.store("lbFontsNone", "AK:FontNamePrinter", {'Y', 'E', 'S'});
  EXPECT_EQ(IdePropNotify(f.window("lbFontsNone"), 0, IDE_EVENT_CHANGED), 1);
  EXPECT_EQ(HostListCount(f.window("lbFontsNone")), fontCount(3));
}

TEST(DesignTimeDisplay, DriveAndDirectoryBoxesShowThisMachine) {
  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  // A folder with two subfolders under the temp path gives the directory box known entries to look
  // for.
  std::string stored = std::string(temp) + "designer_dir";
  CreateDirectoryA(stored.c_str(), nullptr);
  CreateDirectoryA((stored + "\\alpha").c_str(), nullptr);
  CreateDirectoryA((stored + "\\beta").c_str(), nullptr);

  DesignForm f(PopulatedForm);
  // The path is stored as its characters without a terminator.
  f.store("lbDirStored", "AK:DirPath", std::vector<uint8_t>(stored.begin(), stored.end()));
  for (const char* name : {"lbDrives", "lbDir", "lbDirStored", "lbTree"})
    EXPECT_EQ(IdePropNotify(f.window(name), 0, IDE_EVENT_CREATED), 1) << name;

  HARRAY drives = HostArrayCreate(HOST_TYPE_STRING, 1);
  LONG driveCount = AmbDosEnumDrives(drives);
  HostArrayFree(drives);
  EXPECT_EQ(HostListCount(f.window("lbDrives")), driveCount);
  EXPECT_GE(HostListGetSelection(f.window("lbDrives")), 0);  // the current drive

  EXPECT_GT(HostListCount(f.window("lbDir")), 0);
  std::vector<std::string> dir = texts(f.window("lbDirStored"));
  ASSERT_GE(dir.size(), 3u);
  // The stored folder and its two subfolders are the last three entries, in this order.
  EXPECT_EQ(dir[dir.size() - 3], "designer_dir");  // the stored folder, current
  EXPECT_EQ(dir[dir.size() - 2], "alpha");         // and its subdirectories
  EXPECT_EQ(dir[dir.size() - 1], "beta");

  std::vector<std::string> tree = texts(f.window("lbTree"));
  ASSERT_FALSE(tree.empty());
  // substr(1) skips the drive letter, so any current drive's root passes.
  EXPECT_EQ(tree[0].substr(1), ":\\");  // the current drive's root

  // The subfolders go first because RemoveDirectoryA only removes an empty folder.
  RemoveDirectoryA((stored + "\\alpha").c_str());
  RemoveDirectoryA((stored + "\\beta").c_str());
  RemoveDirectoryA(stored.c_str());
}

TEST(DesignTimeDisplay, PictureBoxesShowTheirStoredEntriesElseSamples) {
  DesignForm f(PopulatedForm);
  EXPECT_EQ(IdePropNotify(f.window("lbPicItems"), 0, IDE_EVENT_CREATED), 1);
  // With no entries stored, the box falls back to its four samples.
  EXPECT_EQ(texts(f.window("lbPicItems")).size(), 4u);  // none stored: samples

  f.store("lbPicItems", "AK:PicItems", picItemsBlock().data());
  EXPECT_EQ(IdePropNotify(f.window("lbPicItems"), 0, IDE_EVENT_CHANGED), 1);
  EXPECT_EQ(texts(f.window("lbPicItems")), (std::vector<std::string>{"Open folder", "Hard disk"}));
  // Row 1 carries the value 9 from the second stored entry.
  EXPECT_EQ(AmbListGetValue(f.window("lbPicItems"), 1), 9);

  f.store("lbPicItems", "AK:PicItems", Bytes().u16(3).u16(0xFFFF).data());  // does not load
  EXPECT_EQ(IdePropNotify(f.window("lbPicItems"), 0, IDE_EVENT_CHANGED), 1);
  // A block that fails to load brings the samples back instead of leaving the old entries.
  EXPECT_EQ(texts(f.window("lbPicItems")).size(), 4u);
}

} // namespace

namespace {

TEST(DesignTimeDisplay, RepeatedEventsOnPopulatedBoxesLeakNothing) {
  DesignForm f(PopulatedForm);
  // The box gets stored entries, so its rounds take the stored path rather than the sample path.
  f.store("lbPicItems", "AK:PicItems", picItemsBlock().data());
  const char* const boxes[] = {"lbFontsDefault", "cmbFontsScreen", "lbFontsNone", "lbDrives",
                               "lbDir",          "lbDirStored",    "lbTree",      "lbPicItems"};
  auto everything = [&] {
    for (const char* name : boxes) {
      IdePropNotify(f.window(name), 0, IDE_EVENT_CREATED);
      IdePropNotify(f.window(name), 0, IDE_EVENT_CHANGED);
      IdePropNotify(f.window(name), 0, IDE_EVENT_DESIGN_OPTIONS);
    }
    pump();
  };
  // The warm-up round lets what stays loaded settle before the baseline counts are taken.
  everything();
  LONG strings = HostTestLiveStrings();
  DWORD gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  for (int i = 0; i < 10; ++i) everything();
  EXPECT_EQ(HostTestLiveStrings(), strings);
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), gdi);
}

} // namespace
