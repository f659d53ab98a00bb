// The calendar and its combo box driven as a host drives them: amblib.dll
// loaded once, forms built from outline text with property blocks made
// from records, windows created by the host runtime, the exports called
// through GetProcAddress.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "hostnum.h"
#include "hostrt.h"
#include "pieces.h"
#include "proprecords.h"

namespace calhost {

using Date = HostDate;

struct Api {
  LONG(WINAPI* ClearMarked)(void*);
  LONG(WINAPI* ClearSpecials)(void*);
  LONG(WINAPI* GetColor)(void*, LONG);
  LONG(WINAPI* SetColor)(void*, LONG, COLORREF);
  LONG(WINAPI* GetFocusDate)(void*, Date*);
  LONG(WINAPI* SetFocusDate)(void*, Date);
  LONG(WINAPI* GetMarked)(void*, HARRAY);
  LONG(WINAPI* IsDateMarked)(void*, Date);
  LONG(WINAPI* MarkDate)(void*, Date, LONG);
  LONG(WINAPI* MarkDates)(void*, HARRAY, LONG);
  LONG(WINAPI* SpecialDate)(void*, LONG, Date, LONG, LONG, COLORREF, COLORREF, LONG);
  LONG(WINAPI* IsDateSpecial)(void*, LONG, Date, LONG, LONG);
  LONG(WINAPI* GetSpecials)(void*, HARRAY, HARRAY, HARRAY, HARRAY);
  LONG(WINAPI* GetStartWD)(void*);
  LONG(WINAPI* SetStartWD)(void*, LONG);
  LONG(WINAPI* GetStyle)(void*);
  LONG(WINAPI* SetStyle)(void*, LONG, LONG);
  LONG(WINAPI* SetMonths)(void*, HARRAY);
  LONG(WINAPI* SetWeekDays)(void*, HARRAY);
  LONG(WINAPI* CmbGetCalendar)(void*);
  LONG(WINAPI* CmbGetEditable)(void*);
  LONG(WINAPI* CmbSetEditable)(void*, LONG);
  LONG(WINAPI* CmbGetPicture)(void*, LPSTR, LONG);
  LONG(WINAPI* CmbSetPicture)(void*, LPCSTR);
  LONG(WINAPI* CmbGetStyle)(void*);
  LONG(WINAPI* CmbSetStyle)(void*, LONG, LONG);
};
// amblib.dll, loaded on first use and kept for the program's life.
const Api& api();

Date date(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0);
Date emptyDate();
std::string text(const Date& d);  // "yyyy-MM-dd" ("" for the empty date)
Date today();

// A block as outline text: "hex .. 00" (the terminator included).
std::string hexBlock(CObject& record);

// A form with a calendar ("cal", 250 x 200 at 10, 10) and a combo box
// ("cmb", 150 x 22 at 10, 230), created at run time from their blocks.
struct Form {
  Form(SPropCalendar* calendar, SPropComboCal* combo, int comboTop = 230);
  ~Form();
  HOUTLINE outline = 0;
  HWND form = nullptr, calWindow = nullptr, comboWindow = nullptr;
  void* cal = nullptr;    // the announced pointers
  void* combo = nullptr;
  // WM_COMMAND the host recorded for the form from its children, and the
  // host messages of the calendar window.
  std::vector<std::pair<WPARAM, LPARAM>> commands();
  LONG hostMessages(UINT message);
};

// A calendar alone in a test parent window (which answers the colour
// messages as a test sets it up), from an optional block.
struct Standalone {
  explicit Standalone(SPropCalendar* record = nullptr, int width = 250, int height = 200);
  ~Standalone();
  pieces::Parent parent;
  HOUTLINE outline = 0;
  HWND window = nullptr;
  void* cal = nullptr;
};

// Keys with modifiers held (through SetKeyboardState).
void key(HWND w, UINT vk, bool ctrl = false, bool shift = false);
void setModifiers(bool ctrl, bool shift);
void click(HWND w, int x, int y, bool ctrl = false, bool shift = false);

// The focus date of a calendar as text.
std::string focus(void* cal);

// Answers message boxes with OK while it lives; counts them.
class ModalOk {
public:
  ModalOk();
  ~ModalOk();
  static int seen;
  static std::string lastText;
};

} // namespace calhost

#include "calcore.h"
namespace calhost {
// The layout the calendar computes, from its own font and client size.
cal::Layout layoutOf(HWND calendar);
// The centre of a cell / of a rectangle.
POINT centre(const cal::Rect& r);
} // namespace calhost
