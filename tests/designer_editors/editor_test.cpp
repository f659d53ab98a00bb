// IdePropEditor over every editor, one row per case: the blocks stored
// before, the script that drives the dialog, the result, the blocks after
// (or "unchanged") and whether the host heard of a change.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>

#include "ambideeditor.h"
#include "dialogdriver.h"
#include "dialogids.h"
#include "editorhost.h"

namespace {

using dlgtest::Dialog;
using edtest::Bytes;
using edtest::Calendar;
using edtest::EditorForm;
using edtest::LE;

using Blocks = std::vector<std::pair<std::string, Bytes>>;
using Steps = std::vector<std::pair<std::string, std::function<void(Dialog&)>>>;

// refusal() files its step under this caption, so every row that expects a refused entry expects a
// box with exactly this title.
const char* const LibraryCaption = "Ambrel Library";  // the framework's message boxes

// One table entry. runRow stores the before blocks on the object, runs IdePropEditor while the
// steps answer each dialog, and then checks the return value, the stored blocks and the change
// notices.
struct Row {
  std::string name;
  // The object's name. It keys the stores, the window handed to IdePropEditor, the reads after the
  // call and the expected notice.
  const char* object;
  Blocks before;
  // Each step is a dialog caption paired with the handler that drives that dialog. Every step must
  // be used before the call returns.
  Steps steps;
  // This is the value IdePropEditor must return. A 1 also demands exactly one change notice; any
  // other value demands none.
  LONG result;
  // When present, it lists every block expected afterwards. A property stored before but missing
  // here must be gone after the call.
  std::optional<Blocks> after;  // nullopt: unchanged
};

// A linear scan that returns the first block with that name. The nullopt it returns for an absent
// name makes runRow require that the property is not stored.
std::optional<Bytes> find(const Blocks& blocks, const std::string& property) {
  for (const auto& [name, bytes] : blocks)
    if (name == property) return bytes;
  return std::nullopt;
}

// Copies only the characters, with no terminating zero, so text("YES") is three bytes.
Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A framework message box with this text, answered with OK.
std::pair<std::string, std::function<void(Dialog&)>> refusal(const std::string& message) {
  // The message is captured by value so the step outlives the caller's string. The text is checked
  // before OK is pressed, so a wrong message still dismisses the box and the test goes on.
  return {LibraryCaption, [message](Dialog& box) {
            EXPECT_EQ(box.message(), message);
            box.press(IDOK);
          }};
}

// Clicks OK, which must be refused (the box answered meanwhile), then Cancel.
void refusedThenCancel(Dialog& d) {
  // The refusal box shows up while this click is being handled and is answered by the row's
  // refusal step, so the click comes back with the box already closed.
  d.click(IDOK);
  EXPECT_TRUE(d.alive()) << "refused input keeps the dialog open";
  // Cancel ends the row, so these rows expect a result of 0 and nothing stored.
  d.press(IDCANCEL);
}

void runRow(const Row& row) {
  // Tags every failure inside the row with the row's name, because most tests run many rows
  // through this one function.
  SCOPED_TRACE(row.name);
  // A fresh form for each row keeps blocks written by an earlier row from showing up as this row's
  // before state.
  EditorForm f;
  for (const auto& [property, bytes] : row.before) f.store(row.object, property.c_str(), bytes);
  // Cleared after the setup stores, so the notices read later come only from the IdePropEditor
  // call.
  HostTestClearLog();
  LONG result = -1;
  {
    // The handlers must be in place before IdePropEditor runs, because each dialog opens and
    // closes inside that call.
    dlgtest::Script script;
    for (const auto& [caption, step] : row.steps) script.on(caption, step);
    result = IdePropEditor(f.form(), f.window(row.object));
    // A row that lists a caption which never appeared fails here. Rows with no steps expect the
    // editor to open nothing.
    EXPECT_EQ(script.unused(), 0) << "a dialog the row expected did not appear";
  }
  // Some steps switch on host write failures (1 or -1). Resetting to 0 keeps the checks below and
  // the next row working normally.
  HostTestFailStrCreate(0);
  EXPECT_EQ(result, row.result);
  std::vector<std::string> properties;
  // Names come from both the before and the after blocks, so a property that appears, changes or
  // disappears is compared. A name listed twice is simply checked twice.
  for (const auto& b : row.before) properties.push_back(b.first);
  if (row.after)
    for (const auto& b : *row.after) properties.push_back(b.first);
  for (const std::string& p : properties) {
    SCOPED_TRACE(p);
    // With no after list the before bytes are expected, which is how "unchanged" is checked. A
    // name absent from the after list expects nullopt.
    std::optional<Bytes> expected = find(row.after ? *row.after : row.before, p);
    EXPECT_EQ(f.stored(row.object, p.c_str()), expected);
  }
  // Collects the log lines written for HostNotifyPropertyChange since the log was cleared.
  std::vector<std::string> notices = EditorForm::logLines("HostNotifyPropertyChange");
  // A successful store must be announced exactly once with the object's notice. Cancel, refusal
  // and a failed host write must announce nothing.
  if (result == 1)
    EXPECT_EQ(notices, std::vector<std::string>{f.notice(row.object)});
  else
    EXPECT_TRUE(notices.empty()) << "no change is announced unless the block was stored";
}

// Shorthand step handlers for rows that only close the dialog with OK or with Cancel.
void ok(Dialog& d) { d.press(IDOK); }
void cancel(Dialog& d) { d.press(IDCANCEL); }

// ---- Calendars ----------------------------------------------------------------------------

const char* const Cal700 = "Calendar Properties";
// The drop-down calendar editor has its own caption. runRow matches steps by caption, so the two
// editors cannot answer each other's steps.
const char* const Cal800 = "Calendar DropDown Properties";

// Sets several flags plus mode 1. The row that uses it expects the Static Date radio to be chosen
// and the date shown in the static text box. Enable Buttons is expected checked even though it is
// left at its default here.
Calendar storedCalendar() {
  Calendar c;
  c.gridlines = 1;
  c.alternate = 1;
  c.multiple = 1;
  c.mode = 1;
  c.date = "2024-02-14";
  return c;
}

TEST(Editor, Calendar) {
  // older sets only the etched flag, to check version-1 conversion. dated is what choosing Static
  // Date and typing a date must produce from an empty form.
  Calendar mine = storedCalendar();
  Calendar older;
  older.etched = 1;
  Calendar dated;
  dated.mode = 1;
  dated.date = "2025-01-01";
  const Row rows[] = {
      {"no block: OK stores the defaults", "cal", {}, {{Cal700, ok}}, 1, Blocks{{"AK:Calendar", Calendar{}.block()}}},
      {"the controls show the stored values; an unchanged OK writes the same bytes", "cal",
       {{"AK:Calendar", mine.block()}},
       {{Cal700, [](Dialog& d) {
           // Each check box mirrors one stored flag. Etched stays clear because storedCalendar
           // never sets it.
           EXPECT_TRUE(d.checked(IDC_CalShowGridlines));
           EXPECT_TRUE(d.checked(IDC_CalAlternateButtons));
           EXPECT_TRUE(d.checked(IDC_CalMultipleSelection));
           EXPECT_FALSE(d.checked(IDC_CalEtchedLook));
           EXPECT_TRUE(d.checked(IDC_CalEnableButtons));
           // mode 1 shows as the Static Date radio. Current Date is then unchecked and the date
           // box is enabled.
           EXPECT_TRUE(d.checked(IDC_CalStaticDate));
           EXPECT_FALSE(d.checked(IDC_CalCurrentDate));
           EXPECT_EQ(d.text(IDC_CalStaticText), "2024-02-14");
           EXPECT_TRUE(d.enabled(IDC_CalStaticText));
           d.press(IDOK);
         }}},
       1, Blocks{{"AK:Calendar", mine.block()}}},
      {"a version-1 block comes back in version 2", "cal", {{"AK:Calendar", older.block(1)}}, {{Cal700, ok}}, 1,
       Blocks{{"AK:Calendar", older.block(2)}}},
      {"a static date", "cal", {},
       {{Cal700, [](Dialog& d) {
           // With no block, the static-text box starts disabled and is only enabled once the
           // Static Date radio is chosen.
           EXPECT_FALSE(d.enabled(IDC_CalStaticText));
           d.radio(IDC_CalStaticDate);
           EXPECT_TRUE(d.enabled(IDC_CalStaticText));
           // type returns the dialog, so the OK press can be chained on the same control sequence.
           d.type(IDC_CalStaticText, "2025-01-01").press(IDOK);
         }}},
       1, Blocks{{"AK:Calendar", dated.block()}}},
      {"Help neither closes nor changes anything", "cal", {},
       {{Cal700, [](Dialog& d) {
           // Help is clicked rather than pressed. The dialog must survive it, and the following OK
           // stores the same defaults as the no-block row.
           d.click(IDC_Help);
           EXPECT_TRUE(d.alive());
           d.press(IDOK);
         }}},
       1, Blocks{{"AK:Calendar", Calendar{}.block()}}},
      {"Cancel stores nothing", "cal", {{"AK:Calendar", mine.block()}},
       {{Cal700, [](Dialog& d) { d.check(IDC_CalShowGridlines, false).press(IDCANCEL); }}}, 0, std::nullopt},
      {"Escape stores nothing", "cal", {},
       {{Cal700, [](Dialog& d) { d.check(IDC_CalShowGridlines, true).escape(); }}}, 0, std::nullopt},
      {"the system menu's Close stores nothing", "cal", {},
       {{Cal700, [](Dialog& d) { d.check(IDC_CalShowGridlines, true).close(); }}}, 0, std::nullopt},
      {"a malformed block opens no dialog", "cal", {{"AK:Calendar", Bytes{1, 0, 0}}}, {}, 0, std::nullopt},
      {"a write the host refuses: 0, block unchanged, nothing announced", "cal", {{"AK:Calendar", mine.block()}},
       {{Cal700, [](Dialog& d) {
           // Clearing gridlines makes the new block differ from the stored one, so a successful
           // write would be visible.
           d.check(IDC_CalShowGridlines, false);
           // The host now fails to create the block's string. The row expects a result of 0, the
           // old block kept and no notice.
           HostTestFailStrCreate(1);
           d.press(IDOK);
         }}},
       0, std::nullopt},
  };
  // Rows run one after another, each with its own form.
  for (const Row& row : rows) runRow(row);
}

// Each check box flips its own flag and nothing else.
struct Toggle {
  int id;
  // A pointer to a one-byte flag member, applied with .* to a local Calendar.
  uint8_t Calendar::*flag;
};

TEST(Editor, CalendarCheckBoxesEachToggleTheirOwnFlag) {
  const Toggle toggles[] = {
      {IDC_CalAlternateButtons, &Calendar::alternate}, {IDC_CalEnableButtons, &Calendar::enableButtons},
      {IDC_CalEnableKeyboard, &Calendar::enableKeyboard}, {IDC_CalEtchedLook, &Calendar::etched},
      {IDC_CalMultipleSelection, &Calendar::multiple}, {IDC_CalSelectExtra, &Calendar::selectExtra},
      {IDC_CalSelectSpecial, &Calendar::selectSpecial}, {IDC_CalShowExtra, &Calendar::showExtra},
      {IDC_CalShowFocus, &Calendar::showFocus}, {IDC_CalShowGridlines, &Calendar::gridlines},
      {IDC_CalShowSpecial, &Calendar::showSpecial},
  };
  // One run for each check box, so a box that also changed a second flag would fail its own run.
  for (const Toggle& t : toggles) {
    Calendar expected;
    // The XOR flips whatever the default is. If a flag defaults to 1, the expected value becomes 0
    // and the step unchecks the box.
    expected.*t.flag ^= 1;
    // Copied into plain locals so the step's lambda captures values, not the loop reference.
    int id = t.id;
    // The state the box must end in. For a default of 0 it is true, so the step checks the box.
    bool on = expected.*t.flag != 0;
    // The row name carries the numeric control id, so a failure shows which box misbehaved.
    runRow({"700: check box " + std::to_string(id), "cal", {},
            {{Cal700, [id, on](Dialog& d) { d.check(id, on).press(IDOK); }}}, 1,
            Blocks{{"AK:Calendar", expected.block()}}});
  }
}

// Auto-size and drop-down set. Every drop-down calendar block these rows expect starts from this
// state.
Calendar comboDefaults() {
  Calendar c;
  c.autoSize = 1;
  c.dropDown = 1;
  return c;
}

TEST(Editor, CalendarDropDown) {
  // The drop-down calendar's property name, shared by the rows and the toggle loop below.
  const char* P = "AK:CalendarComboBox";
  Calendar older = comboDefaults();
  older.showSpecial = 1;
  // Built by hand: a version-1 calendar block followed by a u32 1, a u8 1 and the string "yyyy".
  // The row reads these back as Editable checked with the picture "yyyy".
  Bytes olderBlock = LE().bytes(older.block(1)).u32(1).u8(1).str("yyyy");
  const Row rows[] = {
      {"no block: auto-size and drop-down child stay 1", "cmbCal", {}, {{Cal800, ok}}, 1,
       Blocks{{P, edtest::comboCalendarBlock(comboDefaults(), 0, "")}}},
      {"editable and picture", "cmbCal", {},
       {{Cal800, [](Dialog& d) {
           // Editable defaults to unchecked; the expected block carries it as 1 together with the
           // picture text.
           EXPECT_FALSE(d.checked(IDC_CalEditable));
           d.check(IDC_CalEditable, true).type(IDC_CalPicture, "dd MMM yyyy").press(IDOK);
         }}},
       1, Blocks{{P, edtest::comboCalendarBlock(comboDefaults(), 1, "dd MMM yyyy")}}},
      {"a block whose calendar is version 1 comes back in version 2", "cmbCal", {{P, olderBlock}},
       {{Cal800, [](Dialog& d) {
           // The trailing fields of the older block surface in the dialog, and the calendar part
           // is written back in version 2.
           EXPECT_TRUE(d.checked(IDC_CalEditable));
           EXPECT_EQ(d.text(IDC_CalPicture), "yyyy");
           d.press(IDOK);
         }}},
       1, Blocks{{P, edtest::comboCalendarBlock(older, 1, "yyyy")}}},
      {"a picture of 257 characters is refused", "cmbCal", {},
       {{Cal800, [](Dialog& d) {
           // 257 characters, one more than the 256 the refusal message allows. The next row shows
           // that exactly 256 are stored.
           d.type(IDC_CalPicture, std::string(257, 'y'));
           refusedThenCancel(d);
         }},
        refusal("Enter no more than 256 characters.")},
       0, std::nullopt},
      {"256 characters are taken", "cmbCal", {},
       {{Cal800, [](Dialog& d) { d.type(IDC_CalPicture, std::string(256, 'y')).press(IDOK); }}}, 1,
       Blocks{{P, edtest::comboCalendarBlock(comboDefaults(), 0, std::string(256, 'y'))}}},
  };
  // The rows run first; the check-box runs below use separate forms.
  for (const Row& row : rows) runRow(row);

  // Unlike the pop-up list, this one has no Multiple Selection, Select Extra or Select Special
  // entries.
  const Toggle toggles[] = {
      {IDC_CalAlternateButtons, &Calendar::alternate}, {IDC_CalEnableButtons, &Calendar::enableButtons},
      {IDC_CalEnableKeyboard, &Calendar::enableKeyboard}, {IDC_CalEtchedLook, &Calendar::etched},
      {IDC_CalShowExtra, &Calendar::showExtra}, {IDC_CalShowFocus, &Calendar::showFocus},
      {IDC_CalShowGridlines, &Calendar::gridlines}, {IDC_CalShowSpecial, &Calendar::showSpecial},
  };
  for (const Toggle& t : toggles) {
    // Flips start from comboDefaults, so auto-size and drop-down stay 1 in every expected block.
    Calendar expected = comboDefaults();
    expected.*t.flag ^= 1;
    int id = t.id;
    bool on = expected.*t.flag != 0;
    // The row name carries the control id, as in the pop-up calendar loop.
    runRow({"800: check box " + std::to_string(id), "cmbCal", {},
            {{Cal800, [id, on](Dialog& d) { d.check(id, on).press(IDOK); }}}, 1,
            Blocks{{P, edtest::comboCalendarBlock(expected, 0, "")}}});
  }
}

// ---- Spin field ---------------------------------------------------------------------------

const char* const Spin101 = "Spin Field Properties";

// Builds a step that fills the four spin boxes in order and then hands the dialog to then, which
// either presses OK or expects a refusal.
std::function<void(Dialog&)> typeSpin(std::string mn, std::string mx, std::string inc, std::string adj,
                                      std::function<void(Dialog&)> then) {
  // Captures the strings and then by value, because the step runs later inside IdePropEditor,
  // after this call has returned.
  return [=](Dialog& d) {
    d.type(IDC_SpinMinimum, mn).type(IDC_SpinMaximum, mx).type(IDC_SpinIncrement, inc).type(IDC_SpinAdjust, adj);
    then(d);
  };
}

TEST(Editor, SpinField) {
  const char* P = "AK:SpinField";
  // The defaults are 1, 2147483647, 1 and 0. Rows whose stored block is rejected must show exactly
  // these.
  auto showsDefaults = [](Dialog& d) {
    EXPECT_EQ(d.text(IDC_SpinMinimum), "1");
    EXPECT_EQ(d.text(IDC_SpinMaximum), "2147483647");
    EXPECT_EQ(d.text(IDC_SpinIncrement), "1");
    EXPECT_EQ(d.text(IDC_SpinAdjust), "0");
  };
  const Row rows[] = {
      {"no block: the defaults", "spin", {}, {{Spin101, [=](Dialog& d) { showsDefaults(d); d.press(IDOK); }}}, 1,
       Blocks{{P, edtest::spinBlock(1, 0x7FFFFFFF, 1, 0)}}},
      {"ours, unchanged", "spin", {{P, edtest::spinBlock(-5, 50, 5, -2)}},
       {{Spin101, [](Dialog& d) {
           // Negative minimum and adjust values from the stored block come back as signed text.
           EXPECT_EQ(d.text(IDC_SpinMinimum), "-5");
           EXPECT_EQ(d.text(IDC_SpinAdjust), "-2");
           d.press(IDOK);
         }}},
       1, std::nullopt},
      {"a short raw block is not half used", "spin", {{P, LE().i32(10).i32(20)}},
       {{Spin101, [=](Dialog& d) { showsDefaults(d); d.press(IDCANCEL); }}}, 0, std::nullopt},
      {"a longer raw block is not used either", "spin", {{P, LE().bytes(edtest::spinBlock(7, 8, 9, 1)).u32(5)}},
       {{Spin101, [=](Dialog& d) { showsDefaults(d); d.press(IDCANCEL); }}}, 0, std::nullopt},
      {"four signed values", "spin", {}, {{Spin101, typeSpin("-100", " 100 ", "7", "-9", ok)}}, 1,
       Blocks{{P, edtest::spinBlock(-100, 100, 7, -9)}}},
      {"decimal adjust 9 is taken", "spin", {}, {{Spin101, typeSpin("0", "0", "0", "9", ok)}}, 1,
       Blocks{{P, edtest::spinBlock(0, 0, 0, 9)}}},
      {"decimal adjust 10 is refused", "spin", {{P, edtest::spinBlock(1, 2, 1, 0)}},
       {{Spin101, typeSpin("1", "2", "1", "10", refusedThenCancel)}, refusal("Please enter an integer between -9 and 9.")},
       0, std::nullopt},
      {"decimal adjust -10 is refused", "spin", {},
       {{Spin101, typeSpin("1", "2", "1", "-10", refusedThenCancel)}, refusal("Please enter an integer between -9 and 9.")},
       0, std::nullopt},
      {"a minimum above the maximum is refused", "spin", {},
       {{Spin101, typeSpin("100", "50", "1", "0", refusedThenCancel)},
        refusal("Please enter an integer between 100 and 2147483647.")},
       0, std::nullopt},
      {"text that is no number is refused", "spin", {},
       {{Spin101, typeSpin("1", "abc", "1", "0", refusedThenCancel)}, refusal("Please enter an integer.")}, 0,
       std::nullopt},
      {"a value beyond 32 bits is refused", "spin", {},
       {{Spin101, typeSpin("1", "2147483648", "1", "0", refusedThenCancel)}, refusal("Please enter an integer.")}, 0,
       std::nullopt},
      {"refused, corrected, taken", "spin", {},
       {{Spin101, [](Dialog& d) {
           // A minimum of 5 above a maximum of 1. The refusal names 5 as the lowest maximum, so
           // the minimum bounds the maximum.
           d.type(IDC_SpinMinimum, "5").type(IDC_SpinMaximum, "1");
           // click rather than press, so the dialog can be checked afterwards. The refusal box is
           // answered by the row's second step.
           d.click(IDOK);
           // ASSERT stops this step if the dialog closed, instead of typing into a window that is
           // gone.
           ASSERT_TRUE(d.alive());
           // Equal bounds are accepted. Increment and adjust keep their defaults, giving
           // spinBlock(5, 5, 1, 0).
           d.type(IDC_SpinMaximum, "5").press(IDOK);
         }},
        refusal("Please enter an integer between 5 and 2147483647.")},
       1, Blocks{{P, edtest::spinBlock(5, 5, 1, 0)}}},
  };
  // Each row gets its own form and script.
  for (const Row& row : rows) runRow(row);
}

// ---- Splitter -----------------------------------------------------------------------------

TEST(Editor, Splitter) {
  const char* P = "AK:Splitter";
  const char* C = "Splitter Window Properties";
  // The no-block defaults carry the current system colours, so they are read at run time to match
  // any colour scheme.
  const uint32_t system[4] = {GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_BTNFACE),
                              GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW)};
  // The four default settings expected when no block is stored.
  const int16_t defaults[4] = {2, 0, 1, 1};
  // Distinct colours and settings, including a negative one, so any reordering on the way back is
  // caught.
  const uint32_t mineColors[4] = {0x010203, 0x040506, 0x070809, 0x0A0B0C};
  const int16_t mineSettings[4] = {5, -6, 7, 0};
  // The last three arguments follow vertical, handle display and invert, as the first two rows
  // show: (0, 1, 0) loads as horizontal with the handle displayed.
  Bytes mine = edtest::splitterBlock(mineColors, mineSettings, 0, 1, 0);
  const Row rows[] = {
      {"no block: vertical, no handle, inverting", "split", {},
       {{C, [](Dialog& d) {
           // The no-block state: vertical, no handle, inverting, which matches the (1, 0, 1) in
           // the expected block.
           EXPECT_TRUE(d.checked(IDC_SplitVertical));
           EXPECT_FALSE(d.checked(IDC_SplitDisplay));
           EXPECT_TRUE(d.checked(IDC_SplitInvert));
           d.press(IDOK);
         }}},
       1, Blocks{{P, edtest::splitterBlock(system, defaults, 1, 0, 1)}}},
      {"colours and the four settings go back as loaded", "split", {{P, mine}},
       {{C, [](Dialog& d) {
           EXPECT_TRUE(d.checked(IDC_SplitHorizontal));
           EXPECT_TRUE(d.checked(IDC_SplitDisplay));
           // Changing only the three choices must give (1, 0, 1) while the colours and the four
           // settings go back exactly as loaded.
           d.radio(IDC_SplitVertical).check(IDC_SplitDisplay, false).check(IDC_SplitInvert, true).press(IDOK);
         }}},
       1, Blocks{{P, edtest::splitterBlock(mineColors, mineSettings, 1, 0, 1)}}},
      {"ours, unchanged", "split", {{P, mine}}, {{C, ok}}, 1, std::nullopt},
      {"Cancel", "split", {{P, mine}}, {{C, [](Dialog& d) { d.radio(IDC_SplitVertical).press(IDCANCEL); }}}, 0,
       std::nullopt},
  };
  // Each row gets its own form and script.
  for (const Row& row : rows) runRow(row);
}

