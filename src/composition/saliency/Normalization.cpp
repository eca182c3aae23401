// How VisualAttention brings maps to a common range and suppresses those without a clear peak.

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "base/ColorMath.h"
#include "base/Numeric.h"
#include "composition/saliency/VisualAttention.h"

namespace tessaro {
namespace {

constexpr float kWhite = 255;
constexpr uint8_t kMidGray = 127;

struct Gaussian {
  float factor;  // sigma, as a part of the map's longer side
  float amplitude;
};
// On a map 100 samples wide, the excitation has a sigma of 2 and the inhibition one of 25: a
// narrow lift around each sample against a broad drain from its surroundings.
constexpr Gaussian kExcitation{0.02f, 0.5f};
constexpr Gaussian kInhibition{0.25f, 1.5f};
constexpr float kConstantInhibition = 5.1f;  // 2% of full scale

constexpr float kRootOfTwoPi = 2.5066f;
// At this distance a Gaussian has fallen to 1% of its peak, as exp(-3.0349 * 3.0349 / 2) is 0.01.
constexpr double kSigmasToOnePercent = 3.0349;

template <typename Value>
struct Range {
  Value low;
  Value high;

  bool isFlat() const { return low == high; }
  // Needs a range that is not flat, or it divides by zero. In a range from 50 to 150 the value 100
  // gives 127.5.
  float stretch(Value value) const {
    return static_cast<float>(value - low) / (high - low) * kWhite;
  }
};

// `start`, widened to hold the values.
template <typename Value>
Range<Value> rangeOf(std::span<const Value> values, Range<Value> start) {
  Value low = start.low;
  Value high = start.high;
  for (const Value value : values) {
    low = std::min(low, value);
    high = std::max(high, value);
  }
  return {low, high};
}

// Starts with the bounds crossed, so that the first byte sets both. Without bytes they stay
// crossed, which does not count as flat.
Range<uint8_t> rangeOf(std::span<const uint8_t> bytes) { return rangeOf(bytes, {UINT8_MAX, 0}); }

// The sum of the bytes in single precision, which is exact until it outgrows the mantissa.
float floatSumOf(std::span<const uint8_t> bytes) {
  // 2^24 / 255 is 65793 bytes, whose sum is at most 16777215. A float still holds that exactly, so
  // adding them as integers gives the same result as adding floats.
  constexpr size_t kExactCount = (size_t{1} << std::numeric_limits<float>::digits) / UINT8_MAX;
  const auto exactEnd = bytes.begin() + std::min(bytes.size(), kExactCount);
  const int32_t exact = std::accumulate(bytes.begin(), exactEnd, int32_t{0});
  return std::accumulate(exactEnd, bytes.end(), static_cast<float>(exact));
}

// For finite values; unlike truncateTo it compiles to vector instructions.
uint8_t toByte(float value) {
  return static_cast<uint8_t>(clampToByte(static_cast<int32_t>(value)));
}

// Filters one line of `length` values that lie `step` apart. Near the ends, the taps that stay
// inside make up for the weight of the others.
template <typename Value>
void filterLine(std::span<const float> kernel, const Value* in, float* out, ptrdiff_t step,
                int length) {
  const int radius = static_cast<int>(kernel.size()) / 2;
  const float allWeight = std::accumulate(kernel.begin(), kernel.end(), 0.0f);
  for (int position = 0; position < length; ++position) {
    // Limits the taps to those over samples inside the line. With the kernel 1, 2, 1 the first
    // position uses 2 and 1, and the factor 4/3 makes up for the missing tap: a line of tens gives
    // 40 at the end as in the middle. `in` and `out` must not overlap, since later positions read
    // earlier samples again.
    const int first = std::max(radius - position, 0);
    const int end = std::min(radius + length - position, static_cast<int>(kernel.size()));
    float sum = 0;
    float usedWeight = 0;
    for (int tap = first; tap < end; ++tap) {
      sum += kernel[tap] * in[(position + tap - radius) * step];
      usedWeight += kernel[tap];
    }
    out[position * step] = sum * (allWeight / usedWeight);
  }
}

}  // namespace

int VisualAttention::iNormalizeLinearChar(uint8_t* buf, int n) {
  const std::span<uint8_t> bytes(buf, std::max(n, 0));
  const Range<uint8_t> range = rangeOf(bytes);
  if (range.isFlat()) {
    // A map without contrast becomes mid-gray instead of dividing by zero.
    std::fill(bytes.begin(), bytes.end(), kMidGray);
  } else if (range.high - range.low != UINT8_MAX) {  // full scale would come out as it is
    for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(range.stretch(byte));
  }
  return kSaliencyOk;
}

int VisualAttention::iNormalizeLinear(ImagePlane* map) {
  return iNormalizeLinearChar(map->row(0), static_cast<int>(map->samples().size()));
}

int VisualAttention::iNormalizeLinearFloat(float* buf, int n) {
  const std::span<float> values(buf, std::max(n, 0));
  const Range<float> range = rangeOf<float>(values, {kWhite, -kWhite});
  for (float& value : values) {
    // In a flat range the value equals the low bound, so the result is exactly kMidGray.
    const float stretched = range.isFlat() ? value - range.low + kMidGray : range.stretch(value);
    value = std::clamp(stretched, 0.0f, kWhite);
  }
  return kSaliencyOk;
}

int VisualAttention::iConvertFloat2UC(const ImagePlaneFloat* in, ImagePlane* out, bool stretch) {
  if (!sameSize(*in, *out)) return kMapSizeMismatch;
  const std::span<const float> values = in->samples();
  // The high bound starts at 0, so a map of negative values is stretched up to 0 and not to its
  // own maximum: from -2 to -1, the value -1 becomes 127. Without stretching, 0..1 maps to the
  // full scale.
  const Range<float> range = stretch ? rangeOf(values, {kWhite, 0}) : Range<float>{0, 1};
  std::transform(values.begin(), values.end(), out->row(0), [range](float value) {
    return range.isFlat() ? kMidGray : truncateTo<uint8_t>(range.stretch(value));
  });
  return kSaliencyOk;
}

int VisualAttention::iConvertUC2Float(const ImagePlane* in, ImagePlaneFloat* out, bool stretch) {
  if (!sameSize(*in, *out)) return kMapSizeMismatch;
  const std::span<const uint8_t> bytes = in->samples();
  const Range<uint8_t> range = rangeOf(bytes);
  std::transform(bytes.begin(), bytes.end(), out->row(0), [=](uint8_t byte) {
    if (!stretch) return static_cast<float>(byte);
    return range.isFlat() ? kWhite / 2 : range.stretch(byte);
  });
  return kSaliencyOk;
}

int VisualAttention::iNormalizeMap(ImagePlane* map) {
  if (!params_) return kModelSetupFailed;
  // Stretching comes first, so that the constant inhibition, a fixed part of the full scale,
  // weighs equally on faint and strong maps.
  iNormalizeLinear(map);
  return params_->NormReductionFlag ? iNormalizeDoGReduction(map) : iNormalizeDoG(map);
}

int VisualAttention::iNormalizeDoGReduction(ImagePlane* map) {
  const std::span<uint8_t> samples = map->samples();
  const std::span<const float> taps = gaussianFor(*map, kInhibition.factor, kInhibition.amplitude);
  const float mean = floatSumOf(samples) / static_cast<float>(samples.size());
  const float inhibition = mean * std::accumulate(taps.begin(), taps.end(), 0.0f);
  for (uint8_t& sample : samples) sample = toByte(sample - inhibition - kConstantInhibition);
  dump(*map, "%s_DOG%d_norm.pgm", mapNumber());
  return kSaliencyOk;
}

int VisualAttention::iNormalizeDoG(ImagePlane* map) {
  const std::span<uint8_t> samples = map->samples();
  const auto blur = [&](Gaussian gaussian, std::vector<float>& out, const char* dumpFormat) {
    out.resize(samples.size());
    const int status = iConvGaussianFilter(map, out.data(), gaussian.factor, gaussian.amplitude);
    return status != kSaliencyOk ? status : dumpFloats(out, dumpFormat, mapNumber());
  };
  // Both blurs must be finished before the loop below, which overwrites the map they read.
  if (const int status = blur(kExcitation, scratch_.excitation, "%s_DOG%d_exc")) return status;
  if (const int status = blur(kInhibition, scratch_.inhibition, "%s_DOG%d_inh")) return status;
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] =
        toByte(samples[i] + scratch_.excitation[i] - scratch_.inhibition[i] - kConstantInhibition);
  }
  dump(*map, "%s_DOG%d_norm.pgm", mapNumber());
  return kSaliencyOk;
}

