// Rotation by any angle.
#include <cmath>

#include "base/Numeric.h"
#include "imagecore/Bilinear.h"
#include "imagecore/Image.h"

using namespace tessaro;

namespace {

using bilinear::kFractionBits;
using bilinear::kOne;

// Angles count in 1/1024 radian.
constexpr int64_t kQuarterTurn = 1608;
constexpr int64_t kHalfTurn = 3216;
// Each constant is truncated on its own, so a full turn is one more than two half turns.
constexpr int64_t kFullTurn = 6433;

// Scaled by kOne and truncated, so the largest value is kOne - 1.
int64_t sine(int64_t angle) {
  angle %= kFullTurn;
  if (angle > kHalfTurn) angle -= kFullTurn;
  if (angle < -kHalfTurn) angle += kFullTurn;
  // Uses sin(a) = sin(pi - a) to stay within a quarter turn. An angle of 3000 becomes 216, whose
  // sine of 0.2094 is returned as 214.
  const int64_t acute = std::min(std::abs(angle), kHalfTurn - std::abs(angle));
  const auto magnitude = static_cast<int64_t>(kOne * std::sin(static_cast<double>(acute) / kOne));
  return angle < 0 ? -magnitude : magnitude;
}

// Writes the colour at the fixed-point position (x, y), if four pixels of `src` surround it.
void sample(const _nib_Image& src, int64_t x, int64_t y, uint8_t* pixel) {
  // The shift rounds down, so a position just left of the picture gives -1 and is refused, where
  // division would give 0. The last column and row are refused too, as they lack a neighbour to
  // blend with.
  const int64_t column = x >> kFractionBits;
  const int64_t row = y >> kFractionBits;
  if (column < 0 || column >= src.width - 1 || row < 0 || row >= src.height - 1) return;

  const uint8_t* top = pixelOf(src, static_cast<int>(column), static_cast<int>(row));
  const uint8_t* bottom = top + src.pitch;
  const auto across = static_cast<int32_t>(x % kOne);
  const auto down = static_cast<int32_t>(y % kOne);
  for (int c = 0; c < src.channels; ++c) {
    pixel[c] = bilinear::finish(bilinear::blend(top[c], top[c + src.channels], across),
                                bilinear::blend(bottom[c], bottom[c + src.channels], across), down);
  }
}

}  // namespace

// Destination pixels that fall outside the source keep what they held, so a caller who wants a
// plain background clears `dst` first.
_nib_Result BrixRotate(const _nib_Image* src, _nib_Image* dst, float angle) {
  if (!areDistinctOfOneOrder(src, dst) || !isValidImage(src) || !isValidImage(dst)) {
    return kNibInvalidArgument;
  }
  // Negated because the loops go from each result pixel back to its place in the source, which
  // leaves no holes.
  const int64_t backward = truncateTo<int32_t>(angle * -kOne);
  const int64_t sin = sine(backward);
  const int64_t cos = sine(backward + kQuarterTurn);
  const int64_t centreX = int64_t{src->width / 2} * kOne;
  const int64_t centreY = int64_t{src->height / 2} * kOne;
  for (int y = 0; y < dst->height; ++y) {
    const int dy = y - dst->height / 2;
    for (int x = 0; x < dst->width; ++x) {
      const int dx = x - dst->width / 2;
      // Both centres coincide. Since `cos` is at most kOne - 1, angle 0 also interpolates: dx =
      // 100 gives 102300, which is 99 + 924/1024 pixels from the centre.
      sample(*src, centreX - dy * sin + dx * cos, centreY + dy * cos + dx * sin,
             pixelOf(*dst, x, y));
    }
  }
  return kNibOk;
}