// ---- Palettes -----------------------------------------------------------------------------

const char* const Pal900 = "Color Palette Properties";
const char* const Pal1000 = "Color Palette DropDown Properties";
const char* const ColorCaption = "Color";  // the system colour dialog

// Answers the system colour dialog by writing r, g and b as unsigned numbers into controls 706,
// 707 and 708, then pressing OK.
std::pair<std::string, std::function<void(Dialog&)>> pickColor(int r, int g, int b) {
  return {ColorCaption, [=](Dialog& c) {
            SetDlgItemInt(c.window(), 706, r, FALSE);
            SetDlgItemInt(c.window(), 707, g, FALSE);
            SetDlgItemInt(c.window(), 708, b, FALSE);
            c.press(IDOK);
          }};
}

TEST(Editor, Palette) {
  const char* P = "AK:ColorPalette";
  // Two colours, two menu entries (one at the 65535 upper bound), keep selection on and a
  // recent-colour maximum of 12.
  edtest::Palette mine;
  mine.colors = {0x112233, 0x445566};
  mine.menu = {{"Brand red", 7}, {"Brand blue", 65535}};
  mine.keepSelection = 1;
  mine.mruMax = 12;
  edtest::Palette added = mine;
  // The expected block for the add row: the entry is appended after the existing two.
  added.menu.push_back({"Third", 1});
  edtest::Palette none;
  none.colors.clear();
  edtest::Palette afterDelete;
  // The default palette without its first colour, matching a delete at index 0.
  afterDelete.colors.erase(afterDelete.colors.begin());
  edtest::Palette inserted;
  // Inserted at index 2, right after the colour selected at index 1.
  inserted.colors.insert(inserted.colors.begin() + 2, RGB(10, 20, 30));
  edtest::Palette changed;
  changed.colors[0] = RGB(1, 2, 3);
  edtest::Palette tail;
  // Recent colours off, the largest allowed maximum (255) and keep selection on.
  tail.mruEnabled = 0;
  tail.mruMax = 255;
  tail.keepSelection = 1;
  const Row rows[] = {
      {"no block: the eight colours (113 bytes)", "pal", {},
       {{Pal900, [](Dialog& d) {
           // Each colour is listed as "r, g, b"; the default palette starts with pure red.
           EXPECT_EQ(d.lines(IDC_PalColors).size(), 8u);
           EXPECT_EQ(d.lines(IDC_PalColors)[0], "255, 0, 0");
           EXPECT_EQ(d.text(IDC_PalMRUMax), "8");
           EXPECT_TRUE(d.checked(IDC_PalMRUEnabled));
           d.press(IDOK);
         }}},
       1, Blocks{{P, edtest::Palette{}.block()}}},
      {"ours, unchanged", "pal", {{P, mine.block()}},
       {{Pal900, [](Dialog& d) {
           // Menu entries are listed as text, a tab, then the identifier.
           EXPECT_EQ(d.lines(IDC_PalMenu), (std::vector<std::string>{"Brand red\t7", "Brand blue\t65535"}));
           EXPECT_TRUE(d.checked(IDC_PalKeepSelection));
           d.press(IDOK);
         }}},
       1, std::nullopt},
      {"a menu entry added", "pal", {{P, mine.block()}},
       {{Pal900, [](Dialog& d) { d.type(IDC_PalMenuText, "Third").type(IDC_PalMenuId, "1").click(IDC_PalMenuAdd).press(IDOK); }}},
       1, Blocks{{P, added.block()}}},
      {"identifier 0 belongs to \"Other Color...\"", "pal", {{P, mine.block()}},
       {{Pal900, [](Dialog& d) {
           // Identifier 0 is refused at Add. The list keeps its two entries, and the OK afterwards
           // stores bytes identical to the loaded block.
           d.type(IDC_PalMenuText, "Zero").type(IDC_PalMenuId, "0").click(IDC_PalMenuAdd);
           EXPECT_EQ(d.lines(IDC_PalMenu).size(), 2u);
           d.press(IDOK);
         }},
        refusal("Please enter an integer between 1 and 65535.")},
       1, std::nullopt},
      {"identifier 65536 is refused, not cut", "pal", {},
       {{Pal900, [](Dialog& d) {
           // 65536 is refused rather than kept in 16 bits, where it would become 0.
           d.type(IDC_PalMenuText, "Big").type(IDC_PalMenuId, "65536").click(IDC_PalMenuAdd);
           EXPECT_TRUE(d.lines(IDC_PalMenu).empty());
           d.press(IDCANCEL);
         }},
        refusal("Please enter an integer between 1 and 65535.")},
       0, std::nullopt},
      {"menu entries cleared", "pal", {{P, mine.block()}},
       {{Pal900, [](Dialog& d) { d.click(IDC_PalMenuClear).press(IDOK); }}}, 1,
       Blocks{{P, [&] { auto p = mine; p.menu.clear(); return p.block(); }()}}},
      {"a menu entry deleted", "pal", {{P, mine.block()}},
       {{Pal900, [](Dialog& d) { d.choose(IDC_PalMenu, 0).click(IDC_PalMenuDelete).press(IDOK); }}}, 1,
       Blocks{{P, [&] { auto p = mine; p.menu.erase(p.menu.begin()); return p.block(); }()}}},
      {"main colours cleared", "pal", {}, {{Pal900, [](Dialog& d) { d.click(IDC_PalColorClear).press(IDOK); }}}, 1,
       Blocks{{P, none.block()}}},
      {"the selected colour deleted", "pal", {},
       {{Pal900, [](Dialog& d) { d.choose(IDC_PalColors, 0).click(IDC_PalColorDelete).press(IDOK); }}}, 1,
       Blocks{{P, afterDelete.block()}}},
      {"a colour added after the selected one through the colour dialog", "pal", {},
       {{Pal900, [](Dialog& d) { d.choose(IDC_PalColors, 1).click(IDC_PalColorAdd).press(IDOK); }}, pickColor(10, 20, 30)},
       1, Blocks{{P, inserted.block()}}},
      {"a colour changed through the colour dialog", "pal", {},
       {{Pal900, [](Dialog& d) {
           // The colour dialog step sets 1, 2, 3, and the list line is already updated before OK
           // is pressed.
           d.choose(IDC_PalColors, 0).click(IDC_PalColorChange);
           EXPECT_EQ(d.lines(IDC_PalColors)[0], "1, 2, 3");
           d.press(IDOK);
         }},
        pickColor(1, 2, 3)},
       1, Blocks{{P, changed.block()}}},
      {"the colour dialog cancelled changes nothing", "pal", {},
       {{Pal900, [](Dialog& d) { d.choose(IDC_PalColors, 0).click(IDC_PalColorChange).press(IDOK); }},
        {ColorCaption, cancel}},
       1, Blocks{{P, edtest::Palette{}.block()}}},
      {"recent colours off, maximum 255, keep selection", "pal", {},
       {{Pal900, [](Dialog& d) {
           // All three tail settings change in one OK.
           d.check(IDC_PalMRUEnabled, false).type(IDC_PalMRUMax, "255").check(IDC_PalKeepSelection, true).press(IDOK);
         }}},
       1, Blocks{{P, tail.block()}}},
      {"a maximum of 256 is refused", "pal", {},
       {{Pal900, [](Dialog& d) { d.type(IDC_PalMRUMax, "256"); refusedThenCancel(d); }},
        refusal("Please enter an integer between 0 and 255.")},
       0, std::nullopt},
  };
  // Each row gets its own form and script.
  for (const Row& row : rows) runRow(row);
}

