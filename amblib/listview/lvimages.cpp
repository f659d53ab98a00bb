/*
 * Keeps two comctl32 image lists, one at the large icon size and one at the small, so that an
 * image has the same index in both. The list functions are bound once from comctl32.dll, and the
 * lists are made by Ensure only when every binding succeeded. ImageBits draws a picture, a bitmap
 * with an optional mask or an icon, into a colour bitmap and a one-bit mask at a list's size; Add,
 * Replace and LoadFiles give these to both lists. A missing picture becomes a blank, fully
 * transparent image.
 */
#include "lvimages.h"

#include "ambframe.h"
#include "fwgdi.h"
#include "library.h"

#include <memory>

namespace {

// comctl32's image list functions, bound on first use.
struct ImageListApi {
  // Each member has the exact type of the comctl32 function it is bound to.
  decltype(&ImageList_Create) create;
  decltype(&ImageList_Destroy) destroy;
  decltype(&ImageList_Add) add;
  decltype(&ImageList_Replace) replace;
  decltype(&ImageList_Remove) remove;
  decltype(&ImageList_GetImageCount) count;
};

const ImageListApi* Api() {
  // The static is built on the first call only; later calls reuse the same bindings.
  static const ImageListApi api = {
      amb::SystemFunction<decltype(&ImageList_Create)>("comctl32.dll", "ImageList_Create"),
      amb::SystemFunction<decltype(&ImageList_Destroy)>("comctl32.dll", "ImageList_Destroy"),
      amb::SystemFunction<decltype(&ImageList_Add)>("comctl32.dll", "ImageList_Add"),
      amb::SystemFunction<decltype(&ImageList_Replace)>("comctl32.dll", "ImageList_Replace"),
      amb::SystemFunction<decltype(&ImageList_Remove)>("comctl32.dll", "ImageList_Remove"),
      amb::SystemFunction<decltype(&ImageList_GetImageCount)>("comctl32.dll", "ImageList_GetImageCount"),
  };
  // If any one function is missing, the whole table is refused, so Ensure never makes lists it
  // could not fully use.
  bool complete = api.create && api.destroy && api.add && api.replace && api.remove && api.count;
  return complete ? &api : nullptr;
}

// Raster operation "destination AND NOT source": blacks out the image
// where the mask is 1, as an image list's masked drawing expects.
constexpr DWORD DSna = 0x00220326;

// One image at a list's size: the colour bitmap and its mask (1 =
// transparent). Without a picture both say "blank": all transparent.
class ImageBits {
public:
  ImageBits(const amb::CPicture* picture, SIZE size);
  ~ImageBits() {
    if (image_) DeleteObject(image_);
    if (mask_) DeleteObject(mask_);
  }
  ImageBits(const ImageBits&) = delete;
  ImageBits& operator=(const ImageBits&) = delete;
  bool Made() const { return image_ && mask_; }
  HBITMAP Image() const { return image_; }
  HBITMAP Mask() const { return mask_; }

private:
  void DrawBitmap(HDC image, HDC mask, const amb::CPicture& picture, SIZE size);

