// Saving an outline box into a host string and loading it back
// (AmbListSaveOutline, AmbListLoadOutline), and loading an indented text
// file (AmbListLoadOutlineFile). The bytes and the text are the pure
// cores' (stream.h, textfile.h); here the box is read and rebuilt.
//
// Loading reads and checks everything first (the stream or the file, the
// pictures and fonts it needs) and touches the box only when all of it is
// good: a malformed stream or a missing file leaves the box as it was.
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

// Switches the list's redrawing off for its lifetime; back on at the end
// when the outline redraw flag allows, without erasing the background.
class RedrawOff {
public:
  explicit RedrawOff(Box& box) : box_(box) { HostListSetRedraw(box.window, FALSE); }
  ~RedrawOff() {
    if (g_outlineRedraw != 1) return;
    if (box_.info) box_.info->state |= kStateNoErase;
    HostListSetRedraw(box_.window, TRUE);
    if (box_.info) box_.info->state &= ~kStateNoErase;
  }
  RedrawOff(const RedrawOff&) = delete;
  RedrawOff& operator=(const RedrawOff&) = delete;

private:
  Box& box_;
};

// Removes every entry and every record below the root: the tree's and the
// flat entries' (the list empties display-only, then the records go once).
void emptyBox(Box& box, OutlineNode* root) {
  std::vector<OutlineItem*> flat;
  int count = entryCount(box);
  for (int i = 0; i < count; ++i)
    if (OutlineItem* item = itemAt(box, i); item && !item->node) flat.push_back(item);
  {
    DisplayOnly guard(box.parent);
    box.previous(box.msgs->reset, 0, 0);
  }
  for (OutlineItem* item : flat) freeItem(item);
  for (OutlineItem* item : box.hiddenFlat)
    if (isItem(item) && !item->node) freeItem(item);
  box.hiddenFlat.clear();
  freeDescendants(root);
}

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

// ---- Loading a stream ---------------------------------------------------------

// The pictures and fonts a stream needs, made before the box is touched;
// what is not handed over to the box is freed with this.
struct Resources {
  std::vector<amb::CPicture*> pictures;  // by index; nullptr: would not load
  std::vector<HFONT> fonts;              // by index; [0]: the box's font
  bool font0Made = false;                // fonts[0] was made here

  Resources() = default;
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;
  ~Resources() {
    for (amb::CPicture* p : pictures) delete p;
    for (size_t i = font0Made ? 0 : 1; i < fonts.size(); ++i)
      if (fonts[i]) DeleteObject(fonts[i]);
  }
};

// What the entries show: the handles of Resources once the box has them.
struct Shown {
  std::vector<amb::CPicture*> pictures;
  std::vector<HFONT> fonts;
};

void makeResources(Box& box, const OutlineBlob& blob, Resources& r) {
  r.pictures.reserve(blob.pictures.size());
  for (const PictureRecord& p : blob.pictures)
    r.pictures.push_back(amb::LoadPicture(WORD(p.loadFlags | 0x8000), p.fileName.c_str(), p.resourceName.c_str()));
  r.fonts.reserve(blob.fonts.size());
  for (size_t i = 0; i < blob.fonts.size(); ++i) {
    const FontRecord& f = blob.fonts[i];
    if (i == 0 && describeFont(boxFont(box)) == f) {
      r.fonts.push_back(boxFont(box));
      continue;
    }
    r.fonts.push_back(amb::LoadFont(f.face.c_str(), f.pointSize, f.styleFlags));
    if (i == 0) r.font0Made = r.fonts[0] != nullptr;
  }
}

// Font 0 becomes the box's font; the one a former load made goes.
void applyBoxFont(Box& box, Resources& r) {
  if (!r.font0Made) return;
  HFONT former = box.ownFont;
  SendMessageA(box.window, WM_SETFONT, WPARAM(r.fonts[0]), FALSE);
  box.ownFont = r.fonts[0];
  r.font0Made = false;
  if (former && former != box.ownFont) DeleteObject(former);
}

// Hands the pictures and the other fonts to new lists of the box (the old
// lists go; their entries are gone already). What cannot be listed stays
// with Resources and is not shown.
Shown applyLists(Box& box, Resources& r) {
  Shown shown;
  shown.pictures.assign(r.pictures.size(), nullptr);
  if (CObArray* list = amb::CreatePicList(box.window, int(r.pictures.size()))) {
    for (size_t i = 0; i < r.pictures.size(); ++i) {
      list->SetAt(int(i), r.pictures[i]);
      shown.pictures[i] = std::exchange(r.pictures[i], nullptr);
    }
  }
  shown.fonts.assign(r.fonts.size(), nullptr);
  if (!r.fonts.empty()) shown.fonts[0] = r.fonts[0];
  amb::CreateFontList(box.window);
  for (size_t i = 1; i < r.fonts.size(); ++i) {
    if (!r.fonts[i]) continue;
    amb::AddFont(box.window, r.fonts[i]);
    CObArray* list = amb::GetFontList(box.window);
    auto* last = list && list->GetSize() ? static_cast<amb::CFontEntry*>(list->GetAt(list->GetUpperBound())) : nullptr;
    if (last && last->font == r.fonts[i]) shown.fonts[i] = std::exchange(r.fonts[i], nullptr);
  }
  return shown;
}

