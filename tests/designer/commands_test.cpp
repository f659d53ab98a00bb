// The host class of designer objects, their properties command and the
// tool bitmap.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "ambide.h"
#include "hostclass.h"
#include "hostrt.h"

namespace {

// This is dfLong's stored class; the test expects it cut to amb::HostClassMax characters.
const std::string LongClass(300, 'x');

// One object of each kind the class rule tells apart, on a design-time
// form.
std::string ClassForm() {
  // Indentation nests objects under frmClasses and the @ lines are their attributes. Mixed-case
  // @class values check that window classes are compared without regard to case.
  return "Form frmClasses\n"
         "  @rect = 0 0 400 300\n"
         "  Splitter splPlain\n"
         "    @rect = 0 100 400 6\n"
         "  Splitter splNamed\n"
         "    @rect = 0 150 400 6\n"
         "    @hostclass = cSomethingElse\n"
         "  Custom calLower\n"
         "    @class = ak:ccalendar\n"
         "    @rect = 0 0 50 50\n"
         "  Custom lvUpper\n"
         "    @class = AK:CLISTVIEW\n"
         "    @rect = 0 0 50 50\n"
         "  Custom pal\n"
         "    @class = AK:cPalette\n"
         "    @hostclass = cIgnored\n"
         "    @rect = 0 0 50 50\n"
         "  Custom cmbCal\n"
         "    @class = AK:cComboCal\n"
         "    @rect = 0 0 80 20\n"
         "  Custom cmbPal\n"
         "    @class = Ak:CcOmBoPaL\n"
         "    @rect = 0 0 80 20\n"
         "  Custom splCustom\n"
         "    @class = AK:cSplitter\n"
         "    @rect = 0 200 400 6\n"
         "  Custom spin\n"
         "    @class = AK:cSpinField\n"
         "    @rect = 0 0 80 20\n"
         "  Custom meter\n"
         "    @class = AK:cMeter\n"
         "    @hostclass = cMeter\n"
         "    @rect = 0 0 80 20\n"
         "  Custom foreign\n"
         "    @class = Static\n"
         "    @hostclass = cMyStatic\n"
         "    @rect = 0 0 80 20\n"
         "  Custom bare\n"
         "    @class = Static\n"
         "    @rect = 0 0 80 20\n"
         "  ListBox lbPicture\n"
         "    @hostclass = cPictureListBox\n"
         "    @rect = 0 0 80 80\n"
         "  ListBox lbLower\n"
         "    @hostclass = cpicturelistbox\n"
         "    @rect = 0 0 80 80\n"
         "  ComboBox cmbFonts\n"
         "    @hostclass = cFontNameComboBox\n"
         "    @rect = 0 0 80 80\n"
         "  DataField dfPlain\n"
         "    @rect = 0 0 80 20\n"
         "  DataField dfLong\n"
         "    @hostclass = " + LongClass + "\n"
         "    @rect = 0 0 80 20\n"
         // Outline only: an object the host has not made a window for.
         "Section secObjects\n"
         "  Custom lvDrop\n"
         "    @class = AK:cListViewDropDown\n";
}

class DesignForm : public ::testing::Test {
protected:
  void SetUp() override {
    LONG line = 0;
    outline_ = HostOutlineFromText(ClassForm().c_str(), &line);
    // On a parse failure, line receives the failing line number, which the message prints.
    ASSERT_NE(outline_, 0u) << "outline line " << line;
    // Only frmClasses, found from the root (parent 0), is created as a window; secObjects is not.
    form_ = HostCreateWindow(outline_, HostFindItem(outline_, 0, "frmClasses"), nullptr, 0, 0);
    ASSERT_NE(form_, nullptr);
  }
  void TearDown() override {
    if (form_) DestroyWindow(form_);
    HostReleaseApp(outline_);
  }
  HITEM item(const char* name) const { return HostFindItem(outline_, 0, name); }
  HWND window(const char* name) const { return HostWindowOfItem(outline_, item(name)); }
  std::string command(HWND w, LONG* length) const {
    char buffer[IDE_COMMAND_MAX + 64];
    // Filling the buffer with 0x5A and giving 64 bytes beyond IDE_COMMAND_MAX makes any changed
    // byte past the bound visible.
    std::memset(buffer, 0x5A, sizeof buffer);
    *length = IdePropGetCommand(w, buffer);
    for (size_t i = IDE_COMMAND_MAX; i < sizeof buffer; ++i)
      if (buffer[i] != 0x5A) ADD_FAILURE() << "written beyond the bound at " << i;
    // Conversion stops at the first zero, so the result is the text IdePropGetCommand wrote.
    return buffer;
  }

