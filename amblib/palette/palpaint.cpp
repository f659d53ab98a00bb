// Painting the palette: the client area is drawn off-screen and copied in
// one transfer; only what meets the update region is drawn.
#include <algorithm>

#include "palette.h"

using namespace amb::pal;

namespace {

// Empty or inverted rectangles are skipped, so callers can pass strips whose computed extent is
// negative. The stock DC brush is recoloured for each fill, so no brush is created.
void Fill(HDC dc, const RECT& r, COLORREF color) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  SetDCBrushColor(dc, color);
  FillRect(dc, &r, HBRUSH(GetStockObject(DC_BRUSH)));
}

// Four 1-pixel strips inside r; the corner pixels are filled twice.
void Ring(HDC dc, const RECT& r, COLORREF color) {
  Fill(dc, {r.left, r.top, r.right, r.top + 1}, color);
  Fill(dc, {r.left, r.bottom - 1, r.right, r.bottom}, color);
  Fill(dc, {r.left, r.top, r.left + 1, r.bottom}, color);
  Fill(dc, {r.right - 1, r.top, r.right, r.bottom}, color);
}

RECT ToRect(const Box& b) { return {b.left, b.top, b.right, b.bottom}; }
// An inclusive area as a half-open rectangle.
RECT AreaRect(const Box& b) { return {b.left, b.top, b.right + 1, b.bottom + 1}; }

// IntersectRect reports only a non-empty overlap, so rectangles that merely touch at an edge do
// not meet.
bool Meets(const RECT& a, const RECT& b) {
  RECT unused;
  return IntersectRect(&unused, &a, &b) != 0;
}

} // namespace

// An empty update region returns before any off-screen surface is made; drawing covers only the
// clip.
void CColorPalette::OnPaint() {
  CPaintDC paint(m_hWnd);
  RECT clip = paint.m_ps.rcPaint;
  if (IsRectEmpty(&clip)) return;
  CMemDC mem(paint, clip);
  Draw(mem, clip);
  mem.Copy();
}

void CColorPalette::Draw(HDC dc, const RECT& clip) const {
  RECT grid = ToRect(layout_.grid);
  // A clip that misses the grid holds only background.
  if (!Meets(grid, clip)) {
    Fill(dc, clip, GetRoleColor(1));
    return;
  }
  // The background around the grid, then the grid: a raised edge (roles 3
  // and 4), a frame (role 5) and the face (role 6). Each pixel is filled
  // about once: large fills are what painting costs.
  Fill(dc, {clip.left, clip.top, clip.right, grid.top}, GetRoleColor(1));
  // The four background strips do not overlap: above, below, then left and right within the grid's
  // rows. Strips with nothing in them, such as the one above a grid at top 0, are skipped by Fill.
  Fill(dc, {clip.left, grid.bottom, clip.right, clip.bottom}, GetRoleColor(1));
  Fill(dc, {clip.left, grid.top, grid.left, grid.bottom}, GetRoleColor(1));
  Fill(dc, {grid.right, grid.top, clip.right, grid.bottom}, GetRoleColor(1));
  // The top and left edges stop one pixel short, so the top-right and bottom-left corners take
  // role 4.
  Fill(dc, {grid.left, grid.top, grid.right - 1, grid.top + 1}, GetRoleColor(3));
  Fill(dc, {grid.left, grid.top, grid.left + 1, grid.bottom - 1}, GetRoleColor(3));
  Fill(dc, {grid.left, grid.bottom - 1, grid.right, grid.bottom}, GetRoleColor(4));
  Fill(dc, {grid.right - 1, grid.top, grid.right, grid.bottom}, GetRoleColor(4));
  // The frame is one pixel inside the grid and the face two pixels inside.
  RECT inner{grid.left + 1, grid.top + 1, grid.right - 1, grid.bottom - 1};
  Ring(dc, inner, GetRoleColor(5));
  InflateRect(&inner, -1, -1);
  FillFace(dc, inner, clip);
  DrawColors(dc, clip, MainArea);
  DrawMenu(dc, clip);
  DrawColors(dc, clip, MRUArea);
  // The selection is drawn last so that its rings overlay the cell frames.
  DrawSelection(dc);
}

// The face (role 6) where no area covers it.
void CColorPalette::FillFace(HDC dc, const RECT& inner, const RECT& clip) const {
  RECT face;
  if (!IntersectRect(&face, &inner, &clip)) return;
  int top = face.top;
  // For each area with rows, this fills the strip from `top` down to the area, and the strips left
  // and right of it across its rows. `top` then moves below the area, so the face around the areas
  // is painted once.
  for (int area = MainArea; area <= MRUArea; ++area) {
    const Box& a = layout_.AreaBox(area);
    // Inclusive areas are empty when bottom is above top.
    if (a.bottom < a.top) continue;
    Fill(dc, {face.left, top, face.right, std::min(int(face.bottom), a.top)}, GetRoleColor(6));
    Fill(dc, {face.left, a.top, std::min(int(face.right), a.left), std::min(int(face.bottom), a.bottom + 1)}, GetRoleColor(6));
    Fill(dc, {std::max(int(face.left), a.right + 1), a.top, face.right, std::min(int(face.bottom), a.bottom + 1)}, GetRoleColor(6));
    top = std::max(top, a.bottom + 1);
  }
  Fill(dc, {face.left, top, face.right, face.bottom}, GetRoleColor(6));
}

