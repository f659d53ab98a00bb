// Menus of application windows: state functions over any menu, and items
// with their own text, font and pictures. The first insert or set on a
// window installs its menu extension (property "AK:Menu"): the window is
// subclassed so that it measures and draws those items, answers their
// mnemonics and reports their selection with AKM_MenuSelect.
#include <algorithm>
#include <cstring>
#include <string>

#include "ambwin.h"
#include "picture.h"
#include "util.h"
#include "winrecord.h"

namespace amb::util {
namespace {

constexpr char MenuProperty[] = "AK:Menu";
constexpr WORD ReportsSelection = 1;  // entry flag: send AKM_MenuSelect when chosen
constexpr size_t TextLimit = 260;  // kept; AmbMenuGetText answers at most 255
constexpr LONG TableStep = 10;
constexpr DWORD NoItem = 0xFFFFFFFF;  // what the state calls answer for a missing item

struct MenuEntry {   // 28 bytes
  HMENU menu;        // the menu that holds the item
  LONG id;           // its identifier
  WORD flags;        // ReportsSelection
  WORD padding;
  HLOCAL text;       // its text; a tab separates the accelerator
  LPVOID picture1;   // shown while not selected
  LPVOID picture2;   // shown while selected (picture 1 when there is none)
  HFONT font;        // 0: the system font
};
static_assert(sizeof(MenuEntry) == 28);

struct MenuExtension {  // 20 bytes
  WNDPROC previous;
  LONG nextId;          // the identifier handed out last
  HLOCAL table;         // capacity entries
  LONG count;
  LONG capacity;
};
static_assert(sizeof(MenuExtension) == 20);

LRESULT CALLBACK MenuProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Menus and items ------------------------------------------------------

UINT addressing(LONG item) { return item >= 0 ? MF_BYPOSITION : MF_BYCOMMAND; }

bool isChild(HWND window) { return GetWindowLongA(window, GWL_STYLE) & WS_CHILD; }

// Under Wine GetMenu of a child window answers its control identifier.
HMENU barOf(HWND window) {
  if (!window || !IsWindow(window) || isChild(window)) return nullptr;
  HMENU bar = GetMenu(window);
  return IsMenu(bar) ? bar : nullptr;
}

HMENU systemMenuOf(HWND window) {
  if (!window || !IsWindow(window)) return nullptr;
  HMENU menu = GetSystemMenu(window, FALSE);
  return IsMenu(menu) ? menu : nullptr;
}

// The window (`window` or its parent) whose menu bar or system menu `menu`
// is; nullptr when it is neither's (a drop-down, another window's menu).
HWND ownerOf(HWND window, HMENU menu) {
  if (!menu || !IsMenu(menu) || !window || !IsWindow(window)) return nullptr;
  for (HWND w : {window, GetParent(window)})
    if (w && (menu == barOf(w) || menu == systemMenuOf(w))) return w;
  return nullptr;
}

MENUITEMINFOA itemInfo(HMENU menu, UINT position, UINT mask) {
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = mask;
  if (!GetMenuItemInfoA(menu, position, TRUE, &info)) info.cbSize = 0;
  return info;
}

// The lowest command identifier in the menu and its drop-downs.
LONG lowestId(HMENU menu, LONG lowest, int depth = 0) {
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count && depth < 16; ++i) {
    MENUITEMINFOA info = itemInfo(menu, i, MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE);
    if (!info.cbSize) continue;
    if (info.hSubMenu) lowest = lowestId(info.hSubMenu, lowest, depth + 1);
    else if (!(info.fType & MFT_SEPARATOR)) lowest = std::min(lowest, LONG(info.wID));
  }
  return lowest;
}

struct Located {
  HMENU holder = nullptr;  // the menu that holds the item
  UINT position = 0;       // its position there
  LONG id = 0;             // its identifier (a drop-down title's wID)
};

// The item of `menu` named by the item argument: by position in the menu
// itself, by identifier anywhere below it (as the system's by-command calls
// search drop-downs).
bool locate(HMENU menu, LONG item, Located* out, int depth = 0) {
  int count = GetMenuItemCount(menu);
  if (item >= 0) {
    MENUITEMINFOA info = itemInfo(menu, UINT(item), MIIM_ID);
    if (item >= count || !info.cbSize) return false;
    *out = {menu, UINT(item), LONG(info.wID)};
    return true;
  }
  for (int i = 0; i < count && depth < 16; ++i) {
    MENUITEMINFOA info = itemInfo(menu, i, MIIM_ID | MIIM_SUBMENU);
    if (!info.cbSize) continue;
    if (info.hSubMenu && locate(info.hSubMenu, item, out, depth + 1)) return true;
    if (!info.hSubMenu && LONG(info.wID) == item) {
      *out = {menu, UINT(i), item};
      return true;
    }
  }
  return false;
}

bool isOwnerDrawn(const Located& at) {
  MENUITEMINFOA info = itemInfo(at.holder, at.position, MIIM_FTYPE);
  return info.cbSize && (info.fType & MFT_OWNERDRAW);
}

// ---- Texts ----------------------------------------------------------------

// The application's text as an item keeps it: at most 260 characters, the
// two characters backslash-t turned into a tab.
std::string itemText(const char* text) {
  std::string t(view(text).substr(0, TextLimit));
  for (size_t at; (at = t.find("\\t")) != std::string::npos;) t.replace(at, 2, "\t");
  return t;
}

HLOCAL storeText(const std::string& text) {
  HLOCAL h = LocalAlloc(LMEM_MOVEABLE, text.size() + 1);
  Locked<char> p(h);
  if (p) std::memcpy(p.get(), text.c_str(), text.size() + 1);
  return h;
}

std::string storedText(HLOCAL h) {
  Locked<char> p(h);
  return p ? std::string(p.get()) : std::string();
}

// ---- The extension and its entries -----------------------------------------

// The entries of a window's extension, locked for a scope.
class EntryTable {
public:
  explicit EntryTable(HWND owner) : ext_(recordOf(owner, MenuProperty)), table_(ext_ ? ext_->table : nullptr) {}
  explicit operator bool() const { return bool(table_); }
  MenuEntry* begin() const { return table_.get(); }
  MenuEntry* end() const { return table_ ? table_.get() + ext_->count : nullptr; }
  // The entry of the identifier; in `menu` when it is given.
  MenuEntry* find(LONG id, HMENU menu = nullptr) const {
    for (MenuEntry& e : *this)
      if (e.id == id && (!menu || e.menu == menu)) return &e;
    return nullptr;
  }
  // Commands reach the window as a 16-bit identifier (Windows) or a 32-bit
  // one (Wine): the sign-extended low words are compared.
  MenuEntry* findCommand(LONG command) const {
    for (MenuEntry& e : *this)
      if (SHORT(LOWORD(e.id)) == SHORT(LOWORD(command))) return &e;
    return nullptr;
  }
  void remove(MenuEntry* e) {
    LocalFree(e->text);
    std::memmove(e, e + 1, (end() - e - 1) * sizeof(MenuEntry));
    --ext_->count;
  }
  bool append(const MenuEntry& e) {
    if (ext_->count >= ext_->capacity) return false;
    table_.get()[ext_->count++] = e;
    return true;
  }

private:
  Locked<MenuExtension> ext_;
  Locked<MenuEntry> table_;
};

// Room for one more entry (the table grows by ten).
bool makeRoom(HLOCAL extension) {
  Locked<MenuExtension> ext(extension);
  if (!ext) return false;
  if (ext->count < ext->capacity) return true;
  HLOCAL grown = LocalReAlloc(ext->table, (ext->capacity + TableStep) * sizeof(MenuEntry), LMEM_MOVEABLE);
  if (!grown) return false;
  ext->table = grown;
  ext->capacity += TableStep;
  return true;
}

void releaseExtension(HLOCAL extension) {
  {
    Locked<MenuExtension> ext(extension);
    Locked<MenuEntry> table(ext ? ext->table : nullptr);
    for (LONG i = 0; table && i < ext->count; ++i) LocalFree(table.get()[i].text);
    if (ext) LocalFree(ext->table);
  }
  LocalFree(extension);
}

const Subclass MenuSubclass{MenuProperty, MenuProc, releaseExtension};

// The owner's extension, installed on first use; 0 when it cannot be.
HLOCAL extensionOf(HWND owner) {
  if (HLOCAL h = recordOf(owner, MenuProperty)) return h;
  HLOCAL extension = newBlock(sizeof(MenuExtension));
  HLOCAL table = newBlock(TableStep * sizeof(MenuEntry));
  if (extension && table) {
    {
      Locked<MenuExtension> ext(extension);
      HMENU bar = barOf(owner);
      LONG lowest = bar ? lowestId(bar, 0) : 0;
      ext->nextId = lowest < 0 ? lowest : -1;
      ext->table = table;
      ext->capacity = TableStep;
    }
    if (attachSubclass(owner, MenuSubclass, extension)) return extension;
  }
  if (table) LocalFree(table);
  if (extension) LocalFree(extension);
  return nullptr;
}

// ---- Inserting and changing items -----------------------------------------

struct NewItem {
  UINT flags;            // InsertMenu flags (MF_OWNERDRAW for font and picture items)
  const char* text;
  LPVOID picture1 = nullptr, picture2 = nullptr;
  HFONT font = nullptr;
};

LONG insertItem(HWND window, HMENU menu, LONG position, const NewItem& item) {
  HWND owner = ownerOf(window, menu);
  HLOCAL extension = owner ? extensionOf(owner) : nullptr;
  if (!extension || !makeRoom(extension)) return 0;
  // The system appends an item whose anchor identifier is missing.
  bool byCommand = position < -1;
  if (byCommand && GetMenuState(menu, UINT(position), MF_BYCOMMAND) == NoItem) return 0;

  std::string text = itemText(item.text);
  HLOCAL textHandle = storeText(text);
  if (!textHandle) return 0;
  LONG id;
  {
    Locked<MenuExtension> ext(extension);
    id = ext->nextId - 1;
  }
  UINT how = (item.flags & ~(MF_BYPOSITION | MF_POPUP | MF_BITMAP)) | (byCommand ? MF_BYCOMMAND : MF_BYPOSITION);
  const char* shown = (how & MF_OWNERDRAW) ? nullptr : text.c_str();
  Located at;
  if (!InsertMenuA(menu, UINT(position), how, UINT_PTR(id), shown) || !locate(menu, id, &at)) {
    LocalFree(textHandle);
    return 0;
  }
  {
    Locked<MenuExtension> ext(extension);
    ext->nextId = id;
  }
  EntryTable(owner).append({at.holder, id, ReportsSelection, 0, textHandle, item.picture1, item.picture2, item.font});
  if (menu == barOf(owner)) DrawMenuBar(owner);
  return id;
}

// What a set function changes in the item's entry.
struct EntryChange {
  bool ownerDraw;        // make the item owner-drawn
  bool pictures, font;   // which fields the call sets
  LPVOID picture1 = nullptr, picture2 = nullptr;
  HFONT fontHandle = nullptr;
};

bool hasEntry(HWND owner, const Located& at) { return EntryTable(owner).find(at.id, at.holder) != nullptr; }

// Only the type changes: a drop-down title keeps its drop-down.
bool makeOwnerDrawn(const Located& at) {
  MENUITEMINFOA info = itemInfo(at.holder, at.position, MIIM_FTYPE);
  info.fMask = MIIM_FTYPE;
  info.fType |= MFT_OWNERDRAW;
  return info.cbSize && SetMenuItemInfoA(at.holder, at.position, TRUE, &info);
}

bool setMenuString(const Located& at, std::string& text) {
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING;
  info.dwTypeData = text.data();
  return SetMenuItemInfoA(at.holder, at.position, TRUE, &info);
}

// The item's entry (made with flag word 0 when it has none) takes the
// text and what the call changes.
bool updateEntry(HWND owner, const Located& at, const std::string& text, const EntryChange& change) {
  HLOCAL textHandle = storeText(text);
  if (!textHandle) return false;
  EntryTable entries(owner);
  MenuEntry* e = entries.find(at.id, at.holder);
  if (!e && entries.append({at.holder, at.id, 0, 0, nullptr, nullptr, nullptr, nullptr}))
    e = entries.find(at.id, at.holder);
  if (!e) {
    LocalFree(textHandle);
    return false;
  }
  LocalFree(e->text);
  e->text = textHandle;
  if (change.pictures) {
    e->picture1 = change.picture1;
    e->picture2 = change.picture2;
  }
  if (change.font) e->font = change.fontHandle;
  return true;
}

// An item this library draws keeps its text in its entry; any other item
// in the menu (an application's own owner-drawn item included).
BOOL setItem(HWND window, HMENU menu, LONG item, const char* textArg, const EntryChange& change) {
  HWND owner = ownerOf(window, menu);
  HLOCAL extension = owner ? extensionOf(owner) : nullptr;
  Located at;
  if (!extension || !locate(menu, item, &at) || !makeRoom(extension)) return FALSE;
  std::string text = itemText(textArg);
  bool entry = hasEntry(owner, at), drawnHere = entry && isOwnerDrawn(at);
  if (change.ownerDraw ? !makeOwnerDrawn(at) : (!drawnHere && !setMenuString(at, text))) return FALSE;
  if ((change.ownerDraw || entry) && !updateEntry(owner, at, text, change)) return FALSE;
  if (at.holder == barOf(owner)) DrawMenuBar(owner);
  return TRUE;
}

// ---- Measuring and drawing --------------------------------------------------

CPicture* livePicture(LPVOID p) {
  auto* picture = static_cast<CPicture*>(p);
  return IsLivePicture(picture) ? picture : nullptr;
}

HFONT fontOf(const MenuEntry& e) {
  return e.font && GetObjectType(e.font) == OBJ_FONT ? e.font : HFONT(GetStockObject(SYSTEM_FONT));
}

SIZE checkMarkSize() {
  DWORD d = GetMenuCheckMarkDimensions();
  return {LOWORD(d), HIWORD(d)};
}

// The larger width and the larger height of the entry's live pictures.
SIZE pictureSize(const MenuEntry& e) {
  SIZE size{0, 0};
  for (LPVOID p : {e.picture1, e.picture2})
    if (CPicture* picture = livePicture(p)) {
      size.cx = std::max<LONG>(size.cx, picture->width);
      size.cy = std::max<LONG>(size.cy, picture->height);
    }
  return size;
}

// The text on one line with its tab expanded, "&" markers not counted.
SIZE textSize(HWND window, const MenuEntry& e, const std::string& text) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, fontOf(e));
  RECT r{0, 0, 0, 0};
  DrawTextA(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return {r.right - r.left, r.bottom - r.top};
}

