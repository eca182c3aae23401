// From the many windows that a face sets off to one detection.

#include <algorithm>

#include "base/Numeric.h"
#include "imagecore/face/PixDifTreeDetector.h"

namespace kvintcore_VA {
namespace {

// The local search looks this much of a face's size beyond it, half on either side.
constexpr float kLocalSurround = 1.3781211f;
// The surround plus the face itself.
constexpr float kLocalSize = 2.3781211f;
// Keeps the last of its three scales above the minimum despite rounding.
constexpr float kMinScaleSlack = 0.999f;

// One side of the region that the local search scans.
struct LocalSpan {
  // Positions and lengths are fractions of the picture. A face at 0.4 with length 0.2 starts its
  // span at about 0.262 and makes it 0.476 long; in a picture of 1000 pixels that is 476 pixels
  // from pixel 262. A start cut off at 0 does not shorten the length.
  LocalSpan(float faceStart, float faceLength, int32_t pictureSize)
      : start(std::max(faceStart - faceLength * kLocalSurround / 2, 0.0f)),
        length(faceLength * kLocalSize) {
    if (start + length > 1) length = 1 - start;
    const auto toPixel = [pictureSize](float position) {
      return std::clamp(tessaro::nearest(static_cast<float>(pictureSize) * position), 0,
                        pictureSize);
    };
    // Rounds both ends and subtracts, so that the last pixel cannot fall outside the picture as it
    // could with a separately rounded length.
    firstPixel = toPixel(start);
    pixels = toPixel(start + length) - firstPixel;
  }

  float start;
  float length;
  int32_t firstPixel;
  int32_t pixels;
};

}  // namespace

void PixDifTreeDetector::stabilize(const SImageWrap& image, FaceList& faces) {
  switch (stabilizeMode_) {
    case StabilizeMode::None: RemoveOverlap(&faces); break;
    case StabilizeMode::MergeResult: {
      FaceList all = CreateEmptyResultHolder();
      // The copy must come before RemoveOverlap, so that the merge still gets every original
      // detection.
      for (const FaceDetectionResult& face : faces) all.push_back(face);
      RemoveOverlap(&faces);
      MergeOverlap(&faces, &all, true);
      break;
    }
    case StabilizeMode::LocalSearchMerge:
      RemoveOverlap(&faces);
      faces.keepIf([&](FaceDetectionResult& face) {
        FaceList nearby = CreateEmptyResultHolder();
        EvalPixDifTreeLocal(image, face, nearby);
        MergeOverlap(&face, &nearby, true);
        return face.count > 0;
      });
      // Each face was merged without regard to the others, so overlaps are looked for once more.
      RemoveOverlap(&faces);
      break;
  }
}

void PixDifTreeDetector::EvalPixDifTreeLocal(const SImageWrap& image,
                                             const FaceDetectionResult& face, FaceList& out) {
  const LocalSpan across(face.x, face.width, image.Width());
  const LocalSpan down(face.y, face.height, image.Height());
  if (across.pixels < 1 || down.pixels < 1) return;
  const SImageWrap region(image.Pointer(across.firstPixel, down.firstPixel), across.pixels,
                          down.pixels, image.HeightStep() - across.pixels);

  // The scale at which the face is as wide as the window: a window of 24 and a face 48 pixels wide
  // give 0.5.
  const float faceScale =
      static_cast<float>(windowWidth()) / (static_cast<float>(image.Width()) * face.width);
  // Starts one step before the face's own scale and ends one step after it. With a factor of 0.8,
  // a face scale of 0.5 gives 0.625, 0.5 and 0.4, and a minimum of 0.3996.
  const float start = faceScale / kDefaultScaleFactor;
  const float min = start * kDefaultScaleFactor * kDefaultScaleFactor * kMinScaleSlack;
  FaceList found = CreateEmptyResultHolder();
  EvalPixDifTreeMultiLayerCore(region, {start, kDefaultScaleFactor, min}, Steps{1, 1}, found);

  // Turns fractions of the region into fractions of the picture: in a region from 0.25 with length
  // 0.5, x 0.4 becomes 0.45 and width 0.2 becomes 0.1.
  for (FaceDetectionResult nearby : found) {
    nearby.x = across.start + across.length * nearby.x;
    nearby.y = down.start + down.length * nearby.y;
    nearby.width *= across.length;
    nearby.height *= down.length;
    out.push_back(nearby);
  }
}

void PixDifTreeDetector::RemoveByScore(FaceList& faces) const {
  faces.keepIf([this](const FaceDetectionResult& face) {
    // The leaf is checked first because GetEndThreshold uses it as an index. A face whose label
    // belongs to no leaf is dropped.
    const int32_t leaf = Label2NodeID(face.label);
    return leaf != kNoNode && face.score >= GetEndThreshold(leaf) + bias_;
  });
}

}  // namespace kvintcore_VA
