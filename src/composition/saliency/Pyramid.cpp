// How VisualAttention reduces a channel picture level by level and compares the levels.

#include <algorithm>

#include "composition/saliency/VisualAttention.h"

namespace tessaro {
namespace {

// The band along the edges that is faded out is this part of the saliency map's longer side.
constexpr int kBorderDivisor = 20;

// The weights add up to 32. Their number is even, so the window is centred between the two samples
// that an output stands for.
constexpr int kBinomialTaps[] = {1, 5, 10, 10, 5, 1};
// The window of output `i` starts two samples before its pair 2i and 2i + 1, so output 3 reads
// samples 4 to 9.
constexpr int kTapsBeforePair = 2;

// Halving rounds down but stops at 1: 7 becomes 3, and 1 stays 1. An empty line is refused.
bool isHalfOf(int reduced, int length) { return length >= 1 && reduced == std::max(length / 2, 1); }

// Output `i` of the 6-tap reduction of a line of `length` samples that lie `step` apart.
uint8_t sixTapSample(const uint8_t* line, ptrdiff_t step, int length, int i) {
  // Three samples become one, for which the general window would weigh them 10, 10, 5 and lean
  // towards the first. The weights 1, 2, 1 keep the result centred.
  if (length == 3) return (line[0] + 2 * line[step] + line[2 * step]) / 4;
  int sum = 0;
  int weights = 0;
  // Taps beyond the ends are left out and the divisor shrinks with them, so a flat line keeps its
  // value up to the edge. In a line of 8, output 0 uses samples 0 to 3 with the weights 10 + 10 +
  // 5 + 1 = 26.
  int position = 2 * i - kTapsBeforePair;
  for (const int weight : kBinomialTaps) {
    if (position >= 0 && position < length) {
      sum += weight * line[position * step];
      weights += weight;
    }
    ++position;
  }
  // The divisor cannot be zero while `i` is below the reduced length, because sample 2i then lies
  // inside the line.
  return sum / weights;
}

// The 2-tap reduction makes the last three samples of a line of odd length one.
bool endsInTriple(int length) { return length > 1 && length % 2 == 1; }
uint8_t meanOfThree(const uint8_t* first, ptrdiff_t step) {
  return (first[0] + first[step] + first[2 * step]) / 3;
}

void fade(uint8_t& sample, float weight) { sample = static_cast<uint8_t>(sample * weight); }

}  // namespace

int VisualAttention::iResizePyramidX2tap(uint8_t* dst, int dstSize, const uint8_t* src, int srcW,
                                         int srcH) const {
  if (!isHalfOf(dstSize, srcW)) return kBadReduction;
  for (ptrdiff_t y = 0; y < srcH; ++y) {
    const uint8_t* in = src + y * srcW;
    uint8_t* out = dst + y * dstSize;
    if (srcW == 1) out[0] = in[0];
    // With an odd width this also fills the last output from a pair, which the next step replaces:
    // of 5 samples, output 1 is first the mean of samples 2 and 3, then that of 2, 3 and 4.
    for (ptrdiff_t x = 0; x < srcW / 2; ++x) out[x] = (in[2 * x] + in[2 * x + 1]) / 2;
    if (endsInTriple(srcW)) out[dstSize - 1] = meanOfThree(in + srcW - 3, 1);
  }
  dumpSamples(dst, {dstSize, srcH}, "%s_pyramid%d_resize_x.pgm", mapNumber());
  return kSaliencyOk;
}

int VisualAttention::iResizePyramidY2tap(uint8_t* dst, int dstSize, const uint8_t* src, int srcW,
                                         int srcH) const {
  if (!isHalfOf(dstSize, srcH)) return kBadReduction;
  for (ptrdiff_t y = 0; y < dstSize; ++y) {
    const uint8_t* in = src + 2 * y * srcW;
    uint8_t* out = dst + y * srcW;
    // A single row has no partner below it, so it is copied; averaging would read past the
    // picture.
    if (srcH == 1) {
      std::copy_n(in, srcW, out);
    } else if (y == dstSize - 1 && endsInTriple(srcH)) {
      for (int x = 0; x < srcW; ++x) out[x] = meanOfThree(in + x, srcW);
    } else {
      for (int x = 0; x < srcW; ++x) out[x] = (in[x] + in[x + srcW]) / 2;
    }
  }
  dumpSamples(dst, {srcW, dstSize}, "%s_pyramid%d_resize_y.pgm", mapNumber());
  return kSaliencyOk;
}

int VisualAttention::iResizePyramidX6tap(uint8_t* dst, int dstSize, const uint8_t* src, int srcW,
                                         int srcH) const {
  if (!isHalfOf(dstSize, srcW)) return kBadReduction;
  for (ptrdiff_t y = 0; y < srcH; ++y) {
    for (int x = 0; x < dstSize; ++x) {
      dst[y * dstSize + x] = sixTapSample(src + y * srcW, 1, srcW, x);
    }
  }
  dumpSamples(dst, {dstSize, srcH}, "%s_pyramid%d_resize_x.pgm", mapNumber());
  return kSaliencyOk;
}

int VisualAttention::iResizePyramidY6tap(uint8_t* dst, int dstSize, const uint8_t* src, int srcW,
                                         int srcH) const {
  if (!isHalfOf(dstSize, srcH)) return kBadReduction;
  for (int y = 0; y < dstSize; ++y) {
    // A column is a line whose samples lie one row apart, so the same function serves both
    // directions.
    for (int x = 0; x < srcW; ++x) dst[y * srcW + x] = sixTapSample(src + x, srcW, srcH, y);
  }
  dumpSamples(dst, {srcW, dstSize}, "%s_pyramid%d_resize_y.pgm", mapNumber());
  return kSaliencyOk;
}

int VisualAttention::iResizePyramidImage(uint8_t* dst, int dstW, int dstH, const uint8_t* src,
                                         int srcW, int srcH) {
  // The first pass leaves a dense picture of dstW by srcH samples here, so the buffer must hold
  // that many. The second pass therefore takes dstW as its source width.
  uint8_t* narrowed = scratch_.reduction.data();
  switch (params_->PyramidNumTap) {
    case kTwoTaps:
      if (const int status = iResizePyramidX2tap(narrowed, dstW, src, srcW, srcH)) return status;
      return iResizePyramidY2tap(dst, dstH, narrowed, dstW, srcH);
    case kSixTaps:
      if (const int status = iResizePyramidX6tap(narrowed, dstW, src, srcW, srcH)) return status;
      return iResizePyramidY6tap(dst, dstH, narrowed, dstW, srcH);
    default: return kBadReduction;
  }
}

int VisualAttention::iCreatePyramid(const ImagePlane* channel) {
  maps_.pyramid[0].iCopyPixel(channel, 0, 0);
  dump(maps_.pyramid[0], "%s_pyramid%d_l1.pgm", mapNumber());
  // Each level is made from the one before it, so they must be filled in ascending order. Only a
  // plane's first row and its size are handed on, which requires rows without padding.
  for (int level = 1; level < std::ssize(maps_.pyramid); ++level) {
    const ImagePlane& fine = maps_.pyramid[level - 1];
    ImagePlane& coarse = maps_.pyramid[level];
    if (const int status = iResizePyramidImage(coarse.row(0), coarse.width(), coarse.height(),
                                               fine.row(0), fine.width(), fine.height())) {
      return status;
    }
    dump(coarse, "%s_pyramid%d_l%d.pgm", mapNumber(), level + 1);
  }
  return kSaliencyOk;
}

int VisualAttention::iCreateCenterSurroud() {
  const int border = std::max(maps_.saliency.width(), maps_.saliency.height()) / kBorderDivisor;
  for (size_t i = 0; i < levelPairs_.size(); ++i) {
    const auto [centre, surround] = levelPairs_[i];
    if (const int status = iCSDiffImg(centre, surround)) return status;
    // Fading comes before iNormalizeMap, so that differences at the edges are weakened before they
    // can inhibit other samples. Both steps work in place on scratch_.difference.
    if (const int status = iCSAttenuateBorder(centre, surround, border)) return status;
    if (const int status = iNormalizeMap(&scratch_.difference)) return status;
    ImagePlane& map = maps_.cs[i];
    scale(scratch_.difference, map);
    // The next feature map overwrites maps_.cs, so CS maps that must outlast it are copied to the
    // slot of the current one.
    if (!maps_.csStore.empty()) maps_.csStore[mapIndex_][i].iCopyPixel(&map, 0, 0);
    dump(map, "%s_CS%d_%d_%d.pgm", mapNumber(), centre + 1, surround + 1);
  }
  return kSaliencyOk;
}

int VisualAttention::iCSDiffImg(int centre, int surround) {
  const auto [width, height] = levels_[centre];
  ImagePlane& difference = scratch_.difference;
  // One plane serves all pairs and takes the size of the centre level each time, so
  // differenceStorage must have room for the largest centre level.
  if (const int status =
          difference.iInit(width, height, scratch_.differenceStorage.data(), width, height, 0, 0)) {
    return status;
  }
  const ImagePlane& coarse = maps_.pyramid[surround];
  // A level one sample wide or high is not interpolated; its first sample fills the whole plane.
  if (coarse.width() > 1 && coarse.height() > 1) {
    scale(coarse, difference);
  } else {
    difference.iResetPxlVal(*coarse.row(0));
  }
  dump(difference, "%s_CS%d_S%d_resize.pgm", mapNumber(), surround + 1);

  const std::span<uint8_t> samples = difference.samples();
  // The difference has no sign: 40 against 200 gives 160 either way, so dark on bright counts as
  // much as bright on dark. Taking the smaller from the larger also keeps it within 8 bits.
  std::transform(samples.begin(), samples.end(), maps_.pyramid[centre].row(0), samples.begin(),
                 [](uint8_t a, uint8_t b) { return std::max(a, b) - std::min(a, b); });
  dump(difference, "%s_CS%d_%d_%d_dif.pgm", mapNumber(), centre + 1, surround + 1);
  return kSaliencyOk;
}

int VisualAttention::iCSAttenuateBorder(int centre, int surround, int border) {
  ImagePlane& difference = scratch_.difference;
  const auto [width, height] = levels_[centre];
  // Limiting the band to half the shorter side keeps opposite edges from overlapping, which would
  // fade the samples between them twice.
  const int band = std::min(border, std::min(width, height) / 2);
  // The weight rises inwards without reaching 0 or 1: a band of 4 gives 1/5, 2/5, 3/5 and 4/5, and
  // the samples inside it stay as they are.
  const auto weightAt = [band](int depth) { return static_cast<float>(depth + 1) / (band + 1); };
  // Rows first: each product is truncated, so the order shows in the corners.
  for (int depth = 0; depth < band; ++depth) {
    const float weight = weightAt(depth);
    for (uint8_t* row : {difference.row(depth), difference.row(height - 1 - depth)}) {
      for (int x = 0; x < width; ++x) fade(row[x], weight);
    }
  }
  for (int depth = 0; depth < band; ++depth) {
    const float weight = weightAt(depth);
    for (int y = 0; y < height; ++y) {
      uint8_t* row = difference.row(y);
      fade(row[depth], weight);
      fade(row[width - 1 - depth], weight);
    }
  }
  dump(difference, "%s_CS%d_%d_%d_bdr.pgm", mapNumber(), centre + 1, surround + 1);
  return kSaliencyOk;
}

}  // namespace tessaro
