// How VisualAttention paints detected faces, the surer the brighter.

#include <algorithm>
#include <numbers>

#include "base/DecimalText.h"
#include "base/Numeric.h"
#include "composition/saliency/VisualAttention.h"

namespace tessaro {
namespace {

using kvintcore_VA::FaceDetectionResult;
using kvintcore_VA::StabilizeMode;

constexpr float kFullScale = 1;
constexpr float kNoLeastScale = 0;

struct Span {
  int begin;
  int end;
};

// The samples of a line that a stretch, given in fractions of the line, covers.
Span coveredSpan(float start, float extent, int length) {
  const int64_t begin = truncateTo<int32_t>(length * start);
  const int64_t end = begin + truncateTo<int32_t>(length * extent);
  return {static_cast<int>(std::max<int64_t>(begin, 0)),
          static_cast<int>(std::clamp<int64_t>(end, INT32_MIN, length))};
}

float inScoreScale(int32_t score, const VisualAttention::FaceDetector& detector) {
  return ratio(score, detector.data()->scoreScale);
}

const char* nameOf(StabilizeMode mode) {
  switch (mode) {
    case StabilizeMode::None: return "STABILIZE_NONE";
    case StabilizeMode::MergeResult: return "STABILIZE_MERGE_RESULT";
    case StabilizeMode::LocalSearchMerge: return "STABILIZE_LOCAL_SEARCH_MERGE";
  }
  return "???";
}

void printDetection(const FaceDetectionResult& face, const ImagePlane& picture, float score) {
  const auto pixels = [](float fraction, int length) { return DecimalText(fraction * length, 3); };
  const auto degrees = [](float angle) {
    return DecimalText(angle * 180 / std::numbers::pi_v<float>, 0);
  };
  printf_s("%8s %8s %8s %8s  %s %d  %3s %3s %3s\n", pixels(face.x, picture.width()).c_str(),
           pixels(face.y, picture.height()).c_str(), pixels(face.width, picture.width()).c_str(),
           pixels(face.height, picture.height()).c_str(), DecimalText(score).c_str(), face.label,
           degrees(face.yaw).c_str(), degrees(face.pitch).c_str(), degrees(face.roll).c_str());
}

}  // namespace

int VisualAttention::iCreateFace(const FaceDetector* detector, const FaceList* faces) {
  ImagePlane& picture = channels_.face;
  // A detector without a dictionary is welcome as long as there is no score to make sense of.
  if (picture.empty() || !detector || !faces || (!faces->empty() && !detector->data())) {
    return kModelSetupFailed;
  }
  for (const FaceDetectionResult& face : *faces) {
    const Span columns = coveredSpan(face.x, face.width, picture.width());
    const Span rows = coveredSpan(face.y, face.height, picture.height());
    const float value = std::min<float>(
        inScoreScale(face.score, *detector) / params_->FaceMaxScore * UINT8_MAX, UINT8_MAX);
    const auto brightness = truncateTo<uint8_t>(value);
    for (int y = rows.begin; y < rows.end; ++y) {
      uint8_t* row = picture.row(y);
      for (int x = columns.begin; x < columns.end; ++x) row[x] = std::max(row[x], brightness);
    }
    printf_s("Map X[%4d-%4d] Y[%4d-%4d] Score[%8s]\n", columns.begin, columns.end, rows.begin,
             rows.end, DecimalText(value, 3).c_str());
  }
  return dumpPlane(picture, "%s_facemap_in.pgm");
}

int VisualAttention::iCreateFaceWithDetection() {
  if (!faceDetector_) return kModelSetupFailed;
  FaceDetector& detector = *faceDetector_;
  const ImagePlane& gray = faceInput_.gray;
  FaceList faces = detector.CreateEmptyResultHolder();
  detector.EvalPixDifTreeMultiLayer(gray.row(0), gray.width(), gray.height(), gray.pitch(),
                                    kFullScale, params_->FaceScale, kNoLeastScale, faces);
  if (params_->OutputDebugInfo) {
    printf_s("\nFace:\n");
    printf_s("# step %d, scale %s, thresh %s, %s\n", params_->FaceStep,
             DecimalText(params_->FaceScale).c_str(),
             DecimalText(inScoreScale(detector.endThresholdBias(), detector)).c_str(),
             nameOf(detector.stabilizeMode()));
    for (const FaceDetectionResult& face : faces) {
      printDetection(face, gray, inScoreScale(face.score, detector));
    }
  }
  return iCreateFace(&detector, &faces);
}

}  // namespace tessaro