// The result is a view of scratch_.taps and holds only until the next call.
std::span<const float> VisualAttention::gaussianFor(const ImagePlane& map, float factor,
                                                    float amplitude) {
  const float sigma = factor * static_cast<float>(std::max(map.width(), map.height()));
  int radius = std::max(truncateTo<int32_t>(sigma * kSigmasToOnePercent), 0);
  // Keeps the kernel shorter than the shorter side. A 40 x 30 map has an inhibition sigma of 10
  // and a radius of 30, which is cut to 14, or 29 taps. Sides below 4 give no positive limit, and
  // filterLine then drops the taps that stick out.
  const int fittingRadius = std::min(map.width(), map.height()) / 2 - 1;
  if (fittingRadius > 0) radius = std::min(radius, fittingRadius);
  scratch_.taps.resize(2 * static_cast<size_t>(radius) + 1);
  iGaussian1D(scratch_.taps.data(), sigma, amplitude, radius);
  return scratch_.taps;
}

int VisualAttention::iGaussian1D(float* taps, float sigma, float amplitude, int radius) {
  // `taps` needs room for 2 * radius + 1 values. They add up to roughly the amplitude unless the
  // radius cuts them short.
  const float peak = amplitude / (sigma * kRootOfTwoPi);
  taps[radius] = peak;
  for (int i = 1; i <= radius; ++i) {
    const double sigmas = static_cast<float>(i) / sigma;
    taps[radius - i] = taps[radius + i] = static_cast<float>(peak * std::exp(-sigmas * sigmas / 2));
  }
  return kSaliencyOk;
}

