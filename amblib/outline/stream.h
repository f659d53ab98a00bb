// The outline stream: a box's whole tree, with the pictures and fonts its
// entries use and its layout settings, as archive bytes. No windows.h: the
// Win32 shell (streamexports.cpp) fills an OutlineBlob from a box and
// builds a box from one; everything about the bytes is here.
//
// Layout: the item array ("OBITEM" objects), the picture array ("OBPIC"),
// the font array ("OBFONT"), each a count and tagged objects; then the
// 16-bit magic 0x8759, the box's style, indentation and top index (32 bits
// each). The stream has no class tag of its own. Records are schema 1; a
// record of another schema is read without fields (its defaults).
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace outline {

struct ItemRecord {
  int32_t level = 0;      // -1: the root (first record only)
  int32_t picture = -1;   // index into the pictures, -1 none
  int32_t picture2 = -1;  // shown while selected
  int32_t font = -1;      // index into the fonts; 0 and -1: the box's font
  uint32_t color = 0;
  uint32_t flags = 0;
  int32_t value = 0;
  std::string text;
  bool operator==(const ItemRecord&) const = default;
};

struct PictureRecord {
  uint16_t loadFlags = 0;  // as AmbPicLoad takes them
  std::string fileName;
  std::string resourceName;
  bool operator==(const PictureRecord&) const = default;
};

struct FontRecord {
  uint16_t pointSize = 0;
  uint16_t styleFlags = 0;  // 2 italic, 4 underline, 8 bold, 16 strike-out
  std::string face;
  bool operator==(const FontRecord&) const = default;
};

struct OutlineBlob {
  std::vector<ItemRecord> items;  // the root (optional) first, then pre-order
  std::vector<PictureRecord> pictures;
  std::vector<FontRecord> fonts;  // font 0: the box's own font
  uint32_t style = 0;
  int32_t indent = 0;
  int32_t topIndex = 0;
  bool operator==(const OutlineBlob&) const = default;
};

constexpr uint16_t kOutlineMagic = 0x8759;

// The stream's bytes. Throws CMemoryException when memory is short.
std::vector<uint8_t> writeOutline(const OutlineBlob& blob);

// The blob in the bytes, or nothing when they are not a stream a box can
// take (see `validOutline`); bytes after the top index are ignored.
// Throws CMemoryException when memory is short.
std::optional<OutlineBlob> parseOutline(const uint8_t* data, size_t size);

// What a box can be built from: every record present (no NULL element);
// level -1 only for the first item; then each level from 0 to one more
// than the level before (the first one 0); picture and font indexes -1 or
// inside their arrays; an indentation of 0 to 255.
bool validOutline(const OutlineBlob& blob);

// The point size saved for a font: from its LOGFONT height when that is an
// em height (negative), rounded, so that loading the font by that size
// gives the same height back; otherwise the size measured from its metrics
// (`metricsPoints`, rounded by the caller).
int savedPointSize(long lfHeight, int pixelsPerInch, int metricsPoints);

} // namespace outline
