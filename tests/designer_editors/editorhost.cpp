/*
 * Builds the byte blocks the editor tests compare against, and drives one design-time form that
 * holds an object of each edited class. Each block helper appends fields in record order through
 * the LE builder and returns the bytes. EditorForm parses a fixed outline from text, creates its
 * design-time window, and reads and writes per-object string properties. store adds the zero
 * terminator and stored strips it, so a block written and read back compares equal to the
 * original. The constructor clears the host test log after the form is created, so logLines and
 * notice only match what the test itself caused.
 */
#include "editorhost.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

namespace edtest {

// The first u32 is always 1 and the second carries the requested version. Only a version of 2 or
// more appends the alternate byte, so block(1) is exactly one byte shorter than block(2).
Bytes Calendar::block(int version) const {
  LE b;
  b.u32(1).u8(autoSize).u8(enableButtons).u8(dropDown).u8(enableKeyboard).u8(multiple).u8(showFocus);
  b.u32(uint32_t(version)).u8(etched).u8(selectExtra).u8(selectSpecial).u8(showExtra).u8(gridlines).u8(showSpecial);
  b.i32(mode).str(date);
  if (version >= 2) b.u8(alternate);
  return b;
}

// The calendar part always uses the default version 2. After it come a word of 1, the editable
// byte and the picture string.
Bytes comboCalendarBlock(Calendar calendar, uint8_t editable, const std::string& picture) {
  return LE().bytes(calendar.block()).u32(1).u8(editable).str(picture);
}

// Four signed 32-bit values, 16 bytes in all, with no leading version word.
Bytes spinBlock(int32_t minimum, int32_t maximum, int32_t increment, int32_t adjust) {
  return LE().i32(minimum).i32(maximum).i32(increment).i32(adjust);
}

// Each settings entry is sign-extended to 32 bits, and so is the orientation. That gives 4 + 16 +
// 16 + 4 + 1 + 1 = 42 bytes.
Bytes splitterBlock(const uint32_t colors[4], const int16_t settings[4], int16_t orientation, uint8_t display,
                    uint8_t invert) {
  LE b;
  b.u32(1);
  for (int i = 0; i < 4; ++i) b.u32(colors[i]);
  for (int i = 0; i < 4; ++i) b.i32(settings[i]);
  return b.i32(orientation).u8(display).u8(invert);
}

// Both arrays share one archive: the colour class is index 1, its objects
// follow, then the menu class.
Bytes Palette::block() const {
  LE b;
  b.u16(unsigned(colors.size()));
  for (size_t i = 0; i < colors.size(); ++i) {
    if (i == 0) b.newClass("SPaletteColor");
    else b.knownClass(1);
    b.u32(1).u32(colors[i]);
  }
  // Indexes count the colour class and then each colour object, so n colours take indexes 1 to n+1
  // and the menu class becomes n+2. The default 8 colours give 10. With no colours the menu class
  // is the first class written and takes index 1.
  unsigned menuClass = unsigned(colors.empty() ? 1 : 2 + colors.size());
  b.u16(unsigned(menu.size()));
  for (size_t i = 0; i < menu.size(); ++i) {
    if (i == 0) b.newClass("SPaletteMenu");
    else b.knownClass(menuClass);
    b.u32(1).str(menu[i].text).u16(menu[i].id);
  }
  // The settings after both arrays start with their own version word of 1.
  return b.u32(1).u8(autoSize).u8(dropDown).u8(mruEnabled).u8(keepSelection).i32(mruMax);
}

Bytes Palette::comboBlock() const { return LE().bytes(block()).u32(1); }

// Columns use the same class tagging: the first column writes SHdrLBColumn as class 1, and later
// columns refer back with 0x8001. The image file lists are plain counted strings without class
// tags. Only version 2 or more appends exStyle.
Bytes ListView::block(int version) const {
  LE b;
  b.u16(unsigned(columns.size()));
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i == 0) b.newClass("SHdrLBColumn");
    else b.knownClass(1);
    b.str(columns[i].text).i32(columns[i].width).i32(columns[i].format);
  }
  b.u32(uint32_t(version)).u32(background).u32(text).u32(textBackground).u32(style).i32(sortMode).i32(labelLimit);
  b.u16(unsigned(large.size()));
  for (const auto& f : large) b.str(f);
  b.u16(unsigned(small.size()));
  for (const auto& f : small) b.str(f);
  if (version >= 2) b.u32(exStyle);
  return b;
}

// Unlike the calendar combo, the editable byte and picture come before the embedded list-view
// block. That block always uses version 2 and is followed by a word of 1.
Bytes ListView::comboBlock(uint8_t editable, const std::string& picture) const {
  return LE().u32(1).u8(editable).str(picture).bytes(block()).u32(1);
}