// Filters the rows and then the columns with the same taps, which equals a two-dimensional
// Gaussian at far less cost. The sum of the taps takes effect twice: the excitation, with 0.5, has
// a gain of about 0.25. `out` must not be scratch_.filtered, which holds the result in between.
int VisualAttention::iConvGaussianFilter(const ImagePlane* map, float* out, float factor,
                                         float amplitude) {
  const std::span<const float> kernel = gaussianFor(*map, factor, amplitude);
  if (const int status = dumpFloats(kernel, "%s_DOG%d_Gauss1D", mapNumber())) return status;
  const auto taps = static_cast<int>(kernel.size());
  scratch_.filtered.resize(map->samples().size());
  float* between = scratch_.filtered.data();
  if (const int status =
          iApplyFilterX(taps, kernel.data(), map->width(), map->height(), map->row(0), between)) {
    return status;
  }
  return iApplyFilterY(taps, kernel.data(), map->width(), map->height(), between, out);
}

int VisualAttention::iApplyFilterX(int taps, const float* kernel, int w, int h, const uint8_t* in,
                                   float* out) const {
  for (int y = 0; y < h; ++y) filterLine({kernel, kernel + taps}, in + y * w, out + y * w, 1, w);
  return dumpFloats({out, out + w * h}, "%s_DOG%d_gauss_x_f", mapNumber());
}

int VisualAttention::iApplyFilterY(int taps, const float* kernel, int w, int h, const float* in,
                                   float* out) const {
  // Samples of one column lie `w` apart, so the step is the width; this relies on rows without
  // gaps.
  for (int x = 0; x < w; ++x) filterLine({kernel, kernel + taps}, in + x, out + x, w, h);
  return dumpFloats({out, out + w * h}, "%s_DOG%d_gauss_y_f", mapNumber());
}

}  // namespace tessaro