TEST(Editor, PaletteDropDown) {
  const char* P = "AK:ColorPaletteCombo";
  edtest::Palette combo;
  combo.autoSize = 1;
  combo.dropDown = 1;
  edtest::Palette storedOff = combo;
  // The stored block has auto-size 0 and one menu entry; the menu entry is kept.
  storedOff.autoSize = 0;
  storedOff.menu = {{"One", 1}};
  edtest::Palette back = storedOff;
  // A drop-down palette is written back with auto-size 1 whatever was stored.
  back.autoSize = 1;
  const Row rows[] = {
      {"no block: auto-size and drop-down 1", "cmbPal", {}, {{Pal1000, ok}}, 1, Blocks{{P, combo.comboBlock()}}},
      {"ours, unchanged", "cmbPal", {{P, combo.comboBlock()}}, {{Pal1000, ok}}, 1, std::nullopt},
      {"a drop-down palette keeps auto-size at 1", "cmbPal", {{P, storedOff.comboBlock()}}, {{Pal1000, ok}}, 1,
       Blocks{{P, back.comboBlock()}}},
  };
  // Each row gets its own form and script.
  for (const Row& row : rows) runRow(row);
}

// ---- List views ------------------------------------------------------------------------------

const char* const Sheet = "cListView Properties";
const char* const DropSheet = "cListViewDropDown Properties";