  HBITMAP image_ = nullptr;
  HBITMAP mask_ = nullptr;
};

ImageBits::ImageBits(const amb::CPicture* picture, SIZE size) {
  // The screen DC is needed only to make compatible objects and is released at once.
  HDC screen = GetDC(nullptr);
  image_ = CreateCompatibleBitmap(screen, size.cx, size.cy);
  // The mask is a monochrome bitmap: one plane with one bit per pixel.
  mask_ = CreateBitmap(size.cx, size.cy, 1, 1, nullptr);
  HDC imageDC = CreateCompatibleDC(screen);
  HDC maskDC = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  // If any bitmap or DC could not be made, nothing is drawn; Made() then fails when either bitmap
  // is missing.
  if (Made() && imageDC && maskDC) {
    CSelectObject keepImage(imageDC, image_);
    CSelectObject keepMask(maskDC, mask_);
    // The starting state is blank: a black image under an all-white mask, which shows as fully
    // transparent.
    PatBlt(imageDC, 0, 0, size.cx, size.cy, BLACKNESS);
    PatBlt(maskDC, 0, 0, size.cx, size.cy, WHITENESS);
    // A bitmap picture is used only when it has an image handle; otherwise an icon, if there is
    // one, is drawn.
    if (picture && picture->kind == amb::CPicture::Bitmap && picture->image) {
      DrawBitmap(imageDC, maskDC, *picture, size);
    } else if (picture && picture->icon) {
      // The icon's colour part and its mask are drawn separately, each stretched to the list's
      // size.
      DrawIconEx(imageDC, 0, 0, picture->icon, size.cx, size.cy, 0, nullptr, DI_IMAGE);
      DrawIconEx(maskDC, 0, 0, picture->icon, size.cx, size.cy, 0, nullptr, DI_MASK);
    }
  }
  if (imageDC) DeleteDC(imageDC);
  if (maskDC) DeleteDC(maskDC);
}

void ImageBits::DrawBitmap(HDC image, HDC mask, const amb::CPicture& picture, SIZE size) {
  BITMAP bm = {};
  // A bitmap that cannot be read or has no width or height leaves the blank image in place.
  if (!GetObjectA(picture.image, sizeof bm, &bm) || bm.bmWidth < 1 || bm.bmHeight < 1) return;
  HDC source = CreateCompatibleDC(image);
  if (!source) return;
  // COLORONCOLOR drops pixels when shrinking instead of blending them, so the mask keeps only pure
  // black and white.
  SetStretchBltMode(image, COLORONCOLOR);
  SetStretchBltMode(mask, COLORONCOLOR);
  {
    CSelectObject keep(source, picture.image);
    StretchBlt(image, 0, 0, size.cx, size.cy, source, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
  }
  // With a mask, it is stretched like the image; then the image is blacked out wherever the mask
  // is 1.
  if (picture.mask) {
    CSelectObject keep(source, picture.mask);
    StretchBlt(mask, 0, 0, size.cx, size.cy, source, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    // In a blit from a monochrome source, mask bits of 1 become the background colour (white) and
    // bits of 0 the text colour (black), so DSna clears exactly the transparent pixels.
    SetBkColor(image, RGB(255, 255, 255));
    SetTextColor(image, RGB(0, 0, 0));
    BitBlt(image, 0, 0, size.cx, size.cy, mask, 0, 0, DSna);
  } else {
    // Without a mask, an all-black mask makes the whole image opaque.
    PatBlt(mask, 0, 0, size.cx, size.cy, BLACKNESS);
  }
  DeleteDC(source);
}

HIMAGELIST CreateList(SIZE size) {
  // 24-bit colour with masks; the list starts with room for 4 images and grows by 4.
  return Api()->create(size.cx, size.cy, ILC_COLOR24 | ILC_MASK, 4, 4);
}

// A picture from a file for one list; NULL when the name is empty or the
// file does not load.
std::unique_ptr<amb::CPicture> LoadFilePicture(const CString& name, WORD sizeFlag) {
  if (name.IsEmpty()) return nullptr;
  // The loaded picture is owned by the unique_ptr and freed after its bits are copied.
  return std::unique_ptr<amb::CPicture>(amb::LoadPicture(WORD(PIC_LoadFile | sizeFlag), name, ""));
}

const CString& NameAt(const CStringArray& names, int i) {
  static const CString none;
  // Past the end of the array an empty name comes back, so the shorter of two name arrays reads as
  // empty names.
  return i < names.GetSize() ? names[i] : none;
}

} // namespace

// The lists exist as a pair or not at all: if only one could be made, it is destroyed again.
bool CImageListPair::Ensure() {
  if (Exists()) return true;
  if (!Api()) return false;
  large_ = CreateList(amb::LargeIconSize());
  small_ = CreateList(amb::SmallIconSize());
  if (large_ && small_) return true;
  Release();
  return false;
}

void CImageListPair::Release() {
  // With nothing to destroy, Api is not called.
  if (!large_ && !small_) return;
  const ImageListApi* api = Api();
  if (large_) api->destroy(large_);
  if (small_) api->destroy(small_);
  large_ = small_ = nullptr;
}

// Only the large list is counted; the two are kept at the same length.
int CImageListPair::Count() const { return Exists() ? Api()->count(large_) : 0; }

int CImageListPair::AddPair(const amb::CPicture* large, const amb::CPicture* small) {
  // Both bitmaps are made before either list changes, so a failure here leaves both lists as they
  // were.
  ImageBits big(large, amb::LargeIconSize());
  ImageBits little(small, amb::SmallIconSize());
  if (!big.Made() || !little.Made()) return -1;
  int index = Api()->add(large_, big.Image(), big.Mask());
  if (index < 0) return -1;
  // The small image must land at the same index as the large one. For example, if the large list
  // returns 5 and the small one returns -1 or 4, image 5 is removed from the large list again.
  if (Api()->add(small_, little.Image(), little.Mask()) != index) {
    // Keep both in step: take the large one back out.
    Api()->remove(large_, index);
    return -1;
  }
  return index;
}

int CImageListPair::Add(const amb::CPicture* picture) {
  if (!Ensure()) return -1;
  // The same picture is scaled to both sizes.
  return AddPair(picture, picture);
}

bool CImageListPair::Replace(int index, const amb::CPicture* picture) {
  // Before the lists exist the count is 0, so every index fails here.
  if (index < 0 || index >= Count()) return false;
  ImageBits big(picture, amb::LargeIconSize());
  ImageBits little(picture, amb::SmallIconSize());
  if (!big.Made() || !little.Made()) return false;
  // The small list is replaced only after the large one has been.
  return Api()->replace(large_, index, big.Image(), big.Mask()) &&
         Api()->replace(small_, index, little.Image(), little.Mask());
}

bool CImageListPair::Remove(int index) {
  // The range check also rejects -1, which the list functions take to mean all images; only
  // RemoveAll passes -1.
  if (index < 0 || index >= Count()) return false;
  return Api()->remove(large_, index) && Api()->remove(small_, index);
}

bool CImageListPair::RemoveAll() {
  if (!Exists()) return true;
  return Api()->remove(large_, -1) && Api()->remove(small_, -1);
}

void CImageListPair::LoadFiles(const CStringArray& large, const CStringArray& small) {
  // Any old lists are destroyed first, so the files replace every image.
  Release();
  int count = large.GetSize() > small.GetSize() ? large.GetSize() : small.GetSize();
  if (count == 0 || !Ensure()) return;
  for (int i = 0; i < count; ++i) {
    // An empty name in one size falls back to the same slot in the other size. For example, large
    // {"a", ""} and small {"b"} give slot 0 "a"/"b" and slot 1 no name in either size, which adds
    // a blank image.
    const CString& bigName = NameAt(large, i).IsEmpty() ? NameAt(small, i) : NameAt(large, i);
    const CString& littleName = NameAt(small, i).IsEmpty() ? NameAt(large, i) : NameAt(small, i);
    auto big = LoadFilePicture(bigName, PIC_SizeLarge);
    auto little = LoadFilePicture(littleName, PIC_SizeSmall);
    // Loading stops at the first pair that cannot be added, and the images already added are kept.
    if (AddPair(big.get(), little.get()) < 0) return;
  }
}
