// The dialog driver's own promises (it is what keeps a GUI test from
// waiting for a person), and the editors leaving nothing behind.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <windows.h>

#include "ambideeditor.h"
#include "dialogdriver.h"
#include "dialogids.h"
#include "editorhost.h"

namespace {

edtest::EditorForm* g_form;
LONG g_result;

// A dialog whose rule never ends it.
void runUnanswered() {
  dlgtest::Script script(300);
  script.on("Calendar Properties", [](dlgtest::Dialog& d) { d.check(IDC_CalShowGridlines, true); });
  g_result = IdePropEditor(g_form->form(), g_form->window("cal"));
}

// A dialog no rule expects.
void runUnexpected() {
  dlgtest::Script script;
  script.on("Some Other Dialog", [](dlgtest::Dialog& d) { d.press(IDOK); });
  g_result = IdePropEditor(g_form->form(), g_form->window("split"));
}

TEST(Driver, AnUnansweredDialogIsCancelledAtItsTimeOutAndFailsTheTest) {
  edtest::EditorForm f;
  g_form = &f;
  g_result = -1;
  EXPECT_NONFATAL_FAILURE(runUnanswered(), "was still open after its time-out");
  EXPECT_EQ(g_result, 0) << "cancelled, so nothing stored";
  EXPECT_EQ(f.stored("cal", "AK:Calendar"), std::nullopt);
}

TEST(Driver, ADialogWithoutARuleIsCancelledAndFailsTheTest) {
  edtest::EditorForm f;
  g_form = &f;
  g_result = -1;
  EXPECT_NONFATAL_FAILURE(runUnexpected(), "no rule for the dialog \"Splitter Window Properties\"");
  EXPECT_EQ(g_result, 0);
}

// Host strings and GDI objects: every editor run through OK and Cancel
// leaves as many as it found (after one warm-up round, which loads what
// the library keeps: fonts of the dialog manager, the colour dialog's
// module).
TEST(Editors, LeaveNoHostStringsOrGdiObjectsBehind) {
  edtest::EditorForm f;
  const std::pair<const char*, const char*> editors[] = {
      {"cal", "Calendar Properties"},   {"cmbCal", "Calendar DropDown Properties"},
      {"spin", "Spin Field Properties"}, {"pal", "Color Palette Properties"},
      {"split", "Splitter Window Properties"}, {"lv", "cListView Properties"},
      {"fonts", "Font Name Properties"}, {"pics", "Picture Properties"},
      {"dirs", "Directory Properties"},
  };
  auto round = [&] {
    for (const auto& [object, caption] : editors)
      for (bool confirm : {true, false}) {
        dlgtest::Script script;
        bool sheet = std::string(object) == "lv";
        script.on(caption, [confirm, sheet](dlgtest::Dialog& d) {
          if (sheet) d.pressSheet(confirm ? PSBTN_OK : PSBTN_CANCEL);
          else d.press(confirm ? IDOK : IDCANCEL);
        });
        EXPECT_EQ(IdePropEditor(f.form(), f.window(object)), confirm ? 1 : 0) << object;
      }
  };
  round();
  LONG strings = HostTestLiveStrings();
  DWORD gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  round();
  round();
  EXPECT_EQ(HostTestLiveStrings(), strings);
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), gdi);
}

} // namespace
