// The header list box's pictures and columns from host arrays: image files
// of a stored block, the image exports, both lists kept in step and each
// destroyed once, and AmbLVColumnsAssign over arrays of any lower bound.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <unknwn.h>

#include <string>
#include <vector>

#include "ambframe.h"
#include "amblv.h"
#include "imagebytes.h"
#include "lvhost.h"
#include "lvrecords.h"
#include "support.h"
#include "testhost.h"

namespace {

// One list-view item "lvA" on a 400 x 300 form; every test here finds the list view by that name.
const char ListForm[] =
    "Form frmList\n"
    "  @rect = 0 0 400 300\n"
    "  Custom lvA\n"
    "    @class = AK:cListView\n"
    "    @rect = 10 10 300 200\n";

// A form whose list view took its settings from a stored block.
struct BlockForm {
  // The record is stored as "lvA"'s block before the form is created, so the list view is built
  // from the block's settings. The list view's own window is looked up as the host window's
  // "SysListView32" child.
  explicit BlockForm(SPropHeaderListBox& record) : outline(splittest::makeOutline(ListForm)) {
    lvhost::storeBlock(outline, "lvA", "AK:HeaderListBox", record);
    form = splittest::createForm(outline, "frmList", HOST_CREATE_RUNTIME);
    host = HostWindowOfItem(outline, HostFindItem(outline, 0, "lvA"));
    lv = AmbLVGetListView(reinterpret_cast<CDlgHeaderLB*>(HostGetAnnouncedPointer(host)));
    list = FindWindowExA(host, nullptr, "SysListView32", nullptr);
  }
  ~BlockForm() {
    // The form goes before the outline it was made from is released.
    DestroyWindow(form);
    HostReleaseApp(outline);
  }
  HOUTLINE outline;
  HWND form = nullptr, host = nullptr, list = nullptr;
  CHeaderListBox* lv = nullptr;
};

// Writes an 8 x 8 24-bit bitmap to a temporary file and returns its path. Pixel (0, 0) is 0xC0C0C0
// and every other pixel is `colour`; the tests expect 0xFF0000 to draw as RGB(255, 0, 0).
std::string bitmapFile(const char* name, uint32_t colour) {
  return amblibtest::writeTempFile(name, amblibtest::makeBmp24(8, 8, [&](int x, int y) {
    return x == 0 && y == 0 ? 0xC0C0C0u : colour;  // top-left: the transparent colour
  }));
}

// Image `index` of the list drawn over a magenta page, as the list view
// draws it: the pixel at (x, y), and whether the page shows through there.
struct Pixel {
  COLORREF colour;
  bool transparent;
};
constexpr COLORREF Page = RGB(255, 0, 255);
// Draws image `index` at (0, 0) on a 64 x 64 page filled with `Page` and reads back one pixel. If
// ImageList_Draw fails, the colour is CLR_INVALID and `transparent` is false.
Pixel imagePixel(HIMAGELIST list, int index, int x, int y) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // The bitmap is made compatible with the screen DC and not the memory DC. A fresh memory DC
  // holds a monochrome bitmap, which would lose the colours.
  HBITMAP page = CreateCompatibleBitmap(screen, 64, 64);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, page);
  HBRUSH brush = CreateSolidBrush(Page);
  RECT all = {0, 0, 64, 64};
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  // GetPixel runs only when the draw succeeded.
  COLORREF colour = ImageList_Draw(list, index, dc, 0, 0, ILD_NORMAL) ? GetPixel(dc, x, y) : CLR_INVALID;
  SelectObject(dc, old);
  DeleteObject(page);
  DeleteDC(dc);
  return {colour, colour == Page};
}

SIZE iconSize(HIMAGELIST list) {
  int cx = 0, cy = 0;
  ImageList_GetIconSize(list, &cx, &cy);
  return {cx, cy};
}