bool measureItem(HWND window, MEASUREITEMSTRUCT* mis) {
  if (!mis || mis->CtlType != ODT_MENU) return false;
  EntryTable entries(window);
  MenuEntry* found = entries.find(LONG(mis->itemID));
  if (!found) return false;
  MenuEntry e = *found;
  SIZE text = textSize(window, e, storedText(e.text));
  SIZE picture = pictureSize(e), check = checkMarkSize();
  mis->itemWidth = text.cx + picture.cx + check.cx + 4;
  mis->itemHeight = std::max({text.cy, picture.cy, check.cy});
  return true;
}

void drawPicture(HDC dc, const CPicture& p, int x, int y) {
  if (p.kind != CPicture::Bitmap) {
    DrawIconEx(dc, x, y, p.icon, p.width, p.height, 0, nullptr, DI_NORMAL);
    return;
  }
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, p.image);
  if (!p.mask) {
    BitBlt(dc, x, y, p.width, p.height, memory, 0, 0, SRCCOPY);
  } else {
    // image XOR, mask AND (its transparent 1s keep what is there), image
    // XOR: the background stays where the mask says so.
    BitBlt(dc, x, y, p.width, p.height, memory, 0, 0, SRCINVERT);
    SelectObject(memory, p.mask);
    COLORREF text = SetTextColor(dc, RGB(0, 0, 0)), back = SetBkColor(dc, RGB(255, 255, 255));
    BitBlt(dc, x, y, p.width, p.height, memory, 0, 0, SRCAND);
    SetTextColor(dc, text);
    SetBkColor(dc, back);
    SelectObject(memory, p.image);
    BitBlt(dc, x, y, p.width, p.height, memory, 0, 0, SRCINVERT);
  }
  SelectObject(memory, old);
  DeleteDC(memory);
}

