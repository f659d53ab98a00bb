// AmbPopulatePictureFromProperty: the entries of "AK:PicItems" with their
// pictures from a file, a library and the host's resources; a missing
// property empties the box; a property that does not load leaves it alone.
#include "support.h"

#include "picitems.h"

namespace poptest {
namespace {

// An 8 x 8 24-bit bitmap file of one colour.
std::vector<BYTE> bitmapFile(COLORREF colour) {
  const DWORD bits = 8 * 8 * 3;
  std::vector<BYTE> file(14 + 40 + bits);
  BITMAPFILEHEADER fh{0x4D42, DWORD(file.size()), 0, 0, 14 + 40};
  BITMAPINFOHEADER ih{40, 8, 8, 1, 24, BI_RGB, bits, 0, 0, 0, 0};
  memcpy(file.data(), &fh, 14);
  memcpy(file.data() + 14, &ih, 40);
  for (DWORD i = 0; i < bits; i += 3) {
    file[54 + i] = GetBValue(colour);
    file[54 + i + 1] = GetGValue(colour);
    file[54 + i + 2] = GetRValue(colour);
  }
  return file;
}

CPicItem* entry(LONG value, WORD flags, const char* text, const char* file, const char* resource) {
  auto* e = new CPicItem;
  e->m_nValue = value;
  e->m_wLoadFlags = flags;
  e->m_strText = text;
  e->m_strFileName = file;
  e->m_strResourceName = resource;
  return e;
}

class Pictures : public PopulateForm {
protected:
  void SetUp() override {
    PopulateForm::SetUp();
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    bmpPath = std::string(temp) + "ambpop" + std::to_string(GetCurrentProcessId()) + ".bmp";
    std::vector<BYTE> bytes = bitmapFile(RGB(200, 0, 0));
    HANDLE f = CreateFileA(bmpPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(f, bytes.data(), DWORD(bytes.size()), &written, nullptr);
    CloseHandle(f);
    std::vector<BYTE> hostBytes = bitmapFile(RGB(0, 0, 200));
    HostSetResourceData("poppic", hostBytes.data(), DWORD(hostBytes.size()));
  }
  void TearDown() override {
    DeleteFileA(bmpPath.c_str());
    HostSetResourceData("poppic", nullptr, 0);
    PopulateForm::TearDown();
  }
  void storeRaw(const std::vector<BYTE>& bytes) { storePicItemBytes(outline_, itemOf("lbPics"), bytes); }
  void store(CPicItemArray& items) { storePicItems(outline_, itemOf("lbPics"), items); }
  void fillWithOthers() {
    AmbListAddValue(pics, "old 1", 1);
    AmbListAddValue(pics, "old 2", 2);
  }

  std::string bmpPath;
};

TEST_F(Pictures, EntriesComeWithPicturesFromEverySource) {
  CPicItemArray items;
  items.Add(entry(7, 0x0201, "Folder", "amblib.dll", "fdr"));
  items.Add(entry(8, 0x0001 | 0x0400, "From a file", bmpPath.c_str(), ""));
  items.Add(entry(-9, 0x0801, "From the host", "", "poppic"));
  store(items);
  fillWithOthers();
  EXPECT_NE(AmbPopulatePictureFromProperty(pics, pics), 0);
  std::vector<Entry> shown = entries(pics);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], (Entry{"Folder", -1, "fdr", "fdr", 7}));
  EXPECT_EQ(shown[1].text, "From a file");
  EXPECT_EQ(shown[1].value, 8);
  EXPECT_EQ(shown[2].text, "From the host");
  EXPECT_EQ(shown[2].value, -9);
  // Each picture is the box's own (flag 0x8000): listed, freed with it.
  std::vector<HPICTURE> listed = pictureList(pics);
  ASSERT_EQ(listed.size(), 3u);
  for (LONG i = 0; i < 3; ++i) {
    HPICTURE p = nullptr, p2 = nullptr;
    AmbListGetPicture(pics, i, &p, &p2);
    EXPECT_EQ(p, listed[size_t(i)]);
    EXPECT_EQ(p2, p);
    EXPECT_TRUE(pictureFlags(p) & 0x8000);
    EXPECT_NE(GetObjectType(pictureImage(p)), 0u);
  }
  watchPictures(pics);
}

// The property may belong to another window than the box it fills.
TEST_F(Pictures, PropertyOfAnotherWindowFillsTheBox) {
  CPicItemArray items;
  items.Add(entry(1, 0x0201, "Closed", "amblib.dll", "fdr"));
  store(items);
  EXPECT_NE(AmbPopulatePictureFromProperty(pics, list), 0);
  EXPECT_EQ(entries(list), (std::vector<Entry>{{"Closed", -1, "fdr", "fdr", 1}}));
  EXPECT_EQ(count(pics), 0);
  watchPictures(list);
}

TEST_F(Pictures, MissingPropertyEmptiesTheBox) {
  fillWithOthers();
  EXPECT_NE(AmbPopulatePictureFromProperty(pics, pics), 0);
  EXPECT_EQ(count(pics), 0);
}

TEST_F(Pictures, PropertyThatDoesNotLoadLeavesTheBoxAlone) {
  const std::vector<BYTE> cut = {0x01, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x07, 0x00, 'P', 'I', 'C'};
  const std::vector<BYTE> schema2 = {0x01, 0x00, 0xFF, 0xFF, 0x02, 0x00, 0x07, 0x00, 'P', 'I', 'C', 'I', 'T',
                                     'E', 'M', 1, 0, 0, 0, 1, 2, 0, 0, 0};
  const std::vector<BYTE> nullEntry = {0x01, 0x00, 0x00, 0x00};
  fillWithOthers();
  std::vector<Entry> before = entries(pics);
  for (const auto& bytes : {cut, schema2, nullEntry}) {
    storeRaw(bytes);
    EXPECT_EQ(AmbPopulatePictureFromProperty(pics, pics), 0);
    EXPECT_EQ(entries(pics), before);
  }
  EXPECT_TRUE(pictureList(pics).empty());
}

// An entry whose picture does not load ends the filling: the entries
// before it stay, the rest are not added.
TEST_F(Pictures, PictureThatDoesNotLoadStopsTheFilling) {
  CPicItemArray items;
  items.Add(entry(1, 0x0201, "Closed", "amblib.dll", "fdr"));
  items.Add(entry(2, 0x0401, "Gone", "no such file.bmp", ""));
  items.Add(entry(3, 0x0201, "Open", "amblib.dll", "fdropen"));
  items.Add(entry(4, 0x0001, "No source", "", ""));
  store(items);
  EXPECT_EQ(AmbPopulatePictureFromProperty(pics, pics), 0);
  EXPECT_EQ(entries(pics), (std::vector<Entry>{{"Closed", -1, "fdr", "fdr", 1}}));
  items.RemoveAt(0, 3);
  store(items);
  EXPECT_EQ(AmbPopulatePictureFromProperty(pics, pics), 0);
  EXPECT_EQ(count(pics), 0);
  watchPictures(pics);
}

// Entries need an outline box: a plain box is refused before it is emptied.
TEST_F(Pictures, PlainBoxIsRefusedUnchanged) {
  HWND plain = CreateWindowExA(0, "ListBox", "", WS_CHILD | LBS_HASSTRINGS, 0, 0, 100, 100, form, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  SendMessageA(plain, LB_ADDSTRING, 0, LPARAM("kept"));
  CPicItemArray items;
  items.Add(entry(1, 0x0201, "Closed", "amblib.dll", "fdr"));
  store(items);
  EXPECT_EQ(AmbPopulatePictureFromProperty(pics, plain), 0);
  EXPECT_EQ(SendMessageA(plain, LB_GETCOUNT, 0, 0), 1);
  // A window without an outline item has no property.
  EXPECT_EQ(AmbPopulatePictureFromProperty(plain, pics), 0);
}

} // namespace
} // namespace poptest
