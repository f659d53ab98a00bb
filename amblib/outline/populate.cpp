// Ready-made contents: font families, drives, a drive's first level of
// folders and the design-time picture list. Each function makes the box an
// outline box of its own style, takes its picture slots, empties the box
// and fills it through the entry and tree functions. Host arrays and
// strings made here are freed on every path; failures are results only.
#include <cctype>
#include <memory>

#include "ambframe.h"
#include "ambpopulate.h"
#include "ambutil.h"
#include "guard.h"
#include "outlinebox.h"
#include "picitems.h"
#include "picture.h"
#include "populate.h"
#include "propblob.h"

namespace outline {

// ---- Shared ----------------------------------------------------------------------

std::string takeHostString(HSTRING s) {
  if (!s) return {};
  // Freed even when the copy runs out of memory.
  struct Taken {
    HSTRING s;
    ~Taken() { HostStrFree(s); }
  } taken{s};
  const char* text = HostStrLock(s, nullptr);
  return text ? text : "";
}

const char* stringAt(HARRAY array, LONG index) {
  HSTRING s = 0;
  HostArrayGetString(array, index, &s);
  const char* text = s ? HostStrLock(s, nullptr) : nullptr;
  return text ? text : "";
}

bool pictureSlots(HWND w, std::initializer_list<const char*> names, Slots& slots) {
  CObArray* list = amb::GetPicList(w);
  int have = list ? list->GetSize() : 0;
  std::vector<std::unique_ptr<amb::CPicture>> missing;
  int slot = 0;
  for (const char* name : names) {
    if (slot++ < have) continue;
    std::unique_ptr<amb::CPicture> picture(amb::LoadPicture(0x8201, "amblib.dll", name));
    if (!picture) return false;
    missing.push_back(std::move(picture));
  }
  if (!list && !(list = amb::CreatePicList(w))) return false;
  for (auto& picture : missing) {
    list->Add(picture.get());
    picture.release();
  }
  slots.clear();
  for (int i = 0; i < int(names.size()); ++i) slots.push_back(list->GetAt(i));
  return true;
}

bool emptyBox(HWND w) {
  if (!HostListClear(w)) return false;
  // Entries not listed (collapsed or hidden) keep their records in the tree.
  if (Box* box = outlineBox(w); box && box->root) freeDescendants(box->root);
  return true;
}

bool loadSubdirectories(HWND w, HOUTLINENODE parent, HPICTURE picture, HPICTURE picture2,
                        const std::string& pattern) {
  OwnedArray names(HOST_TYPE_STRING), values(HOST_TYPE_NUMBER), flags(HOST_TYPE_NUMBER);
  if (!names || !values || !flags) return false;
  LONG m = AmbDosEnumDirs(pattern.c_str(), names.get());
  if (m <= 0) return true;  // no subdirectories (or none to be found)
  HostNumber zero{};
  HostNumberFromLong(&zero, 0);
  AmbArraySort(names.get(), 0, HOST_TYPE_STRING);
  if (AmbArrayFillNumber(values.get(), zero, m) < 0 || AmbArrayFillNumber(flags.get(), zero, m) < 0) return false;
  // Anything but one child per folder is a failure (also -8 and -87).
  return AmbListLoadChildren(w, parent, picture, picture2, names.get(), values.get(), flags.get()) == m;
}

namespace {

// Fonts and drives treat a box as a combo box by its host object type or,
// for other types, by its class name (any case: the system's is
// "ComboBox").
bool isComboBox(HWND w) {
  DWORD type = HostGetObjectType(w);
  if (type == HOST_OBJ_COMBOBOX) return true;
  char name[31] = "";
  GetClassNameA(w, name, sizeof name);
  return lstrcmpiA(name, "combobox") == 0 || lstrcmpiA(name, "ZQCtrlComboBox") == 0;
}

// A combo box's selection field: half as high again as the parent
// measures item -1.
void setSelectionFieldHeight(HWND combo) {
  MEASUREITEMSTRUCT m{};
  m.CtlType = ODT_COMBOBOX;
  m.CtlID = UINT(GetDlgCtrlID(combo));
  m.itemID = UINT(-1);
  if (!SendMessageA(GetParent(combo), WM_MEASUREITEM, m.CtlID, LPARAM(&m))) return;
  UINT h = LOWORD(m.itemHeight);
  SendMessageA(combo, CB_SETITEMHEIGHT, WPARAM(-1), LPARAM(h + h / 2));
}

DWORD unsignedAt(HARRAY array, LONG index) {
  HostNumber n{};
  HostArrayGetNumber(array, index, &n);
  return HostNumberToUnsigned(n);
}

// ---- Fonts -----------------------------------------------------------------------

enum FontSlot { TrueTypeFont, DeviceFont, OtherFont };

LONG populateFontNames(HWND w, LONG which) {
  if (!AmbListSetStyle(w, 0x02000001, nullptr)) return 0;
  bool combo = isComboBox(w);
  if (combo) setSelectionFieldHeight(w);
  Slots slots;
  if (!pictureSlots(w, {"fontrtyp", "fonprtr", "empty"}, slots)) return 0;
  emptyBox(w);
  OwnedArray names(HOST_TYPE_STRING), types(HOST_TYPE_NUMBER);
  if (!names || !types) return 0;
  LONG count = AmbFontEnum(which, names.get(), types.get());
  for (LONG i = 0; i < count; ++i) {
    DWORD type = unsignedAt(types.get(), i);
    HPICTURE picture = slots[type == 1 ? DeviceFont : type == 4 ? TrueTypeFont : OtherFont];
    if (AmbListAddPictureValue(w, stringAt(names.get(), i), picture, picture, LONG(type)) < 0) return 0;
  }
  if (combo) SendMessageA(w, CB_SETCURSEL, 0, 0);
  return count;
}

// ---- Drives ----------------------------------------------------------------------

enum DriveSlot { Removable, Fixed, CdRom, RamDisk, Remote, OtherDrive };

// A drive's text and slot by its type: some types show the volume label
// or the network name after the drive. Slots do not follow type numbers.
std::string driveText(const char* drive, LONG type, DriveSlot* slot) {
  std::string extra;
  switch (type) {
  case DRIVE_REMOVABLE: *slot = Removable; return drive;
  case DRIVE_FIXED: *slot = Fixed; extra = takeHostString(AmbDosGetVolumeLabel(drive)); break;
  case DRIVE_REMOTE: *slot = Remote; extra = takeHostString(AmbDosGetNetName(drive)); break;
  case DRIVE_CDROM: *slot = CdRom; return drive;
  case DRIVE_RAMDISK: *slot = RamDisk; extra = takeHostString(AmbDosGetVolumeLabel(drive)); break;
  default: *slot = OtherDrive; return drive;
  }
  return std::string(drive) + " " + extra;
}

LONG populateDrives(HWND w) {
  bool combo = isComboBox(w);
  if (!AmbListSetStyle(w, combo ? 0x0A000005 : 0x02000005, nullptr)) return 0;
  if (combo) setSelectionFieldHeight(w);
  Slots slots;
  if (!pictureSlots(w, {"drvflop2", "drvhard2", "drvcd3", "drvram2", "drvnet2", "empty"}, slots)) return 0;
  std::string current = takeHostString(HostGetCurrentDrive());
  char currentLetter = current.empty() ? 0 : char(toupper(BYTE(current[0])));
  emptyBox(w);
  OwnedArray drives(HOST_TYPE_STRING);
  if (!drives) return 0;
  LONG count = AmbDosEnumDrives(drives.get());
  if (count < 0) return 0;
  for (LONG i = 0; i < count; ++i) {
    const char* drive = stringAt(drives.get(), i);
    LONG type = AmbDosGetDriveType(drive);
    DriveSlot slot;
    std::string text = driveText(drive, type, &slot);
    LONG index = AmbListAddPictureValue(w, text.c_str(), slots[slot], slots[slot], type);
    if (index < 0) return 0;
    if (currentLetter && drive[0] == currentLetter)
      SendMessageA(w, combo ? CB_SETCURSEL : LB_SETCURSEL, WPARAM(index), 0);
  }
  return count;
}

// ---- A drive's folders -----------------------------------------------------------

LONG populateDirTree(HWND w, LPCSTR drive) {
  // The window first: a drive argument is read only for a window.
  if (!IsWindow(w) || !drive || !*drive) return 0;
  if (!AmbListSetStyle(w, 0x00004403, nullptr)) return 0;
  AmbListSetIndent(w, 8);
  Slots slots;
  if (!pictureSlots(w, {"fdr", "fdrcur"}, slots)) return 0;
  HOUTLINENODE root = AmbListGetRoot(w);
  if (!root) return 0;
  emptyBox(w);
  std::string text = drive;
  if (text.back() != '\\') text += '\\';
  HOUTLINENODE top = AmbListLoadChild(w, root, slots[0], slots[1], text.c_str(), 0, 0);
  if (!top) return 0;
  if (!loadSubdirectories(w, top, slots[0], slots[1], text + "*.*")) return 0;
  AmbListShowOutline(w, 0x7FFF);
  return 1;
}

// ---- The design-time picture list ------------------------------------------------

// The picture of a stored entry, loaded as the library's own (freed with
// the box): by its source bit, from a file, a library or program, or the
// host's resources. nullptr when it has no source or does not load.
amb::CPicture* loadEntryPicture(const CPicItem& entry) {
  WORD flags = WORD(entry.m_wLoadFlags | 0x8000);
  if (entry.m_wLoadFlags & CPicItem::FromFile) return amb::LoadPicture(flags, entry.m_strFileName, "");
  if (entry.m_wLoadFlags & CPicItem::FromModule)
    return amb::LoadPicture(flags, entry.m_strFileName, entry.m_strResourceName);
  if (entry.m_wLoadFlags & CPicItem::FromHost) return amb::LoadPicture(flags, entry.m_strResourceName, "");
  return nullptr;
}

// One stored entry into the box: its picture goes into the box's picture
// list first (so the box frees it), then the entry. A picture whose entry
// cannot be added leaves the list again and is freed.
bool addPictureEntry(HWND box, const CPicItem& entry) {
  std::unique_ptr<amb::CPicture> picture(loadEntryPicture(entry));
  if (!picture) return false;
  amb::AddPicture(box, picture.get());
  CObArray* list = amb::GetPicList(box);
  if (!list || list->GetSize() == 0 || list->GetAt(list->GetUpperBound()) != picture.get()) return false;
  if (AmbListAddPictureValue(box, entry.m_strText, picture.get(), picture.get(), entry.m_nValue) < 0) {
    list->DetachAt(list->GetUpperBound());
    return false;
  }
  picture.release();
  return true;
}

LONG populatePictureFromProperty(HWND window, HWND box) {
  HOUTLINE outline = HostOutlineOfWindow(window);
  HITEM item = HostItemOfWindow(window);
  if (!item) return 0;
  CPicItemArray entries;
  if (amb::LoadPropertyRecord(outline, item, "AK:PicItems", entries) == amb::StoredRecord::Garbled) return 0;
  // Entries can only go into an outline box: refused before it is emptied.
  if (entries.GetSize() > 0 && !outlineBox(box)) return 0;
  if (!emptyBox(box)) return 0;
  for (int i = 0; i < entries.GetSize(); ++i)
    if (!addPictureEntry(box, *entries.GetItem(i))) return 0;
  return 1;
}

} // namespace
} // namespace outline

using namespace outline;

extern "C" {

LONG WINAPI AmbPopulateFontNames(HWND window, LONG which) {
  return guarded(LONG(0), [&] { return populateFontNames(window, which); });
}

LONG WINAPI AmbPopulateDrives(HWND window) {
  return guarded(LONG(0), [&] { return populateDrives(window); });
}

LONG WINAPI AmbPopulateDirTree(HWND window, LPCSTR drive) {
  return guarded(LONG(0), [&] { return populateDirTree(window, drive); });
}

LONG WINAPI AmbPopulatePictureFromProperty(HWND window, HWND box) {
  return guarded(LONG(0), [&] { return populatePictureFromProperty(window, box); });
}

} // extern "C"