void drawCheckMark(HDC dc, const RECT& r, COLORREF color) {
  HPEN pen = CreatePen(PS_SOLID, 2, color);
  HGDIOBJ old = SelectObject(dc, pen);
  int w = r.right - r.left, h = r.bottom - r.top;
  POINT tick[3] = {{r.left + w / 5, r.top + h / 2}, {r.left + w * 2 / 5, r.top + h * 3 / 4},
                   {r.left + w * 4 / 5, r.top + h / 4}};
  Polyline(dc, tick, 3);
  SelectObject(dc, old);
  DeleteObject(pen);
}

// Check-mark column, 2 pixels, the picture, 2 pixels, the text; the
// accelerator (after the tab) right-aligned at the item's right edge.
bool drawItem(HWND window, const DRAWITEMSTRUCT* dis) {
  if (!dis || dis->CtlType != ODT_MENU) return false;
  EntryTable entries(window);
  MenuEntry* found = entries.find(LONG(dis->itemID), HMENU(dis->hwndItem));
  if (!found) found = entries.find(LONG(dis->itemID));
  if (!found) return false;
  MenuEntry e = *found;
  std::string text = storedText(e.text);

  HDC dc = dis->hDC;
  RECT r = dis->rcItem;
  bool selected = dis->itemState & ODS_SELECTED;
  FillRect(dc, &r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
  COLORREF ink = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : (dis->itemState & ODS_GRAYED) ? COLOR_GRAYTEXT
                                                                                              : COLOR_MENUTEXT);
  SIZE check = checkMarkSize(), picture = pictureSize(e);
  int height = r.bottom - r.top;
  if (dis->itemState & ODS_CHECKED) {
    RECT mark{r.left, r.top + (height - check.cy) / 2, r.left + check.cx, r.top + (height + check.cy) / 2};
    drawCheckMark(dc, mark, ink);
  }
  CPicture* shown = selected && livePicture(e.picture2) ? livePicture(e.picture2) : livePicture(e.picture1);
  if (shown) drawPicture(dc, *shown, r.left + check.cx + 2, r.top + (height - shown->height) / 2);

  HGDIOBJ oldFont = SelectObject(dc, fontOf(e));
  COLORREF oldInk = SetTextColor(dc, ink);
  int oldMode = SetBkMode(dc, TRANSPARENT);
  RECT textRect{r.left + check.cx + picture.cx + 4, r.top, r.right - 2, r.bottom};
  size_t tab = text.find('\t');
  UINT format = DT_SINGLELINE | DT_VCENTER | ((dis->itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0);
  DrawTextA(dc, text.c_str(), int(std::min(tab, text.size())), &textRect, format | DT_LEFT);
  if (tab != std::string::npos) DrawTextA(dc, text.c_str() + tab + 1, -1, &textRect, format | DT_RIGHT);
  SetBkMode(dc, oldMode);
  SetTextColor(dc, oldInk);
  SelectObject(dc, oldFont);
  return true;
}

// ---- Selection and mnemonics --------------------------------------------------

void reportSelection(HWND window, LONG command) {
  LONG id = 0;
  {
    EntryTable entries(window);
    MenuEntry* e = entries.findCommand(command);
    if (!e || !(e->flags & ReportsSelection)) return;
    id = e->id;
  }
  SendMessageA(window, AKM_MenuSelect, 0, LPARAM(id));
}

// The character after the first single "&" of the text, 0 when none.
char mnemonicOf(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') return text[i + 1];
    ++i;
  }
  return 0;
}

