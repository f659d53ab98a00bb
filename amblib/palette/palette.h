// CColorPalette: a drawn grid of colour swatches (the main colours), text
// menu entries below it (the user's, then "Other Color..." while recent
// colours are enabled) and the recently used colours below those. The user
// moves a focus over the three areas by mouse and keys; choices go to the
// notify window (WM_COMMAND codes 1, 2, 8) and, for the host, to the
// palette's own window (0x2006 click, 0x2009 double click, 0x6007 menu
// entry chosen).
//
// CDlgPalette is the palette the host creates from "AK:cPalette"; it
// applies the stored "AK:ColorPalette" block at creation.
#pragma once
#include <windows.h>

#include "colorroles.h"
#include "frame.h"
#include "fwgdi.h"
#include "fwwnd.h"
#include "pallayout.h"
#include "palrecords.h"

namespace amb::pal {
// Style bits.
constexpr LONG StyleAutoSize = 1, StyleDropDown = 2, StyleMRU = 4, StyleKeepSelection = 8;
constexpr int RoleCount = 12;
// Messages the palette posts to its own window for the host.
// Notification codes (WM_COMMAND high word) to the notify window.
constexpr WORD NotifyFocusMoved = 1, NotifyFocusLost = 2, NotifyClose = 8;
constexpr UINT HostClick = 0x2006, HostDoubleClick = 0x2009, MenuChosen = 0x6007;
} // namespace amb::pal

class CColorPalette : public CWnd {
public:
  // The first palette registers "AK:ColorPalette".
  CColorPalette();
  ~CColorPalette() override;

  BOOL Create(DWORD style, const RECT& rect, HWND parent, UINT id);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // ---- colour roles (0..11; CLR_INVALID for another) ----
  COLORREF GetRoleColor(int role) const;
  // The previous colour; with redraw the role's region is repainted.
  COLORREF SetRoleColor(int role, COLORREF color, bool redraw);

  // ---- colours: area 0 main, 1 recent ----
  // The colour at that place, or -1.
  LONG ColorAt(int area, int index) const;
  int ColorCount(int area) const;
  // Replaces the colour at `index` (appending at or past the end); the
  // replaced colour, -1 when appended or refused (negative index, bad area).
  LONG PutColor(int area, int index, COLORREF color, bool update);
  void RemoveAllMain();
  // Replaces every main colour, laying out and repainting once.
  void SetMainColors(const COLORREF* colors, int count);
  void InsertMRU(int index, COLORREF color, bool redraw);
  void ClearMRU(bool redraw);
  LONG MRUMax() const { return props_.m_nMRUMax; }
  // Clamps to 0..255, trims the recent colours; the previous maximum.
  LONG SetMRUMax(LONG maximum, bool redraw);

  // ---- menu entries: the user's, then the fixed ones ----
  int UserEntryCount() const { return props_.m_menu.GetSize(); }
  int EntryCount() const { return props_.m_menu.GetSize() + fixed_.GetSize(); }
  const SPaletteMenu* UserEntry(int index) const;
  const SPaletteMenu* Entry(int index) const;
  int AddEntry(const CString& text, WORD id, bool redraw);
  bool InsertEntry(int index, const CString& text, WORD id, bool redraw);
  bool RemoveEntry(int index, bool redraw);
  // Replaces (or appends at or past the end); false for a negative index.
  bool SetEntry(int index, const CString& text, WORD id, bool redraw);
  // Replaces every user entry, laying out and repainting once.
  void SetEntries(const CMenuArray& entries);
  void ClearEntries(bool redraw);

  // ---- focus: area 0 main, 1 menu, 2 recent ----
  amb::pal::Focus FocusItem() const { return focus_; }
  // Area -1: the current one. False (nothing changed) for an item that
  // does not exist.
  bool SetFocusItem(int index, int area, bool update);

  // ---- style, settings, size ----
  LONG PaletteStyle() const;
  // Sets each flag in `mask` to `on`; the style bits from before.
  LONG SetPaletteStyle(LONG mask, bool on);
  // Applies a record (flags through the style setter, copies of the
  // arrays, the clamped maximum); false after an exception.
  bool SetProperties(const SPropPalette& record);
  void SetNotifyWindow(HWND window) { notify_ = window; }
  HWND NotifyWindow() const { return notify_; }
  // The grid's size (what auto-size and the combo's placement use).
  int GridWidth() const { return layout_.grid.width(); }
  int GridHeight() const { return layout_.grid.height(); }
  const amb::pal::Layout& CurrentLayout() const { return layout_; }
  HFONT Font() const { return HFONT(font_.GetSafeHandle()); }

protected:
  // The handler of WM_CREATE; CDlgPalette adds its block.
  LRESULT OnCreate(CREATESTRUCTA* cs);

private:
  enum State : WORD {
    Disabled = 0x1, Hidden = 0x2, Outside = 0x4,
    TrackMain = 0x8, TrackMenu = 0x10, TrackMRU = 0x20,
    Tracking = TrackMain | TrackMenu | TrackMRU,
  };

  // Handlers.
  void OnPaint();
  void OnSetFont(HFONT font);
  void OnWindowPosChanged();
  void OnKeyDown(UINT key);
  void OnSysKeyDown(UINT key, LPARAM lParam);
  void OnLButtonDown(POINT p);
  void OnMouseMove(POINT p);
  void OnLButtonUp(POINT p);
  void OnDoubleClick(POINT p);
  void OnSetFocus();
  void OnKillFocus();
  void OnEnable(BOOL enabled);
  void OnMenuChosen(WORD id);

  // Layout and painting.
  void Relayout(bool redraw);
  void ApplyAutoSize();
  void Draw(HDC dc, const RECT& clip) const;
  void FillFace(HDC dc, const RECT& inner, const RECT& clip) const;
  void DrawColors(HDC dc, const RECT& clip, int area) const;
  void DrawMenu(HDC dc, const RECT& clip) const;
  void DrawSelection(HDC dc) const;
  RECT FocusFrame(amb::pal::Focus f) const;
  void InvalidateRole(int role);
  void InvalidateFocus();

  // Focus.
  amb::pal::Counts Counts() const;
  void RepairFocus();
  void StepFocus(int d);
  void ChooseFocused();
  // Notifications: posted, or sent where the owner must see it at once.
  void Notify(WORD code) const;
  void SendNotify(WORD code) const;
  bool IsDoubleClick(POINT p);

  SPropPalette props_;              // flags, main colours, user entries, recent maximum
  CMenuArray fixed_;                // "Other Color..." while recent colours are enabled
  CColorArray mru_;                 // recent colours, most recent first
  amb::ColorRoles roles_;           // twelve roles; 0, 2 and 6 follow role 1
  CFont font_;                      // own copy of the font
  HWND notify_ = nullptr;           // receives WM_COMMAND notifications
  amb::pal::FontMetrics metrics_{}; // of font_
  amb::pal::Layout layout_;         // grid, areas and cells
  int contentWidth_ = 0;            // W in force
  int autoClientWidth_ = -1;        // client width our own auto-size produced
  amb::pal::Focus focus_;           // (-1, -1) until created
  WORD state_ = 0;                  // State bits
  BOOL created_ = 0;                // WM_CREATE finished
  bool relayingOut_ = false;        // auto-size's own WM_WINDOWPOSCHANGED
  DWORD lastPressTime_ = 0;         // for the double click the class does not report
  POINT lastPress_{-1000, -1000};
  bool lastPressValid_ = false;
  amb::LiveObject<CColorPalette> live_{this};
};

class CDlgPalette : public CColorPalette {
public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
