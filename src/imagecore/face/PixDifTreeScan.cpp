// Sliding the window over a picture at every scale.

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/Numeric.h"
#include "imagecore/face/MultiScaleWindow.h"
#include "imagecore/face/PixDifTreeDetector.h"

namespace kvintcore_VA {
namespace {

using tessaro::ratio;

// A scale this near to an octave is scanned on the octave's own picture.
constexpr float kOctaveTolerance = 0.0005f;

SImageWrap resample(const SImageWrap& source, uint8_t* buffer, int32_t width, int32_t height) {
  SImageWrapRW resampled(buffer, width, height);
  AffineBilinear(resampled, source);
  return {buffer, width, height};
}

}  // namespace

void PixDifTreeDetector::EvalPixDifTreeMultiLayerCore(const SImageWrap& image, Scales scales,
                                                      Steps steps, FaceList& faces) {
  const auto width = static_cast<float>(image.Width());
  const auto height = static_cast<float>(image.Height());
  const auto isScanned = [&](float scale) {
    return width * scale >= static_cast<float>(windowWidth()) &&
           height * scale >= static_cast<float>(windowHeight()) && !(scale < scales.min);
  };

  SImageWrap octave = image;
  float octaveScale = 1;
  // Only the scales of the first octave need the full buffer; from then on the two take turns.
  uint8_t* layerBuffer = buffers_.fullPyramid.get();
  uint8_t* nextOctaveBuffer = buffers_.quarterPyramid.get();
  for (float scale = std::min(scales.start, 1.0f); isScanned(scale); scale *= scales.factor) {
    while (scale <= octaveScale / 2 + kOctaveTolerance) {
      if (octave.Width() < 2 || octave.Height() < 2) return;
      if (octaveScale < 1) std::swap(layerBuffer, nextOctaveBuffer);
      octave = resample(octave, nextOctaveBuffer, octave.Width() / 2, octave.Height() / 2);
      octaveScale /= 2;
    }
    if (std::abs(scale - octaveScale) <= kOctaveTolerance) {
      EvalPixDifTreeImage(octave, steps, faces);
    } else {
      const SImageWrap layer = resample(octave, layerBuffer, static_cast<int32_t>(width * scale),
                                        static_cast<int32_t>(height * scale));
      EvalPixDifTreeImage(layer, steps, faces);
    }
  }
}

void PixDifTreeDetector::EvalPixDifTreeImage(const SImageWrap& image, Steps steps,
                                             FaceList& faces) {
  for (int64_t x = 0; x <= image.Width() - windowWidth(); x += steps.x) {
    EvalPixDifTreeStripOfImage(image, static_cast<int32_t>(x), steps, faces);
  }
}

// A strip is one window wide and has no gaps between its rows, so each window in it is one run of
// bytes. It starts `x` pixels into the buffer: moving on thus leaves the columns that the next
// strip shares where that one needs them, and its new columns overwrite those left behind.
void PixDifTreeDetector::EvalPixDifTreeStripOfImage(const SImageWrap& image, int32_t x, Steps steps,
                                                    FaceList& faces) {
  const int32_t width = windowWidth();
  const int32_t height = windowHeight();
  const int32_t newColumns = x == 0 ? width : std::min(steps.x, width);
  const int32_t stripPitch = width * bytesPerPixel();
  uint8_t* strip = buffers_.strip.get() + x * bytesPerPixel();
  if (data_->multiScale) {
    MakeMultiScaleWindow(image.Pointer(x, 0), width, image.Height(), image.HeightStep(), strip,
                         stripPitch, newColumns);
  } else {
    const int32_t firstNew = width - newColumns;
    for (int32_t y = 0; y < image.Height(); ++y) {
      std::copy_n(image.Pointer(x + firstNew, y), newColumns, strip + y * stripPitch + firstNew);
    }
  }

  const int32_t lastY = image.Height() - height;
  for (int64_t y = 0; y <= lastY; y += steps.y) {
    const Verdict verdict = EvalPixDifTree(strip + y * stripPitch);
    if (verdict.label < 0) continue;
    FaceDetectionResult face{.x = ratio(x, image.Width()),
                             .y = ratio(static_cast<int32_t>(y), image.Height()),
                             .width = ratio(width, image.Width()),
                             .height = ratio(height, image.Height()),
                             .score = verdict.score,
                             .label = verdict.label,
                             .meanScore = verdict.score,
                             .count = 1};
    Label2FaceAngle4HeadDirectionCalc(face.label, &face.yaw, &face.pitch, &face.roll);
    faces.push_back(face);
  }
}

}  // namespace kvintcore_VA