bool sameLetter(char a, char b) {
  auto lower = [](char c) { return char(LOWORD(DWORD_PTR(CharLowerA(LPSTR(DWORD_PTR(BYTE(c))))))); };
  return a && lower(a) == lower(b);
}

bool menuChar(HWND window, char typed, HMENU menu, LRESULT* result) {
  LONG id = 0;
  bool matched = false;
  {
    EntryTable entries(window);
    for (MenuEntry& e : entries)
      if (e.menu == menu && sameLetter(mnemonicOf(storedText(e.text)), typed)) {
        id = e.id;
        matched = true;
        break;
      }
  }
  if (!matched) return false;
  if (id < 0) {
    SendMessageA(window, AKM_MenuSelect, 0, LPARAM(id));
    *result = MAKELRESULT(0, MNC_CLOSE);
    return true;
  }
  // Identifiers of 0 or more are the items' own: found by position.
  for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
    MENUITEMINFOA info = itemInfo(menu, UINT(i), MIIM_ID);
    if (info.cbSize && LONG(info.wID) == id) {
      *result = MAKELRESULT(i, MNC_EXECUTE);
      return true;
    }
  }
  return false;
}

// A menu's WM_COMMAND has lParam 0 and the identifier in wParam: its low
// word under Windows (high word 0), all 32 bits under Wine (high word
// 0xFFFF for a negative one). An accelerator's has high word 1.
bool isMenuCommand(WPARAM wParam, LPARAM lParam) {
  return lParam == 0 && (HIWORD(wParam) == 0 || HIWORD(wParam) == 0xFFFF);
}

