// The outline stream's records and bytes (no windows.h).
#include "stream.h"

#include "fwcore.h"

namespace outline {
namespace {

// The three stored classes. Fields are read only for schema 1.
class COutlineItem : public CObject {
  DECLARE_SERIAL(COutlineItem)
public:
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      // The store and load branches must list the fields in the same order. The text goes through
      // a CString on both sides.
      ar << r.level << r.picture << r.picture2 << r.font << r.color << r.flags << r.value << CString(r.text);
    } else if (ar.GetObjectSchema() == 1) {
      CString text;
      ar >> r.level >> r.picture >> r.picture2 >> r.font >> r.color >> r.flags >> r.value >> text;
      r.text = text.str();
    }
  }
  ItemRecord r;
};

class COutlinePicture : public CObject {
  DECLARE_SERIAL(COutlinePicture)
public:
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      // These fields are already 16-bit, so narrowing them to WORD here and widening them back on
      // load loses nothing.
      ar << WORD(r.loadFlags) << CString(r.fileName) << CString(r.resourceName);
    } else if (ar.GetObjectSchema() == 1) {
      WORD flags = 0;
      CString file, resource;
      ar >> flags >> file >> resource;
      r.loadFlags = flags;
      r.fileName = file.str();
      r.resourceName = resource.str();
    }
  }
  PictureRecord r;
};

class COutlineFont : public CObject {
  DECLARE_SERIAL(COutlineFont)
public:
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << WORD(r.pointSize) << WORD(r.styleFlags) << CString(r.face);
    } else if (ar.GetObjectSchema() == 1) {
      WORD size = 0, style = 0;
      CString face;
      ar >> size >> style >> face;
      r.pointSize = size;
      r.styleFlags = style;
      r.face = face.str();
    }
  }
  FontRecord r;
};

IMPLEMENT_SERIAL_NAMED(COutlineItem, CObject, 1, "OBITEM")
IMPLEMENT_SERIAL_NAMED(COutlinePicture, CObject, 1, "OBPIC")
IMPLEMENT_SERIAL_NAMED(COutlineFont, CObject, 1, "OBFONT")

// Writes one array: the count, then each record as a tagged object. The
// archive knows objects by address (one written twice is a reference), so
// every record gets an object of its own that lives until the end.
template <class Stored, class Record>
void storeArray(CArchive& ar, const std::vector<Record>& records, std::vector<Stored>& objects) {
  // The vector is sized once, before any write, so no element moves after WriteObject has taken
  // its address. Each record also gets a distinct address, so none is written as a reference to
  // another.
  objects.resize(records.size());
  ar.WriteCount(DWORD(records.size()));
  for (size_t i = 0; i < records.size(); ++i) {
    objects[i].r = records[i];
    ar.WriteObject(&objects[i]);
  }
}

// Reads one array; false when an element is NULL.
template <class Stored, class Record>
bool loadArray(CArchive& ar, const CRuntimeClass* cls, std::vector<Record>& records) {
  CObArray array(cls, true);
  array.Serialize(ar);
  records.clear();
  records.reserve(size_t(array.GetSize()));
  for (int i = 0; i < array.GetSize(); ++i) {
    auto* stored = static_cast<Stored*>(array.GetAt(i));
    if (!stored) return false;
    records.push_back(std::move(stored->r));
  }
  return true;
}

} // namespace

std::vector<uint8_t> writeOutline(const OutlineBlob& blob) {
  CMemFile file(1024);
  CArchive ar(&file, CArchive::store, 512);
  std::vector<COutlineItem> items;
  std::vector<COutlinePicture> pictures;
  std::vector<COutlineFont> fonts;
  storeArray(ar, blob.items, items);
  storeArray(ar, blob.pictures, pictures);
  storeArray(ar, blob.fonts, fonts);
  // The trailer follows the three arrays. parseOutline reads it back in this order and then checks
  // the magic.
  ar << WORD(kOutlineMagic) << DWORD(blob.style) << blob.indent << blob.topIndex;
  // Close flushes the archive's 512-byte buffer into the memory file. Reading the file's data
  // before this call would miss the tail.
  ar.Close();
  return std::vector<uint8_t>(file.GetData(), file.GetData() + file.GetLength());
}

std::optional<OutlineBlob> parseOutline(const uint8_t* data, size_t size) {
  // Caps the size at the largest positive 32-bit value before it is narrowed to UINT for the
  // memory file.
  if (!data || size > 0x7FFFFFFF) return std::nullopt;
  OutlineBlob blob;
  try {
    CMemFile file(data, UINT(size));
    CArchive ar(&file, CArchive::load, 512);
    if (!loadArray<COutlineItem>(ar, RUNTIME_CLASS(COutlineItem), blob.items) ||
        !loadArray<COutlinePicture>(ar, RUNTIME_CLASS(COutlinePicture), blob.pictures) ||
        !loadArray<COutlineFont>(ar, RUNTIME_CLASS(COutlineFont), blob.fonts))
      return std::nullopt;
    WORD magic = 0;
    DWORD style = 0;
    ar >> magic >> style >> blob.indent >> blob.topIndex;
    blob.style = style;
    // The whole trailer is read before the magic is compared. A stream with the wrong magic is
    // still dropped as a whole.
    if (magic != kOutlineMagic) return std::nullopt;
  } catch (CArchiveException* e) {
    e->Delete();
    return std::nullopt;
  } catch (CFileException* e) {
    e->Delete();
    return std::nullopt;
  }
  // Checks run only on a completely read blob, so a stream cut short never reaches them.
  if (!validOutline(blob)) return std::nullopt;
  return blob;
}

bool validOutline(const OutlineBlob& blob) {
  if (blob.indent < 0 || blob.indent > 255) return false;
  // -1 means none; any other index must lie within the array. With 3 pictures, 2 passes, while 3
  // and -2 fail.
  auto inside = [](int32_t index, size_t count) { return index == -1 || (index >= 0 && size_t(index) < count); };
  int32_t previous = -1;
  for (size_t i = 0; i < blob.items.size(); ++i) {
    const ItemRecord& item = blob.items[i];
    if (item.level == -1 && i == 0) {  // the root
    } else if (item.level < 0 || item.level > previous + 1) {
      return false;
    }
    if (!inside(item.picture, blob.pictures.size()) || !inside(item.picture2, blob.pictures.size()) ||
        !inside(item.font, blob.fonts.size()))
      return false;
    // After the root or at the start, previous is -1, so the next item must be level 0.
    previous = item.level;
  }
  return true;
}

int savedPointSize(long lfHeight, int pixelsPerInch, int metricsPoints) {
  // A positive height is a cell height, not an em height, so the caller's metrics size is used. A
  // dpi of zero or less also falls back to it.
  if (lfHeight >= 0 || pixelsPerInch <= 0) return metricsPoints;
  // Negating is done in 64 bits, so the most negative long cannot overflow.
  long long em = -static_cast<long long>(lfHeight);
  // Rounds to the nearest point. For example, -13 at 96 dpi gives (936+48)/96 = 10, since the
  // exact value is 9.75.
  return int((em * 72 + pixelsPerInch / 2) / pixelsPerInch);
}

} // namespace outline
