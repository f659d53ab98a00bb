// The table window utilities (AmbTbl…): searches, automatic column width,
// reading cells and titles, row colours, the column selection and the row
// header pictures. They reach the table window only through its messages
// (gridwin.h) and the host's table operations: gridwin is never called.
//
// Columns are named by 1-based display position (0: all) and mapped to the
// column shown there with HostTblColumnAt, so a moved column is still the
// one the caller sees at that place.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ambutil.h"
#include "gridwin.h"
#include "library.h"
#include "picture.h"
#include "util.h"

using namespace amb::util;

namespace {

constexpr LONG kTextBuffer = 256;  // a cell's text is read into 256 bytes, 255 of them text

bool hasClassMark(HWND w, DWORD mark) {
  return w && IsWindow(w) && GetClassLongA(w, GCL_CBCLSEXTRA) >= 4 && DWORD(GetClassLongA(w, 0)) == mark;
}
bool isTable(HWND w) { return hasClassMark(w, TBL_TABLE_CLASS_MARK); }
bool isColumn(HWND w) { return hasClassMark(w, TBL_COLUMN_CLASS_MARK) && isTable(GetParent(w)); }

LONG columnCount(HWND table) { return LONG(SendMessageA(table, TBLM_GETCOLUMNCOUNT, 0, 0)); }

// The column reference (identifier) of the column at a 1-based position,
// -1 when there is none.
LONG columnAt(HWND table, LONG position) {
  HWND column = HostTblColumnAt(table, position);
  return column ? GetDlgCtrlID(column) : -1;
}

// The row's text of the column, at most 255 characters.
std::string cellText(HWND table, LONG row, LONG column) {
  char buffer[kTextBuffer] = "";
  TBLCELLTEXT args{row, column, buffer, kTextBuffer - 1};
  SendMessageA(table, TBLM_GETROWCELLTEXT, 0, LPARAM(&args));
  buffer[kTextBuffer - 1] = 0;
  return buffer;
}

// The row's whole text of the column, however long.
std::string fullCellText(HWND table, LONG row, LONG column) {
  LONG length = LONG(SendMessageA(table, TBLM_GETROWCELLTEXTLENGTH, column, row));
  if (length <= 0) return std::string();
  std::string text(size_t(length) + 1, '\0');
  TBLCELLTEXT args{row, column, text.data(), length + 1};
  LONG got = LONG(SendMessageA(table, TBLM_GETROWCELLTEXT, 0, LPARAM(&args)));
  text.resize(size_t(std::clamp<LONG>(got, 0, length)));
  return text;
}

// The search of the finds: from `start` while the host takes the row as its
// context row, each row's cells in the column (or every column by
// position) given to `matches`.
template <class Match> LONG findRow(HWND table, LONG start, LONG position, Match matches) {
  if (!isTable(table)) return -1;
  LONG count = columnCount(table);
  if (position < 0 || position > count) return -1;
  std::vector<LONG> columns;
  for (LONG p = position ? position : 1; p <= (position ? position : count); ++p)
    if (LONG c = columnAt(table, p); c >= 0) columns.push_back(c);
  for (LONG row = start; HostTblSetContextRow(table, row); ++row)
    for (LONG c : columns)
      if (matches(cellText(table, row, c))) return row;
  return -1;
}

// The text as a number or a date: an empty cell is the empty value; other
// text that does not convert is no value at all.
bool numberOf(const std::string& text, HostNumber* out) {
  return HostNumberFromText(out, text.c_str()) || text.empty();
}
bool dateOf(const std::string& text, HostDate* out) { return HostDateFromText(out, text.c_str()) || text.empty(); }

// --- automatic width --------------------------------------------------------------

struct Measure {
  HWND table;
  HDC dc;
  HGDIOBJ oldFont;
  LONG first, last;  // the visible rows of the normal area
  LONG margins;      // what the list view keeps beside a cell's text
};

LONG extent(HDC dc, const std::string& text) {
  SIZE size{};
  if (!text.empty()) GetTextExtentPoint32A(dc, text.data(), int(text.size()), &size);
  return size.cx;
}

LONG widestText(const Measure& m, HWND column) {
  LONG id = GetDlgCtrlID(column);
  char title[kTextBuffer] = "";
  GetWindowTextA(column, title, kTextBuffer);
  LONG widest = extent(m.dc, title);
  for (LONG row = m.first; row <= m.last; ++row) {
    if (SendMessageA(m.table, TBLM_QUERYROWFLAGS, TBL_ROW_HIDDEN, row)) continue;
    widest = std::max(widest, extent(m.dc, fullCellText(m.table, row, id)));
  }
  return widest;
}

// The list view draws a cell's text half a character from its left edge
// and keeps a quarter character and the grid line free at its right.
LONG cellMargins(HWND table) {
  TBLMETRICS m{};
  SendMessageA(table, TBLM_GETMETRICS, 0, LPARAM(&m));
  return m.halfCharWidth + m.halfCharWidth / 2 + m.twoCxBorder;
}

bool sizeColumn(const Measure& m, HWND column) {
  LONG width = widestText(m, column) + m.margins;
  SendMessageA(m.table, TBLM_SETWIDTH, GetDlgCtrlID(column), width);
  return true;
}

// --- row pictures -------------------------------------------------------------------

const char kRecordProp[] = "AK:RowPicture";
constexpr WORD kFirstCapacity = 10;
constexpr WORD kGrowth = 10;
constexpr WORD kMostEntries = 65530;  // the 16-bit capacity cannot grow past it

#pragma pack(push, 1)
// "AK:RowPicture": a moveable 16-byte local block.
struct RowPictureRecord {
  WNDPROC oldProc;    // the table's procedure before ours
  void* savedPainter; // slot 22 as it was: our painter calls it first
  WORD capacity;      // entries the entry block holds
  WORD count;         // entries in use
  HLOCAL entries;     // RowPictureEntry × capacity, moveable
};
struct RowPictureEntry {
  WORD mask;  // row flags that show the picture
  WORD unused;
  amb::CPicture* picture;
};
#pragma pack(pop)
static_assert(sizeof(RowPictureRecord) == 16 && sizeof(RowPictureEntry) == 8);

const char* const kDefaultNames[] = {"tbldel", "tbledit", "tblnew"};
const WORD kDefaultFlags[] = {0x20, 0x4, 0x8};

// The library's own default picture of that name in the table's list.
amb::CPicture* defaultPicture(HWND table, const char* name) {
  CObArray* list = amb::GetPicList(table);
  for (int i = 0; list && i < list->GetSize(); ++i) {
    auto* p = static_cast<amb::CPicture*>(list->GetAt(i));
    if (amb::IsLivePicture(p) && (p->loadFlags & 0x8000) && p->resourceName == name) return p;
  }
  return nullptr;
}

// The library made them, so they carry 0x8000 and go with the list.
void loadDefaultPictures(HWND table) {
  char path[MAX_PATH];
  if (!GetModuleFileNameA(amb::ModuleInstance(), path, MAX_PATH)) return;
  for (const char* name : kDefaultNames)
    if (!defaultPicture(table, name)) amb::AddPicture(table, amb::LoadPicture(0x8000 | 0x0200 | 0x0001, path, name));
}

amb::CPicture* pictureFor(HWND table, const RowPictureRecord& r, DWORD rowFlags) {
  if (auto* entries = static_cast<RowPictureEntry*>(r.entries ? LocalLock(r.entries) : nullptr)) {
    amb::CPicture* found = nullptr;
    for (WORD i = 0; i < r.count && !found; ++i)
      if ((entries[i].mask & rowFlags) && amb::IsLivePicture(entries[i].picture)) found = entries[i].picture;
    LocalUnlock(r.entries);
    if (found) return found;
  }
  for (int i = 0; i < 3; ++i)
    if (rowFlags & kDefaultFlags[i]) return defaultPicture(table, kDefaultNames[i]);
  return nullptr;
}

// A bitmap through its mask (1 = transparent): XOR, AND, XOR. The mask's
// 1 bits must come out white and its 0 bits black, whatever colours the
// row's DC holds.
void drawBitmap(HDC dc, const amb::CPicture& p, int x, int y) {
  HDC mem = CreateCompatibleDC(dc);
  if (!mem) return;
  COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
  COLORREF back = SetBkColor(dc, RGB(255, 255, 255));
  HGDIOBJ old = SelectObject(mem, p.image);
  BitBlt(dc, x, y, p.width, p.height, mem, 0, 0, SRCINVERT);
  SelectObject(mem, p.mask);
  BitBlt(dc, x, y, p.width, p.height, mem, 0, 0, SRCAND);
  SelectObject(mem, p.image);
  BitBlt(dc, x, y, p.width, p.height, mem, 0, 0, SRCINVERT);
  SelectObject(mem, old);
  DeleteDC(mem);
  SetTextColor(dc, text);
  SetBkColor(dc, back);
}

void __stdcall paintRowHeader(HWND table, HDC dc, LONG row, DWORD rowFlags, const RECT* rect) {
  try {
    HLOCAL block = GetPropA(table, kRecordProp);
    auto* r = static_cast<RowPictureRecord*>(block ? LocalLock(block) : nullptr);
    if (!r) return;
    RowPictureRecord record = *r;
    LocalUnlock(block);
    if (auto saved = TblRowHeaderPaintHook(record.savedPainter)) saved(table, dc, row, rowFlags, rect);
    amb::CPicture* p = rect ? pictureFor(table, record, rowFlags) : nullptr;
    if (!amb::IsLivePicture(p)) return;
    int x = rect->left + (rect->right - rect->left - p->width) / 2;
    int y = rect->top + (rect->bottom - rect->top - p->height) / 2 - 1;
    if (p->kind == amb::CPicture::Bitmap && p->image && p->mask)
      drawBitmap(dc, *p, x, y);
    else if (p->icon)
      DrawIcon(dc, x, y, p->icon);
  } catch (...) {
  }
}

void freeRecord(HWND table) {
  HLOCAL block = RemovePropA(table, kRecordProp);
  if (!block) return;
  if (auto* r = static_cast<RowPictureRecord*>(LocalLock(block))) {
    if (r->entries) LocalFree(r->entries);
    LocalUnlock(block);
  }
  LocalFree(block);
}

LRESULT CALLBACK RowPictureTableProc(HWND table, UINT msg, WPARAM wp, LPARAM lp) {
  WNDPROC old = nullptr;
  try {
    HLOCAL block = GetPropA(table, kRecordProp);
    auto* r = static_cast<RowPictureRecord*>(block ? LocalLock(block) : nullptr);
    if (!r) return DefWindowProcA(table, msg, wp, lp);
    old = r->oldProc;
    void* saved = r->savedPainter;
    LocalUnlock(block);
    if (msg == WM_DESTROY) {
      SetWindowLongPtrA(table, GWLP_WNDPROC, LONG_PTR(old));
      CallWindowProcA(old, table, TBLM_SETHOOK, TBLH_ROWHEADERPAINT, LPARAM(saved));
      freeRecord(table);
      amb::FreePicList(table);
    }
  } catch (...) {
    if (!old) return 0;
  }
  return CallWindowProcA(old, table, msg, wp, lp);
}

// The table's record, made on first use (subclassing the table and saving
// slot 22). Locked: the caller unlocks `block`.
RowPictureRecord* recordOf(HWND table, HLOCAL& block) {
  block = GetPropA(table, kRecordProp);
  if (block) return static_cast<RowPictureRecord*>(LocalLock(block));
  HLOCAL entries = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, kFirstCapacity * sizeof(RowPictureEntry));
  block = entries ? LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, sizeof(RowPictureRecord)) : nullptr;
  auto* r = static_cast<RowPictureRecord*>(block ? LocalLock(block) : nullptr);
  if (!r || !SetPropA(table, kRecordProp, block)) {
    if (r) LocalUnlock(block);
    if (block) LocalFree(block);
    if (entries) LocalFree(entries);
    return nullptr;
  }
  loadDefaultPictures(table);
  r->savedPainter = reinterpret_cast<void*>(SendMessageA(table, TBLM_GETHOOK, TBLH_ROWHEADERPAINT, 0));
  r->capacity = kFirstCapacity;
  r->entries = entries;
  r->oldProc = WNDPROC(SetWindowLongPtrA(table, GWLP_WNDPROC, LONG_PTR(RowPictureTableProc)));
  return r;
}

