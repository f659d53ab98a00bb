// The outline tree as a host application uses it: boxes of a form made
// outline tree boxes while the host creates them, a tree loaded into the
// first, and, as the host-language class does, a procedure under the
// library's subclass that answers the plus/minus click (0x6009) by
// expanding or collapsing. The tree comes from an indented text file; the
// tour clicks a plus box, moves an entry down, drags one into the second
// box, then saves the tree and loads it into the third box, whose stream
// loads back and saves to the same bytes.
#include "ambframe.h"
#include "amboutline.h"
#include "imagebytes.h"
#include "tour.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using amblibtest::Bytes;
using amblibtest::makeBmp24;

constexpr UINT kButtonClick = 0x6009;  // wParam: the index of the entry clicked
constexpr DWORD kExpanded = 0x80000000;

std::string take(HSTRING s) {
  const char* p = s ? HostStrLock(s, nullptr) : nullptr;
  std::string t = p ? p : "";
  if (s) HostStrFree(s);
  return t;
}

std::string programFolder() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s = path;
  return s.substr(0, s.find_last_of("\\/") + 1);
}

// A 16 x 16 page: a white sheet with a folded corner on a magenta
// (transparent) ground; `shade` colours its lines.
Bytes page(uint32_t shade) {
  return makeBmp24(16, 16, [shade](int x, int y) -> uint32_t {
    if (x < 3 || x > 12 || y < 1 || y > 14) return 0xFF00FF;
    if (x > 8 && y < 5 && x - 8 > y - 1) return 0xFF00FF;  // the folded corner
    if (x == 3 || x == 12 || y == 14 || y == 1 || x - 8 == y - 1) return 0x404040;
    return y % 3 == 0 && x > 4 && x < 11 ? shade : 0xFFFFFF;
  });
}

LPVOID hostPicture(const char* name, const Bytes& bytes) {
  HostSetResourceData(name, bytes.data(), DWORD(bytes.size()));
  return AmbPicLoad(PIC_LoadHost | PIC_FormatBitmap, "", name);
}

// ---- The host-language class of the tree boxes ----------------------------

WNDPROC g_listClass;      // the procedure the boxes were created with
int g_buttonClicks = 0;   // 0x6009 messages answered

// Under the library's subclass, as the host-language class is: a click on
// a plus or minus box expands or collapses that entry.
LRESULT CALLBACK hostClass(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == kButtonClick) {
    ++g_buttonClicks;
    LONG index = LONG(wp);
    if (AmbListGetFlags(w, index) & LONG(kExpanded)) AmbListCollapse(w, index);
    else AmbListExpand(w, index);
    return 0;
  }
  return CallWindowProcA(g_listClass, w, msg, wp, lp);
}

struct Boxes {
  HITEM tree, drop, loaded;
};

// The host makes the boxes outline tree boxes while creating them.
void HOSTAPI onCreate(HWND w, CREATESTRUCTA* cs, HOUTLINE, HITEM item, LPVOID context) {
  auto* b = static_cast<Boxes*>(context);
  if (item != b->tree && item != b->drop && item != b->loaded) return;
  g_listClass = WNDPROC(SetWindowLongPtrA(w, GWLP_WNDPROC, LONG_PTR(hostClass)));
  AmbListSetStyle(w, 0x20000, cs);
}

// ---- Helpers ----------------------------------------------------------------

LONG count(HWND box) { return LONG(SendMessageA(box, LB_GETCOUNT, 0, 0)); }

std::string texts(HWND box) {
  std::string out;
  for (LONG i = 0; i < count(box); ++i) out += (i ? ", " : "") + take(AmbListGetText(box, i));
  return out;
}

LONG indexOf(HWND box, const char* text) {
  for (LONG i = 0; i < count(box); ++i)
    if (take(AmbListGetText(box, i)) == text) return i;
  return -1;
}

// Where the entry's plus/minus box is drawn: the middle of a solid run of
// nine frame pixels four above the entry's middle; false when none is.
bool findButton(HWND box, LONG index, POINT* at) {
  RECT rc;
  if (SendMessageA(box, LB_GETITEMRECT, WPARAM(index), LPARAM(&rc)) == LB_ERR) return false;
  RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  int ymid = rc.top + (rc.bottom - rc.top) / 2;
  HDC dc = GetDC(box);
  int run = 0;
  bool found = false;
  for (int x = rc.left; x < rc.left + 80 && !found; ++x) {
    run = GetPixel(dc, x, ymid - 4) == RGB(128, 128, 128) ? run + 1 : 0;
    if (run == 9) {
      *at = {x - 4, ymid};
      found = true;
    }
  }
  ReleaseDC(box, dc);
  return found;
}

