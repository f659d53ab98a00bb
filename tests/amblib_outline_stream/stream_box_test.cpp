// Saving outline boxes and loading them back, as a host does: round trips
// from the first load on, outlines past the archive's 16-bit tags, the
// box's font and the lists left alone by saving, fonts over repeated loads,
// and malformed streams that leave the box untouched.
#include <gtest/gtest.h>

#include "streamsupport.h"

using namespace outlinetest;
using namespace streamtest;
using namespace outline;

namespace {

constexpr DWORD kHidden = 0x02000000;
// Bits the tree derives on loading: line bits, children, expanded and collapsed.
constexpr DWORD kDerived = 0x000F0000 | 0x40000000 | 0x80000000 | 0x00100000 | 0x00200000;

class OutlineStreamBox : public OutlineForm {
protected:
  void TearDown() override {
    OutlineForm::TearDown();
    for (LPVOID p : appPictures) EXPECT_EQ(AmbPicFree(p), 0) << "an application's picture was freed";
    for (HFONT f : appFonts) {
      EXPECT_EQ(GetObjectType(f), DWORD(OBJ_FONT)) << "an application's font was deleted";
      DeleteObject(f);
    }
  }
  LPVOID appPicture(const char* name) {
    LPVOID p = AmbPicLoad(0x0201, probePath().c_str(), name);
    EXPECT_NE(p, nullptr);
    appPictures.push_back(p);
    return p;
  }
  HFONT appFont(const char* face, LONG size, WORD flags) {
    HFONT f = AmbFontLoad(face, size, flags);
    EXPECT_NE(f, nullptr);
    appFonts.push_back(f);
    return f;
  }
  // root: Fruit (apple, pear), Nuts (almond), Empty; Fruit expanded.
  void build(HWND box) {
    LPVOID plus = appPicture("plusdk"), minus = appPicture("minusdk");
    HFONT bold = appFont("Arial", 10, 8);
    LPVOID root = AmbListGetRoot(box);
    LPVOID fruit = AmbListLoadChild(box, root, plus, plus, "Fruit", 1, 0);
    AmbListLoadChild(box, fruit, minus, nullptr, "apple", 2, 0);
    LPVOID pear = AmbListLoadChild(box, fruit, minus, minus, "pear", 3, 0x01000000);
    LPVOID nuts = AmbListLoadSibling(box, fruit, plus, nullptr, "Nuts", 4, 0);
    AmbListLoadChild(box, nuts, nullptr, minus, "almond", 5, 0);
    AmbListLoadSibling(box, nuts, nullptr, nullptr, "Empty", -6, 0x00200000);
    ASSERT_TRUE(fruit && pear && nuts);
    AmbListSetItemFont(fruit, bold);
    AmbListSetItemColor(pear, RGB(200, 0, 0));
    ASSERT_TRUE(AmbListShowOutline(box, 0));
    ASSERT_GT(AmbListExpand(box, 0), 0);
  }
  std::vector<LPVOID> appPictures;
  std::vector<HFONT> appFonts;
};

// Texts, levels, values, colours and fonts of a saved outline; the flags
// without the bits the tree derives.
struct Entry {
  int32_t level, picture, picture2, font;
  uint32_t color, flags;
  int32_t value;
  std::string text;
  bool operator==(const Entry&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Entry& e) {
  return os << e.text << "/" << e.level << " pictures " << e.picture << "," << e.picture2 << " font " << e.font
            << std::hex << " colour " << e.color << " flags " << e.flags << std::dec << " value " << e.value;
}
// Font 0 is the box's own: an entry with index 0 has no font of its own.
std::vector<Entry> entries(const OutlineBlob& blob) {
  std::vector<Entry> out;
  for (const ItemRecord& r : blob.items)
    out.push_back({r.level, r.picture, r.picture2, r.font == 0 ? -1 : r.font, r.color, r.flags & ~kDerived,
                   r.value, r.text});
  return out;
}

OutlineBlob parsed(const Bytes& bytes) {
  auto blob = parseOutline(bytes.data(), bytes.size());
  EXPECT_TRUE(blob);
  return blob ? *blob : OutlineBlob{};
}

TEST_F(OutlineStreamBox, SavesTheTreeWithItsPicturesAndFonts) {
  create(0x20000);
  build(list);
  OutlineBlob blob = parsed(save(list));
  ASSERT_EQ(blob.items.size(), 7u);
  const char* texts[] = {"", "Fruit", "apple", "pear", "Nuts", "almond", "Empty"};
  int32_t levels[] = {-1, 0, 1, 1, 0, 1, 0};
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(blob.items[i].text, texts[i]);
    EXPECT_EQ(blob.items[i].level, levels[i]);
    EXPECT_EQ(blob.items[i].value, i ? int32_t(i == 6 ? -6 : i) : 0);
  }
  // Pictures in the order the walk met them (the box lists none); fonts:
  // the box's own first, then the bold one.
  ASSERT_EQ(blob.pictures.size(), 2u);
  EXPECT_EQ(blob.pictures[0], (PictureRecord{0x0201, probePath(), "plusdk"}));
  EXPECT_EQ(blob.pictures[1].resourceName, "minusdk");
  EXPECT_EQ((std::vector<int32_t>{blob.items[1].picture, blob.items[1].picture2, blob.items[2].picture,
                                  blob.items[2].picture2, blob.items[5].picture2}),
            (std::vector<int32_t>{0, 0, 1, -1, 1}));
  ASSERT_EQ(blob.fonts.size(), 2u);
  EXPECT_EQ(blob.fonts[1], (FontRecord{10, 8, "Arial"}));
  EXPECT_EQ(blob.items[1].font, 1);
  EXPECT_EQ(blob.items[2].font, -1);
  EXPECT_EQ(blob.items[3].color, DWORD(RGB(200, 0, 0)));
  EXPECT_EQ(blob.items[3].flags & 0x01000000, 0x01000000u);
  EXPECT_EQ(blob.items[5].flags & kHidden, kHidden);  // almond: Nuts is collapsed
  EXPECT_EQ(blob.style & 0x20000, 0x20000u);
  EXPECT_EQ(blob.indent, 8);
  // Saving left the box's lists alone: it has none still.
  EXPECT_EQ(GetPropA(list, "AK:PicList"), nullptr);
  EXPECT_EQ(GetPropA(list, "AK:FontList"), nullptr);
}

// A stream saved from a loaded outline loads into a box made alike and
// saves to the same bytes; the listed entries come back as they were.
TEST_F(OutlineStreamBox, RoundTripsHoldFromTheFirstLoadOn) {
  create(0x20000, 0x20001);
  build(list);
  // Listed as before; only the "opened" mark of expanding is not kept.
  auto shownRows = [&] {
    std::vector<Row> r = rows(list);
    for (Row& row : r) row.flags &= ~0x00200000u;
    return r;
  };
  std::vector<Row> shown = shownRows();
  Bytes first = save(list);
  ASSERT_NE(load(list, first), nullptr);
  EXPECT_EQ(shownRows(), shown);
  Bytes second = save(list);
  EXPECT_EQ(entries(parsed(second)), entries(parsed(first)));
  ASSERT_NE(load(list, second), nullptr);
  EXPECT_EQ(save(list), second);
  EXPECT_EQ(shownRows(), shown);

  // The combo box takes the same stream and keeps it too.
  ASSERT_NE(load(combo, second), nullptr);
  Bytes inCombo = save(combo);
  ASSERT_NE(load(combo, inCombo), nullptr);
  EXPECT_EQ(save(combo), inCombo);
  EXPECT_EQ(parsed(inCombo).topIndex, 0);
}

// The top index comes back for a list box.
TEST_F(OutlineStreamBox, TopIndexComesBack) {
  create(0x20000);
  LPVOID root = AmbListGetRoot(list);
  for (int i = 0; i < 60; ++i) AmbListLoadChild(list, root, nullptr, nullptr, ("e" + std::to_string(i)).c_str(), i, 0);
  AmbListShowOutline(list, 0);
  SendMessageA(list, LB_SETTOPINDEX, 30, 0);
  LONG top = LONG(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
  ASSERT_GT(top, 0);
  Bytes bytes = save(list);
  SendMessageA(list, LB_SETTOPINDEX, 0, 0);
  ASSERT_NE(load(list, bytes), nullptr);
  EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), top);
}