// Three large files, the middle one missing, and one small file. Both lists end up holding three
// images, so an index means the same image in either list.
TEST(ListViewImages, TheBlocksFilesMakeOneImageEachAndAMissingOneStaysBlank) {
  SPropHeaderListBox rec;
  rec.m_largeImages.Add(bitmapFile("lv_red.bmp", 0xFF0000).c_str());
  rec.m_largeImages.Add("c:\\no\\such\\picture.bmp");
  rec.m_largeImages.Add(bitmapFile("lv_blue.bmp", 0x0000FF).c_str());
  rec.m_smallImages.Add(bitmapFile("lv_green.bmp", 0x00FF00).c_str());
  BlockForm f(rec);
  ASSERT_TRUE(f.lv);
  HIMAGELIST large = HIMAGELIST(SendMessageA(f.list, LVM_GETIMAGELIST, LVSIL_NORMAL, 0));
  HIMAGELIST small = HIMAGELIST(SendMessageA(f.list, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
  ASSERT_TRUE(large && small);
  EXPECT_EQ(iconSize(large).cx, GetSystemMetrics(SM_CXICON));
  EXPECT_EQ(iconSize(large).cy, GetSystemMetrics(SM_CYICON));
  // The large list takes the system icon size, while the small list is always 16 x 16 here.
  EXPECT_EQ(iconSize(small).cx, 16);
  EXPECT_EQ(iconSize(small).cy, 16);
  EXPECT_EQ(ImageList_GetImageCount(large), 3);
  EXPECT_EQ(ImageList_GetImageCount(small), 3);
  EXPECT_EQ(AmbLVImageCountGet(f.lv), 3);
  // An 8 x 8 picture fills the whole image; its top-left colour is transparent.
  EXPECT_EQ(imagePixel(large, 0, 20, 20).colour, RGB(255, 0, 0));
  EXPECT_FALSE(imagePixel(large, 0, 20, 20).transparent);
  EXPECT_TRUE(imagePixel(large, 0, 0, 0).transparent);
  // The missing file still takes slot 1 but draws nothing, so the blue picture stays at index 2.
  EXPECT_TRUE(imagePixel(large, 1, 10, 10).transparent);  // the missing file
  EXPECT_EQ(imagePixel(large, 2, 10, 10).colour, RGB(0, 0, 255));
  // The small list: its own file at 0, the large list's files after it.
  EXPECT_EQ(imagePixel(small, 0, 8, 8).colour, RGB(0, 255, 0));
  // Slot 1 of the small list is blank like the large one's; slot 2 holds the large list's blue
  // picture.
  EXPECT_TRUE(imagePixel(small, 1, 8, 8).transparent);
  EXPECT_EQ(imagePixel(small, 2, 8, 8).colour, RGB(0, 0, 255));
}

// Members are set up in declaration order, so the form exists before `host`, `lv` and `list` are
// read. The pictures are freed in the destructor body, before `f` and the form are destroyed.
struct ListViewImageExports : ::testing::Test {
  splittest::Form f{ListForm};
  HWND host = f.window("lvA");
  CHeaderListBox* lv = AmbLVGetListView(reinterpret_cast<CDlgHeaderLB*>(HostGetAnnouncedPointer(host)));
  HWND list = FindWindowExA(host, nullptr, "SysListView32", nullptr);
  LPVOID red = AmbPicLoad(PIC_LoadFile | PIC_FormatBitmap, bitmapFile("lv_red2.bmp", 0xFF0000).c_str(), "");
  LPVOID blue = AmbPicLoad(PIC_LoadFile | PIC_FormatBitmap, bitmapFile("lv_blue2.bmp", 0x0000FF).c_str(), "");
  ~ListViewImageExports() override {
    AmbPicFree(red);
    AmbPicFree(blue);
  }
  // The image list the list view currently holds for LVSIL_NORMAL or LVSIL_SMALL, or null if it
  // holds none.
  HIMAGELIST attached(int which) { return HIMAGELIST(SendMessageA(list, LVM_GETIMAGELIST, which, 0)); }
};

TEST_F(ListViewImageExports, BothListsAreMadeOnFirstUseAndKeptInStep) {
  ASSERT_TRUE(red && blue);
  EXPECT_EQ(AmbLVImageCountGet(lv), 0);
  EXPECT_EQ(attached(LVSIL_NORMAL), nullptr);
  // The value -5 shows whether the out pointer was written: the add sets it to the same index it
  // returns.
  LONG index = -5;
  EXPECT_EQ(AmbLVImageAdd(lv, red, &index), 0);
  EXPECT_EQ(index, 0);
  ASSERT_TRUE(attached(LVSIL_NORMAL) && attached(LVSIL_SMALL));
  EXPECT_EQ(AmbLVImageAdd(lv, blue, &index), 1);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(AmbLVImageCountGet(lv), 2);
  EXPECT_EQ(imagePixel(attached(LVSIL_SMALL), 1, 5, 5).colour, RGB(0, 0, 255));

  LONG replaced = -1;
  EXPECT_TRUE(AmbLVImageReplace(lv, 0, blue, &replaced));
  EXPECT_EQ(replaced, 0);
  EXPECT_EQ(imagePixel(attached(LVSIL_NORMAL), 0, 5, 5).colour, RGB(0, 0, 255));
  EXPECT_EQ(imagePixel(attached(LVSIL_SMALL), 0, 5, 5).colour, RGB(0, 0, 255));
  // Only indexes 0 and 1 exist, so replacing index 2 fails.
  EXPECT_FALSE(AmbLVImageReplace(lv, 2, red, &replaced));

  EXPECT_TRUE(AmbLVImageRemove(lv, 0));
  EXPECT_EQ(AmbLVImageCountGet(lv), 1);
  EXPECT_EQ(ImageList_GetImageCount(attached(LVSIL_SMALL)), 1);
  // -1 would empty the lists in the system's terms: refused here.
  EXPECT_FALSE(AmbLVImageRemove(lv, -1));
  // One image is left, so index 1 is out of range and the count stays at 1.
  EXPECT_FALSE(AmbLVImageRemove(lv, 1));
  EXPECT_EQ(AmbLVImageCountGet(lv), 1);
  EXPECT_TRUE(AmbLVImageRemoveAll(lv));
  EXPECT_EQ(AmbLVImageCountGet(lv), 0);
  EXPECT_EQ(ImageList_GetImageCount(attached(LVSIL_SMALL)), 0);
}

// Each refused add returns -1, leaves `index` at -5 and adds no image.
TEST_F(ListViewImageExports, BadPicturesAndOutPointersAddNothing) {
  LONG index = -5;
  EXPECT_EQ(AmbLVImageAdd(lv, red, nullptr), -1);
  EXPECT_EQ(AmbLVImageAdd(lv, nullptr, &index), -1);
  // The list view's own pointer is passed in as something that is not a picture.
  EXPECT_EQ(AmbLVImageAdd(lv, lv, &index), -1);  // no picture
  // The picture is loaded and freed at once, so the add sees a handle that no longer refers to a
  // picture.
  LPVOID freed = AmbPicLoad(PIC_LoadFile | PIC_FormatBitmap, bitmapFile("lv_freed.bmp", 1).c_str(), "");
  AmbPicFree(freed);
  EXPECT_EQ(AmbLVImageAdd(lv, freed, &index), -1);
  EXPECT_EQ(index, -5);
  EXPECT_EQ(AmbLVImageCountGet(lv), 0);
  ASSERT_EQ(AmbLVImageAdd(lv, red, &index), 0);
  LONG replaced = -5;
  EXPECT_FALSE(AmbLVImageReplace(lv, 0, red, nullptr));
  EXPECT_FALSE(AmbLVImageReplace(lv, 0, freed, &replaced));
  EXPECT_EQ(replaced, -5);
  EXPECT_EQ(AmbLVImageCountGet(lv), 1);
}

TEST_F(ListViewImageExports, ItemsShowTheirImages) {
  // A null out pointer is refused even with a good picture, so the next two adds get 0 and 1.
  ASSERT_EQ(AmbLVImageAdd(lv, red, nullptr), -1);
  LONG index = 0;
  ASSERT_EQ(AmbLVImageAdd(lv, red, &index), 0);
  ASSERT_EQ(AmbLVImageAdd(lv, blue, &index), 1);
  ASSERT_EQ(AmbLVInsertItem(lv, 0, "row", 1, 0), 0);
  HSTRING text = 0;
  LONG image = -1, value = 0;
  ASSERT_TRUE(AmbLVGetItem(lv, 0, 0, &text, &image, &value));
  HostStrFree(text);
  EXPECT_EQ(image, 1);
  // With the LVIF_IMAGE mask, only the row's image is set, to 0, as the read-back shows.
  EXPECT_TRUE(AmbLVSetItem(lv, LVIF_IMAGE, 0, 0, nullptr, 0, 0));
  ASSERT_TRUE(AmbLVGetItem(lv, 0, 0, &text, &image, &value));
  HostStrFree(text);
  EXPECT_EQ(image, 0);
}

// The reference count of an image list, read by holding it: an image list
// is a COM object whose ImageList_Destroy drops one reference.
using QueryInterfaceFn = HRESULT(WINAPI*)(HIMAGELIST, REFIID, void**);
// Looked up at run time in the loaded comctl32.dll. It is null if the export is absent, which the
// test asserts against.
QueryInterfaceFn queryInterface() {
  return reinterpret_cast<QueryInterfaceFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("comctl32.dll"), "HIMAGELIST_QueryInterface")));
}