namespace {
// The indentation nests each object under frmEditors. Objects with @class name a custom class, and
// those with @hostclass name a host list or combo class.
const char* const FormText =
    "Form frmEditors\n"
    "  @rect = 0 0 500 400\n"
    "  Custom cal\n"
    "    @class = AK:cCalendar\n"
    "    @rect = 0 0 160 140\n"
    "  Custom cmbCal\n"
    "    @class = AK:cComboCal\n"
    "    @rect = 170 0 120 22\n"
    "  Custom spin\n"
    "    @class = AK:cSpinField\n"
    "    @rect = 170 30 80 22\n"
    "  Custom pal\n"
    "    @class = AK:cPalette\n"
    "    @rect = 300 0 150 120\n"
    "  Custom cmbPal\n"
    "    @class = AK:cComboPal\n"
    "    @rect = 170 60 120 22\n"
    "  Splitter split\n"
    "    @rect = 0 200 500 6\n"
    "  Custom lv\n"
    "    @class = AK:cListView\n"
    "    @rect = 0 210 240 120\n"
    "  ListBox lvDrop\n"
    "    @hostclass = cListViewDropDown\n"
    "    @rect = 250 210 100 60\n"
    "  ComboBox fonts\n"
    "    @hostclass = cFontNameComboBox\n"
    "    @rect = 360 210 100 80\n"
    "  ListBox fontList\n"
    "    @hostclass = cFontNameListBox\n"
    "    @rect = 360 300 100 60\n"
    "  ListBox pics\n"
    "    @hostclass = cPictureListBox\n"
    "    @rect = 250 280 100 60\n"
    "  ComboBox picCombo\n"
    "    @hostclass = cPictureComboBox\n"
    "    @rect = 250 350 100 60\n"
    "  ListBox dirs\n"
    "    @hostclass = cDirListBox\n"
    "    @rect = 0 340 100 50\n"
    "  ListBox plain\n"
    "    @hostclass = cListBox\n"
    "    @rect = 110 340 100 50\n";
} // namespace

// ASSERT_* cannot be used in a constructor, so failures are recorded with EXPECT and the test
// continues. If parsing fails, the reported `line` says where.
EditorForm::EditorForm() {
  LONG line = 0;
  outline_ = HostOutlineFromText(FormText, &line);
  EXPECT_NE(outline_, 0u) << "outline line " << line;
  form_ = HostCreateWindow(outline_, item("frmEditors"), nullptr, 0, 0);
  EXPECT_NE(form_, nullptr);
  HostTestClearLog();
}

// The window is destroyed only if it was created, but the outline is released in every case.
EditorForm::~EditorForm() {
  if (form_) DestroyWindow(form_);
  HostReleaseApp(outline_);
}

// Every call looks the name up again under root item 0, and window goes through the same lookup.
HITEM EditorForm::item(const char* name) const { return HostFindItem(outline_, 0, name); }
HWND EditorForm::window(const char* name) const { return HostWindowOfItem(outline_, item(name)); }

// Returns nullopt when the getter fails or yields a null handle. The locked size includes the
// terminator, so size - 1 bytes are copied. A size of 0 gives an empty vector, and the expectation
// fails without reading data. The handle is freed after the copy.
std::optional<Bytes> EditorForm::stored(const char* name, const char* property) const {
  HSTRING s = 0;
  if (!HostGetStrProperty(outline_, item(name), property, &s) || !s) return std::nullopt;
  DWORD size = 0;
  const uint8_t* data = reinterpret_cast<const uint8_t*>(HostStrLock(s, &size));
  Bytes bytes(data, data + (size ? size - 1 : 0));
  EXPECT_TRUE(size && data[size - 1] == 0) << "a block ends in its terminator";
  HostStrFree(s);
  return bytes;
}

void EditorForm::store(const char* name, const char* property, const Bytes& block) const {
  Bytes withEnd = block;
  withEnd.push_back(0);
  // The length is narrowed to WORD, so a block plus its terminator must fit in 16 bits.
  ASSERT_EQ(HostSetStrProperty(outline_, item(name), property, withEnd.data(), WORD(withEnd.size())), 1);
}

std::vector<std::string> EditorForm::logLines(const std::string& prefix) {
  // The first call, with a null buffer, returns the log length. The buffer gets one extra byte for
  // the terminator the second call writes, and that byte is then trimmed.
  LONG length = HostTestLog(nullptr, 0);
  std::string log(size_t(length) + 1, '\0');
  HostTestLog(log.data(), length + 1);
  log.resize(size_t(length));
  std::vector<std::string> lines;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  return lines;
}

std::string EditorForm::notice(const char* name) const {
  char text[96];
  // Both handles print as eight uppercase hex digits. Together with the fixed text this stays well
  // under 96 characters.
  std::snprintf(text, sizeof text, "HostNotifyPropertyChange 0x%08lX 0x%08lX 1 0 0", (unsigned long)outline_,
                (unsigned long)item(name));
  return text;
}

} // namespace edtest
