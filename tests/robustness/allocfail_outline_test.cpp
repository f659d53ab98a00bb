// Outline loading and saving with each allocation of amblib.dll failing in
// turn (see allocfail.h): a load into a box that holds an outline already
// either gives the whole new outline or 0 with the box exactly as it was; a
// save gives the whole stream or -8 with the caller's string untouched. No
// message is shown, nothing faults, and nothing is left behind. Once memory
// is back the same call succeeds.
#include "allocfail.h"
#include "ambframe.h"
#include "amboutline.h"
#include "hostrt.h"
#include "sweep.h"
#include "tally.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

using robustness::FailingAllocation;

const char* const kForm = R"(Form frmMain
  @rect = 0 0 640 320
  ListBox lbSource
    @rect = 10 10 200 280
  ListBox lbTarget
    @rect = 220 10 200 280
  ListBox lbReference
    @rect = 430 10 200 280
)";

std::string textOf(HSTRING s) {
  std::string text = s ? HostStrLock(s, nullptr) : "<null>";
  if (s) HostStrFree(s);
  return text;
}

// The nodes below `node`, in pre-order.
std::vector<HOUTLINENODE> descendants(HOUTLINENODE node) {
  std::vector<HOUTLINENODE> out;
  HARRAY array = HostArrayCreate(HOST_TYPE_NUMBER, 1);
  LONG n = AmbListEnumDescendents(node, array);
  for (LONG i = 0; i < n; ++i) {
    HostNumber h{};
    HostArrayGetNumber(array, i, &h);
    out.push_back(HOUTLINENODE(DWORD_PTR(HostNumberToULong(h))));
  }
  HostArrayFree(array);
  return out;
}

// A box as its user sees it: one line per tree node in pre-order (text,
// level, parent's text, picture and font present, listed index) and one
// per listed entry (its node's text and level). Every node is checked on
// the way: its level is its parent's plus one and it belongs to this box's
// root; every listed entry is one of the tree's nodes.
std::string shapeOf(HWND box) {
  std::ostringstream os;
  HOUTLINENODE root = AmbListGetRoot(box);
  if (!root) return "no root";
  std::vector<HOUTLINENODE> tree = descendants(root);
  for (HOUTLINENODE node : tree) {
    HOUTLINENODE parent = AmbListGetParent(node);
    LONG level = AmbListGetLevel(node);
    HPICTURE picture = nullptr, picture2 = nullptr;
    AmbListGetItemPicture(node, &picture, &picture2);
    os << textOf(AmbListGetItemText(node)) << "/" << level << " under " << textOf(AmbListGetItemText(parent))
       << (picture ? " picture" : "") << (picture2 ? " picture2" : "") << (AmbListGetItemFont(node) ? " font" : "")
       << " at " << AmbListGetItemIndex(node) << "\n";
    if (level != AmbListGetLevel(parent) + 1) os << "  level not its parent's plus one\n";
    HOUTLINENODE top = node;
    while (AmbListGetParent(top)) top = AmbListGetParent(top);
    if (top != root) os << "  not under the box's root\n";
  }
  LONG count = LONG(SendMessageA(box, LB_GETCOUNT, 0, 0));
  for (LONG i = 0; i < count; ++i) {
    HOUTLINENODE node = AmbListGetItemHandle(box, i);
    bool inTree = false;
    for (HOUTLINENODE n : tree) inTree |= n == node;
    os << "entry " << i << ": " << textOf(AmbListGetItemText(node)) << "/" << AmbListGetLevel(node)
       << (inTree ? "" : " NOT IN THE TREE") << "\n";
  }
  return os.str();
}

// The box's font: face, point size and style flags (the system font for 0).
std::string fontOf(HWND box) {
  auto font = HFONT(SendMessageA(box, WM_GETFONT, 0, 0));
  HSTRING face = 0;
  LONG points = 0, style = 0;
  if (!AmbFontGet(font ? font : HFONT(GetStockObject(SYSTEM_FONT)), &face, &points, &style)) return "no font";
  return textOf(face) + " " + std::to_string(points) + " " + std::to_string(style);
}

// Runs `call` with allocation 0, 1, 2, ... of amblib.dll failing, until a
// run makes no more allocations than the one to fail; after each run
// (memory back) `check(result, failed, failAt)`. Returns the runs.
template <class Call, class Check> int eachAllocationFailing(Call call, Check check) {
  HMODULE amblib = GetModuleHandleA("amblib.dll");
  for (int failAt = 0;; ++failAt) {
    int made;
    bool failed;
    decltype(call()) result;
    {
      FailingAllocation failing(amblib, failAt);
      result = call();
      made = FailingAllocation::made();
      failed = FailingAllocation::failed();
    }
    check(result, failed, failAt);
    if (made <= failAt) {
      printf("[ allocfail] %d allocations, each failed in turn\n", failAt);
      return failAt + 1;
    }
  }
}

