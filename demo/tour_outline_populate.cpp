// Ready-made box contents as a host application gets them: boxes of a form
// made outline boxes while the host creates them, then filled with the
// drives, the screen fonts, a folder chain over a folder tree the tour
// makes (a folder chosen as the application would on a double click), the
// current drive's first level of folders, and a picture list stored in the
// box's "AK:PicItems" property as the designer stores it.
#include "ambframe.h"
#include "amboutline.h"
#include "ambpopulate.h"
#include "ambutil.h"
#include "tour.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

std::string take(HSTRING s) {
  const char* p = s ? HostStrLock(s, nullptr) : nullptr;
  std::string t = p ? p : "";
  if (s) HostStrFree(s);
  return t;
}

std::string lower(std::string s) {
  for (char& c : s) c = char(tolower(BYTE(c)));
  return s;
}

std::string programFolder() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s = path;
  return s.substr(0, s.find_last_of("\\/") + 1);
}

LONG count(HWND box) { return HostListCount(box); }

// ---- The stored picture list, written as any writer of its format may -------

// The archive notation: little-endian numbers, strings with a length
// prefix, each entry tagged with its class ("PICITEM", schema 1) the first
// time and by reference to it after.
struct PicItemWriter {
  std::vector<BYTE> bytes;
  int entries = 0;

  void word(WORD w) { bytes.insert(bytes.end(), {BYTE(w), BYTE(w >> 8)}); }
  void dword(DWORD d) { word(WORD(d)), word(WORD(d >> 16)); }
  void text(const std::string& s) {
    bytes.push_back(BYTE(s.size()));  // the short form: below 255 characters
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  void add(LONG value, WORD flags, const char* label, const char* file, const char* resource) {
    if (entries++ == 0) {
      word(0xFFFF), word(1), word(7);
      bytes.insert(bytes.end(), {'P', 'I', 'C', 'I', 'T', 'E', 'M'});
    } else {
      word(0x8001);  // the class, written first (index 1)
    }
    dword(DWORD(value)), word(flags), text(label), text(file), text(resource);
  }
  // The block: the count, the entries, and the terminator the host keeps.
  std::vector<BYTE> block() const {
    std::vector<BYTE> b = {BYTE(entries), BYTE(entries >> 8)};
    b.insert(b.end(), bytes.begin(), bytes.end());
    b.push_back(0);
    return b;
  }
};

// A 16 x 16 24-bit bitmap file: a coloured disc on a white ground.
std::vector<BYTE> discBitmap(COLORREF colour) {
  const DWORD bits = 16 * 16 * 3;
  std::vector<BYTE> file(54 + bits);
  BITMAPFILEHEADER fh{0x4D42, DWORD(file.size()), 0, 0, 54};
  BITMAPINFOHEADER ih{40, 16, 16, 1, 24, BI_RGB, bits, 0, 0, 0, 0};
  memcpy(file.data(), &fh, 14);
  memcpy(file.data() + 14, &ih, 40);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      bool in = (x - 8) * (x - 8) + (y - 8) * (y - 8) < 40;
      COLORREF c = in ? colour : RGB(255, 255, 255);
      BYTE* p = file.data() + 54 + (y * 16 + x) * 3;
      p[0] = GetBValue(c), p[1] = GetGValue(c), p[2] = GetRValue(c);
    }
  return file;
}

// ---- The folder tree ------------------------------------------------------------

struct Folders {
  std::string base;  // ends in "\"
  Folders() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    base = std::string(temp) + "AmbDemo\\";
    for (const char* dir : {"", "Programs", "Programs\\Accounts", "Programs\\Accounts\\Archive",
                            "Programs\\Accounts\\Data", "Programs\\Accounts\\Data\\2024",
                            "Programs\\Accounts\\Data\\2025", "Programs\\Accounts\\Logs",
                            "Programs\\Accounts\\Reports"})
      CreateDirectoryA((base + dir).c_str(), nullptr);
  }
  ~Folders() {
    for (const char* dir : {"Programs\\Accounts\\Reports", "Programs\\Accounts\\Logs",
                            "Programs\\Accounts\\Data\\2025", "Programs\\Accounts\\Data\\2024",
                            "Programs\\Accounts\\Data", "Programs\\Accounts\\Archive", "Programs\\Accounts",
                            "Programs", ""})
      RemoveDirectoryA((base + dir).c_str());
  }
};

// ---- The step -------------------------------------------------------------------

// The host makes the form's boxes outline boxes while creating them.
void HOSTAPI onCreate(HWND w, CREATESTRUCTA* cs, HOUTLINE, HITEM, LPVOID) {
  DWORD type = HostGetObjectType(w);
  if (type == HOST_OBJ_COMBOBOX) cs->style = (cs->style & ~0xF) | CBS_DROPDOWNLIST;
  if (type == HOST_OBJ_LISTBOX || type == HOST_OBJ_COMBOBOX) AmbListSetStyle(w, 0x1, cs);
}

LONG indexOf(HWND box, const char* text) {
  for (LONG i = 0; i < count(box); ++i)
    if (take(AmbListGetText(box, i)) == text) return i;
  return -1;
}

