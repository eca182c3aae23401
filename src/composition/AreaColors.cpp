// The colours that VAArrange judges its areas by.

#include <algorithm>
#include <array>
#include <atomic>
#include <limits>

#include "composition/ErrorLine.h"
#include "composition/VAArrange.h"
#include "composition/saliency/DebugFiles.h"
#include "imagecore/Image.h"
#include "tessaro/Qel.h"

namespace tessaro {
namespace {

constexpr int kHueByte = 0, kSaturationByte = 1, kValueByte = 2;
// A byte cannot hold 360 degrees, so hues are stored as steps of this width.
constexpr int kDegreesPerHue = 360 / VAArrange::kHueCount;

// Calls visit(column, row) for every pixel of the box.
template <typename Box, typename Visit>
void forEachPixel(Box box, Visit visit) {
  // Right and bottom are exclusive, and a box whose edges are reversed visits nothing.
  for (int row = box.top; row < box.bottom; ++row) {
    for (int column = box.left; column < box.right; ++column) visit(column, row);
  }
}

}  // namespace

VAArrange::Box VAArrange::Box::within(const _nib_Image& image) const {
  // A box beyond the image comes out reversed: 120 to 150 in an image 100 wide becomes 120 to 100.
  // area and forEachPixel take that as empty.
  return {std::max(left, 0), std::max(top, 0), std::min(right, image.width),
          std::min(bottom, image.height)};
}

// Each side is raised to 0 by itself, or two negative ones would multiply to a positive area.
int VAArrange::Box::area() const { return std::max(right - left, 0) * std::max(bottom - top, 0); }

VAArrange::Box VAArrange::part(int i, Quadrant quadrant) const {
  Box box = whole(i);
  // The middle belongs to the right and lower parts, so the quadrants do not overlap. From 10 to
  // 15 the middle is 12: columns 10 and 11 are left, 12 to 14 right.
  const int middleX = (box.left + box.right) >> 1;
  const int middleY = (box.top + box.bottom) >> 1;
  (quadrant.right ? box.left : box.right) = middleX;
  (quadrant.lower ? box.top : box.bottom) = middleY;
  return box;
}

VAArrange::Channel VAArrange::hueOf(const _nib_Image& colors) { return {colors, kHueByte}; }

VAArrange::Channel VAArrange::saturationOf(const _nib_Image& colors) {
  return {colors, kSaturationByte};
}

VAArrange::Channel VAArrange::redOf(const _nib_Image& small) {
  // Which byte holds red depends on the pixel order of the image.
  return {small, kPixelLayouts[small.order].red};
}

int VAArrange::Channel::at(int column, int row) const {
  return pixelOf(image, column, row)[offset];
}

int64_t VAArrange::Channel::sum(Box box) const {
  // In 32 bits the total could overflow from about 8.4 million pixels of 255 on.
  int64_t total = 0;
  forEachPixel(box.within(image), [&](int column, int row) { total += at(column, row); });
  return total;
}

int VAArrange::Channel::mean(Box box) const {
  // Divides by the pixels inside the image, the same ones that sum adds up, and gives 0 if there
  // are none.
  const int area = box.within(image).area();
  return area == 0 ? 0 : static_cast<int>(sum(box) / area);
}

// The mean of the middle of the image over the mean of the rest.
float VAArrange::Channel::centreContrast() const {
  // The middle is half as wide and half as high as the image. At 100 by 80 it spans columns 25 to
  // 74 and rows 20 to 59, which is 2000 of 8000 pixels and matches the quarter taken below.
  const int quarterX = image.width / 4;
  const int quarterY = image.height / 4;
  const int64_t inside = sum({quarterX, quarterY, 3 * quarterX, 3 * quarterY});
  const int64_t outside = sum({0, 0, image.width, image.height}) - inside;
  // Tested first, so an image that is 0 throughout gives 0 and not infinity.
  if (inside == 0) return 0;
  if (outside == 0) return std::numeric_limits<float>::infinity();
  const int pixels = image.width * image.height;
  const int insidePixels = pixels / 4;
  return (static_cast<float>(inside) / insidePixels) /
         (static_cast<float>(outside) / (pixels - insidePixels));
}

int VAArrange::mainHue(const _nib_Image& colors, Box box) {
  box = box.within(colors);
  if (box.area() == 0) return 0;
  // Has a place for each value of a byte, so pixels without a hue can be counted unchecked. The
  // search below leaves them out by stopping at kHueCount.
  std::array<int, UINT8_MAX + 1> counts{};
  forEachPixel(box, [&](int column, int row) { ++counts[hueOf(colors).at(column, row)]; });
  int best = 0;
  for (int hue = 1; hue < kHueCount; ++hue) {
    // A tie goes to the higher hue. If no pixel has a hue below kHueCount, all counts tie at 0 and
    // the result is kHueCount - 1.
    if (counts[hue] >= counts[best]) best = hue;
  }
  return best;
}

int VAArrange::gethueavg(const _nib_Image* colors, int i) const {
  int64_t total = 0;
  int counted = 0;
  forEachPixel(whole(i).within(*colors), [&](int column, int row) {
    const int hue = hueOf(*colors).at(column, row);
    // Such pixels are missing from both the total and the count, so they do not shift the mean.
    if (hue >= kHueCount) return;
    total += hue;
    ++counted;
  });
  return counted == 0 ? 0 : static_cast<int>(total / counted);
}

int VAArrange::hueIn(const _nib_Image* colors, int i, Quadrant quadrant) const {
  return mainHue(*colors, part(i, quadrant));
}

int VAArrange::saturationIn(const _nib_Image* colors, int i, Quadrant quadrant) const {
  return saturationOf(*colors).mean(part(i, quadrant));
}

int VAArrange::redIn(const _nib_Image* small, int i, Quadrant quadrant) const {
  return redOf(*small).mean(part(i, quadrant));
}

void VAArrange::CvtColor(const _nib_Image* small, _nib_Image* colors) {
  const PixelLayout& layout = kPixelLayouts[small->order];
  // The box is that of `small`, so `colors` must be at least as large.
  forEachPixel(Box{0, 0, small->width, small->height}, [&](int column, int row) {
    const uint8_t* in = pixelOf(*small, column, row);
    int degrees = 0, saturation = 0, value = 0;
    rgb2hsv(in[layout.red], in[layout.green], in[layout.blue], &degrees, &saturation, &value);
    uint8_t* out = pixelOf(*colors, column, row);
    // A negative angle stands for a colour without hue and must not reach the division, which
    // would make it an ordinary step or a wrapped byte.
    out[kHueByte] = degrees < 0 ? kNoHue : degrees / kDegreesPerHue;
    out[kSaturationByte] = saturation;
    out[kValueByte] = value;
  });
}

int VAArrange::saveImage(const _nib_Image* small, const _nib_Image* colors) {
  // Atomic, so that calls on several threads get different numbers. The number is taken once below
  // and shared by the files of one call.
  static std::atomic<int> calls = 0;
  const int call = calls++;
  // One buffer serves for all the files, since saveLarger overwrites each of its pixels.
  const ImagePtr gray(BrixCreate(small->width, small->height, kNibGray));
  if (!gray) return stepFailed("BrixCreate", kNibBindFailed);

  // Writes the larger of two channels at each pixel; the same channel given twice comes out
  // unchanged.
  const auto saveLarger = [&](const char* format, Channel first, Channel second) {
    forEachPixel(Box{0, 0, gray->width, gray->height}, [&](int column, int row) {
      *pixelOf(*gray, column, row) = std::max(first.at(column, row), second.at(column, row));
    });
    const std::string path = dumpName(format, "test", call);
    return save_pgm(gray->buffer, gray->width, gray->height, path.c_str()) == 0;
  };
  const Channel hue = hueOf(*colors), saturation = saturationOf(*colors), red = redOf(*small);
  // Stops at the first file that cannot be written; those before it remain.
  const bool saved = saveLarger("%s_%d_hue_img.pgm", hue, hue) &&
                     saveLarger("%s_%d_sat_img.pgm", saturation, saturation) &&
                     saveLarger("%s_%d_red_img.pgm", red, red) &&
                     saveLarger("%s_%d_ref_img.pgm", saturation, red);
  return saved ? kNibOk : kNibFileNotOpened;
}

}  // namespace tessaro