// Hangs the items into the tree under the root; false when one cannot be
// made.
bool loadItems(Box& box, OutlineNode* root, const OutlineBlob& blob, const Shown& shown) {
  size_t first = 0;
  if (!blob.items.empty() && blob.items[0].level == -1) {
    // Structure flags come from the tree, not from the stream.
    root->item->flags = blob.items[0].flags & ~(kParentOfChildren | kLineBits);
    root->item->value = blob.items[0].value;
    first = 1;
  }
  auto picture = [&](int32_t index) -> HPICTURE { return index >= 0 ? shown.pictures[size_t(index)] : nullptr; };
  std::vector<OutlineNode*> lastAtLevel;  // grows with the deepest level met
  for (size_t i = first; i < blob.items.size(); ++i) {
    const ItemRecord& rec = blob.items[i];
    OutlineNode* parent = rec.level == 0 ? root : lastAtLevel[size_t(rec.level - 1)];
    auto* node = static_cast<OutlineNode*>(AmbListLoadChild(box.window, parent, picture(rec.picture),
                                                            picture(rec.picture2), rec.text.c_str(), rec.value,
                                                            rec.flags));
    if (!node) return false;
    if (rec.font > 0) node->item->font = shown.fonts[size_t(rec.font)];
    node->item->color = rec.color;
    if (lastAtLevel.size() <= size_t(rec.level)) lastAtLevel.resize(size_t(rec.level) + 1);
    lastAtLevel[size_t(rec.level)] = node;
  }
  return true;
}

OutlineNode* loadBlob(Box& box, const OutlineBlob& blob) {
  OutlineNode* root = rootOf(box);
  if (!root) return nullptr;
  Resources r;
  if (!blob.items.empty()) makeResources(box, blob, r);

  RedrawOff redraw(box);
  emptyBox(box, root);
  AmbListSetStyle(box.window, blob.style, nullptr);
  box.info->indent = blob.indent;
  Shown shown;
  if (!blob.items.empty()) {
    applyBoxFont(box, r);
    shown = applyLists(box, r);
  }
  if (!loadItems(box, root, blob, shown)) {
    freeDescendants(root);
    return nullptr;
  }
  AmbListShowOutline(box.window, 0x7FFE);
  if (!box.combo) box.previous(LB_SETTOPINDEX, WPARAM(blob.topIndex), 0);
  return root;
}

// ---- Loading a text file ------------------------------------------------------

// The file's bytes: false when it is missing, unreadable or too large.
bool readOutlineFile(const char* name, std::vector<char>& bytes) {
  if (!name || !*name) return false;
  HANDLE f = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD high = 0, size = GetFileSize(f, &high), got = 0;
  bool ok = size != INVALID_FILE_SIZE && high == 0 && size <= kMaxOutlineTextFile;
  if (ok) {
    bytes.resize(size);
    ok = size == 0 || (ReadFile(f, bytes.data(), size, &got, nullptr) && got == size);
  }
  CloseHandle(f);
  return ok;
}

OutlineNode* loadTextFile(Box& box, const char* fileName, HPICTURE given[4]) {
  OutlineNode* root = rootOf(box);
  std::vector<char> bytes;
  if (!root || !readOutlineFile(fileName, bytes)) return nullptr;
  std::vector<TextEntry> entries = parseOutlineText(bytes.data(), bytes.size());

  static const char* const kNames[4] = {"plusdk", "pluswht", "minusdk", "minuswht"};
  std::unique_ptr<amb::CPicture> made[4];
  HPICTURE pictures[4];
  for (int i = 0; i < 4; ++i) {
    if (!given[i]) made[i].reset(amb::LoadPicture(0x8201, "amblib.dll", kNames[i]));
    pictures[i] = given[i] ? given[i] : made[i].get();
  }

  RedrawOff redraw(box);
  emptyBox(box, root);
  amb::CreatePicList(box.window);
  for (auto& p : made)
    if (p && amb::GetPicList(box.window)) amb::AddPicture(box.window, p.release());

  std::vector<OutlineNode*> open{root};  // the last node of each level, root first
  for (const TextEntry& e : entries) {
    OutlineNode* parent = open[size_t(e.level)];
    if (!parent->firstChild) {
      parent->item->picture = pictures[0];
      parent->item->picture2 = pictures[1];
    }
    auto* node = static_cast<OutlineNode*>(
        AmbListLoadChild(box.window, parent, pictures[2], pictures[3], e.text.c_str(), 0, 0));
    if (!node) {
      freeDescendants(root);
      return nullptr;
    }
    open.resize(size_t(e.level) + 1);
    open.push_back(node);
  }
  return root;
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