LRESULT menuMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_MEASUREITEM:
    if (measureItem(window, reinterpret_cast<MEASUREITEMSTRUCT*>(lParam))) return TRUE;
    break;
  case WM_DRAWITEM:
    if (drawItem(window, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return TRUE;
    break;
  case WM_MENUCHAR: {
    LRESULT result;
    if (menuChar(window, char(LOWORD(wParam)), HMENU(lParam), &result)) return result;
    break;
  }
  case WM_COMMAND:
    if (isMenuCommand(wParam, lParam)) reportSelection(window, LONG(wParam));
    break;
  case WM_SYSCOMMAND:
    reportSelection(window, LONG(wParam));
    break;
  case WM_DESTROY:
  case WM_NCDESTROY:
    return endOfWindow(window, MenuSubclass, message, wParam, lParam);
  }
  return passOn(window, MenuProperty, message, wParam, lParam);
}

LRESULT CALLBACK MenuProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    return menuMessage(window, message, wParam, lParam);
  } catch (...) {
    return passOn(window, MenuProperty, message, wParam, lParam);
  }
}

// ---- State functions ---------------------------------------------------------------

BOOL changeState(HMENU menu, LONG item, BOOL (*change)(HMENU, LONG)) { return IsMenu(menu) && change(menu, item); }