bool click(Tour& t, HWND box, POINT at) {
  int before = g_buttonClicks;
  SendMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  SendMessageA(box, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  t.pump(50);
  return g_buttonClicks == before + 1;
}

// ---- The step -------------------------------------------------------------------

// The tree as a text file: a tab per level.
const char kTreeText[] =
    "Head office\r\n"
    "\tSales\r\n\t\tNorth\r\n\t\tSouth\r\n\t\tExport\r\n"
    "\tFinance\r\n\t\tPayroll\r\n\t\tAudit\r\n"
    "\tResearch\r\n\t\tLabs\r\n"
    "Plant\r\n"
    "\tAssembly\r\n\tStores\r\n";

std::string writeTreeFile() {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  std::string path = std::string(folder) + "outline-tree.txt";
  HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  if (f != INVALID_HANDLE_VALUE) {
    WriteFile(f, kTreeText, DWORD(sizeof kTreeText - 1), &written, nullptr);
    CloseHandle(f);
  }
  return path;
}

// The box saved into a host string: its bytes.
std::string saved(HWND box) {
  HSTRING s = 0;
  if (AmbListSaveOutline(box, &s) != 0) return {};
  LONG n = HostStrGetLength(s);
  std::string bytes(HostStrLock(s, nullptr), size_t(n > 0 ? n : 0));
  HostStrFree(s);
  return bytes;
}

LPVOID loadSaved(HWND box, const std::string& bytes) {
  HSTRING s = HostStrCreate(DWORD(bytes.size() + 1));
  if (!s) return nullptr;
  std::copy(bytes.begin(), bytes.end(), HostStrLock(s, nullptr));
  LPVOID root = AmbListLoadOutline(box, s);
  HostStrFree(s);
  return root;
}

void run(Tour& t) {
  std::string file = programFolder() + "app.outline";
  HOUTLINE o = HostLoadApp(file.c_str());
  t.check(o != 0, "application outline read");
  if (!o) return;
  Boxes boxes{HostFindItem(o, 0, "lbTree"), HostFindItem(o, 0, "lbTreeDrop"), HostFindItem(o, 0, "lbTreeLoaded")};
  HostSetCreateCallback(onCreate, &boxes);
  HWND form = HostCreateWindow(o, HostFindItem(o, 0, "frmOutlineTree"), t.form, HOST_CREATE_RUNTIME, 0);
  HostSetCreateCallback(nullptr, nullptr);
  t.check(form != nullptr, "form frmOutlineTree created; its boxes became outline tree boxes at creation");
  if (!form) return;
  HWND tree = HostWindowOfItem(o, boxes.tree), drop = HostWindowOfItem(o, boxes.drop);
  t.check(AmbListGetStyle(tree) & 0x20000, "tree box style 0x%lX", AmbListGetStyle(tree));

  LPVOID sheet = hostPicture("treepage", page(0xA0A0A0)), sheet2 = hostPicture("treepagesel", page(0x2060C0));
  std::string treeFile = writeTreeFile();
  LPVOID treeRoot = AmbListLoadOutlineFile(tree, treeFile.c_str(), sheet, sheet2, sheet, sheet2);
  DeleteFileA(treeFile.c_str());
  t.check(treeRoot == AmbListGetRoot(tree), "tree loaded from the indented text file %s", treeFile.c_str());
  AmbListShowOutline(tree, 1);
  t.check(count(tree) == 7, "shown to level 1: %ld entries (%s)", count(tree), texts(tree).c_str());

  // The plus box of "Sales": clicked, the host's class expands it; clicked
  // again, it collapses; once more, it expands.
  LONG sales = indexOf(tree, "Sales");
  POINT button{};
  bool found = findButton(tree, sales, &button);
  t.check(found, "plus box of \"Sales\" drawn at (%ld, %ld)", button.x, button.y);
  if (found) {
    bool answered = click(t, tree, button);
    t.check(answered && count(tree) == 10, "plus box clicked: 0x6009 answered by the host class, %ld entries",
            count(tree));
    click(t, tree, button);
    t.check(count(tree) == 7, "minus box clicked: collapsed, %ld entries", count(tree));
    click(t, tree, button);
    t.check(count(tree) == 10 && (AmbListGetFlags(tree, sales) & LONG(kExpanded)), "expanded again: %s",
            texts(tree).c_str());
  }

  // "Finance" moves down below "Research".
  LONG finance = indexOf(tree, "Finance");
  bool moved = AmbListMoveDown(tree, finance);
  t.check(moved && indexOf(tree, "Research") == finance && indexOf(tree, "Finance") == finance + 1,
          "Finance moved down: %s", texts(tree).c_str());

  // "Export" is dragged into the second box, as the last child of "Archive".
  LPVOID archive = AmbListLoadChild(drop, AmbListGetRoot(drop), sheet, sheet2, "Archive", 0, 0);
  AmbListLoadChild(drop, archive, sheet, sheet2, "2023", 0, 0);
  AmbListShowOutline(drop, 5);
  LONG exportIndex = indexOf(tree, "Export");
  LONG dropped = AmbListDragDrop(tree, exportIndex, drop, 0, 1);
  LPVOID exportNode = AmbListGetItemHandle(drop, 2);
  t.check(dropped == 1 && count(tree) == 9 && count(drop) == 3 && AmbListGetParent(exportNode) == archive,
          "Export dragged into the second box: %ld and %ld entries (%s)", count(tree), count(drop),
          texts(drop).c_str());
  t.check(AmbListDragDrop(drop, 0, drop, 1, 1) == 0, "dropping Archive into its own child refused");

  // Saved and loaded into the third box, which lists the same entries; its
  // own stream loads back and saves to the same bytes.
  HWND loaded = HostWindowOfItem(o, boxes.loaded);
  std::string first = saved(tree);
  LPVOID loadedRoot = loadSaved(loaded, first);
  t.check(loadedRoot && texts(loaded) == texts(tree), "tree saved (%zu bytes) and loaded into the third box: %s",
          first.size(), texts(loaded).c_str());
  std::string second = saved(loaded);
  bool again = loadSaved(loaded, second) != nullptr;
  std::string third = saved(loaded);
  t.check(again && !second.empty() && third == second,
          "the third box's stream (%zu bytes) loads back and saves identically", second.size());

  SendMessageA(tree, LB_SETCURSEL, WPARAM(indexOf(tree, "Finance")), 0);
  t.screenshot(form, "outline-tree");

  DestroyWindow(form);
  AmbPicFree(sheet);
  AmbPicFree(sheet2);
  HostReleaseApp(o);
}

TourStep step("21-outline-tree", "Outline list box: tree operations", run);

} // namespace