// Outlines whose tags pass 0x7FFE and 0x7FFF, with several pictures and
// fonts: loaded, saved, loaded again and saved to the same bytes.
OutlineBlob largeOutline(int entries) {
  OutlineBlob blob;
  blob.items.push_back({-1, -1, -1, -1, 0, 0, 0, ""});
  for (int i = 0; i < entries; ++i) {
    // Four top-level entries; all else below them (levels 1 and 2), hidden.
    int quarter = entries / 4, d = i < 4 * quarter ? i % quarter : i - 3 * quarter;
    int level = d == 0 ? 0 : 1 + (d % 2 == 0);
    uint32_t flags = level ? kHidden : 0;
    blob.items.push_back({level, i % 4 - 1, i % 3 - 1, (i + i / 10) % 6 - 1, uint32_t(i & 0xFFFFFF), flags, i,
                          "entry " + std::to_string(i)});
  }
  std::string path = probePath();
  blob.pictures = {{0x0201, path, "plusdk"}, {0x0201, path, "minusdk"}, {0x0201, path, "pluswht"}};
  blob.fonts = {{9, 0, "Courier New"}, {9, 2, "Arial"}, {10, 8, "Arial"}, {12, 16, "Courier New"}, {8, 4, "Arial"}};
  blob.style = 0x20001;
  blob.indent = 8;
  return blob;
}

