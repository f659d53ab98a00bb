// From the designer's dialog to the running form: blocks written through
// the dialogs are what the controls apply when the host creates the form at
// run time.
#include <gtest/gtest.h>
#include <windows.h>

#include "ambcal.h"
#include "ambideeditor.h"
#include "amblv.h"
#include "ambpal.h"
#include "ambsplit.h"
#include "dialogdriver.h"
#include "dialogids.h"
#include "editorhost.h"

namespace {

using dlgtest::Dialog;

// The script answers each dialog by its caption as IdePropEditor opens it. The inner scope ends
// the script before the run-time form is built.
TEST(EndToEnd, SettingsChosenInTheDialogsApplyAtRunTime) {
  edtest::EditorForm f;
  {
    dlgtest::Script script;
    script
        .on("Calendar Properties",
            [](Dialog& d) {
              d.check(IDC_CalShowGridlines, true).check(IDC_CalShowFocus, false).check(IDC_CalAlternateButtons, true);
              d.press(IDOK);
            })
        .on("Splitter Window Properties", [](Dialog& d) { d.radio(IDC_SplitHorizontal).press(IDOK); })
        .on("Color Palette Properties",
            [](Dialog& d) { d.type(IDC_PalMRUMax, "3").check(IDC_PalKeepSelection, true).press(IDOK); })
        .on("cListView Properties", [](Dialog& d) {
          Dialog columns = d.page(0);
          columns.type(IDC_ColText, "Customer").type(IDC_ColWidth, "140").click(IDC_ColAdd);
          // The Styles tab is page 4, and the report radio button there is what the style check
          // below reads back.
          d.page(4).radio(IDC_StyReport);
          d.pressSheet(PSBTN_OK);
        });
    // Each call returns 1 because its handler pressed OK. unused() being 0 shows that all four
    // handlers ran.
    for (const char* object : {"cal", "split", "pal", "lv"}) EXPECT_EQ(IdePropEditor(f.form(), f.window(object)), 1) << object;
    EXPECT_EQ(script.unused(), 0);
  }

  // The run-time window is built from the same outline, so the controls load the blocks the
  // dialogs just stored.
  HWND runtime = HostCreateWindow(f.outline(), f.item("frmEditors"), nullptr, HOST_CREATE_RUNTIME, 0);
  ASSERT_NE(runtime, nullptr);
  // Scans the run-time children for the window mapped to the named item. If none matches, a null
  // window is passed on.
  auto announced = [&](const char* name) {
    HWND w = nullptr;
    for (HWND c = GetWindow(runtime, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
      if (HostItemOfWindow(c) == f.item(name)) w = c;
    return reinterpret_cast<void*>(HostGetAnnouncedPointer(w));
  };

  // Each bit is tested against the option named in its failure message.
  LONG calendar = AmbCalGetStyle(announced("cal"));
  EXPECT_TRUE(calendar & 0x0400) << "gridlines";
  EXPECT_FALSE(calendar & 0x0200) << "focus";
  EXPECT_TRUE(calendar & 0x1000) << "alternate buttons";

  EXPECT_EQ(AmbSplitGetOrientation(static_cast<CSplitter*>(announced("split"))), 0);

  auto* palette = static_cast<CColorPalette*>(announced("pal"));
  EXPECT_EQ(AmbPalMRUMaxGet(palette), 3);
  EXPECT_TRUE(AmbPalStyleGet(palette) & 8) << "keep selection";

  CHeaderListBox* lv = AmbLVGetListView(static_cast<CDlgHeaderLB*>(announced("lv")));
  ASSERT_NE(lv, nullptr);
  // The low two bits hold the view mode, and 1 is the report view chosen on the Styles page.
  EXPECT_EQ(AmbLVGetStyle(lv) & 3, 1) << "report view";
  LONG format = -1, width = 0;
  HSTRING text = 0;
  // Column 0 is the one added on page 0. Its text handle must be freed after the comparison.
  ASSERT_TRUE(AmbLVGetColumn(lv, 0, &format, &width, &text));
  EXPECT_EQ(width, 140);
  EXPECT_STREQ(HostStrLock(text, nullptr), "Customer");
  HostStrFree(text);
  DestroyWindow(runtime);
}

} // namespace
