// The property names the designer's editors write besides the controls'
// own blocks.
#pragma once

namespace amb::designer {

// The spin field's settings, raw: minimum, maximum, increment, decimal
// adjust (16 bytes).
constexpr const char* SpinProperty = "AK:SpinField";
// Which fonts a font-name box lists: "YES" or "NO" each.
constexpr const char* FontPrinterProperty = "AK:FontNamePrinter";
constexpr const char* FontScreenProperty = "AK:FontNameScreen";
// The directory a directory box lists in the designer (text; missing or
// empty: the current directory of the current drive).
constexpr const char* DirectoryProperty = "AK:DirPath";
// The design-time picture list of picture boxes.
constexpr const char* PictureProperty = "AK:PicItems";

} // namespace amb::designer