// A list view whose style lost LVS_SHAREIMAGELISTS would destroy the
// lists the object destroys too. Two references of ours keep each list
// alive: after the window is gone, one destroy leaves exactly ours.
TEST(ListViewImages, EachImageListIsDestroyedOnceWhateverTheStyle) {
  QueryInterfaceFn query = queryInterface();
  ASSERT_TRUE(query);
  std::string file = bitmapFile("lv_cycle.bmp", 0x336699);
  SPropHeaderListBox rec;
  rec.m_largeImages.Add(file.c_str());
  HOUTLINE outline = splittest::makeOutline(ListForm);
  ASSERT_TRUE(lvhost::storeBlock(outline, "lvA", "AK:HeaderListBox", rec));
  // Two hundred create and destroy rounds from one stored block.
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    HWND form = splittest::createForm(outline, "frmList", HOST_CREATE_RUNTIME);
    HWND host = HostWindowOfItem(outline, HostFindItem(outline, 0, "lvA"));
    HWND list = FindWindowExA(host, nullptr, "SysListView32", nullptr);
    ASSERT_TRUE(list);
    // Clearing LVS_SHAREIMAGELISTS makes the list view destroy its image lists when its window
    // goes.
    SetWindowLongA(list, GWL_STYLE, GetWindowLongA(list, GWL_STYLE) & ~LVS_SHAREIMAGELISTS);
    IUnknown* held[2] = {};
    for (int which : {LVSIL_NORMAL, LVSIL_SMALL}) {
      HIMAGELIST h = HIMAGELIST(SendMessageA(list, LVM_GETIMAGELIST, which, 0));
      ASSERT_TRUE(h);
      // LVSIL_NORMAL is 0 and LVSIL_SMALL is 1, so `which` indexes `held` directly. QueryInterface
      // adds one reference.
      ASSERT_EQ(query(h, IID_IUnknown, reinterpret_cast<void**>(&held[which])), S_OK);
      // A second reference of ours.
      held[which]->AddRef();
    }
    DestroyWindow(form);
    for (IUnknown* p : held) {
      // AddRef returns the new count. After both destroyers have run, 3 is our two references plus
      // this one: the list was destroyed once. The three Releases then drop it to zero.
      EXPECT_EQ(p->AddRef(), 3u);  // ours two, and this one: the list destroyed once
      p->Release();
      p->Release();
      p->Release();
    }
  }
  HostReleaseApp(outline);
}

