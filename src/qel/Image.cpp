// The functions over image_s.
#include "base/Allocation.h"
#include "base/ColorMath.h"
#include "qel/Color.h"
#include "qel/Error.h"
#include "qel/Grid.h"

using namespace tessaro;
using namespace tessaro::qel;

namespace {

size_t byteCount(const image_s& image) { return cellCount(image) * kBytesPerPixel; }

uint8_t* pixelAt(const image_s& image, int x, int y) {
  return image.pixels + cellIndex(image, x, y) * kBytesPerPixel;
}

}  // namespace

image_s* image_init() {
  image_s* image = make<image_s>().release();
  if (!image) QEL_FAIL("image_init: Out of memory");
  return image;
}

int image_create(image_s* image, int width, int height) {
  image->pixels = allocateCells<uint8_t>(*image, width, height, kBytesPerPixel);
  return image->pixels ? kOk : kFailed;
}

int image_free(image_s* image) {
  delete[] image->pixels;
  image->pixels = nullptr;
  return kOk;
}

int image_kill(image_s* image) {
  delete image;
  return kOk;
}

int image_reset(image_s* image) {
  std::fill_n(image->pixels, byteCount(*image), 0);
  return kOk;
}

int image_copy(image_s* destination, const image_s* source) {
  if (!sameSize(*destination, *source)) return QEL_FAIL("image_copy: Size does not match");
  std::copy_n(source->pixels, byteCount(*source), destination->pixels);
  return kOk;
}

int image_pget(const image_s* image, int x, int y, int* r, int* g, int* b) {
  if (!contains(*image, x, y)) {
    *r = *g = *b = 0;
    return kFailed;
  }
  const uint8_t* pixel = pixelAt(*image, x, y);
  *r = pixel[0];
  *g = pixel[1];
  *b = pixel[2];
  return kOk;
}

int image_pset(image_s* image, int x, int y, int r, int g, int b) {
  if (!contains(*image, x, y)) return QEL_FAIL("image_pset: out of range\n");
  uint8_t* pixel = pixelAt(*image, x, y);
  for (const int component : {r, g, b}) *pixel++ = static_cast<uint8_t>(clampToByte(component));
  return kOk;
}
