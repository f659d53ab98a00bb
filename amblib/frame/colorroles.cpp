/*
 * Keeps one colour per role of a control: the system colour named in the caller's table until Set
 * gives an explicit colour.
 */
#include "colorroles.h"

namespace amb {

ColorRoles::ColorRoles(const WORD* systemIndex, int count)
    : table_(systemIndex), count_(count < 0 ? 0 : count > MaxRoles ? MaxRoles : count) {
  for (int role = 0; role < MaxRoles; ++role) {
    useDefault_[role] = TRUE;
    color_[role] = 0;
  }
}

COLORREF ColorRoles::Get(int role) const {
  if (!Has(role)) return CLR_INVALID;
  if (!useDefault_[role]) return color_[role];
  // Without the owner's answer, a derived role falls back to the window colour.
  if (table_[role] == DerivedRole) return GetSysColor(COLOR_WINDOW);
  return GetSysColor(table_[role]);
}

BOOL ColorRoles::Set(int role, COLORREF color) {
  if (!Has(role)) return FALSE;
  color_[role] = color;
  useDefault_[role] = FALSE;
  return TRUE;
}

COLORREF SolidBrushColor(HBRUSH brush, COLORREF fallback) {
  LOGBRUSH lb;
  if (!brush || GetObjectType(brush) != OBJ_BRUSH) return fallback;
  if (GetObjectA(brush, sizeof lb, &lb) != sizeof lb || lb.lbStyle != BS_SOLID) return fallback;
  return lb.lbColor;
}

} // namespace amb
