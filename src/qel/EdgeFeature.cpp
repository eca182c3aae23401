#include "qel/EdgeFeature.h"

#include <cmath>

#include "base/ColorMath.h"
#include "qel/Color.h"
#include "qel/Error.h"
#include "qel/Haar.h"

namespace tessaro::qel {
namespace {

constexpr int kNoSamples = 1;
constexpr size_t kGridSide = 3;
static_assert(kGridSide * kGridSide == kQelEdgeRegions);

// Where the coefficients of each orientation lie, seen from the quadrant of sums.
struct Quadrant {
  bool right;
  bool below;
};
constexpr std::array<Quadrant, kQelEdgeOrientations> kQuadrants{{{.right = false, .below = true},
                                                                 {.right = true, .below = false},
                                                                 {.right = true, .below = true}}};

}  // namespace

Wavelet::Wavelet(uint32_t width, uint32_t height)
    : width_(width), height_(height), samples_(static_cast<size_t>(width) * height) {}

int Wavelet::detectEdge(const uint8_t* pixels) {
  if (samples_.empty()) return kNoSamples;
  for (double& sample : samples_) {
    sample = ycc::luma(pixels[0], pixels[1], pixels[2]);
    pixels += kBytesPerPixel;
  }
  Haar haar;
  haar.setSize(width_, height_);
  haar.transformOnly(samples_.data());
  return kOk;
}

float Wavelet::sumOfMagnitudes(size_t left, size_t top, size_t columns, size_t rows) const {
  double sum = 0;
  for (size_t y = top; y < top + rows; ++y) {
    for (size_t x = left; x < left + columns; ++x) sum += std::abs(samples_[y * width_ + x]);
  }
  return static_cast<float>(sum);
}

int Wavelet::countEdge(edge_s* edge) const {
  for (int level = 0; level < kQelEdgeLevels; ++level) {
    // The decomposition rounds an odd size up. Rounding down here shifts the regions by a sample,
    // as in the stored records that these energies are compared with.
    const size_t width = width_ >> level;
    const size_t height = height_ >> level;
    const size_t columns = width / 2 / kGridSide;
    const size_t rows = height / 2 / kGridSide;
    for (size_t region = 0; region < kQelEdgeRegions; ++region) {
      for (size_t orientation = 0; orientation < kQuadrants.size(); ++orientation) {
        const size_t left = kQuadrants[orientation].right ? width - width / 2 : 0;
        const size_t top = kQuadrants[orientation].below ? height - height / 2 : 0;
        edge->energies[level][region][orientation] = sumOfMagnitudes(
            left + region % kGridSide * columns, top + region / kGridSide * rows, columns, rows);
      }
    }
  }
  return kOk;
}

int edge_feature(edge_s* edge, const image_s* image) {
  Wavelet wavelet(image->width, image->height);
  wavelet.detectEdge(image->pixels);
  return wavelet.countEdge(edge);
}

}  // namespace tessaro::qel
