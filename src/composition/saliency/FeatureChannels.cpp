// How VisualAttention turns the working picture into gray pictures of brightness, colour and
// orientation.

#include <algorithm>
#include <array>

#include "composition/saliency/VisualAttention.h"
#include "imagecore/Convolve.h"

namespace tessaro {
namespace {

// Below this a pixel is too dark for its colour to be told.
constexpr int kLeastColorBrightness = 26;
constexpr float kNoOpposition = 127.5f;

constexpr int kEveryPixel = 1;

struct Kernel {
  int columns = 0;
  int rows = 0;
  std::array<float, 9> taps{};  // row by row
};

// Orientations 0 to 3 answer to horizontal, falling, vertical and rising lines.
constexpr Kernel kSobelRoberts[] = {
    {3, 3, {0.125f, 0.25f, 0.125f, 0, 0, 0, -0.125f, -0.25f, -0.125f}},
    {2, 2, {0, 0.5f, -0.5f, 0}},
    {3, 3, {0.125f, 0, -0.125f, 0.25f, 0, -0.25f, 0.125f, 0, -0.125f}},
    {2, 2, {0.5f, 0, 0, -0.5f}},
};

// The profiles of a Gabor kernel across and along its stripes.
constexpr std::array<float, 9> kAcross{-0.0625f, -0.125f,  -0.0625f, 0.125f,  0.25f,
                                       0.125f,   -0.0625f, -0.125f,  -0.0625f};
constexpr std::array<float, 9> kAlong{0.0625f, 0.1875f, 0.1875f, 0.0625f,
                                      0.0625f, 0.1875f, 0.1875f, 0.0625f};

// A kernel and, if the filter is separable, the one that follows it.
constexpr struct {
  Kernel first;
  Kernel second{};
} kGaborReductions[] = {
    {{1, 9, kAcross}, {8, 1, kAlong}},
    {{3, 3, {0, 0.125f, 0.25f, -0.125f, 0, 0.125f, -0.25f, -0.125f, 0}}},
    {{1, 8, kAlong}, {9, 1, kAcross}},
    {{3, 3, {0.25f, 0.125f, 0, 0.125f, 0, -0.125f, 0, -0.125f, -0.25f}}},
};

void filterMagnitude(const ImagePlane& source, const Kernel& kernel, int boundary,
                     ImagePlane& out) {
  kvintcore_VA::Conv2UCABS(source.width(), source.height(), source.row(0), out.row(0),
                           kernel.taps.data(), kernel.columns, kernel.rows, boundary, kEveryPixel);
}

template <typename Feature>
void fillFromRgb(const MIPlane& rgb, ImagePlane& out, Feature feature) {
  for (int y = 0; y < out.height(); ++y) {
    const uint8_t* red = rgb.pGetConstImagePlane(kRedPlane)->row(y);
    const uint8_t* green = rgb.pGetConstImagePlane(kGreenPlane)->row(y);
    const uint8_t* blue = rgb.pGetConstImagePlane(kBluePlane)->row(y);
    for (int x = 0; x < out.width(); ++x) out.row(y)[x] = feature(red[x], green[x], blue[x]);
  }
}

uint8_t opposition(int difference, int brightness) {
  if (brightness < kLeastColorBrightness) return static_cast<uint8_t>(kNoOpposition);
  return static_cast<uint8_t>(kNoOpposition + kNoOpposition * difference / brightness);
}

}  // namespace

int VisualAttention::iCreateIntensity() {
  if (channels_.intensity.empty()) return kNoIntensitySource;
  fillFromRgb(working_.rgb, channels_.intensity,
              [](int r, int g, int b) { return (r + g + b) / 3; });
  dump(channels_.intensity, "%s_intensity_in.pgm");
  return kSaliencyOk;
}

int VisualAttention::iCreateIntensityY() {
  if (channels_.luma.empty()) return kNoIntensitySource;
  channels_.luma.iCopyPixel(working_.ycc.pGetConstImagePlane(kLumaPlane), 0, 0);
  dump(channels_.luma, "%s_intensityY_in.pgm");
  return kSaliencyOk;
}

int VisualAttention::iCreateColorRGB() {
  if (channels_.redGreen.empty()) return kNoColorSource;
  const MIPlane& rgb = working_.rgb;
  fillFromRgb(rgb, channels_.redGreen, [](int r, int g, int b) {
    return opposition(r - g, std::max({r, g, b}));
  });
  fillFromRgb(rgb, channels_.blueYellow, [](int r, int g, int b) {
    return opposition(b - std::min(r, g), std::max({r, g, b}));
  });
  for (const auto& [plane, name] : {std::pair{kRedPlane, "%s_color_r_in.pgm"},
                                    {kGreenPlane, "%s_color_g_in.pgm"},
                                    {kBluePlane, "%s_color_b_in.pgm"}}) {
    if (const int status = dumpPlane(*rgb.pGetConstImagePlane(plane), name)) return status;
  }
  dump(channels_.redGreen, "%s_color_rg_in.pgm");
  dump(channels_.blueYellow, "%s_color_by_in.pgm");
  return kSaliencyOk;
}

int VisualAttention::iCreateColorCrCb() {
  if (channels_.cr.empty()) return kNoColorSource;
  channels_.cr.iCopyPixel(working_.ycc.pGetConstImagePlane(kCrPlane), 0, 0);
  channels_.cb.iCopyPixel(working_.ycc.pGetConstImagePlane(kCbPlane), 0, 0);
  dump(channels_.cr, "%s_color_cr_in.pgm");
  dump(channels_.cb, "%s_color_cb_in.pgm");
  return kSaliencyOk;
}

const ImagePlane& VisualAttention::orientationSource() const {
  return params_->FeatureIntensityY ? channels_.luma : channels_.intensity;
}

int VisualAttention::iCreateOriGabor() {
  if (!gaborFilter_) return kNoOrientationSource;
  const ImagePlane& source = orientationSource();
  gaborFilter_->GaborPower(source.width(), source.height(), source.row(0), gaborResponses_.data(),
                           params_->ConvBndHandle);
  return iNormalizeLinearFloat(gaborResponses_.data(), static_cast<int>(gaborResponses_.size()));
}

int VisualAttention::iSetOriGabor(int orientation) {
  if (!gaborFilter_ || !isOrientation(orientation)) return kNoOrientationSource;
  const std::span<uint8_t> samples = channels_.gabor.samples();
  const float* responses = &gaborResponses_[orientation * samples.size()];
  std::transform(responses, responses + samples.size(), samples.begin(),
                 [](float response) { return static_cast<uint8_t>(response); });
  dump(channels_.gabor, "%s_origabor%d_in.pgm", orientation + 1);
  return kSaliencyOk;
}

bool VisualAttention::canFilterEdges(int orientation) const {
  return !channels_.edge.empty() && isOrientation(orientation);
}

int VisualAttention::iCreateOriEdge(int orientation) {
  if (!canFilterEdges(orientation)) return kNoOrientationSource;
  if (params_->EdgeAlgo == kEdgeSobelRoberts) {
    if (const int status = iCreateOriEdgeSobelRoberts(orientation)) return status;
  } else if (params_->EdgeAlgo == kEdgeGaborReduction) {
    if (const int status = iCreateOriEdgeGaborReduction(orientation)) return status;
  }
  iNormalizeLinear(&channels_.edge);
  dump(channels_.edge, "%s_oriedge%d_in.pgm", orientation + 1);
  return kSaliencyOk;
}

int VisualAttention::iCreateOriEdgeSobelRoberts(int orientation) {
  if (!canFilterEdges(orientation)) return kNoOrientationSource;
  filterMagnitude(orientationSource(), kSobelRoberts[orientation], params_->ConvBndHandle,
                  channels_.edge);
  return kSaliencyOk;
}

int VisualAttention::iCreateOriEdgeGaborReduction(int orientation) {
  if (!canFilterEdges(orientation)) return kNoOrientationSource;
  const ImagePlane& source = orientationSource();
  ImagePlane& edge = channels_.edge;
  const int boundary = params_->ConvBndHandle;
  const auto& [first, second] = kGaborReductions[orientation];
  if (second.rows == 0) {
    filterMagnitude(source, first, boundary, edge);
  } else {
    float* between = scratch_.edge.data();
    kvintcore_VA::Conv2(edge.width(), edge.height(), source.row(0), between, first.taps.data(),
                        first.columns, first.rows, boundary, kEveryPixel);
    kvintcore_VA::ConvF2UCABS(edge.width(), edge.height(), between, edge.row(0), second.taps.data(),
                              second.columns, second.rows, boundary, kEveryPixel);
  }
  iNormalizeLinear(&edge);
  dump(edge, "%s_oriedge%d_in.pgm", orientation + 1);
  return dumpFloats(scratch_.edge, "%s_oriedge%d_conv2", orientation + 1);
}

}  // namespace tessaro