void drives(Tour& t, HWND box) {
  HARRAY names = HostArrayCreate(HOST_TYPE_STRING, 1);
  LONG expected = AmbDosEnumDrives(names);
  HostArrayFree(names);
  LONG n = AmbPopulateDrives(box);
  std::string current = lower(take(HostGetCurrentDrive())).substr(0, 1);
  LONG selected = LONG(SendMessageA(box, CB_GETCURSEL, 0, 0));
  std::string shown = take(AmbListGetText(box, selected));
  t.check(n == expected && count(box) == n, "drives combo: %ld drives", n);
  t.check(shown.compare(0, 1, current) == 0, "the current drive is selected: \"%s\"", shown.c_str());
}

void fonts(Tour& t, HWND box) {
  HARRAY names = HostArrayCreate(HOST_TYPE_STRING, 1), types = HostArrayCreate(HOST_TYPE_NUMBER, 1);
  LONG expected = AmbFontEnum(1, names, types);
  HostArrayFree(names);
  HostArrayFree(types);
  LONG n = AmbPopulateFontNames(box, 1);
  t.check(n > 0 && n == expected && count(box) == n, "screen fonts: %ld families, the first \"%s\"", n,
          take(AmbListGetText(box, 0)).c_str());
}

void commonDir(Tour& t, HWND box, const Folders& folders) {
  std::string accounts = folders.base + "Programs\\Accounts";
  LPVOID node = AmbPopulateCommonDir(box, accounts.c_str());
  LONG current = AmbListGetItemIndex(node);
  std::string path = take(AmbGetCommonDir(box, current));
  t.check(node && path == lower(accounts) + "\\", "common directory: the current folder's path \"%s\"", path.c_str());
  t.check(indexOf(box, "data") == current + 2 && count(box) == current + 5,
          "its four folders follow, sorted and one level deeper");
  // The application's double click on "data": it becomes the current folder.
  std::string chosen = take(AmbSetCommonDir(box, indexOf(box, "data")));
  LONG data = indexOf(box, "data");
  t.check(chosen == lower(accounts) + "\\data\\" && count(box) == data + 3 &&
              SendMessageA(box, LB_GETCURSEL, 0, 0) == data,
          "\"data\" chosen: \"%s\", its folders 2024 and 2025 listed", chosen.c_str());
}

void dirTree(Tour& t, HWND box) {
  std::string drive = take(HostGetCurrentDrive()).substr(0, 2);
  HARRAY names = HostArrayCreate(HOST_TYPE_STRING, 1);
  LONG folders = AmbDosEnumDirs((drive + "\\*.*").c_str(), names);
  HostArrayFree(names);
  LONG ok = AmbPopulateDirTree(box, drive.c_str());
  t.check(ok == 1 && count(box) == folders + 1 && take(AmbListGetText(box, 0)) == drive + "\\",
          "the current drive's tree: %s\\ and %ld folders", drive.c_str(), folders);
}

void pictures(Tour& t, HOUTLINE o, HWND box) {
  std::string file = programFolder() + "populate_disc.bmp";
  std::vector<BYTE> disc = discBitmap(RGB(200, 40, 40));
  HANDLE f = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(f, disc.data(), DWORD(disc.size()), &written, nullptr);
  CloseHandle(f);
  std::vector<BYTE> hostDisc = discBitmap(RGB(40, 80, 200));
  HostSetResourceData("populatedisc", hostDisc.data(), DWORD(hostDisc.size()));

  PicItemWriter w;
  w.add(1, PIC_LoadLibrary | PIC_FormatBitmap, "Folder (library)", "amblib.dll", "fdr");
  w.add(2, PIC_LoadLibrary | PIC_FormatBitmap, "Hard disk (library)", "amblib.dll", "drvhard2");
  w.add(3, PIC_LoadFile | PIC_FormatBitmap, "Red disc (file)", file.c_str(), "");
  w.add(4, PIC_LoadHost | PIC_FormatBitmap, "Blue disc (host)", "", "populatedisc");
  std::vector<BYTE> block = w.block();
  HITEM item = HostItemOfWindow(box);
  HostSetStrProperty(o, item, "AK:PicItems", block.data(), WORD(block.size()));
  LONG ok = AmbPopulatePictureFromProperty(box, box);
  t.check(ok != 0 && count(box) == 4 && AmbListGetValue(box, 3) == 4,
          "pictures from \"AK:PicItems\" (%zu bytes): %ld entries, from the library, a file and the host",
          block.size() - 1, count(box));
  DeleteFileA(file.c_str());
  HostSetResourceData("populatedisc", nullptr, 0);
}

void run(Tour& t) {
  std::string file = programFolder() + "app.outline";
  HOUTLINE o = HostLoadApp(file.c_str());
  t.check(o != 0, "application outline read");
  if (!o) return;
  HostSetCreateCallback(onCreate, nullptr);
  HWND form = HostCreateWindow(o, HostFindItem(o, 0, "frmPopulate"), t.form, HOST_CREATE_RUNTIME, 0);
  HostSetCreateCallback(nullptr, nullptr);
  t.check(form != nullptr, "form frmPopulate created; its boxes became outline boxes at creation");
  if (!form) return;
  auto box = [&](const char* name) { return HostWindowOfItem(o, HostFindItem(o, 0, name)); };
  Folders folders;
  drives(t, box("cmbDrives"));
  fonts(t, box("lbFonts"));
  commonDir(t, box("lbCommonDir"), folders);
  dirTree(t, box("lbDirTree"));
  pictures(t, o, box("lbPictures"));
  t.screenshot(form, "outline-populate");
  DestroyWindow(form);
  HostReleaseApp(o);
}

TourStep step("22-outline-populate", "Outline list box: ready-made contents", run);

} // namespace
