// The dialog templates in amblib.dll and the dialogs as they show: captions,
// font, control texts in template order, the sheets' captions and tabs.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "ambideeditor.h"
#include "dialogdriver.h"
#include "dialogids.h"
#include "editorhost.h"

namespace {

using dlgtest::Dialog;

// The caption and font of a dialog template as stored in the resource.
struct TemplateHead {
  // The caption, point size and face read from the template header.
  std::string caption;
  int points = 0;
  std::string face;
};

// Reads a zero-terminated UTF-16 string and keeps only the low byte of each unit, so only ASCII
// text survives unchanged. It leaves p just past the terminator.
std::string readWide(const WORD*& p) {
  std::string s;
  while (*p) s += char(*p++);
  ++p;
  return s;
}

void skipNameOrOrdinal(const WORD*& p) {
  // 0xFFFF marks an ordinal, and the following word is the ordinal itself, so two words are
  // skipped. Anything else is a string.
  if (*p == 0xFFFF) p += 2;
  else readWide(p);
}

// Walks a classic DLGTEMPLATE header: menu, class, caption, then point size and face. The font
// fields exist only with DS_SETFONT, so a template without it returns false, as does a missing
// resource.
bool readTemplate(HMODULE module, int id, TemplateHead& head) {
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5));  // RT_DIALOG
  if (!found) return false;
  const DLGTEMPLATE* t = static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(module, found)));
  if (!t || !(t->style & DS_SETFONT)) return false;
  // The variable-length fields start right after the fixed header structure.
  const WORD* p = reinterpret_cast<const WORD*>(t + 1);
  skipNameOrOrdinal(p);  // menu
  skipNameOrOrdinal(p);  // class
  head.caption = readWide(p);
  head.points = *p++;
  head.face = readWide(p);
  return true;
}

TEST(Templates, EveryOneLoadsFromTheLibraryInMsSansSerif8) {
  // GetModuleHandleA does not load the library, so amblib.dll must already be in the process.
  HMODULE module = GetModuleHandleA("amblib.dll");
  ASSERT_NE(module, nullptr);
  const std::pair<int, const char*> templates[] = {
      {IDD_Calendar, "Calendar Properties"},
      {IDD_CalendarDropDown, "Calendar DropDown Properties"},
      {IDD_SpinField, "Spin Field Properties"},
      {IDD_Palette, "Color Palette Properties"},
      {IDD_PaletteDropDown, "Color Palette DropDown Properties"},
      {IDD_Splitter, "Splitter Window Properties"},
      {IDD_FontName, "Font Name Properties"},
      {IDD_Picture, "Picture Properties"},
      {IDD_Directory, "Directory Properties"},
      {IDD_PageColumns, "Column Headers"},
      {IDD_PageGeneral, "General"},
      {IDD_PageImages, "Images"},
      {IDD_PageSorting, "Sorting"},
      {IDD_PageStyles, "Styles"},
      {IDD_PageGeneralDropDown, "General"},
  };
  for (const auto& [id, caption] : templates) {
    // Failures are tagged with the resource id, since one loop covers every template.
    SCOPED_TRACE(id);
    TemplateHead head;
    ASSERT_TRUE(readTemplate(module, id, head));
    EXPECT_EQ(head.caption, caption);
    EXPECT_EQ(head.points, 8);
    EXPECT_EQ(head.face, "MS Sans Serif");
  }
}

// Opens the object's dialog, reads it while it shows, cancels it.
template <class Read> void whileShown(const char* object, const char* caption, Read read) {
  edtest::EditorForm f;
  dlgtest::Script script;
  // Cancelling from inside the handler makes IdePropEditor return 0, which is checked below.
  script.on(caption, [&](Dialog& d) {
    read(d);
    dlgtest::Cancel(d.window());
  });
  EXPECT_EQ(IdePropEditor(f.form(), f.window(object)), 0);
  // unused() being 0 proves a dialog with the expected caption actually appeared.
  EXPECT_EQ(script.unused(), 0);
}

using Texts = std::vector<std::string>;

