// Saving an outline box into a host string and loading it back
// (AmbListSaveOutline, AmbListLoadOutline), and loading an indented text
// file (AmbListLoadOutlineFile). The bytes and the text are the pure
// cores' (stream.h, textfile.h); here the box is read and rebuilt.
//
// Loading reads and checks everything first (the stream or the file) and
// makes what the box will hold beside it (entries, pictures, fonts); the
// box changes only when all of it is made, by steps that allocate nothing:
// a malformed stream, a missing file or memory running out leaves the box
// as it was.
//
// Fonts: the box's own font (font 0) is described, never added to a list.
// A load keeps the box's current font when it matches font 0's
// description; otherwise it makes that font and the box owns it (Box::
// ownFont): it is deleted when a later load replaces it or with the box,
// never while the box may show it. The other fonts a load makes are listed
// in "AK:FontList" and freed with that list. Host and application fonts
// are never deleted here.
#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "amboutline.h"
#include "guard.h"
#include "hostrt.h"
#include "outlinebox.h"
#include "picture.h"
#include "stream.h"
#include "textfile.h"
#include "util.h"

namespace outline {
namespace {

// ---- Fonts ------------------------------------------------------------------

int screenPixelsPerInch() {
  HDC dc = GetDC(nullptr);
  int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 0;
  if (dc) ReleaseDC(nullptr, dc);
  return dpi > 0 ? dpi : 96;
}

// The point size measured from the font's metrics, rounded.
int metricsPoints(HFONT font, int dpi) {
  HDC dc = GetDC(nullptr);
  if (!dc) return 0;
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICA tm{};
  BOOL ok = GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return ok ? MulDiv(tm.tmHeight - tm.tmInternalLeading, 72, dpi) : 0;
}

// A font as the stream describes it; the system font for 0.
FontRecord describeFont(HFONT font) {
  if (!font) font = HFONT(GetStockObject(SYSTEM_FONT));
  LOGFONTA lf{};
  FontRecord r;
  if (GetObjectA(font, sizeof lf, &lf) != sizeof lf) return r;
  int dpi = screenPixelsPerInch();
  int points = savedPointSize(lf.lfHeight, dpi, lf.lfHeight >= 0 ? metricsPoints(font, dpi) : 0);
  r.pointSize = uint16_t(std::clamp(points, 0, 0xFFFF));
  r.styleFlags = uint16_t((lf.lfItalic ? 2 : 0) | (lf.lfUnderline ? 4 : 0) | (lf.lfWeight >= 700 ? 8 : 0) |
                          (lf.lfStrikeOut ? 16 : 0));
  r.face.assign(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
  return r;
}

bool isFont(const void* font) { return font && GetObjectType(HGDIOBJ(font)) == OBJ_FONT; }

// ---- Saving ------------------------------------------------------------------

// Numbers the pictures or fonts the entries use: first those of the box's
// list, in its order, then the others in the order the walk met them.
template <class Handle> class UsedSet {
public:
  void meet(Handle h) {
    if (seen_.insert({h, -1}).second) walkOrder_.push_back(h);
  }
  // Gives indexes from `next` on; the handles in index order.
  std::vector<Handle> number(const std::vector<Handle>& listOrder, int next) {
    std::vector<Handle> ordered;
    for (Handle h : listOrder) take(h, next, ordered);
    for (Handle h : walkOrder_) take(h, next, ordered);
    return ordered;
  }
  int32_t indexOf(Handle h) const {
    auto it = seen_.find(h);
    return it == seen_.end() ? -1 : it->second;
  }
  void fix(Handle h, int32_t index) { seen_[h] = index; }

private:
  void take(Handle h, int& next, std::vector<Handle>& ordered) {
    auto it = seen_.find(h);
    if (it == seen_.end() || it->second >= 0) return;
    it->second = next++;
    ordered.push_back(h);
  }
  std::unordered_map<Handle, int32_t> seen_;
  std::vector<Handle> walkOrder_;
};

std::vector<amb::CPicture*> pictureListOrder(HWND w) {
  std::vector<amb::CPicture*> order;
  if (CObArray* list = amb::GetPicList(w))
    for (int i = 0; i < list->GetSize(); ++i) order.push_back(static_cast<amb::CPicture*>(list->GetAt(i)));
  return order;
}

std::vector<HFONT> fontListOrder(HWND w) {
  std::vector<HFONT> order;
  if (CObArray* list = amb::GetFontList(w))
    for (int i = 0; i < list->GetSize(); ++i)
      if (auto* entry = static_cast<amb::CFontEntry*>(list->GetAt(i))) order.push_back(entry->font);
  return order;
}

// The box as a blob. The box's lists are read, never changed.
OutlineBlob blobOf(Box& box, OutlineNode* root) {
  std::vector<OutlineNode*> walk{root};
  for (OutlineNode* n = root->firstChild; n; n = nextPreorder(n, root)) walk.push_back(n);

  UsedSet<amb::CPicture*> pictures;
  UsedSet<HFONT> fonts;
  HFONT boxFontHandle = boxFont(box);
  for (OutlineNode* n : walk) {
    for (const void* p : {n->item->picture, n->item->picture2}) {
      auto* picture = static_cast<amb::CPicture*>(const_cast<void*>(p));
      if (amb::IsLivePicture(picture)) pictures.meet(picture);
    }
    auto font = HFONT(n->item->font);
    if (isFont(font) && font != boxFontHandle) fonts.meet(font);
  }

  OutlineBlob blob;
  for (amb::CPicture* p : pictures.number(pictureListOrder(box.window), 0))
    blob.pictures.push_back({p->loadFlags, p->fileName.str(), p->resourceName.str()});
  blob.fonts.push_back(describeFont(boxFontHandle));
  for (HFONT f : fonts.number(fontListOrder(box.window), 1)) blob.fonts.push_back(describeFont(f));
  if (boxFontHandle) fonts.fix(boxFontHandle, 0);

  blob.items.reserve(walk.size());
  for (OutlineNode* n : walk) {
    const OutlineItem& item = *n->item;
    auto picture = [&](const void* p) {
      return pictures.indexOf(static_cast<amb::CPicture*>(const_cast<void*>(p)));
    };
    blob.items.push_back({n->level, picture(item.picture), picture(item.picture2),
                          item.font ? fonts.indexOf(HFONT(item.font)) : -1, item.color, item.flags, item.value,
                          item.text});
  }
  blob.style = box.style();
  blob.indent = box.info->indent;
  blob.topIndex = box.combo ? 0 : int32_t(box.previous(LB_GETTOPINDEX, 0, 0));
  return blob;
}

// ---- Loading -------------------------------------------------------------------
//
// A load makes everything the box will hold before it touches the box: the
// new entries under a spare root, the new picture and font lists, the font
// that becomes the box's own, the list of the box's flat records to free.
// Then the box changes by steps that allocate nothing, so a load that runs
// out of memory halfway leaves the box as it was.

// What a load puts into a box. Whatever has not been handed over when this
// goes is freed with it.
class Replacement {
public:
  explicit Replacement(Box& box) : box_(box) {}
  ~Replacement() {
    if (spare) freeNode(spare);
    amb::DeletePicList(pictures);
    amb::DeleteFontList(fonts, nullptr);
    if (boxFont) DeleteObject(boxFont);
  }
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  // The spare root and what the box gives up; false when memory is short.
  bool prepare() {
    spare = newRoot(box_.window);
    if (!spare) return false;
    int count = entryCount(box_);
    for (int i = 0; i < count; ++i)
      if (OutlineItem* item = itemAt(box_, i); item && !item->node) flat_.push_back(item);
    shared_ = picturesListedElsewhere(box_);
    return true;
  }

  // The box takes it all: its entries and records go, the new entries move
  // under its root (which keeps its address), the lists and the font are
  // swapped. False, with nothing changed, when the window refuses a list.
  bool commit(OutlineNode* root) {
    CObArray* formerPictures = nullptr;
    CObArray* formerFonts = nullptr;
    if (pictures && !amb::SwapPicList(box_.window, pictures, &formerPictures)) return false;
    if (fonts && !amb::SwapFontList(box_.window, fonts, &formerFonts)) {
      if (pictures) amb::SwapPicList(box_.window, formerPictures, &pictures);
      return false;
    }
    pictures = fonts = nullptr;
    {
      DisplayOnly guard(box_.parent);
      box_.previous(box_.msgs->reset, 0, 0);
    }
    for (OutlineItem* item : flat_) freeItem(item);
    for (OutlineItem* item : box_.hiddenFlat)
      if (isItem(item) && !item->node) freeItem(item);
    box_.hiddenFlat.clear();
    freeDescendants(root);
    while (OutlineNode* child = spare->firstChild) {
      unlink(child);
      relink(child, root, root->lastChild);
    }
    root->item->flags = (root->item->flags & ~kParentOfChildren) | (spare->item->flags & kParentOfChildren);
    root->item->picture = spare->item->picture;  // the former ones may go with the former list
    root->item->picture2 = spare->item->picture2;
    if (boxFont) {
      HFONT former = std::exchange(box_.ownFont, boxFont);
      SendMessageA(box_.window, WM_SETFONT, WPARAM(boxFont), FALSE);
      boxFont = nullptr;
      if (former) DeleteObject(former);
    }
    spareShared(formerPictures, shared_);
    amb::DeletePicList(formerPictures);
    amb::DeleteFontList(formerFonts, boxFontOf());
    return true;
  }

  OutlineNode* spare = nullptr;  // the new entries' parent until they move under the box's root
  CObArray* pictures = nullptr;  // the new picture list; nullptr: the box keeps its own
  CObArray* fonts = nullptr;     // the new font list (CFontEntry); nullptr: the box keeps its own
  HFONT boxFont = nullptr;       // made to become the box's font; nullptr: it keeps its font

private:
  HFONT boxFontOf() const { return HFONT(SendMessageA(box_.window, WM_GETFONT, 0, 0)); }

  Box& box_;
  std::vector<OutlineItem*> flat_;         // the box's flat records, freed with its entries
  std::unordered_set<const void*> shared_;  // its pictures that other boxes list too
};

// The stream's pictures in a new list, by index (nullptr: would not load).
void makePictures(const OutlineBlob& blob, Replacement& r) {
  r.pictures = new CObArray;
  r.pictures->SetSize(int(blob.pictures.size()));
  for (size_t i = 0; i < blob.pictures.size(); ++i) {
    const PictureRecord& p = blob.pictures[i];
    r.pictures->SetAt(int(i), amb::LoadPicture(WORD(p.loadFlags | 0x8000), p.fileName.c_str(), p.resourceName.c_str()));
  }
}

// Font 0 (kept when the box's current font matches it) and the others in a
// new list; the fonts the entries show, by index.
std::vector<HFONT> makeFonts(Box& box, const OutlineBlob& blob, Replacement& r) {
  std::vector<HFONT> shown(blob.fonts.size());
  r.fonts = new CObArray;
  for (size_t i = 0; i < blob.fonts.size(); ++i) {
    const FontRecord& f = blob.fonts[i];
    if (i == 0) {
      shown[0] = boxFont(box);
      if (describeFont(shown[0]) != f) shown[0] = r.boxFont = amb::LoadFont(f.face.c_str(), f.pointSize, f.styleFlags);
      continue;
    }
    HFONT font = amb::LoadFont(f.face.c_str(), f.pointSize, f.styleFlags);
    if (!font) continue;
    try {
      auto entry = std::make_unique<amb::CFontEntry>(font);
      r.fonts->Add(entry.get());
      entry.release();
    } catch (...) {
      DeleteObject(font);
      throw;
    }
    shown[i] = font;
  }
  return shown;
}

// Hangs the items in under the spare root; false when one cannot be made.
bool loadItems(Box& box, const OutlineBlob& blob, Replacement& r, const std::vector<HFONT>& fonts) {
  size_t first = blob.items.empty() || blob.items[0].level != -1 ? 0 : 1;
  auto picture = [&](int32_t index) -> HPICTURE { return index >= 0 ? r.pictures->GetAt(index) : nullptr; };
  std::vector<OutlineNode*> lastAtLevel;  // grows with the deepest level met
  for (size_t i = first; i < blob.items.size(); ++i) {
    const ItemRecord& rec = blob.items[i];
    OutlineNode* parent = rec.level == 0 ? r.spare : lastAtLevel[size_t(rec.level - 1)];
    if (lastAtLevel.size() <= size_t(rec.level)) lastAtLevel.resize(size_t(rec.level) + 1);
    auto* node = static_cast<OutlineNode*>(AmbListLoadChild(box.window, parent, picture(rec.picture),
                                                            picture(rec.picture2), rec.text.c_str(), rec.value,
                                                            rec.flags));
    if (!node) return false;
    if (rec.font > 0) node->item->font = fonts[size_t(rec.font)];
    node->item->color = rec.color;
    lastAtLevel[size_t(rec.level)] = node;
  }
  return true;
}

// Takes every entry out of the list and frees the records below the root:
// the box left empty after a load whose entries could not all be listed.
void emptyTree(Box& box, OutlineNode* root) {
  {
    DisplayOnly guard(box.parent);
    box.previous(box.msgs->reset, 0, 0);
  }
  freeDescendants(root);
}

OutlineNode* loadBlob(Box& box, const OutlineBlob& blob) {
  OutlineNode* root = rootOf(box);
  Replacement r(box);
  if (!root || !r.prepare()) return nullptr;
  std::vector<HFONT> fonts;
  if (!blob.items.empty()) {
    makePictures(blob, r);
    fonts = makeFonts(box, blob, r);
  }
  if (!loadItems(box, blob, r, fonts)) return nullptr;

  RedrawOff redraw(box);
  if (!r.commit(root)) return nullptr;
  if (!blob.items.empty() && blob.items[0].level == -1) {
    // Structure flags come from the tree, not from the stream.
    const uint32_t structure = kParentOfChildren | kLineBits;
    root->item->flags = (blob.items[0].flags & ~structure) | (root->item->flags & structure);
    root->item->value = blob.items[0].value;
  }
  AmbListSetStyle(box.window, blob.style, nullptr);
  box.info->indent = blob.indent;
  if (!AmbListShowOutline(box.window, 0x7FFE)) {
    emptyTree(box, root);
    return nullptr;
  }
  if (!box.combo) box.previous(LB_SETTOPINDEX, WPARAM(blob.topIndex), 0);
  return root;
}

// ---- Loading a text file ------------------------------------------------------

// The file's bytes: false when it is missing, unreadable or too large.
bool readOutlineFile(const char* name, std::vector<char>& bytes) {
  if (!name || !*name) return false;
  HANDLE f = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  std::unique_ptr<void, decltype(&CloseHandle)> closing(f, CloseHandle);  // also when the buffer cannot be had
  DWORD high = 0, size = GetFileSize(f, &high), got = 0;
  if (size == INVALID_FILE_SIZE || high != 0 || size > kMaxOutlineTextFile) return false;
  bytes.resize(size);
  return size == 0 || (ReadFile(f, bytes.data(), size, &got, nullptr) && got == size);
}

OutlineNode* loadTextFile(Box& box, const char* fileName, HPICTURE given[4]) {
  OutlineNode* root = rootOf(box);
  std::vector<char> bytes;
  if (!root || !readOutlineFile(fileName, bytes)) return nullptr;
  std::vector<TextEntry> entries = parseOutlineText(bytes.data(), bytes.size());

  Replacement r(box);
  if (!r.prepare()) return nullptr;
  static const char* const kNames[4] = {"plusdk", "pluswht", "minusdk", "minuswht"};
  r.pictures = new CObArray;
  HPICTURE pictures[4];
  for (int i = 0; i < 4; ++i) {
    pictures[i] = given[i];
    if (given[i]) continue;
    std::unique_ptr<amb::CPicture> made(amb::LoadPicture(0x8201, "amblib.dll", kNames[i]));
    if (!made) continue;
    r.pictures->Add(made.get());
    pictures[i] = made.release();
  }

  std::vector<OutlineNode*> open{r.spare};  // the last node of each level, the spare root first
  for (const TextEntry& e : entries) {
    OutlineNode* parent = open[size_t(e.level)];
    if (!parent->firstChild) {
      parent->item->picture = pictures[0];
      parent->item->picture2 = pictures[1];
    }
    open.resize(size_t(e.level) + 1);
    auto* node = static_cast<OutlineNode*>(
        AmbListLoadChild(box.window, parent, pictures[2], pictures[3], e.text.c_str(), 0, 0));
    if (!node) return nullptr;
    open.push_back(node);
  }

  RedrawOff redraw(box);
  return r.commit(root) ? root : nullptr;
}

} // namespace
} // namespace outline

using namespace outline;

extern "C" {

LONG WINAPI AmbListSaveOutline(HWND w, HSTRING* out) {
  return guarded(LONG(-8), [&]() -> LONG {
    Box* box = outlineBox(w);
    if (!box || !out) return -87;
    OutlineNode* root = rootOf(*box);
    if (!root) return -8;
    std::vector<uint8_t> bytes = writeOutline(blobOf(*box, root));
    char* p = amb::util::sized(out, DWORD(bytes.size() + 1));
    if (!p) return -8;
    std::copy(bytes.begin(), bytes.end(), p);
    p[bytes.size()] = 0;
    return 0;
  });
}

HOUTLINENODE WINAPI AmbListLoadOutline(HWND w, HSTRING stream) {
  return guarded(HOUTLINENODE(0), [&]() -> HOUTLINENODE {
    Box* box = outlineBox(w);
    LONG length = stream ? HostStrGetLength(stream) : -1;
    if (!box || length < 0) return nullptr;
    auto* data = reinterpret_cast<const uint8_t*>(HostStrLock(stream, nullptr));
    std::optional<OutlineBlob> blob = parseOutline(data, size_t(length));
    if (!blob) return nullptr;
    return loadBlob(*box, *blob);
  });
}

HOUTLINENODE WINAPI AmbListLoadOutlineFile(HWND w, LPCSTR fileName, HPICTURE plus, HPICTURE plusSelected,
                                          HPICTURE minus, HPICTURE minusSelected) {
  return guarded(HOUTLINENODE(0), [&]() -> HOUTLINENODE {
    Box* box = outlineBox(w);
    if (!box) return nullptr;
    HPICTURE given[4] = {plus, plusSelected, minus, minusSelected};
    return loadTextFile(*box, fileName, given);
  });
}

} // extern "C"
