// CGenericControl: the base of amblib's drawn controls (the month
// calendar, the colour palette). It owns what such a control needs apart
// from what it draws: the notify window, the six behaviour flags of
// SPropGeneric, colour roles, a private font, the enabled/visible state, a
// created flag and the cell metrics measured from the font.
//
// A subclass passes its static role table to the constructor, implements
// AutoSize and PositionGrid, extends RecalcMetrics with its layout, and
// after CGenericControl's WM_CREATE applies its own defaults, calls
// AutoSize and sets the created flag.
#pragma once
#include <windows.h>

#include "colorroles.h"
#include "fwwnd.h"
#include "notify.h"
#include "proprecords.h"


class CGenericControl : public CWnd {
  DECLARE_DYNAMIC(CGenericControl)
public:
  // State bits.
  enum : WORD { StateDisabled = 0x0001, StateHidden = 0x0002 };
  // The base's four roles.
  enum { RoleBackground = 0, RoleText = 1, RoleDisabledText = 2, RoleFrame = 3 };

  CGenericControl();
  // `roleTable`: the class's static table of system colour indices.
  CGenericControl(const WORD* roleTable, int roleCount);

  // Colours. Both answer CLR_INVALID (-1) for a role out of range.
  virtual COLORREF GetColor(int role) const;
  // The previous effective colour; with redraw 1 the control repaints what
  // the role colours.
  virtual COLORREF SetColor(int role, COLORREF color, BOOL redraw);
  bool IsDerivedColor(int role) const { return roles_.IsDerived(role); }
  int RoleCount() const { return roles_.Count(); }

  virtual void AutoSize(BOOL resize) = 0;
  // Measures the font (base cell width and height); subclasses add layout.
  virtual void RecalcMetrics();
  // Computes the grid rectangle.
  virtual void PositionGrid() = 0;

  // 1, or 0 when applying failed (a debugger line says so).
  BOOL PropertiesSet(const SPropGeneric& record);

  // Flag setters return the previous value.
  BOOL SetAutoSize(BOOL on) { return exchange(m_bAutoSize, on); }
  BOOL SetDropDownChild(BOOL on) { return exchange(m_bDropDownChild, on); }
  BOOL SetEnableButtons(BOOL on) { return exchange(m_bEnableButtons, on); }
  BOOL SetEnableKeyboard(BOOL on) { return exchange(m_bEnableKeyboard, on); }
  BOOL SetMultipleSelection(BOOL on) { return exchange(m_bMultipleSelection, on); }
  BOOL SetShowFocus(BOOL on) { return exchange(m_bShowFocus, on); }
  BOOL SetCreated(BOOL on) { return exchange(m_bCreated, on); }
  BOOL GetAutoSize() const { return m_bAutoSize; }
  BOOL GetDropDownChild() const { return m_bDropDownChild; }
  BOOL GetEnableButtons() const { return m_bEnableButtons; }
  BOOL GetEnableKeyboard() const { return m_bEnableKeyboard; }
  BOOL GetMultipleSelection() const { return m_bMultipleSelection; }
  BOOL GetShowFocus() const { return m_bShowFocus; }
  BOOL GetCreated() const { return m_bCreated; }

  // Posts notification `code` to the notify window.
  BOOL Notify(WORD code) const { return amb::NotifyOwner(m_hNotifyWnd, m_hWnd, code); }
  // The notify window; a NULL argument leaves it unchanged. Returns the
  // window in effect.
  HWND NotifyWindow(HWND window = nullptr);

  // Grid size; -1 while not created.
  int GridWidth() const { return m_bCreated ? m_rcGrid.Width() : -1; }
  int GridHeight() const { return m_bCreated ? m_rcGrid.Height() : -1; }
  int BaseCellWidth() const { return m_nBaseCellWidth; }
  int BaseCellHeight() const { return m_nBaseCellHeight; }
  WORD State() const { return m_wState; }
  HFONT Font() const { return m_font; }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
  // What a derived role resolves to (the base: COLOR_WINDOW for role 0,
  // COLOR_WINDOWTEXT for role 1, COLOR_WINDOW otherwise).
  virtual COLORREF DerivedColor(int role) const;
  // Stores a colour without any redraw; false for a role out of range.
  bool StoreColor(int role, COLORREF color) { return roles_.Set(role, color) != FALSE; }

  LRESULT OnCreate(CREATESTRUCTA* cs);
  void OnSetFont(HFONT font);
  void OnEnable(BOOL enabled);
  LRESULT OnSysKeyDown(WPARAM key, LPARAM flags);

  static BOOL exchange(BOOL& flag, BOOL value) {
    BOOL old = flag;
    flag = value;
    return old;
  }

  BOOL m_bAutoSize = 0;
  BOOL m_bDropDownChild = 0;
  BOOL m_bEnableButtons = 1;
  BOOL m_bEnableKeyboard = 1;
  BOOL m_bMultipleSelection = 0;
  BOOL m_bShowFocus = 1;
  BOOL m_bCreated = 0;          // metrics, sizes and redraws wait for it
  amb::ColorRoles roles_;       // explicit colours and use-default flags
  CFont m_font;                 // always the control's own copy
  CRect m_rcGrid;               // where the subclass draws its cells
  HWND m_hNotifyWnd = nullptr;  // receives notifications; the parent unless set
  int m_nBaseCellHeight = 0;    // from the font's metrics
  int m_nBaseCellWidth = 0;
  WORD m_wState = 0;            // StateDisabled, StateHidden
};
