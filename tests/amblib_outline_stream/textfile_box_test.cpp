// Loading indented text files into outline boxes: the tree, the library's
// plus and minus bitmaps (or the caller's pictures), files that are
// missing or too large (the box unchanged), deep nesting, and the saved
// stream of a file's outline.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "streamsupport.h"
#include "textfile.h"

using namespace outlinetest;
using namespace streamtest;

namespace {

class OutlineTextFile : public OutlineForm {
protected:
  void TearDown() override {
    OutlineForm::TearDown();
    for (const std::string& f : files) std::remove(f.c_str());
  }
  std::string file(const std::string& text) {
    std::string name = "outline_text_" + std::to_string(files.size()) + ".txt";
    std::ofstream(name, std::ios::binary) << text;
    files.push_back(name);
    return name;
  }
  HOUTLINENODE loadFile(const std::string& name, LPVOID plus = nullptr, LPVOID plusSel = nullptr,
                        LPVOID minus = nullptr, LPVOID minusSel = nullptr) {
    return AmbListLoadOutlineFile(list, name.c_str(), plus, plusSel, minus, minusSel);
  }
  std::vector<LPVOID> picturesOf(LPVOID node) {
    LPVOID p = nullptr, p2 = nullptr;
    AmbListGetItemPicture(node, &p, &p2);
    return {p, p2};
  }
  std::vector<std::string> files;
};

TEST_F(OutlineTextFile, IndentationGivesTheTreeAndThePictures) {
  create(0x20000);
  HOUTLINENODE root = loadFile(file("A\r\n\tB\r\n\tC\r\nD\r\n"));
  ASSERT_EQ(root, AmbListGetRoot(list));
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 0);  // not shown yet
  ASSERT_TRUE(AmbListShowOutline(list, 0x7FFE));  // nothing is hidden: all listed
  std::vector<std::pair<std::string, LONG>> shown;
  for (const Row& r : rows(list)) shown.push_back({r.text, r.level});
  EXPECT_EQ(shown, (std::vector<std::pair<std::string, LONG>>{{"A", 0}, {"B", 1}, {"C", 1}, {"D", 0}}));

  // A (a parent) shows the plus bitmaps, the others the minus ones: the
  // library's own, listed in the box's picture list, freed with it.
  std::vector<LPVOID> plus = picturesOf(AmbListGetItemHandle(list, 0));
  std::vector<LPVOID> minus = picturesOf(AmbListGetItemHandle(list, 1));
  for (LONG i : {2, 3}) EXPECT_EQ(picturesOf(AmbListGetItemHandle(list, i)), minus);
  for (LPVOID p : {plus[0], plus[1], minus[0], minus[1]}) EXPECT_NE(p, nullptr);
  EXPECT_NE(plus[0], minus[0]);
  EXPECT_NE(plus[0], plus[1]);
  Bytes bytes = save(list);
  outline::OutlineBlob saved = outline::parseOutline(bytes.data(), bytes.size()).value_or(outline::OutlineBlob{});
  ASSERT_EQ(saved.pictures.size(), 4u);
  const char* names[] = {"plusdk", "pluswht", "minusdk", "minuswht"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(saved.pictures[i].loadFlags, 0x8201);
    EXPECT_EQ(saved.pictures[i].resourceName, names[i]);
    EXPECT_EQ(saved.pictures[i].fileName, "amblib.dll");  // the library's own module, wherever it is
  }
}

// The caller's pictures are used and stay the caller's.
TEST_F(OutlineTextFile, GivenPicturesAreUsed) {
  create(0x20000);
  LPVOID mine = AmbPicLoad(0x0201, probePath().c_str(), "pluswht");
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(loadFile(file("A\r\n B"), mine, mine, mine, nullptr), nullptr);
  AmbListShowOutline(list, 0x7FFE);
  EXPECT_EQ(picturesOf(AmbListGetItemHandle(list, 0)), (std::vector<LPVOID>{mine, mine}));
  std::vector<LPVOID> b = picturesOf(AmbListGetItemHandle(list, 1));
  EXPECT_EQ(b[0], mine);
  EXPECT_NE(b[1], nullptr);  // minus selected: the library's
  DestroyWindow(form);
  form = nullptr;
  EXPECT_EQ(AmbPicFree(mine), 0);  // still alive after the box
}

// Missing, unreadable, too large: 0 and the box keeps its entries.
TEST_F(OutlineTextFile, RefusedFilesLeaveTheBoxUnchanged) {
  create(0x20000);
  ASSERT_NE(loadFile(file("keep\r\n\tme")), nullptr);
  AmbListShowOutline(list, 0x7FFE);
  std::vector<Row> before = rows(list);
  LONG records = ProbeLiveRecords();
  HANDLE pictures = GetPropA(list, "AK:PicList");
  std::string tooLarge = file(std::string(outline::kMaxOutlineTextFile + 1, 'x'));
  for (const char* name : {"no such file.txt", "", tooLarge.c_str(), "."}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(AmbListLoadOutlineFile(list, name, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(rows(list), before);
    EXPECT_EQ(ProbeLiveRecords(), records);
    EXPECT_EQ(GetPropA(list, "AK:PicList"), pictures);
  }
  EXPECT_EQ(AmbListLoadOutlineFile(list, nullptr, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(AmbListLoadOutlineFile(windowOf("lbPlain"), files[0].c_str(), nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(AmbListLoadOutlineFile(nullptr, files[0].c_str(), nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(rows(list), before);
}

// The largest file, nested one space deeper per line: hundreds of levels.
TEST_F(OutlineTextFile, LargestFileNestsHundredsOfLevels) {
  create(0x20000);
  std::string text;
  int lines = 0;
  while (text.size() + size_t(lines) + 3 <= outline::kMaxOutlineTextFile) {
    text += std::string(size_t(lines), ' ') + "x\r\n";
    ++lines;
  }
  text.resize(outline::kMaxOutlineTextFile, ' ');
  HOUTLINENODE root = loadFile(file(text));
  ASSERT_NE(root, nullptr);
  HARRAY all = HostArrayCreate(HOST_TYPE_NUMBER, 1);
  ASSERT_EQ(AmbListEnumDescendents(root, all), lines);
  HostNumber last{};
  HostArrayGetNumber(all, lines - 1, &last);
  HostArrayFree(all);
  EXPECT_EQ(AmbListGetLevel(LPVOID(uintptr_t(HostNumberToULong(last)))), lines - 1);
  EXPECT_GT(lines, 300);
}

// A file's outline saves and loads back into a second box alike.
TEST_F(OutlineTextFile, FileOutlineRoundTripsThroughTheStream) {
  create(0x20000, 0x20001);
  ASSERT_NE(loadFile(file("Tools\r\n\tHammer\r\n\tSaw\r\n\t\tBlade\r\nParts\r\n")), nullptr);
  AmbListShowOutline(list, 0x7FFE);
  Bytes first = save(list);
  ASSERT_NE(load(combo, first), nullptr);
  Bytes second = save(combo);
  ASSERT_NE(load(combo, second), nullptr);
  EXPECT_EQ(save(combo), second);
  EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), SendMessageA(list, LB_GETCOUNT, 0, 0));
}

} // namespace