// Adds (mask, picture) or replaces the picture of the entry with that mask.
bool putEntry(RowPictureRecord& r, WORD mask, amb::CPicture* picture) {
  auto* entries = static_cast<RowPictureEntry*>(LocalLock(r.entries));
  if (!entries) return false;
  for (WORD i = 0; i < r.count; ++i)
    if (entries[i].mask == mask) {
      entries[i].picture = picture;
      LocalUnlock(r.entries);
      return true;
    }
  LocalUnlock(r.entries);
  if (r.count == r.capacity) {
    if (r.capacity >= kMostEntries) return false;
    HLOCAL grown = LocalReAlloc(r.entries, (r.capacity + kGrowth) * sizeof(RowPictureEntry),
                                LMEM_MOVEABLE | LMEM_ZEROINIT);
    if (!grown) return false;
    r.entries = grown;
    r.capacity = WORD(r.capacity + kGrowth);
  }
  entries = static_cast<RowPictureEntry*>(LocalLock(r.entries));
  if (!entries) return false;
  entries[r.count++] = RowPictureEntry{mask, 0, picture};
  LocalUnlock(r.entries);
  return true;
}

} // namespace

extern "C" {

LONG WINAPI AmbTblAllRows(HWND table, LONG flags, LONG excluded) {
  if (!isTable(table)) return 0;
  return guarded<LONG>(0, [&] {
    WORD wanted = WORD(flags);
    for (LONG row = HOST_TBL_SEARCH_START; HostTblFindNextRow(table, &row, wanted, WORD(excluded));) {
      bool all = true;
      for (WORD bit = 1; bit && all; bit = WORD(bit << 1))
        if (wanted & bit) all = HostTblQueryRowFlag(table, row, bit);
      if (all) return LONG(1);
    }
    return LONG(0);
  });
}

LONG WINAPI AmbTblAutoSizeColumn(HWND table, LONG position) {
  if (!isTable(table) || position < 0 || position > columnCount(table)) return 0;
  return guarded<LONG>(0, [&] {
    TBLVISIBLERANGE range{0, 0, -1};
    SendMessageA(table, TBLM_GETVISIBLERANGE, 0, LPARAM(&range));
    HDC dc = GetDC(table);
    if (!dc) return LONG(0);
    Measure m{table, dc, SelectObject(dc, HGDIOBJ(SendMessageA(table, WM_GETFONT, 0, 0))), range.first, range.last,
              cellMargins(table)};
    bool ok = true;
    if (position) {
      HWND column = HostTblColumnAt(table, position);
      ok = column && sizeColumn(m, column);
    } else {
      for (LONG p = 1, count = columnCount(table); p <= count; ++p)
        if (HWND column = HostTblColumnAt(table, p); column && HostTblQueryColumnFlag(column, TBLCF_VISIBLE))
          sizeColumn(m, column);
    }
    SelectObject(dc, m.oldFont);
    ReleaseDC(table, dc);
    return LONG(ok);
  });
}

LONG WINAPI AmbTblClearColumnSelection(HWND table) {
  if (!isTable(table)) return 0;
  for (LONG i = 0, count = columnCount(table); i < count; ++i) {
    HWND column = HWND(SendMessageA(table, TBLM_GETCOLUMNWINDOW, i, 0));
    if (column && SendMessageA(column, TBLM_QUERYCOLFLAGS, 0, TBLCF_SELECTED))
      SendMessageA(column, TBLM_SETCOLFLAGS, 0, TBLCF_SELECTED);
  }
  return 1;
}

LONG WINAPI AmbTblFindDateTime(HWND table, LONG start, LONG column, HostDate value) {
  return guarded<LONG>(-1, [&] {
    return findRow(table, start, column, [&](const std::string& text) {
      HostDate d;
      return dateOf(text, &d) && HostDateCompare(d, value) == 0;
    });
  });
}

LONG WINAPI AmbTblFindNumber(HWND table, LONG start, LONG column, HostNumber value) {
  return guarded<LONG>(-1, [&] {
    return findRow(table, start, column, [&](const std::string& text) {
      HostNumber n;
      return numberOf(text, &n) && std::memcmp(n.bytes, value.bytes, HOST_VALUE_SIZE) == 0;
    });
  });
}

LONG WINAPI AmbTblFindString(HWND table, LONG start, LONG column, LPCSTR pattern) {
  return guarded<LONG>(-1, [&] {
    std::string p = pattern ? pattern : "";
    return findRow(table, start, column,
                   [&](const std::string& text) { return HostTextMatch(text.c_str(), p.c_str()) >= 0; });
  });
}

HSTRING WINAPI AmbTblGetCell(HWND table, LONG row, HWND column) {
  std::string text = guarded<std::string>(std::string(), [&] {
    return isTable(table) && isColumn(column) && GetParent(column) == table
               ? cellText(table, row, GetDlgCtrlID(column)) : std::string();
  });
  return result(text);
}

HSTRING WINAPI AmbTblGetColumnTitle(HWND column) {
  std::string text = guarded<std::string>(std::string(), [&] {
    if (!isColumn(column)) return std::string();
    std::string title(size_t(std::max(0, GetWindowTextLengthA(column))) + 1, '\0');
    title.resize(size_t(GetWindowTextA(column, title.data(), int(title.size()))));
    return title;
  });
  return result(text);
}

LONG WINAPI AmbTblSetRowColor(HWND table, LONG row, COLORREF color) {
  if (!isTable(table) || !HostTblSetContextRow(table, row)) return 0;
  for (LONG i = 0, count = columnCount(table); i < count; ++i)
    if (HWND column = HWND(SendMessageA(table, TBLM_GETCOLUMNWINDOW, i, 0)))
      SendMessageA(column, TBLM_SETCELLCOLOR, 0, LPARAM(color));  // 0: the row is marked (0x1000)
  return 1;
}

LONG WINAPI AmbTblSetRowPicture(HWND table, LONG mask, LPVOID picture) {
  auto* p = static_cast<amb::CPicture*>(picture);
  if (!isTable(table) || !amb::IsLivePicture(p)) return 0;
  return guarded<LONG>(0, [&] {
    HLOCAL block;
    RowPictureRecord* r = recordOf(table, block);
    if (!r) return LONG(0);
    bool ok = putEntry(*r, WORD(mask), p);
    LocalUnlock(block);
    if (ok) {
      SendMessageA(table, TBLM_SETHOOK, TBLH_ROWHEADERPAINT, LPARAM(paintRowHeader));
      RedrawWindow(table, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
    return LONG(ok);
  });
}

} // extern "C"