  HOUTLINE outline_ = 0;
  HWND form_ = nullptr;
};

// A single expectation: the item's name, the class expected for both its outline item and its
// window, and whether a window exists at all.
struct ClassCase {
  const char* item;
  std::string hostClass;
  bool hasWindow = true;
};

TEST_F(DesignForm, ClassOfEachObjectAndItsPropertiesCommand) {
  const ClassCase cases[] = {
      {"splPlain", "cSplitterWindow"},      // type 1: whatever its attributes
      {"splNamed", "cSplitterWindow"},
      {"calLower", "cCalendar"},            // window classes compared without case
      {"lvUpper", "cListView"},
      {"lvDrop", "cListViewDropDown", false},
      {"pal", "cColorPalette"},             // renamed; 287 not consulted
      {"cmbCal", "cCalendarDropDown"},
      {"cmbPal", "cColorPaletteDropDown"},
      {"splCustom", "cSplitterWindow"},
      {"spin", "cSpinField"},
      {"meter", "cMeter"},                  // not one of the eight: 287
      {"foreign", "cMyStatic"},
      {"bare", ""},                         // no 287: no class
      {"lbPicture", "cPictureListBox"},     // other types: 287 as stored
      {"lbLower", "cpicturelistbox"},
      {"cmbFonts", "cFontNameComboBox"},
      {"dfPlain", ""},
      {"dfLong", LongClass.substr(0, amb::HostClassMax)},  // cut to the bound
  };
  for (const ClassCase& c : cases) {
    SCOPED_TRACE(c.item);
    ASSERT_NE(item(c.item), 0u);
    EXPECT_EQ(std::string(amb::HostClassOfItem(outline_, item(c.item))), c.hostClass);
    // Items without a window, like lvDrop, are checked only through the outline.
    if (!c.hasWindow) continue;
    ASSERT_NE(window(c.item), nullptr);
    EXPECT_EQ(std::string(amb::HostClassOfWindow(window(c.item))), c.hostClass);

    // An empty class gives an empty command; otherwise the 14-character " Properties..." is
    // appended.
    std::string expected = c.hostClass.empty() ? "" : c.hostClass + " Properties...";
    if (expected.size() > IDE_COMMAND_MAX - 1)  // the class gives way, the suffix stays
      expected = c.hostClass.substr(0, IDE_COMMAND_MAX - 1 - 14) + " Properties...";
    LONG length = -1;
    EXPECT_EQ(command(window(c.item), &length), expected);
    EXPECT_EQ(length, LONG(expected.size()));
  }
}

// "cSpinField" has 10 characters, and with the 14-character suffix that makes 24.
TEST_F(DesignForm, SpinFieldCommandIsTwentyFourCharacters) {
  LONG length = 0;
  EXPECT_EQ(command(window("spin"), &length), "cSpinField Properties...");
  EXPECT_EQ(length, 24);
}

TEST_F(DesignForm, CommandOfWindowsWithoutItemIsEmpty) {
  HWND plain = CreateWindowA("Static", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HWND destroyed = CreateWindowA("Static", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  DestroyWindow(destroyed);
  // Null, a plain Static window, a destroyed handle, a made-up handle value and the form itself
  // all expect an empty command of length 0.
  for (HWND w : {HWND(nullptr), plain, destroyed, HWND(UINT_PTR(0x7FFF0001)), form_}) {
    LONG length = -1;
    EXPECT_EQ(command(w, &length), "");
    EXPECT_EQ(length, 0);
  }
  DestroyWindow(plain);
}

TEST_F(DesignForm, NullBufferGivesZero) {
  // A null buffer gives 0, whether or not the window has a command.
  EXPECT_EQ(IdePropGetCommand(window("calLower"), nullptr), 0);
  EXPECT_EQ(IdePropGetCommand(nullptr, nullptr), 0);
}

// Memory of `bytes` usable bytes that ends where a page that faults begins.
char* beforeGuardPage(DWORD bytes) {
  // Reserves 128 KB of no-access address space and commits only its first 64 KB read-write, so the
  // byte at base + 0x10000 faults.
  auto* base = static_cast<char*>(VirtualAlloc(nullptr, 0x20000, MEM_RESERVE, PAGE_NOACCESS));
  VirtualAlloc(base, 0x10000, MEM_COMMIT, PAGE_READWRITE);
  // Example: bytes = 8 returns a pointer exactly 8 bytes below the faulting page.
  return base + 0x10000 - bytes;
}

TEST_F(DesignForm, BuffersThatCannotTakeTheTextAreLeftAlone) {
  char* eight = beforeGuardPage(8);
  std::memset(eight, 'x', 8);
  EXPECT_EQ(IdePropGetCommand(window("calLower"), eight), 0);  // 24 bytes would fault
  // The eight bytes are unchanged, so no partial text was written either.
  EXPECT_EQ(std::string(eight, 8), "xxxxxxxx");
  EXPECT_EQ(IdePropGetCommand(nullptr, eight + 7), 0);           // "" fits in the last byte
  EXPECT_EQ(eight[7], 0);
  // 1 and 0xFFFFFFFF are not usable addresses, and eight + 8 is the first byte of the guard page.
  // Each must give 0 without faulting, and the bitmap query must still return the bitmap when its
  // out pointer cannot be written.
  for (UINT_PTR odd : {UINT_PTR(1), UINT_PTR(0xFFFFFFFF), UINT_PTR(eight + 8)}) {
    EXPECT_EQ(IdePropGetCommand(window("calLower"), reinterpret_cast<LPSTR>(odd)), 0);
    EXPECT_EQ(IdePropGetCommand(nullptr, reinterpret_cast<LPSTR>(odd)), 0);
    EXPECT_NE(IdeClassPaletteQueryBitmap(0, 0, reinterpret_cast<COLORREF*>(odd)), nullptr);
  }
}

TEST(ClassPaletteBitmap, IsTheLibrarysLogoWithItsTransparentColour) {
  COLORREF transparent = 0;
  HBITMAP logo = IdeClassPaletteQueryBitmap(0, 0, &transparent);
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(transparent, 0xC0C0C0u);
  EXPECT_EQ(IdeClassPaletteQueryBitmap(7, 9, nullptr), logo);  // kept, NULL pointer skipped

  BITMAP info{};
  // GetObject returns the number of bytes it filled, so a full BITMAP shows the handle is a
  // bitmap.
  ASSERT_EQ(GetObjectA(logo, sizeof info, &info), int(sizeof info));
  EXPECT_GT(info.bmWidth, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  // The bitmap is selected into a memory DC so GetPixel can read it, and the old object is put
  // back before the DC is deleted.
  HGDIOBJ old = SelectObject(dc, logo);
  EXPECT_EQ(GetPixel(dc, 0, 0), transparent);  // the background is the transparent colour
  SelectObject(dc, old);
  DeleteDC(dc);
}

} // namespace