DWORD stateOf(HMENU menu, LONG item) {
  return IsMenu(menu) ? GetMenuState(menu, UINT(item), addressing(item)) : NoItem;
}

} // namespace
} // namespace amb::util

using namespace amb::util;

extern "C" HMENU WINAPI AmbMenuGetHandle(HWND window) {
  if (HMENU bar = barOf(window)) return bar;
  return window && IsWindow(window) ? barOf(GetParent(window)) : nullptr;
}

extern "C" HMENU WINAPI AmbMenuGetSystemHandle(HWND window) {
  if (HMENU menu = systemMenuOf(window)) return menu;
  return window && IsWindow(window) ? systemMenuOf(GetParent(window)) : nullptr;
}

extern "C" HMENU WINAPI AmbMenuGetPopupHandle(HMENU menu, LONG position) {
  return IsMenu(menu) && position >= 0 ? GetSubMenu(menu, position) : nullptr;
}

extern "C" LONG WINAPI AmbMenuGetCount(HMENU menu) { return IsMenu(menu) ? GetMenuItemCount(menu) : -1; }

// CheckMenuItem and EnableMenuItem answer the previous state, 0xFFFFFFFF
// for a missing item.
extern "C" BOOL WINAPI AmbMenuCheck(HMENU menu, LONG item) {
  return changeState(menu, item, [](HMENU m, LONG i) {
    return BOOL(CheckMenuItem(m, UINT(i), addressing(i) | MF_CHECKED) != NoItem);
  });
}

extern "C" BOOL WINAPI AmbMenuUncheck(HMENU menu, LONG item) {
  return changeState(menu, item, [](HMENU m, LONG i) {
    return BOOL(CheckMenuItem(m, UINT(i), addressing(i) | MF_UNCHECKED) != NoItem);
  });
}