void CColorPalette::DrawColors(HDC dc, const RECT& clip, int area) const {
  const Box& a = layout_.AreaBox(area);
  RECT areaRect = AreaRect(a);
  if (a.bottom < a.top || !Meets(areaRect, clip)) return;
  // The whole area gets role 0 first; the 1-pixel gaps between cells show it.
  Fill(dc, areaRect, GetRoleColor(0));
  COLORREF frame = GetRoleColor(11);
  const CColorArray& list = area == MainArea ? props_.m_colors : mru_;
  int columns = area == MainArea ? layout_.mainColumns : layout_.mruColumns;
  int rowHeight = layout_.textHeight + 1;
  // Only rows that meet the clip are visited. Example: with H 20 (rows 21 apart), 4 columns and a
  // clip 45 pixels below the area's top, firstRow is 2 and the first index is 8. A clip starting
  // above the area gives a negative row, clamped to 0.
  int firstRow = std::max(0, int(clip.top - a.top) / rowHeight);
  int lastRow = std::max(0, int(clip.bottom - a.top) / rowHeight);
  int first = std::min(list.GetSize(), firstRow * columns);
  int end = std::min(list.GetSize(), (lastRow + 1) * columns);
  for (int i = first; i < end; ++i) {
    RECT cell = ToRect(layout_.Cell(area, i));
    // Cells beside the clip horizontally are skipped.
    if (cell.right <= clip.left || cell.left >= clip.right) continue;
    // The frame (role 11) as the cell's outer pixels, the colour inside.
    Fill(dc, cell, frame);
    Fill(dc, {cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1}, list.ColorAt(i));
  }
}

void CColorPalette::DrawMenu(HDC dc, const RECT& clip) const {
  const Box& a = layout_.menu;
  RECT areaRect = AreaRect(a);
  if (a.bottom < a.top || !Meets(areaRect, clip)) return;
  Fill(dc, areaRect, GetRoleColor(2));
  HGDIOBJ oldFont = SelectObject(dc, font_.GetSafeHandle());
  SetBkMode(dc, TRANSPARENT);
  // Role 7 when disabled, otherwise role 8.
  SetTextColor(dc, GetRoleColor((state_ & Disabled) ? 7 : 8));
  for (int i = 0; i < EntryCount(); ++i) {
    RECT cell = ToRect(layout_.Cell(MenuArea, i));
    if (!Meets(cell, clip)) continue;
    // A 2-pixel text inset on each side of the entry.
    RECT text{cell.left + 2, cell.top, cell.right - 2, cell.bottom};
    DrawTextA(dc, Entry(i)->m_strText, -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  SetBkMode(dc, OPAQUE);
  SelectObject(dc, oldFont);
}

void CColorPalette::DrawSelection(HDC dc) const {
  if ((state_ & Disabled) || focus_.area == NoArea) return;
  bool hasFocus = ::GetFocus() == m_hWnd;
  // Without the keyboard focus, the selection shows only when keep-selection is set.
  if (!hasFocus && !props_.m_bKeepSelection) return;
  // Rings from one pixel outside the cell inward: two in role 10, covering the cell's role-11
  // frame, then one in role 9.
  RECT r = ToRect(layout_.Cell(focus_.area, focus_.index));
  InflateRect(&r, 1, 1);
  Ring(dc, r, GetRoleColor(10));
  InflateRect(&r, -1, -1);
  Ring(dc, r, GetRoleColor(10));
  InflateRect(&r, -1, -1);
  Ring(dc, r, GetRoleColor(9));
  if (!hasFocus) return;
  InflateRect(&r, -1, -1);
  // The text colour left by DrawMenu is replaced, so the dotted focus frame does not depend on the
  // menu's role colours.
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, RGB(255, 255, 255));
  DrawFocusRect(dc, &r);
}

// The frame is grown past the cell to cover the ring drawn one pixel outside it. A cell past the
// end stays empty.
RECT CColorPalette::FocusFrame(Focus f) const {
  RECT r = ToRect(layout_.Cell(f.area, f.index));
  if (IsRectEmpty(&r)) return r;
  return {r.left - 1, r.top - 1, r.right + 2, r.bottom + 2};
}

void CColorPalette::InvalidateFocus() {
  if (!created_ || focus_.area == NoArea) return;
  RECT r = FocusFrame(focus_);
  InvalidateRect(&r, FALSE);
}

// Role 0 repaints the colour areas, role 2 the menu, and the grid roles the whole grid. Any other
// role, including 1, 7, 8 and 11, repaints the whole window. UpdateWindow then paints at once.
void CColorPalette::InvalidateRole(int role) {
  if (!created_) return;
  RECT r;
  switch (role) {
  case 0: {
    RECT main = AreaRect(layout_.main), mru = AreaRect(layout_.mru);
    InvalidateRect(&main, FALSE);
    InvalidateRect(&mru, FALSE);
    break;
  }
  case 2: r = AreaRect(layout_.menu); InvalidateRect(&r, FALSE); break;
  case 3: case 4: case 5: case 6: case 9: case 10:
    r = ToRect(layout_.grid);
    InvalidateRect(&r, FALSE);
    break;
  default: Invalidate(FALSE);
  }
  UpdateWindow();
}
