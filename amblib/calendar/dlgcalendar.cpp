// The calendars and calendar combo boxes the host creates from a form:
// "AK:cCalendar" reads the "AK:Calendar" property block at creation.
#include "calendar.h"
#include "combocal.h"
#include "controlclass.h"
#include "propblob.h"

namespace {

class CDlgCalendar : public CCalendar {
public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_CREATE) return CCalendar::WindowProc(message, wParam, lParam);
    if (CCalendar::WindowProc(message, wParam, lParam) == -1) return -1;
    SPropCalendar record;
    if (amb::LoadCreationRecord(m_hWnd, reinterpret_cast<CREATESTRUCTA*>(lParam), "AK:Calendar", record,
                                "CDlgCalendar::OnCreate()"))
      SetProperties(record);
    return 0;
  }
};

} // namespace

AMB_HOST_CONTROL("AK:cCalendar", CDlgCalendar);
AMB_HOST_CONTROL("AK:cComboCal", CComboCal);