// ---- AmbLVColumnsAssign ---------------------------------------------------------------

HARRAY strings(LONG lower, std::vector<const char*> texts) {
  // A one-dimensional string array whose bounds are set to lower .. lower - 1, an empty range
  // starting at `lower`. Each text is then stored at lower + i; for example, strings(3, {"Name",
  // "Size", "Kind"}) stores at 3, 4 and 5.
  HARRAY a = HostArrayCreate(HOST_TYPE_STRING, 1);
  HostArraySetUpperBound(a, lower, lower - 1);
  for (size_t i = 0; i < texts.size(); ++i) HostArraySetString(a, lower + LONG(i), HostStrFromText(texts[i]));
  return a;
}

// Same as `strings` for numbers, each converted from a LONG.
HARRAY numbers(LONG lower, std::vector<LONG> values) {
  HARRAY a = HostArrayCreate(HOST_TYPE_NUMBER, 1);
  HostArraySetUpperBound(a, lower, lower - 1);
  for (size_t i = 0; i < values.size(); ++i) {
    HostNumber n{};
    HostNumberFromLong(&n, values[i]);
    HostArraySetNumber(a, lower + LONG(i), n);
  }
  return a;
}

// Frees all three arrays when the test leaves its scope.
struct Arrays {
  HARRAY titles, widths, formats;
  ~Arrays() {
    HostArrayFree(titles);
    HostArrayFree(widths);
    HostArrayFree(formats);
  }
};