TEST_F(OutlineStreamBox, OutlinesPastTheSixteenBitTagsRoundTrip) {
  create(0x20000);
  for (int n : {0x7FFB, 0x7FFC, 40000}) {
    SCOPED_TRACE(n);
    OutlineBlob blob = largeOutline(n);
    ASSERT_NE(load(list, writeOutline(blob)), nullptr);
    EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 4);
    Bytes first = save(list);
    OutlineBlob back = parsed(first);
    EXPECT_EQ(entries(back), entries(blob));
    EXPECT_EQ(back.fonts, blob.fonts);
    ASSERT_EQ(back.pictures.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(back.pictures[i].loadFlags, 0x8201);  // made by the library
      EXPECT_EQ(back.pictures[i].resourceName, blob.pictures[i].resourceName);
    }
    ASSERT_NE(load(list, first), nullptr);
    EXPECT_EQ(save(list), first);
  }
}

// Font 0 is the box's font: kept when it matches, else made and owned by
// the box (deleted when replaced and with the box); the entries' fonts
// live in the box's font list and go with it. No host font is deleted.
TEST_F(OutlineStreamBox, FontsOverRepeatedLoads) {
  create(0x20000);
  HFONT hostFont = HFONT(SendMessageA(list, WM_GETFONT, 0, 0));
  OutlineBlob blob = largeOutline(40);  // listed: entries 0, 10, 20 (font 3), 30
  Bytes stream = writeOutline(blob);
  auto boxFont = [&] { return HFONT(SendMessageA(list, WM_GETFONT, 0, 0)); };
  auto entryFont = [&] { return AmbListGetItemFont(AmbListGetItemHandle(list, 2)); };

  // A load makes its fonts before it deletes any: a handle deleted by a
  // load cannot have been given out again by the time it returns.
  ASSERT_NE(load(list, stream), nullptr);
  HFONT boxFont1 = boxFont(), entryFont1 = entryFont();
  ASSERT_NE(boxFont1, hostFont);
  ASSERT_EQ(GetObjectType(entryFont1), DWORD(OBJ_FONT));

  ASSERT_NE(load(list, stream), nullptr);  // the same font 0: kept
  EXPECT_EQ(boxFont(), boxFont1);
  HFONT entryFont2 = entryFont();
  EXPECT_EQ(GetObjectType(entryFont2), DWORD(OBJ_FONT));
  EXPECT_EQ(GetObjectType(entryFont1), 0u) << "the former entry font leaked";

  blob.fonts[0] = {11, 8, "Arial"};
  ASSERT_NE(load(list, writeOutline(blob)), nullptr);
  HFONT boxFont2 = boxFont(), entryFont3 = entryFont();
  EXPECT_EQ(GetObjectType(boxFont2), DWORD(OBJ_FONT));
  EXPECT_EQ(GetObjectType(boxFont1), 0u) << "the former box font leaked";
  EXPECT_EQ(GetObjectType(entryFont2), 0u);

  DestroyWindow(form);
  form = nullptr;
  EXPECT_EQ(GetObjectType(boxFont2), 0u) << "the box's loaded font outlived it";
  EXPECT_EQ(GetObjectType(entryFont3), 0u) << "an entry's loaded font outlived the box";
  if (hostFont) {
    EXPECT_EQ(GetObjectType(hostFont), DWORD(OBJ_FONT));
  }
}

// An 8-point font saves as 8 points and loads back as the same font: the
// box keeps its own font instead of making another.
TEST_F(OutlineStreamBox, PointSizeOfAnEightPointFont) {
  create(0x20000);
  HFONT eight = appFont("Arial", 8, 0);
  SendMessageA(list, WM_SETFONT, WPARAM(eight), FALSE);
  AmbListLoadChild(list, AmbListGetRoot(list), nullptr, nullptr, "a", 0, 0);
  Bytes bytes = save(list);
  EXPECT_EQ(parsed(bytes).fonts[0], (FontRecord{8, 0, "Arial"}));
  ASSERT_NE(load(list, bytes), nullptr);
  EXPECT_EQ(HFONT(SendMessageA(list, WM_GETFONT, 0, 0)), eight);
  Bytes again = save(list);
  ASSERT_NE(load(list, again), nullptr);
  EXPECT_EQ(HFONT(SendMessageA(list, WM_GETFONT, 0, 0)), eight);
  EXPECT_EQ(save(list), again);
}

