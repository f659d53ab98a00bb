// The Win32 side of amblib's combo boxes (calendar, palette, list view):
// laying out the field and button, placing the drop-down part, forwarding
// the children's colour messages, the combo's own colours taken from its
// parent, the field every combo's edit derives from, and CComboFrame, the
// window every combo box derives from.
#pragma once
#include <windows.h>

#include "colorroles.h"
#include "combolayout.h"
#include "fwctrl.h"
#include "notify.h"

namespace amb {

// The four colour roles of a combo box and their system colours.
enum ComboRole { ComboFace = 0, ComboFieldBack = 1, ComboDisabledText = 2, ComboText = 3 };
extern const WORD ComboRoleTable[4];  // COLOR_BTNFACE, COLOR_WINDOW, COLOR_GRAYTEXT, COLOR_WINDOWTEXT

// Field style: child, visible, tab stop, automatic horizontal scrolling;
// WS_BORDER too under the old shell.
DWORD ComboFieldStyle();

// Resizes the field (no move) and places the button at the right of the
// combo's client area.
void LayoutComboChildren(HWND combo, HWND field, HWND button, bool editable);
// Moves the drop-down part (its size kept) below the combo's client area,
// or above it when there is no room below; true when below.
bool PlaceDropDown(HWND combo, HWND popup);

// A child's WM_CTLCOLOR... (type 0..6) goes to the combo's parent as the
// matching message (306..312) with the child's DC and the combo's window;
// the parent's brush is the answer. Any other type writes "<who>::
// OnCtlColor() - Unknown Win32 CtlColor code." and sends message 0.
HBRUSH ForwardCtlColor(HWND combo, HDC dc, UINT type, const char* who);

// Before painting: asks the parent with WM_CTLCOLOREDIT and
// WM_CTLCOLORLISTBOX (the combo's DC and window) and keeps the edit brush's
// colour as ComboFieldBack, the text colour the parent set as ComboText and
// the list-box brush's colour as ComboFace. An answer that is no solid
// brush (NULL, a pattern) keeps that role's colour.
void RefreshComboRoles(HWND combo, HDC dc, ColorRoles& roles);
// WM_PAINT of a combo: refreshes the roles from the parent (above) with
// the paint DC, then draws the client area, through a memory bitmap, as a
// rectangle outlined and filled with the face role.
void PaintCombo(HWND combo, ColorRoles& roles);
// The same for WM_PRINTCLIENT: the whole client area into `target`.
void PrintCombo(HWND combo, HDC target, ColorRoles& roles);

} // namespace amb

// The field of a combo box: an edit that asks the host before it takes the
// focus, selects its text when it gets it, and turns Alt+Down and the keys
// a derived field names into WM_COMMAND codes posted to the combo (its
// parent) instead of typing them.
class CComboField : public CEdit {
  DECLARE_DYNAMIC(CComboField)
public:
  // The window that had the focus before the combo (set by the combo on
  // its WM_SETFOCUS); the focus goes back there when the host refuses it.
  HWND m_hPrevFocus = nullptr;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
  // The code a character posts instead of being typed; 0 types it.
  virtual WORD CharCode(UINT ch) const;
  void PostCode(WORD code) const;

private:
  LRESULT OnSetFocus(HWND previous);
};

// The frame of every combo box: three children with identifier 0, told
// apart by the handle in lParam (a field, the drop-down button, and a
// drop-down part that is a hidden pop-up owned by the form), four colour
// roles, the font, the notify window and the disabled bit. It answers the
// messages every combo answers alike, drops down and reports each
// close-up once; the derived combo makes its field and drop-down part in
// OnCreate and says what their notifications mean.
class CComboFrame : public CWnd {
  DECLARE_DYNAMIC(CComboFrame)
public:
  enum : WORD { StateDisabled = 0x01 };

  ~CComboFrame() override;

  // NULL while there is none.
  HWND Field() const { return LiveWindow(m_pField); }
  HWND Button() const { return LiveWindow(m_pButton); }
  HWND DropDownWindow() const { return LiveWindow(m_pDropDown); }
  BOOL GetEditable() const { return m_bEditable; }
  // Returns the previous flag: sets the field read-only while it is 0,
  // lays out and repaints (at once with `redraw`).
  BOOL SetEditable(BOOL editable, BOOL redraw);
  // Before creation: the window that hears the notifications.
  void SetNotifyWindow(HWND window) { m_hNotifyWnd = window; }
  // When the host lets the focus move (its answer 1 to the combo and its
  // editable flag), prepares, lays out and opens the drop-down part; posts
  // 7 either way.
  void DropDown();

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  HBRUSH OnCtlColor(HDC dc, HWND child, UINT type) override;

protected:
  // `name` is the class the unknown colour type's debug text names.
  CComboFrame(const char* name, BOOL editable);

  // WM_CREATE: make the children (SetChildren, CreateButton), apply the
  // settings, then set m_bCreated and lay out. -1 fails the creation.
  virtual LRESULT OnCreate(CREATESTRUCTA* cs) = 0;
  // The framework's own creation (false when it fails); the parent becomes
  // the notify window unless one was set.
  bool BeginCreate(const CREATESTRUCTA* cs);
  // The derived combo's field and drop-down part, deleted with the frame.
  void SetChildren(CWnd* field, CWnd* dropDown);
  // The drop-down button over the whole client area (laid out later).
  void CreateButton();
  CWnd* FieldObject() const { return m_pField; }
  // The drop-down part while its window exists, else NULL.
  CWnd* DropDownObject() const { return LiveWindow(m_pDropDown) ? m_pDropDown : nullptr; }

  // Once created: the field and button, then the drop-down part's place.
  void Layout();
  // Moves the drop-down part below the combo (above near the screen's
  // bottom), its window size kept.
  virtual void PlaceDropDown();
  // Before a drop-down opens (after the host agreed).
  virtual void PrepareDropDown() {}
  // Shows the drop-down part and gives it the focus.
  virtual void OpenDropDown();
  // The drop-down part reported that it closes (code 8): while it is open
  // the combo takes the focus back, so that it hides itself and reports
  // once more; that report goes to the owner, once for each drop-down.
  void PassCloseUp();
  virtual void OnFieldCode(WORD code) = 0;
  virtual void OnDropDownCode(WORD code) = 0;
  void Notify(WORD code) const { amb::NotifyOwner(m_hNotifyWnd, m_hWnd, code); }

  BOOL m_bCreated = 0;                // OnCreate finished
  BOOL m_bEditable;                   // the field takes typing
  HFONT m_hFont = nullptr;            // the last WM_SETFONT's (not owned)
  HWND m_hNotifyWnd = nullptr;        // the parent unless set before creation
  WORD m_wState = 0;                  // StateDisabled

private:
  static HWND LiveWindow(const CWnd* part) { return part ? part->m_hWnd : nullptr; }
  void OnDestroy();
  void OnEnable(BOOL enabled);
  void OnSetFont(HFONT font, BOOL redraw);
  void OnSetFocus(HWND previous);

  const char* m_name;                 // for the debug text
  BOOL m_bDroppedDown = 0;            // opened, close-up not yet reported
  amb::ColorRoles m_roles{amb::ComboRoleTable, 4};  // face, field, disabled text, text
  CWnd* m_pField = nullptr;           // the derived combo's field
  CWnd* m_pButton = nullptr;          // a CCmbBtn
  CWnd* m_pDropDown = nullptr;        // the derived combo's pop-up
};