// An 8 x 8 bitmap file, 24 bits a pixel, a red square.
std::string smallBitmapFile() {
  const DWORD bitsSize = 8 * 8 * 3, offset = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  BITMAPFILEHEADER file{0x4D42, offset + bitsSize, 0, 0, offset};
  BITMAPINFOHEADER info{sizeof info, 8, 8, 1, 24, BI_RGB, bitsSize, 0, 0, 0, 0};
  std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
  bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
  for (int i = 0; i < 64; ++i) bytes += std::string("\0\0\xff", 3);
  return bytes;
}

// The host's creation callback: every list box becomes an outline box.
void HOSTAPI makeOutlineBox(HWND w, CREATESTRUCTA* cs, HOUTLINE, HITEM, LPVOID) {
  if (HostGetObjectType(w) == HOST_OBJ_LISTBOX) AmbListSetStyle(w, 0x20000, cs);
}

// Runs `call` twice with an early allocation failing and then once more,
// so that what the first failures set up for good (the exception machinery,
// caches filled on first use) is in place before anything is counted. The
// test's first trace scope keeps a handle to the thread for good.
template <class Call> void warmUp(Call call) {
  SCOPED_TRACE("warming up");
  for (int failAt : {0, 1, -1}) {
    FailingAllocation failing(GetModuleHandleA("amblib.dll"), failAt);
    call();
  }
}

class OutlineBoxes : public testing::Test {
protected:
  void SetUp() override {
    outline_ = HostOutlineFromText(kForm, nullptr);
    ASSERT_NE(outline_, 0u);
    HostSetCreateCallback(makeOutlineBox, nullptr);
    form_ = HostCreateWindow(outline_, HostFindItem(outline_, 0, "frmMain"), nullptr, HOST_CREATE_RUNTIME, 0);
    HostSetCreateCallback(nullptr, nullptr);
    ASSERT_NE(form_, nullptr);
    source = boxNamed("lbSource");
    target = boxNamed("lbTarget");
    reference = boxNamed("lbReference");
    // The target's font is its own: a stream's font 0 differs from it, so
    // loading one makes the box's font.
    targetFont_ = AmbFontLoad("Courier New", 12, 0);
    SendMessageA(target, WM_SETFONT, WPARAM(targetFont_), FALSE);
    ShowWindow(form_, SW_SHOW);
  }
  void TearDown() override {
    if (form_) DestroyWindow(form_);
    HostReleaseApp(outline_);
    for (HPICTURE p : appPictures_) AmbPicFree(p);
    if (appFont_) DeleteObject(appFont_);
    if (targetFont_) DeleteObject(targetFont_);
    for (const std::string& file : files_) DeleteFileA(file.c_str());
  }
  HWND boxNamed(const char* name) const { return HostWindowOfItem(outline_, HostFindItem(outline_, 0, name)); }

  // Three levels, two library pictures and a bold font, so that loading
  // makes items, pictures and fonts.
  void buildSource() {
    HPICTURE plus = AmbPicLoad(0x0201, "amblib.dll", "plusdk");
    HPICTURE minus = AmbPicLoad(0x0201, "amblib.dll", "minusdk");
    HPICTURE owl = AmbPicLoad(0x0401, tempFile(smallBitmapFile(), ".bmp").c_str(), "");
    HFONT bold = AmbFontLoad("Arial", 10, 8);
    ASSERT_TRUE(plus && minus && owl && bold);
    appPictures_ = {plus, minus, owl};
    appFont_ = bold;
    HOUTLINENODE root = AmbListGetRoot(source);
    HOUTLINENODE animals = AmbListLoadChild(source, root, plus, plus, "Animals", 1, 0);
    HOUTLINENODE mammals = AmbListLoadChild(source, animals, plus, nullptr, "Mammals", 2, 0);
    AmbListLoadChild(source, mammals, minus, minus, "Cat", 3, 0);
    AmbListLoadChild(source, mammals, minus, nullptr, "Dog", 4, 0);
    HOUTLINENODE birds = AmbListLoadChild(source, animals, plus, nullptr, "Birds", 5, 0);
    AmbListLoadChild(source, birds, owl, owl, "Owl", 6, 0);
    HOUTLINENODE plants = AmbListLoadSibling(source, animals, plus, plus, "Plants", 7, 0);
    AmbListLoadChild(source, plants, nullptr, minus, "Oak", 8, 0);
    ASSERT_TRUE(animals && mammals && birds && plants);
    AmbListSetItemFont(animals, bold);
    AmbListSetItemFont(birds, bold);
    AmbListSetItemColor(mammals, RGB(0, 128, 0));
    ASSERT_TRUE(AmbListShowOutline(source, 0x7FFE));
  }

