// IdePropEditor and IdePropItemHasDialog: the designer asks the library to
// edit an object's design settings in the object's own dialog.
//
// The editor finds the object's outline item and host class, loads the
// class's record from its property block (the defaults when there is
// none), lets the dialog edit that copy, and only when the user confirms
// with OK stores the record as the block and tells the host the item
// changed. The live control is not touched: the designer reports the
// change (IdePropNotify, event 3) and the control is shown anew from the
// block. A block that does not load opens no dialog; a block the host
// does not take (no memory, 65,535 bytes or more) is reported as not
// stored, and the host hears of no change.
#include <windows.h>
#include <commctrl.h>

#include <cstring>

#include "ambideeditor.h"
#include "dialogs.h"
#include "editor.h"
#include "hostclass.h"
#include "ideguard.h"
#include "propblob.h"

namespace amb::designer {
namespace {

// The object being edited.
struct Target {
  HOUTLINE outline;
  HITEM item;
};

// Step 5 after a confirmed dialog: the write's answer becomes the result,
// and only a stored block is announced.
LONG announceStored(const Target& t, LONG written) {
  if (!written) return 0;
  HostNotifyPropertyChange(t.outline, t.item, 1, 0, 0);
  return 1;
}

// Steps 3 to 5 for a record stored through an archive. `Show` runs the
// dialog on the record and answers IDOK when confirmed.
template <class Record, class Show>
LONG editArchived(const Target& t, const char* property, Show show) {
  Record record;
  if (LoadPropertyRecord(t.outline, t.item, property, record) == StoredRecord::Garbled) return 0;
  if (show(record) != IDOK) return 0;
  return announceStored(t, StorePropertyRecord(t.outline, t.item, property, record));
}

LONG editCalendar(HWND owner, const Target& t) {
  return editArchived<SPropCalendar>(t, "AK:Calendar", [owner](SPropCalendar& r) {
    return CCalendarDialog(r, owner).DoModal();
  });
}

LONG editCalendarDropDown(HWND owner, const Target& t) {
  return editArchived<SPropComboCal>(t, "AK:CalendarComboBox", [owner](SPropComboCal& r) {
    return CCalendarDialog(r, owner).DoModal();
  });
}

LONG editPalette(HWND owner, const Target& t) {
  return editArchived<SPropPalette>(t, "AK:ColorPalette", [owner](SPropPalette& r) {
    return CPaletteDialog(r, false, owner).DoModal();
  });
}

LONG editPaletteDropDown(HWND owner, const Target& t) {
  return editArchived<SPropComboPal>(t, "AK:ColorPaletteCombo", [owner](SPropComboPal& r) {
    return CPaletteDialog(r, true, owner).DoModal();
  });
}

LONG editSplitter(HWND owner, const Target& t) {
  return editArchived<SPropSplitter>(t, "AK:Splitter", [owner](SPropSplitter& r) {
    return CSplitterDialog(r, owner).DoModal();
  });
}

// The editor never writes LVS_OWNERDATA (see the "Styles" page).
LONG editListView(HWND owner, const Target& t) {
  return editArchived<SPropHeaderListBox>(t, "AK:HeaderListBox", [owner](SPropHeaderListBox& r) {
    INT_PTR result = RunListViewSheet(r, owner);
    r.m_dwStyle &= ~DWORD(LVS_OWNERDATA);
    return result;
  });
}

LONG editListViewDropDown(HWND owner, const Target& t) {
  return editArchived<SPropCmbHeaderLB>(t, "AK:CmbHeaderListBox", [owner](SPropCmbHeaderLB& r) {
    INT_PTR result = RunListViewDropDownSheet(r, owner);
    r.m_listView.m_dwStyle &= ~DWORD(LVS_OWNERDATA);
    return result;
  });
}

// The spin field's block is raw: minimum, maximum, increment and decimal
// adjust, 16 bytes. Only a whole block counts (the control applies no
// other); anything else shows the defaults.
LONG editSpinField(HWND owner, const Target& t) {
  spin::Settings settings;
  LONG stored[5];  // room for one byte more tells a longer block from a whole one
  if (ReadPropertyRaw(t.outline, t.item, SpinProperty, stored, 4 * sizeof(LONG) + 1) == LONG(4 * sizeof(LONG)))
    settings = spin::Settings{stored[0], stored[1], stored[2], stored[3]};
  if (CSpinFieldDialog(settings, owner).DoModal() != IDOK) return 0;
  LONG block[4] = {settings.minimum, settings.maximum, settings.increment, settings.adjust};
  return announceStored(t, WritePropertyRaw(t.outline, t.item, SpinProperty, block, sizeof block));
}

// ---- Text properties -----------------------------------------------------------------

// A text property ("YES", a path), without its terminator; `fallback`
// when there is none.
CString readText(const Target& t, const char* name, const char* fallback) {
  char text[MAX_PATH + 1] = "";
  LONG n = ReadPropertyRaw(t.outline, t.item, name, text, MAX_PATH);
  if (n < 0) return fallback;
  text[n] = 0;
  return text;
}

LONG writeText(const Target& t, const char* name, const CString& text) {
  return WritePropertyRaw(t.outline, t.item, name, text.c_str(), DWORD(text.GetLength()));
}

// Both font properties or neither: when the second cannot be stored, the
// first goes back to what it was.
LONG editFontName(HWND owner, const Target& t) {
  FontNameChoice choice;
  CString printer = readText(t, FontPrinterProperty, "");
  CString screen = readText(t, FontScreenProperty, "");
  if (!printer.IsEmpty()) choice.printer = lstrcmpiA(printer, "YES") == 0;
  if (!screen.IsEmpty()) choice.screen = lstrcmpiA(screen, "YES") == 0;
  if (CFontNameDialog(choice, owner).DoModal() != IDOK) return 0;
  HSTRING before = 0;
  bool had = HostGetStrProperty(t.outline, t.item, FontPrinterProperty, &before) && before;
  LONG written = writeText(t, FontPrinterProperty, choice.printer ? "YES" : "NO");
  if (written && !writeText(t, FontScreenProperty, choice.screen ? "YES" : "NO")) {
    DWORD size = 0;
    const char* old = had ? HostStrLock(before, &size) : nullptr;
    if (old && size)
      HostSetStrProperty(t.outline, t.item, FontPrinterProperty, old, WORD(size));
    else
      HostRemoveStrProperty(t.outline, t.item, FontPrinterProperty);
    written = 0;
  }
  if (before) HostStrFree(before);
  return announceStored(t, written);
}

LONG editPictureList(HWND owner, const Target& t) {
  return editArchived<CPicItemArray>(t, PictureProperty, [owner](CPicItemArray& r) {
    return CPictureDialog(r, owner).DoModal();
  });
}

LONG editDirectory(HWND owner, const Target& t) {
  CString path = readText(t, DirectoryProperty, "");
  if (CDirectoryDialog(path, owner).DoModal() != IDOK) return 0;
  return announceStored(t, writeText(t, DirectoryProperty, path));
}

// ---- The tables ----------------------------------------------------------------------

struct Editor {
  const char* hostClass;
  LONG (*edit)(HWND owner, const Target& t);
};

// In the order the designer tries them.
const Editor Editors[] = {
    {"cCalendar", editCalendar},
    {"cCalendarDropDown", editCalendarDropDown},
    {"cSpinField", editSpinField},
    {"cColorPalette", editPalette},
    {"cColorPaletteDropDown", editPaletteDropDown},
    {"cSplitterWindow", editSplitter},
    {"cListView", editListView},
    {"cListViewDropDown", editListViewDropDown},
    {"cFontNameListBox", editFontName},
    {"cFontNameComboBox", editFontName},
    {"cPictureListBox", editPictureList},
    {"cPictureComboBox", editPictureList},
    {"cDirListBox", editDirectory},
};

// The objects whose dialog the designer may offer on its own.
const char* const ClassesWithDialog[] = {"cFontNameListBox", "cFontNameComboBox", "cPictureListBox",
                                         "cPictureComboBox", "cDirListBox"};

const Editor* findEditor(const CString& hostClass) {
  for (const Editor& e : Editors)
    if (std::strcmp(e.hostClass, hostClass.c_str()) == 0) return &e;
  return nullptr;
}

bool hasOwnDialog(const CString& hostClass) {
  for (const char* name : ClassesWithDialog)
    if (std::strcmp(name, hostClass.c_str()) == 0) return true;
  return false;
}

LONG runEditor(HWND owner, HWND window) {
  Target t{HostOutlineOfWindow(window), HostItemOfWindow(window)};
  if (!t.item) return 0;
  const Editor* editor = findEditor(HostClassOfItem(t.outline, t.item));
  return editor ? editor->edit(owner, t) : 0;
}

} // namespace

} // namespace amb::designer

extern "C" LONG WINAPI IdePropEditor(HWND owner, HWND window) {
  return amb::IdeGuarded(LONG(0), [&] { return amb::designer::runEditor(owner, window); });
}

extern "C" LONG WINAPI IdePropItemHasDialog(HOUTLINE outline, HITEM item) {
  return amb::IdeGuarded(LONG(0), [&] { return amb::designer::hasOwnDialog(amb::HostClassOfItem(outline, item)) ? LONG(1) : LONG(0); });
}