TEST_F(OutlineStreamBox, SaveRefusals) {
  create(0x20000);
  HSTRING s = 0;
  EXPECT_EQ(AmbListSaveOutline(list, nullptr), -87);
  EXPECT_EQ(AmbListSaveOutline(windowOf("lbPlain"), &s), -87);
  EXPECT_EQ(AmbListSaveOutline(form, &s), -87);
  EXPECT_EQ(AmbListSaveOutline(HWND(0x12345), &s), -87);
  EXPECT_EQ(s, 0u);
  // A string the variable holds is reused.
  s = HostStrFromText("old");
  EXPECT_EQ(AmbListSaveOutline(list, &s), 0);
  EXPECT_GT(HostStrGetLength(s), 10);
  HostStrFree(s);
}

// Malformed streams, strings that are none and boxes that are not outline
// boxes: 0, and the box keeps its entries, records, font and lists.
TEST_F(OutlineStreamBox, MalformedStreamsLeaveTheBoxUntouched) {
  create(0x20000);
  build(list);
  Bytes good = save(list);
  ASSERT_NE(load(list, good), nullptr);  // the box now has lists of its own
  std::vector<Row> before = rows(list);
  LONG records = ProbeLiveRecords();
  LRESULT font = SendMessageA(list, WM_GETFONT, 0, 0);
  HANDLE pictures = GetPropA(list, "AK:PicList"), fonts = GetPropA(list, "AK:FontList");
  ASSERT_NE(pictures, nullptr);

  auto changed = [](Bytes b, size_t at, uint8_t v) {
    b.at(at) = v;
    return b;
  };
  OutlineBlob blob = parsed(good);
  OutlineBlob jump = blob;
  jump.items[3].level = 3;
  OutlineBlob badFont = blob;
  badFont.items[2].font = int32_t(blob.fonts.size());
  OutlineBlob badPicture = blob;
  badPicture.items[4].picture2 = 7;
  struct Case {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"Empty", {}},
      {"Truncated", Bytes(good.begin(), good.end() - 5)},
      {"WrongMagic", changed(good, good.size() - 14, 0x58)},
      {"LevelJump", writeOutline(jump)},
      {"FontOutside", writeOutline(badFont)},
      {"PictureOutside", writeOutline(badPicture)},
      {"UnknownClass", changed(good, 8, 'X')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(load(list, c.bytes), nullptr);
    EXPECT_EQ(rows(list), before);
    EXPECT_EQ(ProbeLiveRecords(), records);
    EXPECT_EQ(SendMessageA(list, WM_GETFONT, 0, 0), font);
    EXPECT_EQ(GetPropA(list, "AK:PicList"), pictures);
    EXPECT_EQ(GetPropA(list, "AK:FontList"), fonts);
  }
  EXPECT_EQ(AmbListLoadOutline(list, 0), nullptr);
  EXPECT_EQ(AmbListLoadOutline(list, HSTRING(0x7777)), nullptr);
  EXPECT_EQ(rows(list), before);
  HSTRING s = hostString(good);
  EXPECT_EQ(AmbListLoadOutline(windowOf("lbPlain"), s), nullptr);
  EXPECT_EQ(AmbListLoadOutline(form, s), nullptr);
  EXPECT_EQ(AmbListLoadOutline(nullptr, s), nullptr);
  HostStrFree(s);
  EXPECT_EQ(SendMessageA(windowOf("lbPlain"), LB_GETCOUNT, 0, 0), 0);
}

// A picture that will not load leaves its entries without one.
TEST_F(OutlineStreamBox, PictureThatWillNotLoad) {
  create(0x20000);
  OutlineBlob blob;
  blob.items = {{0, 0, 1, -1, 0, 0, 1, "a"}};
  blob.pictures = {{0x0201, "no such file.dll", "plusdk"}, {0x0201, probePath(), "minusdk"}};
  blob.fonts = {{8, 0, "Arial"}};
  ASSERT_NE(load(list, writeOutline(blob)), nullptr);
  LPVOID p1 = nullptr, p2 = nullptr;
  ASSERT_TRUE(AmbListGetItemPicture(AmbListGetItemHandle(list, 0), &p1, &p2));
  EXPECT_EQ(p1, nullptr);
  EXPECT_NE(p2, nullptr);
  OutlineBlob back = parsed(save(list));
  ASSERT_EQ(back.pictures.size(), 1u);
  EXPECT_EQ(back.items[1].picture, -1);
  EXPECT_EQ(back.items[1].picture2, 0);
}

} // namespace
