// The controls that have a property dialog show what it stored: at their
// creation in the designer and whenever the designer reports that their
// properties changed. Each applies its record with its family's setter, and
// only to a window whose object is a live control of the named kind.
#include "ambpopulate.h"
#include "ambutil.h"
#include "calendar.h"
#include "combocal.h"
#include "combopal.h"
#include "listview.h"
#include "lvcombo.h"
#include "notify.h"
#include "palette.h"
#include "plaincontrols.h"
#include "propblob.h"
#include "splitter.h"

namespace amb {
namespace {

// Loads the named block into a fresh record and hands it to `apply` with
// the window's control; nothing when the window is not such a control or
// the block is missing or does not load.
template <class Control, class Record, class Apply>
void ApplyBlock(const DesignObject& object, const char* name, Apply apply) {
  Control* control = LiveControlOf<Control>(object.window);
  if (!control) return;
  Record record;
  if (LoadPropertyRecord(object.outline, object.item, name, record) == StoredRecord::Loaded) apply(*control, record);
}

void ApplyCalendar(const DesignObject& object, DesignEvent) {
  ApplyBlock<CCalendar, SPropCalendar>(object, "AK:Calendar",
                                       [](CCalendar& c, const SPropCalendar& r) { c.SetProperties(r); });
}

void ApplyComboCal(const DesignObject& object, DesignEvent) {
  ApplyBlock<CComboCal, SPropComboCal>(object, "AK:CalendarComboBox",
                                       [](CComboCal& c, const SPropComboCal& r) { c.SetProperties(r); });
}

void ApplyPalette(const DesignObject& object, DesignEvent) {
  ApplyBlock<CColorPalette, SPropPalette>(object, "AK:ColorPalette",
                                          [](CColorPalette& c, const SPropPalette& r) { c.SetProperties(r); });
}

void ApplyComboPal(const DesignObject& object, DesignEvent) {
  ApplyBlock<CComboPal, SPropComboPal>(object, "AK:ColorPaletteCombo",
                                       [](CComboPal& c, const SPropComboPal& r) { c.SetProperties(r); });
}

void ApplyListView(const DesignObject& object, DesignEvent) {
  ApplyBlock<CDlgHeaderLB, SPropHeaderListBox>(object, "AK:HeaderListBox",
                                               [](CDlgHeaderLB& c, const SPropHeaderListBox& r) {
                                                 if (CHeaderListBox* list = c.ListView()) list->SetProperties(r);
                                                 c.SendMessage(LVM_AmbRefit);
                                               });
}

void ApplyComboListView(const DesignObject& object, DesignEvent) {
  ApplyBlock<CCmbHeaderLB, SPropCmbHeaderLB>(object, "AK:CmbHeaderListBox",
                                             [](CCmbHeaderLB& c, const SPropCmbHeaderLB& r) { c.SetProperties(r); });
}

void ApplySplitter(const DesignObject& object, DesignEvent) { ReapplySplitterBlock(object.window); }

// The spin field's block is its four 32-bit settings, stored raw. Only a
// whole block counts: a shorter one would mix stored values with defaults.
void ApplySpinField(const DesignObject& object, DesignEvent) {
  constexpr DWORD BlockSize = 16;
  LONG values[4] = {};
  if (ReadPropertyRaw(object.outline, object.item, "AK:SpinField", values, BlockSize) != LONG(BlockSize)) return;
  spin::Settings settings;
  settings.minimum = values[0];
  settings.maximum = values[1];
  settings.increment = values[2];
  settings.adjust = values[3];
  SetSpinSettings(object.window, settings);
}

// ---- boxes the populate functions fill ----------------------------------------

// A string property's text, without its terminator; false when the item
// has no such property.
bool ReadTextProperty(const DesignObject& object, const char* name, CString& text) {
  HSTRING value = 0;
  if (!HostGetStrProperty(object.outline, object.item, name, &value)) return false;
  DWORD size = 0;
  const char* bytes = HostStrLock(value, &size);
  text = bytes && size > 0 ? CString(bytes, int(size - 1)) : CString();
  HostStrFree(value);
  return true;
}

void WriteTextProperty(const DesignObject& object, const char* name, const char* text) {
  HostSetStrProperty(object.outline, object.item, name, text, WORD(lstrlenA(text) + 1));
}

constexpr const char* FontPrinterProperty = "AK:FontNamePrinter";
constexpr const char* FontScreenProperty = "AK:FontNameScreen";
constexpr LONG ScreenFonts = 1, PrinterFonts = 2;

// Font-name boxes list the fonts their two properties select (the
// designer's dialog writes "YES" or "NO" in each). A box that has neither
// gets the defaults, printer fonts only, when the designer creates it; a
// choice made in the dialog is kept.
void ApplyFontNames(const DesignObject& object, DesignEvent event) {
  CString printer, screen;
  bool hasPrinter = ReadTextProperty(object, FontPrinterProperty, printer);
  bool hasScreen = ReadTextProperty(object, FontScreenProperty, screen);
  if (!hasPrinter && !hasScreen) {
    printer = "YES";
    screen = "NO";
    if (event == DesignEvent::Created) {
      WriteTextProperty(object, FontPrinterProperty, printer);
      WriteTextProperty(object, FontScreenProperty, screen);
    }
  }
  LONG which = (printer.CompareNoCase("YES") == 0 ? PrinterFonts : 0) | (screen.CompareNoCase("YES") == 0 ? ScreenFonts : 0);
  if (which)
    AmbPopulateFontNames(object.window, which);
  else
    HostListClear(object.window);  // neither kind chosen: no fonts to show
}

// The directory box starts in the folder its dialog stored, else in the
// current directory of the current drive.
constexpr const char* DirectoryProperty = "AK:DirPath";

CString CurrentDirectory() {
  HSTRING drive = HostGetCurrentDrive();
  const char* driveText = drive ? HostStrLock(drive, nullptr) : nullptr;
  HSTRING dir = AmbDosGetCurDir(driveText ? driveText : "");
  CString path = dir ? CString(HostStrLock(dir, nullptr)) : CString();
  HostStrFree(dir);
  HostStrFree(drive);
  return path;
}

void ApplyDirectory(const DesignObject& object, DesignEvent) {
  CString path;
  if (!ReadTextProperty(object, DirectoryProperty, path) || path.IsEmpty()) path = CurrentDirectory();
  AmbPopulateCommonDir(object.window, path);
}

// Picture boxes show the entries stored for them, samples while there are
// none (or they do not load).
void ApplyPictureItems(const DesignObject& object, DesignEvent) {
  CString unused;
  if (ReadTextProperty(object, "AK:PicItems", unused) && AmbPopulatePictureFromProperty(object.window, object.window))
    ShowFirstEntry(object.window);
  else
    FillPictureSamples(object.window);
}

struct EditorEntry {
  const char* hostClass;
  void (*apply)(const DesignObject&, DesignEvent);
};

// The classes with a property dialog, in the order the designer's table
// has them.
const EditorEntry EditorTable[] = {
    {"cCalendar", ApplyCalendar},
    {"cCalendarDropDown", ApplyComboCal},
    {"cSpinField", ApplySpinField},
    {"cColorPalette", ApplyPalette},
    {"cColorPaletteDropDown", ApplyComboPal},
    {"cSplitterWindow", ApplySplitter},
    {"cListView", ApplyListView},
    {"cListViewDropDown", ApplyComboListView},
    {"cFontNameListBox", ApplyFontNames},
    {"cFontNameComboBox", ApplyFontNames},
    {"cPictureListBox", ApplyPictureItems},
    {"cPictureComboBox", ApplyPictureItems},
    {"cDirListBox", ApplyDirectory},
};

} // namespace

bool ApplyStoredSettings(const DesignObject& object, DesignEvent event) {
  for (const EditorEntry& e : EditorTable)
    if (object.hostClass == e.hostClass) {
      e.apply(object, event);
      return true;
    }
  return false;
}

} // namespace amb