// OK on a property sheet goes through the sheet's button, not a dialog control id.
void sheetOk(Dialog& d) { d.pressSheet(PSBTN_OK); }

TEST(Editor, ListView) {
  const char* P = "AK:HeaderListBox";
  edtest::ListView mine;
  mine.columns = {{"Name", 120, 0}, {"Amount", 80, 1}};
  mine.background = 0x00FFFFFF;
  mine.style = 0x00010000 | 0x1000 | 1;  // a high bit, LVS_OWNERDATA, report view
  mine.sortMode = 7;
  mine.labelLimit = 40;
  mine.large = {"big.ico"};
  mine.small = {"small.ico", "tiny.ico"};
  mine.exStyle = 0x20;
  edtest::ListView mineBack = mine;
  // The expected block after a round trip is the loaded one without 0x1000, which the editor never
  // writes.
  mineBack.style &= ~0x1000u;
  edtest::ListView olderBack = mineBack;
  // The version-1 block of mineBack comes back with its extended style at 0.
  olderBack.exStyle = 0;
  edtest::ListView columns;
  // Alignment choice 2 is listed as "Center".
  columns.columns = {{"Name", 120, 2}};
  edtest::ListView styled;
  // The style bits and extended style that choosing report view, single selection, label editing
  // and grid lines must produce.
  styled.style = 1 | 0x4 | 0x200;
  styled.exStyle = 0x1;
  edtest::ListView coloured;
  coloured.text = RGB(7, 8, 9);
  edtest::ListView imaged;
  imaged.large = {"a.bmp"};
  imaged.small = {"b.bmp"};
  edtest::ListView bytes;
  bytes.sortMode = 1;
  edtest::ListView huge;
  // A single column whose text is 65000 characters. The 600 more added in its row push the block
  // past what the host can keep.
  huge.columns = {{std::string(65000, 'h'), 10, 0}};
  const Row rows[] = {
      {"no block", "lv", {}, {{Sheet, sheetOk}}, 1, Blocks{{P, edtest::ListView{}.block()}}},
      {"ours: pages never visited go back as loaded; LVS_OWNERDATA is never written", "lv", {{P, mine.block()}},
       {{Sheet, sheetOk}}, 1, Blocks{{P, mineBack.block()}}},
      {"every page visited, nothing changed", "lv", {{P, mineBack.block()}},
       {{Sheet, [](Dialog& d) {
           // Visits all five pages; each page initialises from the loaded block, and the block
           // must still come back unchanged.
           for (int i = 0; i < 5; ++i) d.page(i);
           d.pressSheet(PSBTN_OK);
         }}},
       1, std::nullopt},
      {"version 1 comes back in version 2", "lv", {{P, mineBack.block(1)}}, {{Sheet, sheetOk}}, 1,
       Blocks{{P, olderBack.block()}}},
      {"a column added", "lv", {},
       {{Sheet, [](Dialog& d) {
           // page returns a Dialog bound to that page of the sheet, so controls are reached by
           // their ids.
           Dialog page = d.page(0);
           page.type(IDC_ColText, "Name").type(IDC_ColWidth, "120").choose(IDC_ColAlign, 2).click(IDC_ColAdd);
           EXPECT_EQ(page.lines(IDC_ColList), std::vector<std::string>{"Name\t120\tCenter"});
           d.pressSheet(PSBTN_OK);
         }}},
       1, Blocks{{P, columns.block()}}},
      {"a column changed and one deleted", "lv", {{P, mineBack.block()}},
       {{Sheet, [](Dialog& d) {
           Dialog page = d.page(0);
           // Selecting index 1 fills the edit boxes with Amount's values. Its width becomes 99,
           // then index 0 is deleted, leaving only Amount.
           page.choose(IDC_ColList, 1);
           EXPECT_EQ(page.text(IDC_ColText), "Amount");
           page.type(IDC_ColWidth, "99").click(IDC_ColChange);
           page.choose(IDC_ColList, 0).click(IDC_ColDelete);
           d.pressSheet(PSBTN_OK);
         }}},
       1, Blocks{{P, [&] { auto l = mineBack; l.columns = {{"Amount", 99, 1}}; return l.block(); }()}}},
      {"view and style bits", "lv", {},
       {{Sheet, [](Dialog& d) {
           // The style page starts on icon view when nothing is stored.
           Dialog page = d.page(4);
           EXPECT_TRUE(page.checked(IDC_StyIcon));
           page.radio(IDC_StyReport).check(IDC_StySingleSel, true).check(IDC_StyEditLabels, true);
           page.check(IDC_StyGridLines, true);
           d.pressSheet(PSBTN_OK);
         }}},
       1, Blocks{{P, styled.block()}}},
      {"a stored sort mode of 7 stays unless the choice changes", "lv", {{P, mineBack.block()}},
       {{Sheet, [](Dialog& d) {
           // The stored sort mode 7 shows as Case Insensitive. Leaving the choice alone writes 7
           // back unchanged.
           EXPECT_TRUE(d.page(3).checked(IDC_SortCaseInsensitive));
           d.pressSheet(PSBTN_OK);
         }}},
       1, std::nullopt},
      {"byte-order sorting", "lv", {},
       {{Sheet, [](Dialog& d) { d.page(3).radio(IDC_SortByteOrder); d.pressSheet(PSBTN_OK); }}}, 1,
       Blocks{{P, bytes.block()}}},
      {"a text colour through the colour dialog, the background back to default", "lv", {},
       {{Sheet, [](Dialog& d) {
           // A text colour of "Default" becomes "7, 8, 9" once the colour dialog returns, and the
           // background is set back to its default.
           Dialog page = d.page(1);
           EXPECT_EQ(page.text(IDC_GenText), "Default");
           page.click(IDC_GenTextPick);
           EXPECT_EQ(page.text(IDC_GenText), "7, 8, 9");
           page.click(IDC_GenBackgroundDefault);
           d.pressSheet(PSBTN_OK);
         }},
        pickColor(7, 8, 9)},
       1, Blocks{{P, coloured.block()}}},
      {"image files", "lv", {},
       {{Sheet, [](Dialog& d) {
           // c.bmp is added as the second small image and then deleted, leaving a.bmp large and
           // b.bmp small.
           Dialog page = d.page(2);
           page.type(IDC_ImgLargeFile, "a.bmp").click(IDC_ImgLargeAdd);
           page.type(IDC_ImgSmallFile, "b.bmp").click(IDC_ImgSmallAdd);
           page.type(IDC_ImgSmallFile, "c.bmp").click(IDC_ImgSmallAdd).choose(IDC_ImgSmall, 1).click(IDC_ImgSmallDelete);
           d.pressSheet(PSBTN_OK);
         }}},
       1, Blocks{{P, imaged.block()}}},
      {"a label limit that is no number keeps the page", "lv", {},
       {{Sheet, [](Dialog& d) {
           // A label limit that is no number is refused when the page is left. The current page
           // handle proves the sheet stayed on this page.
           Dialog page = d.page(1);
           page.type(IDC_GenLabelLimit, "many");
           d.page(2);
           EXPECT_EQ(HWND(SendMessageA(d.window(), PSM_GETCURRENTPAGEHWND, 0, 0)), page.window());
           d.pressSheet(PSBTN_CANCEL);
         }},
        refusal("Please enter an integer.")},
       0, std::nullopt},
      {"Cancel", "lv", {{P, mineBack.block()}},
       {{Sheet, [](Dialog& d) { d.page(4).radio(IDC_StyList); d.pressSheet(PSBTN_CANCEL); }}}, 0, std::nullopt},
      {"a block the host cannot keep (65,535 bytes or more) is refused", "lv", {{P, huge.block()}},
       {{Sheet, [](Dialog& d) {
           // The block, already near the limit, grows past what the host can keep. OK then yields
           // 0 and the stored block stays as it was.
           Dialog page = d.page(0);
           page.type(IDC_ColText, std::string(600, 'x')).type(IDC_ColWidth, "1").click(IDC_ColAdd);
           d.pressSheet(PSBTN_OK);
         }}},
       0, std::nullopt},
      {"a malformed block opens no sheet", "lv", {{P, LE().u16(1).u16(0)}}, {}, 0, std::nullopt},
  };
  // Each row gets its own form and script.
  for (const Row& row : rows) runRow(row);
}

