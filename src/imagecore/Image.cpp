// Creating, wrapping and addressing images.
#include "imagecore/Image.h"

#include <cstring>
#include <functional>

#include "base/Allocation.h"

namespace tessaro {
namespace {

// An owning image whose pixels are not yet set.
ImagePtr allocate(int width, int height, _nib_PixelOrder order) {
  // The order must be known before the next statement uses it as an index into kPixelLayouts;
  // describeImage would test it too late.
  if (!isKnownOrder(order)) return nullptr;
  // Rows are packed without padding, and describeImage keeps pitch times height within INT32_MAX.
  // At three bytes a pixel, 50000 x 20000 is refused, because 150000 exceeds INT32_MAX / 20000 =
  // 107374.
  const auto record =
      describeImage(nullptr, width, height, int64_t{width} * kPixelLayouts[order].bytes, order);
  if (!record) return nullptr;
  return guarded(nullptr, [&] {
    ImagePtr image(new _nib_Image(*record));
    image->buffer = new uint8_t[rowBytes(*image) * height];
    // Set only once the buffer exists: if new[] throws, ImagePtr deletes a record that still owns
    // no pixels.
    image->isOwnBuffer = 1;
    return image;
  });
}

}  // namespace

}  // namespace tessaro

using namespace tessaro;

// The caller owns the result and gives it back through BrixDispose. Null means that the numbers
// describe no image or that memory ran out.
_nib_Image* BrixCreate(int width, int height, _nib_PixelOrder order, const nib_PackedUchar& fill) {
  ImagePtr image = allocate(width, height, order);
  if (image) BrixClear(image.get(), fill);
  return image.release();
}

_nib_Image* BrixCreate(int width, int height, _nib_PixelOrder order) {
  return BrixCreate(width, height, order, nib_PackedUchar{});
}

// The pixels are borrowed, not copied: they must outlive the image, and BrixDispose leaves them
// alone because describeImage sets isOwnBuffer to 0.
_nib_Image* BrixCreateAttatchData(uint8_t* pixels, int width, int height, int pitch,
                                  _nib_PixelOrder order) {
  const auto record = describeImage(pixels, width, height, pitch, order);
  if (!pixels || !record) return nullptr;
  return make<_nib_Image>(*record).release();
}

_nib_Result BrixReplaceAttatchedData(_nib_Image* image, uint8_t* pixels, int width, int height,
                                     int pitch, _nib_PixelOrder order) {
  const auto record = describeImage(pixels, width, height, pitch, order);
  // An image that owns its buffer is refused, since overwriting the pointer would leak it.
  // Everything is tested before the assignment, so a failed call leaves the record as it was.
  if (!image || image->isOwnBuffer != 0 || !pixels || !record) {
    return kNibInvalidArgument;
  }
  *image = *record;
  return kNibOk;
}

_nib_Image* BrixCreateFromData(const uint8_t* pixels, int width, int height, int pitch,
                               _nib_PixelOrder order) {
  // The cast only serves to fill a record; BrixCopy takes it as const and reads from it.
  const auto source = describeImage(const_cast<uint8_t*>(pixels), width, height, pitch, order);
  if (!pixels || !source) return nullptr;
  // The copy has packed rows, whatever the pitch of the source. Size and order match by
  // construction, so the result of BrixCopy is not looked at.
  ImagePtr image = allocate(width, height, order);
  if (image) BrixCopy(&*source, image.get());
  return image.release();
}

_nib_Image* BrixCreateClone(const _nib_Image* image) {
  if (!image) return nullptr;
  return BrixCreateFromData(image->buffer, image->width, image->height, image->pitch, image->order);
}

_nib_Image* BrixCreateCrop(const _nib_Image* image, nib_Rect rect) {
  if (!isValidImage(image) || !liesInside(rect, *image)) return nullptr;
  // liesInside accepts empty rectangles, even at x == image->width, so they are turned away before
  // an address is formed.
  if (rect.width == 0 || rect.height == 0) return nullptr;
  return BrixCreateFromData(pixelOf(*image, rect.x, rect.y), rect.width, rect.height, image->pitch,
                            image->order);
}

// Clearing the caller's pointer makes a second call harmless, but other copies of that pointer are
// left dangling.
void BrixDispose(_nib_Image** image) {
  if (!image || !*image) return;
  if ((*image)->isOwnBuffer != 0) delete[](*image)->buffer;
  delete *image;
  *image = nullptr;
}

_nib_Result BrixClear(_nib_Image* image, nib_PackedUchar fill) {
  if (!isValidImage(image)) return kNibInvalidArgument;
  for (int x = 0; x < image->width; ++x) BrixSetPixel(image, x, 0, fill);
  for (int y = 1; y < image->height; ++y) {
    // Row 0 is the pattern for the rest. Only rowBytes are copied, so padding between rows keeps
    // its contents.
    std::memcpy(rowOf(*image, y), image->buffer, rowBytes(*image));
  }
  return kNibOk;
}

_nib_Result BrixClear(_nib_Image* image) { return BrixClear(image, nib_PackedUchar{}); }

// Nothing is checked here: the image must exist, and the caller keeps x and y in range.
uint8_t* BrixGetPointer(_nib_Image* image, int x, int y) { return pixelOf(*image, x, y); }

const uint8_t* BrixGetConstPointer(const _nib_Image* image, int x, int y) {
  return pixelOf(*image, x, y);
}

nib_PackedUchar BrixGetPixel(const _nib_Image* image, int x, int y) {
  return BrixGetPixel(image, pixelOf(*image, x, y));
}

nib_PackedUchar BrixGetPixel(const _nib_Image* image, const uint8_t* pixel) {
  nib_PackedUchar value{};
  withPixelSize(image->channels, [&](auto size) { std::memcpy(value.bytes, pixel, size); });
  return value;
}

void BrixSetPixel(_nib_Image* image, int x, int y, nib_PackedUchar value) {
  if (!image || x < 0 || y < 0 || x >= image->width || y >= image->height) return;
  BrixSetPixel(image, pixelOf(*image, x, y), value);
}

void BrixSetPixel(_nib_Image* image, uint8_t* pixel, nib_PackedUchar value) {
  if (!image) return;
  // Up to the last whole pixel: wrapped memory may end with it, whatever the pitch.
  const uint8_t* last = pixelOf(*image, image->width - 1, image->height - 1);
  if (std::less<>{}(pixel, image->buffer) || std::less<>{}(last, pixel)) return;
  withPixelSize(image->channels, [&](auto size) { std::memcpy(pixel, value.bytes, size); });
}

// The layout {3, 2, 1, 0, kNoAlpha} yields red 2, green 1, blue 0 and alpha -1, so test alpha
// before using it as an offset. An unknown order yields four zeros.
void BrixGetRgbOffset(_nib_PixelOrder order, int& red, int& green, int& blue, int& alpha) {
  const PixelLayout layout = isKnownOrder(order) ? kPixelLayouts[order] : PixelLayout{};
  red = layout.red;
  green = layout.green;
  blue = layout.blue;
  alpha = layout.alpha;
}