  // What the target holds before each load: an outline of its own.
  void fillTarget() {
    HOUTLINENODE root = AmbListGetRoot(target);
    HOUTLINENODE one = AmbListLoadChild(target, root, nullptr, nullptr, "Old one", 10, 0);
    AmbListLoadChild(target, one, nullptr, nullptr, "old child", 11, 0);
    AmbListLoadSibling(target, one, nullptr, nullptr, "Old two", 12, 0);
    ASSERT_TRUE(AmbListShowOutline(target, 0x7FFE));
  }

  std::vector<uint8_t> save(HWND box) {
    HSTRING s = 0;
    EXPECT_EQ(AmbListSaveOutline(box, &s), 0);
    std::vector<uint8_t> bytes;
    if (s) {
      auto* p = reinterpret_cast<const uint8_t*>(HostStrLock(s, nullptr));
      bytes.assign(p, p + HostStrGetLength(s));
      HostStrFree(s);
    }
    return bytes;
  }
  static HSTRING hostString(const std::vector<uint8_t>& bytes) {
    HSTRING s = HostStrCreate(DWORD(bytes.size() + 1));
    memcpy(HostStrLock(s, nullptr), bytes.data(), bytes.size());
    return s;
  }

  // The target's own outline back after a load that replaced it.
  void restoreTarget(const std::vector<uint8_t>& saved) {
    HSTRING s = hostString(saved);
    EXPECT_NE(AmbListLoadOutline(target, s), nullptr);
    HostStrFree(s);
  }

  // Loads into the target, which holds an outline of its own, with each
  // allocation failing in turn: 0 and the box as it was, or the box as
  // `expected` in `expectedFont` (then its own outline goes back for the
  // next run). Nothing is shown and nothing is left behind; once memory is
  // back the load succeeds.
  template <class Load>
  void loadEachAllocationFailing(Load load, const std::string& expected, const std::string& expectedFont) {
    fillTarget();
    const std::vector<uint8_t> own = save(target);
    const std::string before = shapeOf(target), fontBefore = fontOf(target);
    HOUTLINENODE root = AmbListGetRoot(target);
    int shown = robustness::BoxAnswerer::answered();
    warmUp(load);
    restoreTarget(own);
    const tally::Counts counts = tally::take();
    int refused = 0;
    int runs = eachAllocationFailing(load, [&](HOUTLINENODE loaded, bool failed, int failAt) {
      const std::string now = shapeOf(target), fontNow = fontOf(target);
      if (loaded) restoreTarget(own);
      const std::string restored = shapeOf(target), fontRestored = fontOf(target);
      const std::string left = tally::differences(counts, tally::take(), 64 * 1024);
      SCOPED_TRACE("allocation " + std::to_string(failAt) + " failing");
      if (loaded) {
        EXPECT_EQ(loaded, root) << "the box keeps its root";
        EXPECT_EQ(now, expected);
        EXPECT_EQ(fontNow, expectedFont);
      } else {
        ++refused;
        EXPECT_TRUE(failed);
        EXPECT_EQ(now, before);
        EXPECT_EQ(fontNow, fontBefore);
      }
      EXPECT_EQ(restored, before);
      EXPECT_EQ(fontRestored, fontBefore);
      EXPECT_EQ(left, "");
    });
    EXPECT_GT(runs, 10);
    EXPECT_GT(refused, 0);
    EXPECT_EQ(robustness::BoxAnswerer::answered(), shown) << "a load shows no message";
    EXPECT_EQ(load(), root) << "loads once memory is back";
    EXPECT_EQ(shapeOf(target), expected);
    EXPECT_EQ(fontOf(target), expectedFont);
  }