TEST(Editor, ListViewDropDown) {
  const char* P = "AK:CmbHeaderListBox";
  edtest::ListView report;
  // Report view, which the drop-down sheet uses when no block is stored.
  report.style = 1;
  const Row rows[] = {
      {"no block: report view, not editable", "lvDrop", {}, {{DropSheet, sheetOk}}, 1,
       Blocks{{P, report.comboBlock(0, "")}}},
      {"editable and picture on its General page", "lvDrop", {},
       {{DropSheet, [](Dialog& d) {
           // Editable and picture are on page 1 of the drop-down sheet; they are stored as the two
           // trailing arguments of comboBlock.
           d.page(1).check(IDC_GenEditable, true).type(IDC_GenPicture, "@@@");
           d.pressSheet(PSBTN_OK);
         }}},
       1, Blocks{{P, report.comboBlock(1, "@@@")}}},
      {"ours, unchanged", "lvDrop", {{P, report.comboBlock(1, "x")}}, {{DropSheet, sheetOk}}, 1, std::nullopt},
  };
  // Each row gets its own form and script.
  for (const Row& row : rows) runRow(row);
}

// ---- Font-name and directory boxes -----------------------------------------------------------

TEST(Editor, FontNameBoxes) {
  // Two properties, one per font kind, stored as the text "YES" or "NO".
  const char* Pr = "AK:FontNamePrinter";
  const char* Sc = "AK:FontNameScreen";
  const char* C = "Font Name Properties";
  const Row rows[] = {
      {"no properties: printer fonts", "fonts", {},
       {{C, [](Dialog& d) {
           // With neither property stored, only printer fonts are chosen, and both properties are
           // then written.
           EXPECT_TRUE(d.checked(IDC_FontPrinter));
           EXPECT_FALSE(d.checked(IDC_FontScreen));
           d.press(IDOK);
         }}},
       1, Blocks{{Pr, text("YES")}, {Sc, text("NO")}}},
      {"the stored choice is shown and kept", "fontList", {{Pr, text("NO")}, {Sc, text("yes")}},
       {{C, [](Dialog& d) {
           // "yes" in lower case still reads as chosen, but it is written back in upper case.
           EXPECT_FALSE(d.checked(IDC_FontPrinter));
           EXPECT_TRUE(d.checked(IDC_FontScreen));
           d.check(IDC_FontPrinter, true).press(IDOK);
         }}},
       1, Blocks{{Pr, text("YES")}, {Sc, text("YES")}}},
      {"no fonts at all is refused", "fonts", {},
       {{C, [](Dialog& d) { d.check(IDC_FontPrinter, false); refusedThenCancel(d); }},
        refusal("Choose printer fonts, screen fonts or both.")},
       0, std::nullopt},
      {"a write the host refuses stores neither", "fonts", {{Sc, text("YES")}},
       {{C, [](Dialog& d) {
           // Here the host fails with -1. Neither property changes, including the screen setting
           // that was stored before.
           HostTestFailStrCreate(-1);
           d.press(IDOK);
         }}},
       0, std::nullopt},
  };
  // Each row gets its own form and script.
  for (const Row& row : rows) runRow(row);
}

