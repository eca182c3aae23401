/*
 * Rescales 8-bit gray pictures with fixed-point bilinear sampling. scale picks the way: a plain
 * copy for equal sizes, direct sampling for enlarging and mild shrinking, and repeated halving
 * before the sampling for strong shrinking. The halves live in temporary buffers, and without
 * memory for them the picture is sampled directly instead. An empty picture on either side leaves
 * the destination untouched.
 */
#include "imagecore/face/GrayScaling.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "base/Allocation.h"
#include "imagecore/Bilinear.h"

namespace kvintcore_VA {
namespace {

using namespace tessaro::bilinear;
using Inset = SamplePositions::Inset;

// From this reduction on, bilinear sampling would pass over whole pixels.
constexpr int32_t kHalvingRatio = 3;

template <typename Byte>
struct Plane {
  Byte* pixels;
  int32_t width;
  int32_t height;
  int32_t pitch;

  Byte* row(int32_t y) const { return pixels + static_cast<ptrdiff_t>(y) * pitch; }
  bool empty() const { return !pixels || width < 1 || height < 1; }
};
using Source = Plane<const uint8_t>;
using Destination = Plane<uint8_t>;

inline uint8_t interpolate(const uint8_t* source, ptrdiff_t pitch, int64_t x, int64_t y) {
  // In units of 1/1024, an x of 1536 is pixel 1 with a weight of 512 for its right neighbour.
  const auto rightWeight = static_cast<int32_t>(x & (kOne - 1));
  const auto lowerWeight = static_cast<int32_t>(y & (kOne - 1));
  const uint8_t* upper = source + (x >> kFractionBits) + pitch * (y >> kFractionBits);
  // On the last row the weight is 0 and the row below may not exist, so the upper row stands in
  // for it.
  const uint8_t* lower = lowerWeight != 0 ? upper + pitch : upper;
  const auto alongRow = [rightWeight](const uint8_t* left) {
    return blend(left[0], left[rightWeight != 0 ? 1 : 0], rightWeight);
  };
  return finish(alongRow(upper), alongRow(lower), lowerWeight);
}

void sample(Destination to, Source from, Inset inset) {
  const SamplePositions columns(from.width, to.width, inset);
  const SamplePositions rows(from.height, to.height, inset);
  for (int32_t y = 0; y < to.height; ++y) {
    uint8_t* out = to.row(y);
    const int64_t row = rows[y];
    for (int32_t x = 0; x < to.width; ++x) {
      out[x] = interpolate(from.pixels, from.pitch, columns[x], row);
    }
  }
}

// The means of the 2 x 2 blocks of `from`, kept in `storage`.
Source halve(Source from, std::vector<uint8_t>& storage) {
  // An odd last column or row is dropped: a width of 5 gives 2 blocks.
  const int32_t width = from.width / 2;
  const int32_t height = from.height / 2;
  storage.resize(static_cast<size_t>(width) * height);
  const Destination to{storage.data(), width, height, width};
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* upper = from.row(2 * y);
    const uint8_t* lower = from.row(2 * y + 1);
    uint8_t* out = to.row(y);
    for (ptrdiff_t x = 0; x < width; ++x) {
      // The sum of four bytes is at most 1020, and the shift rounds down, so 1, 2, 2 and 2 give 1.
      out[x] = (upper[2 * x] + upper[2 * x + 1] + lower[2 * x] + lower[2 * x + 1]) >> 2;
    }
  }
  // The view points into `storage` and holds only until that is resized or destroyed.
  return {to.pixels, width, height, width};
}

// False when there is no memory for the halves.
bool reduceByHalving(Destination to, Source from) {
  return tessaro::tryAllocating([&] {
    std::vector<uint8_t> current;
    std::vector<uint8_t> previous;
    do {
      // After the swap `from` points into `previous`, or still at the caller's pixels on the first
      // pass, so halve can overwrite `current` without destroying its own input.
      current.swap(previous);
      // Shrinking a side from 100 to 10 halves it to 50 and then to 25, where the ratio is 2 and
      // sampling takes over.
      from = halve(from, current);
    } while (from.width / to.width >= kHalvingRatio && from.height / to.height >= kHalvingRatio);
    sample(to, from, Inset::None);
  });
}

void scale(Destination to, Source from) {
  if (to.empty() || from.empty()) return;
  if (to.width == from.width && to.height == from.height) {
    // Rows are copied one by one because the two pitches may differ.
    for (int32_t y = 0; y < to.height; ++y) std::copy_n(from.row(y), from.width, to.row(y));
  } else if (to.width > from.width || to.height > from.height) {
    sample(to, from, Inset::Least);
  } else {
    // Halving a picture of a single row would leave no rows at all.
    const bool worthHalving = from.width / to.width >= kHalvingRatio && from.height > 1;
    if (!worthHalving || !reduceByHalving(to, from)) sample(to, from, Inset::None);
  }
}

}  // namespace

uint8_t IIBilinearInterp(const uint8_t* source, int32_t pitch, int64_t x, int64_t y) {
  return interpolate(source, pitch, x, y);
}

}  // namespace kvintcore_VA

void IIScaleImage(uint8_t* dst, int32_t dstWidth, int32_t dstHeight, int32_t dstPitch,
                  const uint8_t* src, int32_t srcWidth, int32_t srcHeight, int32_t srcPitch) {
  kvintcore_VA::scale({dst, dstWidth, dstHeight, dstPitch}, {src, srcWidth, srcHeight, srcPitch});
}
