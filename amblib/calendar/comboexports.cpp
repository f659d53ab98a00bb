// The calendar combo box's exported functions; their calendar is reached
// with the AmbCal functions through AmbCalCmbGetCalendar.
#include "combocal.h"

namespace {
using amb::InlineText;
} // namespace

extern "C" {

LONG WINAPI AmbCalCmbGetCalendar(CComboCal* combo) {
  return amb::framed("AmbCalCmbGetCalendar", InlineText(" - Unable to retrieve child Calendar pointer.\n"), LONG(0),
                     combo, [](CComboCal& c) { return LONG(reinterpret_cast<LONG_PTR>(c.Calendar())); });
}

LONG WINAPI AmbCalCmbGetEditable(CComboCal* combo) {
  return amb::framed("AmbCalCmbGetEditable", InlineText(" - Unable to retrieve read-only status.\n"), LONG(0), combo,
                     [](CComboCal& c) { return LONG(c.GetEditable()); });
}

LONG WINAPI AmbCalCmbSetEditable(CComboCal* combo, LONG editable) {
  return amb::framed("AmbCalCmbSetEditable", InlineText(" - Unable to update read-only status.\n"), LONG(0), combo,
                     [&](CComboCal& c) { return LONG(c.SetEditable(editable, TRUE)); });
}

// At most size - 1 characters and a terminator; size 0 writes nothing and
// answers 1; a NULL buffer or a negative size fails.
LONG WINAPI AmbCalCmbGetPicture(CComboCal* combo, LPSTR buffer, LONG size) {
  return amb::framed("AmbCalCmbGetPicture", InlineText(" - Unable to retrieve edit mask.\n"), LONG(0), combo,
                     [&](CComboCal& c) {
                       if (!buffer || size < 0) return LONG(0);
                       if (size == 0) return LONG(1);
                       const CString& picture = c.Picture();
                       LONG n = picture.GetLength() < size - 1 ? picture.GetLength() : size - 1;
                       CopyMemory(buffer, picture.c_str(), n);
                       buffer[n] = 0;
                       return LONG(1);
                     });
}

LONG WINAPI AmbCalCmbSetPicture(CComboCal* combo, LPCSTR picture) {
  return amb::framed("AmbCalCmbSetPicture", InlineText(" - Unable to update edit mask.\n"), LONG(0), combo,
                     [&](CComboCal& c) { return LONG(c.SetPicture(picture).IsEmpty() ? 0 : 1); });
}

LONG WINAPI AmbCalCmbGetStyle(CComboCal* combo) {
  return amb::framed("AmbCalCmbGetStyle", InlineText(" - Unable to retrieve style bits.\n"), LONG(0), combo,
                     [](CComboCal& c) { return c.Calendar() ? LONG(c.Calendar()->GetStyleBits()) : LONG(0); });
}

// As AmbCalSetStyle, but the drop-down calendar never takes multiple
// selection, and select extra / select special are never turned off.
LONG WINAPI AmbCalCmbSetStyle(CComboCal* combo, LONG mask, LONG on) {
  return amb::framed("AmbCalCmbSetStyle", InlineText(" - Unable to update style bits.\n"), LONG(0), combo,
                     [&](CComboCal& c) {
                       CCalendar* cal = c.Calendar();
                       if (!cal) return LONG(0);
                       DWORD bits = DWORD(mask);
                       if (on == 1)
                         bits &= ~DWORD(CCalendar::StyleMultipleSelection);
                       else
                         bits &= ~DWORD(CCalendar::StyleSelectExtra | CCalendar::StyleSelectSpecial);
                       return LONG(cal->SetStyleBits(bits, on != 0, TRUE));
                     });
}

} // extern "C"