// ---- Picture boxes -----------------------------------------------------------------------------

struct PicEntry {
  // One stored picture entry: a value, load flags, then display text, file name and resource name.
  int32_t value;
  uint16_t flags;
  std::string text, file, resource;
};

// The array: its count, then each entry tagged ("PICITEM", schema 1, then
// the class written before).
Bytes picItems(const std::vector<PicEntry>& entries) {
  LE b;
  // The entry count goes first as a u16, so an empty list is two zero bytes.
  b.u16(unsigned(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    // The first entry introduces the class by name; later entries refer back to it with
    // knownClass(1).
    if (i == 0) b.newClass("PICITEM");
    else b.knownClass(1);
    const PicEntry& e = entries[i];
    // The field order each entry must have in the stored block.
    b.i32(e.value).u16(e.flags).str(e.text).str(e.file).str(e.resource);
  }
  return b;
}

TEST(Editor, PictureBoxes) {
  const char* P = "AK:PicItems";
  const char* C = "Picture Properties";
  // Three entries with different sources, reused across the rows below in various orders.
  const PicEntry disk{5, 0x0201, "Disk", "amblib.dll", "drvhard2"};
  const PicEntry logo{-1, 0x1402, "Logo", "logo.ico", ""};  // small icon from a file
  const PicEntry host{9, 0x0801, "Host", "", "HOSTBMP"};
  const Row rows[] = {
      {"no block: OK stores an empty list", "pics", {}, {{C, ok}}, 1, Blocks{{P, picItems({})}}},
      {"ours, unchanged; the selected entry is shown", "pics", {{P, picItems({disk, logo})}},
       {{C, [](Dialog& d) {
           // The list shows each entry's text, and the first entry's fields fill the edit boxes on
           // open.
           EXPECT_EQ(d.lines(IDC_PicList), (std::vector<std::string>{"Disk", "Logo"}));
           EXPECT_EQ(d.text(IDC_PicText), "Disk");
           EXPECT_EQ(d.text(IDC_PicValue), "5");
           EXPECT_TRUE(d.checked(IDC_PicFromLibrary));
           EXPECT_EQ(d.text(IDC_PicResourceName), "drvhard2");
           // Selecting the second entry switches the source and type controls to that entry's
           // flags.
           d.choose(IDC_PicList, 1);
           EXPECT_TRUE(d.checked(IDC_PicFromFile));
           EXPECT_TRUE(d.checked(IDC_PicIcon));
           d.press(IDOK);
         }}},
       1, std::nullopt},
      {"an entry added from a library resource", "picCombo", {},
       {{C, [](Dialog& d) {
           // Adds a library entry, then a host entry with an empty file name. The expected flags
           // match disk and host exactly.
           d.type(IDC_PicText, "Disk").type(IDC_PicValue, "5").radio(IDC_PicFromLibrary);
           d.type(IDC_PicFileName, "amblib.dll").type(IDC_PicResourceName, "drvhard2").click(IDC_PicAdd);
           d.type(IDC_PicText, "Host").type(IDC_PicValue, "9").radio(IDC_PicFromHost);
           d.type(IDC_PicFileName, "").type(IDC_PicResourceName, "HOSTBMP").click(IDC_PicAdd).press(IDOK);
         }}},
       1, Blocks{{P, picItems({disk, host})}}},
      {"an entry without the name its source needs is refused", "pics", {},
       {{C, [](Dialog& d) {
           // A file source with no file name is refused at Add, and the list stays empty.
           d.type(IDC_PicText, "Nothing").radio(IDC_PicFromFile).click(IDC_PicAdd);
           EXPECT_TRUE(d.lines(IDC_PicList).empty());
           d.press(IDCANCEL);
         }},
        refusal("Enter the name of the picture's file or resource.")},
       0, std::nullopt},
      {"a change keeps the entry's other load flags", "pics", {{P, picItems({logo})}},
       {{C, [](Dialog& d) { d.type(IDC_PicText, "Icon").type(IDC_PicValue, "3").click(IDC_PicChange).press(IDOK); }}},
       1, Blocks{{P, picItems({{3, 0x1402, "Icon", "logo.ico", ""}})}}},
      {"moved down, one deleted", "pics", {{P, picItems({disk, logo, host})}},
       {{C, [](Dialog& d) {
           // Moving index 0 down gives logo, disk, host, and the selection follows to index 1.
           // Deleting index 2 then removes host.
           d.choose(IDC_PicList, 0).click(IDC_PicDown);
           EXPECT_EQ(d.selection(IDC_PicList), 1);
           d.choose(IDC_PicList, 2).click(IDC_PicDelete).press(IDOK);
         }}},
       1, Blocks{{P, picItems({logo, disk})}}},
      {"moved up past the top: nothing moves", "pics", {{P, picItems({disk, logo})}},
       {{C, [](Dialog& d) { d.choose(IDC_PicList, 0).click(IDC_PicUp).press(IDOK); }}}, 1, std::nullopt},
      {"a stored NULL entry opens no dialog", "pics", {{P, LE().u16(1).u16(0)}}, {}, 0, std::nullopt},
      {"Cancel", "pics", {{P, picItems({disk})}}, {{C, [](Dialog& d) { d.click(IDC_PicDelete).press(IDCANCEL); }}}, 0,
       std::nullopt},
  };
  // Each row gets its own form and script.
  for (const Row& row : rows) runRow(row);
}

TEST(Editor, DirectoryBoxes) {
  const char* P = "AK:DirPath";
  const char* C = "Directory Properties";
  const Row rows[] = {
      {"no property: empty", "dirs", {},
       {{C, [](Dialog& d) {
           // With no stored path the box is empty. The typed path is stored as plain text bytes.
           EXPECT_EQ(d.text(IDC_DirPath), "");
           d.type(IDC_DirPath, "C:\\apps").press(IDOK);
         }}},
       1, Blocks{{P, text("C:\\apps")}}},
      {"ours, unchanged", "dirs", {{P, text("D:\\data")}}, {{C, ok}}, 1, std::nullopt},
      {"Cancel", "dirs", {{P, text("D:\\data")}}, {{C, [](Dialog& d) { d.type(IDC_DirPath, "x").press(IDCANCEL); }}}, 0,
       std::nullopt},
  };
  // Each row gets its own form and script.
  for (const Row& row : rows) runRow(row);
}

// ---- Objects without an editor ---------------------------------------------------------------

TEST(Editor, NoItemOrNoDialogGivesZeroAndShowsNothing) {
  // A form used only for the handles below, with nothing stored on it.
  EditorForm f;
  dlgtest::Script none;  // any dialog fails the test
  // A window that belongs to no form, to check that a foreign handle opens nothing.
  HWND foreign = CreateWindowA("Static", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  // Null, a foreign window, the form itself, an object without an editor and an arbitrary handle
  // value must all return 0.
  for (HWND w : {HWND(nullptr), foreign, f.form(), f.window("plain"), HWND(UINT_PTR(0x7FFF0001))})
    EXPECT_EQ(IdePropEditor(f.form(), w), 0);
  // Destroyed by hand because nothing else owns it.
  DestroyWindow(foreign);
  // No notice was logged and the script saw no dialog, so every refused handle showed nothing.
  EXPECT_TRUE(EditorForm::logLines("HostNotifyPropertyChange").empty());
  EXPECT_TRUE(none.seen.empty());
}

TEST(Editor, ItemsWithADialogOfTheirOwn) {
  EditorForm f;
  // The font, picture and directory items report a dialog of their own. The calendar and the
  // others report 0.
  const std::pair<const char*, LONG> cases[] = {
      {"fonts", 1}, {"fontList", 1}, {"pics", 1}, {"picCombo", 1}, {"dirs", 1},
      {"cal", 0},  // reached through IdePropEditor only
      {"lv", 0},   {"split", 0},     {"plain", 0}, {"frmEditors", 0},
  };
  // SCOPED_TRACE names the item, so a failure shows which one disagreed.
  for (const auto& [name, expected] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(IdePropItemHasDialog(f.outline(), f.item(name)), expected);
  }
  // A zero item or a zero outline yields 0 rather than a dialog answer.
  EXPECT_EQ(IdePropItemHasDialog(f.outline(), 0), 0);
  EXPECT_EQ(IdePropItemHasDialog(0, f.item("fonts")), 0);
}

} // namespace
