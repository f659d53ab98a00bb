// Colour roles: the colour slots of a drawn control (background, text,
// frame, ...). Each role has an explicit colour and a use-default flag; the
// default comes from one static table per control class of system colour
// indices, where DerivedRole marks a role that takes another role's colour
// (the owner says which). Every flag starts at "use default"; setting a
// colour clears it for good.
#pragma once
#include <windows.h>

namespace amb {

constexpr WORD DerivedRole = 0xFFFF;

class ColorRoles {
public:
  static constexpr int MaxRoles = 16;

  // `systemIndex` (a static table of `count` entries, count <= MaxRoles)
  // stays the caller's.
  ColorRoles(const WORD* systemIndex, int count);

  int Count() const { return count_; }
  bool Has(int role) const { return role >= 0 && role < count_; }
  bool UsesDefault(int role) const { return Has(role) && useDefault_[role]; }
  // Default and derived: the owner resolves it from another role.
  bool IsDerived(int role) const { return UsesDefault(role) && table_[role] == DerivedRole; }
  // The explicit colour, or the system colour of a default role; for a
  // derived role the owner's answer comes first (see CGenericControl).
  // CLR_INVALID for a role out of range.
  COLORREF Get(int role) const;
  // Stores an explicit colour and clears the use-default flag. FALSE for a
  // role out of range.
  BOOL Set(int role, COLORREF color);

private:
  const WORD* table_;
  int count_;
  BOOL useDefault_[MaxRoles];
  COLORREF color_[MaxRoles];
};

// The colour a solid brush paints with; `fallback` for NULL, a handle that
// is no brush, or a brush that is not solid.
COLORREF SolidBrushColor(HBRUSH brush, COLORREF fallback);

} // namespace amb