extern "C" BOOL WINAPI AmbMenuEnable(HMENU menu, LONG item) {
  return changeState(menu, item, [](HMENU m, LONG i) {
    return BOOL(DWORD(EnableMenuItem(m, UINT(i), addressing(i) | MF_ENABLED)) != NoItem);
  });
}

extern "C" BOOL WINAPI AmbMenuDisable(HMENU menu, LONG item) {
  return changeState(menu, item, [](HMENU m, LONG i) {
    return BOOL(DWORD(EnableMenuItem(m, UINT(i), addressing(i) | MF_GRAYED | MF_DISABLED)) != NoItem);
  });
}

// A missing item's 0xFFFFFFFF would read as checked and greyed.
extern "C" BOOL WINAPI AmbMenuIsChecked(HMENU menu, LONG item) {
  DWORD state = stateOf(menu, item);
  return state != NoItem && (state & MF_CHECKED);
}

extern "C" BOOL WINAPI AmbMenuIsEnabled(HMENU menu, LONG item) {
  DWORD state = stateOf(menu, item);
  return state != NoItem && !(state & MF_GRAYED);
}

extern "C" LONG WINAPI AmbMenuInsert(HWND window, HMENU menu, LONG position, LPCSTR text, WORD flags) {
  return guarded(LONG(0), [&] { return insertItem(window, menu, position, {flags, text}); });
}

extern "C" LONG WINAPI AmbMenuInsertFont(HWND window, HMENU menu, LONG position, HFONT font, LPCSTR text) {
  return guarded(LONG(0),
                 [&] { return insertItem(window, menu, position, {MF_OWNERDRAW, text, nullptr, nullptr, font}); });
}

extern "C" LONG WINAPI AmbMenuInsertPicture(HWND window, HMENU menu, LONG position, LPVOID picture1,
                                            LPVOID picture2, LPCSTR text) {
  return guarded(LONG(0),
                 [&] { return insertItem(window, menu, position, {MF_OWNERDRAW, text, picture1, picture2}); });
}

extern "C" BOOL WINAPI AmbMenuSetText(HWND window, HMENU menu, LONG item, LPCSTR text) {
  return guarded(BOOL(FALSE), [&] { return setItem(window, menu, item, text, {false, false, false}); });
}

extern "C" BOOL WINAPI AmbMenuSetFont(HWND window, HMENU menu, LONG item, HFONT font, LPCSTR text) {
  return guarded(BOOL(FALSE),
                 [&] { return setItem(window, menu, item, text, {true, false, true, nullptr, nullptr, font}); });
}

extern "C" BOOL WINAPI AmbMenuSetPicture(HWND window, HMENU menu, LONG item, LPVOID picture1, LPVOID picture2,
                                         LPCSTR text) {
  return guarded(BOOL(FALSE),
                 [&] { return setItem(window, menu, item, text, {true, true, false, picture1, picture2}); });
}

extern "C" HSTRING WINAPI AmbMenuGetText(HWND window, HMENU menu, LONG item) {
  return guarded(HSTRING(0), [&] {
    Located at;
    if (!IsMenu(menu) || !locate(menu, item, &at)) return result("");
    if (HWND owner = ownerOf(window, menu); owner && isOwnerDrawn(at)) {
      EntryTable entries(owner);
      if (MenuEntry* e = entries.find(at.id, at.holder)) return result(storedText(e->text).substr(0, 255));
    }
    char text[256] = "";
    GetMenuStringA(at.holder, at.position, text, sizeof text, MF_BYPOSITION);
    return result(text);
  });
}

extern "C" BOOL WINAPI AmbMenuDelete(HWND window, HMENU menu, LONG item) {
  return guarded(BOOL(FALSE), [&] {
    HWND owner = ownerOf(window, menu);
    Located at;
    if (!owner || !locate(menu, item, &at) || !DeleteMenu(at.holder, at.position, MF_BYPOSITION)) return FALSE;
    {
      EntryTable entries(owner);
      if (MenuEntry* e = entries ? entries.find(at.id, at.holder) : nullptr) entries.remove(e);
    }
    if (at.holder == barOf(owner)) DrawMenuBar(owner);
    return TRUE;
  });
}