// Returns "(none)" when AmbLVGetColumn fails. The width and format are written only on success.
std::string columnText(CHeaderListBox* lv, int column, LONG* width = nullptr, LONG* format = nullptr) {
  HSTRING text = 0;
  LONG w = 0, f = 0;
  if (!AmbLVGetColumn(lv, column, &f, &w, &text)) return "(none)";
  std::string s = HostStrLock(text, nullptr);
  HostStrFree(text);
  if (width) *width = w;
  if (format) *format = f;
  return s;
}

TEST(ListViewColumns, AssignReadsEachArrayFromItsLowerBound) {
  splittest::Form f{ListForm};
  CHeaderListBox* lv =
      AmbLVGetListView(reinterpret_cast<CDlgHeaderLB*>(HostGetAnnouncedPointer(f.window("lvA"))));
  HWND list = FindWindowExA(f.window("lvA"), nullptr, "SysListView32", nullptr);
  // Each array starts at a different lower bound (3, 0 and 1), so AmbLVColumnsAssign must read
  // each one from its own bound. The third format, 0, is LVCFMT_LEFT.
  Arrays a{strings(3, {"Name", "Size", "Kind"}), numbers(0, {120, 60, 80}), numbers(1, {LVCFMT_LEFT, LVCFMT_RIGHT, 0})};
  ASSERT_TRUE(AmbLVColumnsAssign(lv, a.titles, a.widths, a.formats, 3));
  EXPECT_EQ(SendMessageA(ListView_GetHeader(list), HDM_GETITEMCOUNT, 0, 0), 3);
  LONG width = 0, format = -1;
  EXPECT_EQ(columnText(lv, 1, &width, &format), "Size");
  EXPECT_EQ(width, 60);
  // Only the justification bits are compared, since the format may carry other flags.
  EXPECT_EQ(format & LVCFMT_JUSTIFYMASK, LVCFMT_RIGHT);
  EXPECT_EQ(columnText(lv, 2), "Kind");

  // Fewer than the arrays hold; then none at all.
  ASSERT_TRUE(AmbLVColumnsAssign(lv, a.titles, a.widths, a.formats, 2));
  // A count of 2 rebuilds the columns with two, so column 2 no longer exists.
  EXPECT_EQ(columnText(lv, 2), "(none)");
  ASSERT_TRUE(AmbLVColumnsAssign(lv, a.titles, a.widths, a.formats, 0));
  EXPECT_EQ(SendMessageA(ListView_GetHeader(list), HDM_GETITEMCOUNT, 0, 0), 0);
}

// Every bad case returns false and leaves the two columns "A" and "B" as they were.
TEST(ListViewColumns, BadCountsAndArraysLeaveTheColumns) {
  splittest::Form f{ListForm};
  CHeaderListBox* lv =
      AmbLVGetListView(reinterpret_cast<CDlgHeaderLB*>(HostGetAnnouncedPointer(f.window("lvA"))));
  Arrays good{strings(0, {"A", "B"}), numbers(0, {50, 50}), numbers(0, {0, 0})};
  ASSERT_TRUE(AmbLVColumnsAssign(lv, good.titles, good.widths, good.formats, 2));
  // Only the widths array is short, with two entries against a count of 3.
  Arrays shortWidths{strings(0, {"X", "Y", "Z"}), numbers(0, {10, 10}), numbers(0, {0, 0, 0})};
  HARRAY freed = strings(0, {"gone"});
  HostArrayFree(freed);
  struct Case {
    const char* what;
    HARRAY titles, widths, formats;
    LONG count;
  };
  const Case cases[] = {
      {"negative count", good.titles, good.widths, good.formats, -1},
      {"count beyond every array", good.titles, good.widths, good.formats, 3},
      {"count beyond one array", shortWidths.titles, shortWidths.widths, shortWidths.formats, 3},
      {"freed titles", freed, good.widths, good.formats, 1},
      {"no titles", 0, good.widths, good.formats, 0},
      {"numbers as titles", good.widths, good.widths, good.formats, 1},
      {"strings as widths", good.titles, good.titles, good.formats, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(AmbLVColumnsAssign(lv, c.titles, c.widths, c.formats, c.count));
    EXPECT_EQ(columnText(lv, 0), "A");
    EXPECT_EQ(columnText(lv, 1), "B");
  }
}

} // namespace