TEST(Templates, DialogsShowTheirCaptionsAndControlTexts) {
  // These texts are shared by both calendar dialogs. The lists that follow add, in template order,
  // the controls only one of them has.
  const Texts calendarOptions = {"Alternate Buttons", "Enable &Buttons", "Enable &Keyboard", "Etched &Look"};
  struct Case {
    const char* object;
    const char* caption;
    Texts texts;
  };
  Texts cal = {"Options"};
  cal.insert(cal.end(), calendarOptions.begin(), calendarOptions.end());
  // Only cal700 gets the selection checkboxes and only cal800 gets the drop-down group. Both get
  // the show and date controls and end with OK, Cancel and Help. An empty string is a control that
  // shows no text.
  Texts cal700 = cal, cal800 = cal;
  for (const char* t : {"&Multiple Selection", "Select E&xtra", "Select S&pecial"}) cal700.push_back(t);
  for (Texts* t : {&cal700, &cal800})
    for (const char* s : {"Show &Extra", "Show &Focus", "Show &Gridlines", "Show &Special", "Initial Date", "&Current",
                          "S&tatic", ""})
      t->push_back(s);
  for (const char* s : {"Drop Down Options", "Edit&able", "Picture F&ormat", ""}) cal800.push_back(s);
  for (Texts* t : {&cal700, &cal800})
    for (const char* s : {"OK", "Cancel", "&Help"}) t->push_back(s);
  const Case cases[] = {
      {"cal", "Calendar Properties", cal700},
      {"cmbCal", "Calendar DropDown Properties", cal800},
      {"spin", "Spin Field Properties",
       {"Mi&nimum Value:", "1", "Ma&ximum Value:", "2147483647", "&Increment:", "1", "&Decimal Adjust:", "0", "OK",
        "Cancel"}},
      {"split", "Splitter Window Properties",
       {"Orientation", "Hori&zontal", "&Vertical", "Drag Handle", "&Display", "&Invert When Dragging", "OK", "Cancel"}},
      {"fonts", "Font Name Properties", {"Fonts Listed", "&Printer Fonts", "&Screen Fonts", "OK", "Cancel"}},
      {"pics", "Picture Properties",
       {"", "&Add", "&Change", "&Delete", "&Up", "Do&wn", "&Text:", "", "&Value:", "0", "Source", "&File",
        "&Library Resource", "&Host Resource", "File &Name:", "", "&Resource:", "", "I&con (else bitmap)", "OK",
        "Cancel"}},
      {"dirs", "Directory Properties",
       {"&Directory shown in the designer:", "", "Empty: the current directory of the current drive.", "OK", "Cancel"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    whileShown(c.object, c.caption, [&](Dialog& d) {
      EXPECT_EQ(d.caption(), c.caption);
      EXPECT_EQ(d.controlTexts(), c.texts);
    });
  }
}

TEST(Templates, ThePalettesShareOneLayout) {
  for (auto [object, caption] : {std::pair{"pal", "Color Palette Properties"},
                                 std::pair{"cmbPal", "Color Palette DropDown Properties"}}) {
    SCOPED_TRACE(caption);
    whileShown(object, caption, [](Dialog& d) {
      // Texts are compared by control id, not position, so the same list checks both palette
      // dialogs.
      for (auto [id, text] : {std::pair{IDC_PalColorAdd, "&Add..."}, std::pair{IDC_PalColorChange, "C&hange..."},
                              std::pair{IDC_PalColorDelete, "&Delete"}, std::pair{IDC_PalColorClear, "C&lear"},
                              std::pair{IDC_PalMenuAdd, "Add E&ntry"}, std::pair{IDC_PalMRUEnabled, "&Enabled"},
                              std::pair{IDC_PalKeepSelection, "&Keep Selection"}})
        EXPECT_EQ(d.text(id), text);
    });
  }
}

TEST(Templates, SheetsShowTheirPagesInTheDesignersOrder) {
  const Texts tabs = {"Column Headers", "General", "Images", "Sorting", "Styles"};
  for (auto [object, caption] : {std::pair{"lv", "cListView Properties"},
                                 std::pair{"lvDrop", "cListViewDropDown Properties"}}) {
    SCOPED_TRACE(caption);
    // Only the drop-down list view should have the editable control on its General page.
    bool dropDown = std::string(object) == "lvDrop";
    whileShown(object, caption, [&](Dialog& d) {
      EXPECT_EQ(d.caption(), caption);
      EXPECT_EQ(d.tabs(), tabs);
      // Each page is the designer's template: the one control only it has.
      const int marks[] = {IDC_ColList, IDC_GenLabelLimit, IDC_ImgLarge, IDC_SortByteOrder, IDC_StyReport};
      for (int i = 0; i < 5; ++i) EXPECT_NE(GetDlgItem(d.page(i).window(), marks[i]), nullptr) << i;
      EXPECT_EQ(GetDlgItem(d.page(1).window(), IDC_GenEditable) != nullptr, dropDown);
    });
  }
}

} // namespace