  // A new file in the temporary folder holding `bytes`; deleted at the end.
  std::string tempFile(const std::string& bytes, const char* extension = "") {
    char dir[MAX_PATH], name[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    GetTempFileNameA(dir, "olf", 0, name);
    files_.push_back(name);
    std::string path = name;
    if (*extension) {
      files_.push_back(path += extension);
    }
    FILE* f = fopen(path.c_str(), "wb");
    if (f) {
      fwrite(bytes.data(), 1, bytes.size(), f);
      fclose(f);
    }
    return path;
  }

  robustness::BoxAnswerer answerer_;  // nothing should be shown; a box would not hang the test
  HOUTLINE outline_ = 0;
  HWND form_ = nullptr;
  HWND source = nullptr, target = nullptr, reference = nullptr;
  std::vector<HPICTURE> appPictures_;
  HFONT appFont_ = nullptr;
  HFONT targetFont_ = nullptr;
  std::vector<std::string> files_;
};

TEST_F(OutlineBoxes, LoadingAStreamGivesTheWholeOutlineOrLeavesTheBoxAsItWas) {
  buildSource();
  HSTRING s = hostString(save(source));
  ASSERT_NE(AmbListLoadOutline(reference, s), nullptr);
  const std::string expected = shapeOf(reference);
  ASSERT_NE(expected.find("Birds/1 under Animals picture font"), std::string::npos) << expected;
  ASSERT_NE(expected.find("Owl/2 under Birds picture picture2"), std::string::npos) << expected;
  ASSERT_NE(fontOf(target), fontOf(reference));
  loadEachAllocationFailing([&] { return AmbListLoadOutline(target, s); }, expected, fontOf(reference));
  HostStrFree(s);
}

TEST_F(OutlineBoxes, LoadingATextFileGivesTheWholeOutlineOrLeavesTheBoxAsItWas) {
  std::string path = tempFile("Animals\r\n\tMammals\r\n\t\tCat\r\n\t\tDog\r\n\tBirds\r\n\t\tOwl\r\nPlants\r\n        Oak\r\n");
  auto load = [&] {
    HOUTLINENODE root = AmbListLoadOutlineFile(target, path.c_str(), nullptr, nullptr, nullptr, nullptr);
    return root && AmbListShowOutline(target, 0x7FFE) ? root : nullptr;
  };
  ASSERT_NE(AmbListLoadOutlineFile(reference, path.c_str(), nullptr, nullptr, nullptr, nullptr), nullptr);
  ASSERT_TRUE(AmbListShowOutline(reference, 0x7FFE));
  const std::string expected = shapeOf(reference);
  ASSERT_NE(expected.find("Cat/2 under Mammals picture picture2"), std::string::npos) << expected;
  loadEachAllocationFailing(load, expected, fontOf(target));  // a text file leaves the font alone
}

TEST_F(OutlineBoxes, SavingGivesTheWholeStreamOrLeavesTheCallersStringAlone) {
  buildSource();
  const std::vector<uint8_t> expected = save(source);
  const std::string before = shapeOf(source);
  HSTRING out = 0;
  warmUp([&] { return AmbListSaveOutline(source, &out); });
  HostStrFree(out);
  out = HostStrFromText("what the caller held");
  LONG liveStrings = HostTestLiveStrings();
  tally::Counts counts = tally::take();

  int refused = 0;
  int runs = eachAllocationFailing([&] { return AmbListSaveOutline(source, &out); },
                                   [&](LONG result, bool failed, int failAt) {
    const std::string left = tally::differences(counts, tally::take(), 64 * 1024);
    SCOPED_TRACE("allocation " + std::to_string(failAt) + " failing");
    if (result == 0) {
      auto* p = reinterpret_cast<const uint8_t*>(HostStrLock(out, nullptr));
      EXPECT_EQ(std::vector<uint8_t>(p, p + HostStrGetLength(out)), expected);
      HostStrFree(out);
      out = HostStrFromText("what the caller held");
    } else {
      ++refused;
      EXPECT_TRUE(failed);
      EXPECT_EQ(result, -8);
      EXPECT_STREQ(HostStrLock(out, nullptr), "what the caller held");
    }
    EXPECT_EQ(HostTestLiveStrings(), liveStrings);
    EXPECT_EQ(shapeOf(source), before);
    EXPECT_EQ(left, "");
  });
  EXPECT_GT(runs, 5);
  EXPECT_GT(refused, 0);
  HostStrFree(out);
}

// Entries dragged into another box take their library pictures along:
// when the box they came from loads a new outline, its former picture list
// goes, but the pictures the other box lists stay alive.
TEST_F(OutlineBoxes, ALoadSparesThePicturesAnotherBoxShows) {
  std::string path = tempFile("Animals\r\n\tCat\r\nPlants\r\n");
  ASSERT_NE(AmbListLoadOutlineFile(source, path.c_str(), nullptr, nullptr, nullptr, nullptr), nullptr);
  ASSERT_TRUE(AmbListShowOutline(source, 0x7FFE));
  fillTarget();
  ASSERT_EQ(AmbListDragDrop(source, 0, target, 0, 2), 1);  // Animals and Cat, after "Old one"
  ASSERT_NE(AmbListLoadOutlineFile(source, path.c_str(), nullptr, nullptr, nullptr, nullptr), nullptr);
  UpdateWindow(target);
  std::vector<uint8_t> bytes = save(target);
  std::string saved(bytes.begin(), bytes.end());
  for (const char* name : {"plusdk", "pluswht", "minusdk", "minuswht"})
    EXPECT_NE(saved.find(name), std::string::npos) << name << " is no longer a live picture";
}

} // namespace
