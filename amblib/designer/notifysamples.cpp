// Sample contents for the library's boxes at design time: what a colour,
// font, outline, picture or radio box will look like once the application
// fills it.
#include <cstdio>

#include "ambframe.h"
#include "amboutline.h"
#include "ambpopulate.h"
#include "library.h"
#include "notify.h"
#include "picture.h"

namespace amb {
namespace {

// Flat entries, no tree lines.
constexpr DWORD FlatStyle = 0x00000040;
// Tree lines and plus/minus buttons.
constexpr DWORD OutlineStyle = 0x00020000;
constexpr LONG ShowAllLevels = 0x7FFF;
constexpr LONG RadioOptions = 3;

struct SampleColor {
  const char* text;
  COLORREF color;
};
const SampleColor SampleColors[] = {
    {"Black", RGB(0, 0, 0)},       {"Maroon", RGB(128, 0, 0)}, {"Green", RGB(0, 128, 0)},
    {"Olive", RGB(128, 128, 0)},   {"Navy", RGB(0, 0, 128)},   {"Purple", RGB(128, 0, 128)},
    {"Teal", RGB(0, 128, 128)},    {"Gray", RGB(128, 128, 128)},
};

struct SampleFont {
  const char* face;
  int points;
  WORD style;
};
const SampleFont SampleFonts[] = {
    {"MS Sans Serif", 8, 0},
    {"Arial", 10, FONT_Bold},
    {"Times New Roman", 12, FONT_Italic},
    {"Courier New", 10, 0},
};

struct SamplePicture {
  const char* text;
  const char* resource;
};
const SamplePicture SamplePictures[] = {
    {"Folder", "fdr"},
    {"Hard disk", "drvhard2"},
    {"CD-ROM", "drvcd3"},
    {"Network drive", "drvnet2"},
};

// A bitmap of the library's own resources, listed with the box so that
// the box frees it.
CPicture* BoxPicture(HWND box, const char* resource) {
  char module[MAX_PATH] = "";
  GetModuleFileNameA(ModuleInstance(), module, sizeof module);
  CPicture* picture = LoadPicture(0x8000 | PIC_LoadLibrary | PIC_FormatBitmap, module, resource);
  if (picture) AddPicture(box, picture);
  return picture;
}

// A combo box shows its first sample in its selection field. Combo boxes
// are the host's (object type 0x4000) or the system's and the designer's
// classes.
bool IsComboBox(HWND box) {
  if (HostGetObjectType(box) == HOST_OBJ_COMBOBOX) return true;
  char name[31] = "";
  GetClassNameA(box, name, sizeof name);
  return !lstrcmpiA(name, "combobox") || !lstrcmpA(name, "ZQCtrlComboBox");
}

// Makes the box an outline box with the style and empties it, with the
// pictures and fonts an earlier fill gave it; false when it cannot be one
// (a box created plain, or no box at all).
bool StartBox(HWND box, DWORD style) {
  if (!AmbListSetStyle(box, style, nullptr)) return false;
  HostListClear(box);
  FreePicList(box);
  FreeFontList(box);
  return true;
}

} // namespace

void ShowFirstEntry(HWND box) {
  if (IsComboBox(box)) SendMessageA(box, CB_SETCURSEL, 0, 0);
}

namespace {

void FillColors(HWND box) {
  if (!StartBox(box, FlatStyle)) return;
  for (const SampleColor& c : SampleColors) AmbListAddColorValue(box, c.text, c.color, LONG(c.color));
  ShowFirstEntry(box);
}

void FillFonts(HWND box) {
  if (!StartBox(box, FlatStyle)) return;
  for (const SampleFont& f : SampleFonts) {
    HFONT font = LoadFont(f.face, f.points, f.style);
    if (!font) continue;
    AddFont(box, font);
    char text[64];
    std::snprintf(text, sizeof text, "%s %d", f.face, f.points);
    AmbListAddFont(box, text, font);
  }
  ShowFirstEntry(box);
}

void FillOutline(HWND box) {
  if (!StartBox(box, OutlineStyle)) return;
  HOUTLINENODE root = AmbListGetRoot(box);
  if (!root) return;
  for (int folder = 1; folder <= 2; ++folder) {
    char text[32];
    std::snprintf(text, sizeof text, "Folder %d", folder);
    HOUTLINENODE parent = AmbListLoadChild(box, root, nullptr, nullptr, text, folder, 0);
    if (!parent) return;
    for (int entry = 1; entry <= 2; ++entry) {
      std::snprintf(text, sizeof text, "Item %d.%d", folder, entry);
      AmbListLoadChild(box, parent, nullptr, nullptr, text, folder * 10 + entry, 0);
    }
  }
  AmbListShowOutline(box, ShowAllLevels);
  ShowFirstEntry(box);
}

void FillRadioOptions(HWND box) {
  if (!StartBox(box, FlatStyle)) return;
  CPicture* on = BoxPicture(box, "radon2");
  CPicture* off = BoxPicture(box, "radoff2");
  for (LONG option = 1; option <= RadioOptions; ++option) {
    char text[32];
    std::snprintf(text, sizeof text, "Option #%d", int(option));
    CPicture* picture = option == 1 ? on : off;
    AmbListAddPictureValue(box, text, picture, picture, option);
  }
  ShowFirstEntry(box);
}

void FillDrives(HWND box) { AmbPopulateDrives(box); }

// The current drive's first level of folders.
void FillDirTree(HWND box) {
  HSTRING drive = HostGetCurrentDrive();
  const char* text = drive ? HostStrLock(drive, nullptr) : nullptr;
  if (text && text[0]) {
    char root[3] = {text[0], ':', 0};
    AmbPopulateDirTree(box, root);
  }
  HostStrFree(drive);
}

struct FillEntry {
  const char* hostClass;
  void (*fill)(HWND);
};

// The library's boxes without a property dialog of their own (the
// directory tree has none either; it shows the current drive).
const FillEntry FillTable[] = {
    {"cColorComboBox", FillColors},    {"cColorListBox", FillColors},
    {"cDriveComboBox", FillDrives},    {"cDriveListBox", FillDrives},
    {"cFontComboBox", FillFonts},      {"cFontListBox", FillFonts},
    {"cOutlineComboBox", FillOutline}, {"cOutlineListBox", FillOutline},
    {"cRadioListBox", FillRadioOptions},
    {"cDirTreeListBox", FillDirTree},
};

} // namespace

void FillPictureSamples(HWND box) {
  if (!StartBox(box, FlatStyle)) return;
  for (const SamplePicture& p : SamplePictures) {
    CPicture* picture = BoxPicture(box, p.resource);
    AmbListAddPicture(box, p.text, picture, picture);
  }
  ShowFirstEntry(box);
}

bool FillWithSamples(const DesignObject& object) {
  for (const FillEntry& e : FillTable)
    if (object.hostClass == e.hostClass) {
      e.fill(object.window);
      return true;
    }
  return false;
}

} // namespace amb
