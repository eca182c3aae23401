// The order of a run, and its results.

#include "composition/saliency/VisualAttention.h"

#include <algorithm>
#include <cstdlib>

namespace tessaro {
namespace {

// How steeply a line of `length` samples, `step` apart, runs at `position`, where `sample` lies.
int slope(const uint8_t* sample, ptrdiff_t step, int position, int length) {
  // The ends have one neighbour, so the step to it counts in full, while the inner difference
  // spans two steps and is halved. Samples 10, 30, 60 give 20, 25 and 30. A line needs at least
  // two samples.
  if (position == 0) return std::abs(sample[step] - sample[0]);
  if (position == length - 1) return std::abs(sample[0] - sample[-step]);
  return std::abs(sample[step] - sample[-step]) / 2;
}

// Bits that can be combined, so that one function yields either direction or both.
enum SlopeTerms { kAlongRows = 1, kAlongColumns = 2 };

// The sum is capped at 255, so slopes of 200 and 100 give 255. `out` must be another plane than
// `map`, because neighbours are still read after a sample has been written.
void sumSlopes(const ImagePlane& map, int terms, ImagePlane& out) {
  for (int y = 0; y < map.height(); ++y) {
    for (int x = 0; x < map.width(); ++x) {
      const uint8_t* sample = map.row(y) + x;
      const int across = terms & kAlongRows ? slope(sample, 1, x, map.width()) : 0;
      const int down = terms & kAlongColumns ? slope(sample, map.pitch(), y, map.height()) : 0;
      out.row(y)[x] = std::min(across + down, UINT8_MAX);
    }
  }
}

}  // namespace

int VisualAttention::iCreateSaliency(const FaceDetector* detector, const FaceList* faces) {
  // mapIndex_ leaves 0 as soon as one feature map is finished, which is how a second run on the
  // same set-up is recognised.
  if (!params_ || mapIndex_ != 0) return kModelNotReady;
  if (params_->FeatureFace && !(detector && faces) && !faceDetector_) return kModelSetupFailed;

  // The order of these four calls fixes the number of each feature map, and with it the slot that
  // its CS maps go to. Moving a channel would renumber the results that callers read.
  if (const int status = addBrightnessMaps()) return status;
  if (const int status = addColorMaps()) return status;
  if (const int status = addOrientationMaps()) return status;
  if (const int status = addFaceMap(detector, faces)) return status;
  const int status =
      params_->WeightLearningFlag ? iCreateLearningSaliencyMap() : iCreateSaliencyMap();
  // The gradient is derived from the finished saliency map, so it comes last, and only if a plane
  // for it exists.
  return status != kSaliencyOk || maps_.gradient.empty() ? status : iCreateGradientSaliencyMap();
}

int VisualAttention::addBrightnessMaps() {
  // Without luma, the orientation channels need the intensity picture even if its own is off.
  if (!channels_.intensity.empty()) {
    if (const int status = iCreateIntensity()) return status;
  }
  // The picture may have been made for the orientation channels alone. Then it gets no feature map
  // and mapIndex_ stays where it is.
  if (params_->FeatureIntensity) {
    if (const int status = addFeatureMap(channels_.intensity)) return status;
  }
  if (!params_->FeatureIntensityY) return kSaliencyOk;
  if (const int status = iCreateIntensityY()) return status;
  return addFeatureMap(channels_.luma);
}

int VisualAttention::addColorMaps() {
  if (params_->FeatureColorRGB) {
    // One call makes both opponent pictures, which then count as two feature maps.
    if (const int status = iCreateColorRGB()) return status;
    if (const int status = addFeatureMap(channels_.redGreen)) return status;
    if (const int status = addFeatureMap(channels_.blueYellow)) return status;
  }
  if (!params_->FeatureColorCrCb) return kSaliencyOk;
  if (const int status = iCreateColorCrCb()) return status;
  if (const int status = addFeatureMap(channels_.cr)) return status;
  return addFeatureMap(channels_.cb);
}

int VisualAttention::addOrientationMaps() {
  if (params_->FeatureOriGabor) {
    if (const int status = iCreateOriGabor()) return status;
    for (int orientation = 0; orientation < kOrientations; ++orientation) {
      // All orientations share one picture, so each must have become a feature map before the next
      // replaces it. The edge loop below depends on the same order.
      if (const int status = iSetOriGabor(orientation)) return status;
      if (const int status = addFeatureMap(channels_.gabor)) return status;
    }
  }
  if (!params_->FeatureOriEdge) return kSaliencyOk;
  for (int orientation = 0; orientation < kOrientations; ++orientation) {
    if (const int status = iCreateOriEdge(orientation)) return status;
    if (const int status = addFeatureMap(channels_.edge)) return status;
  }
  return kSaliencyOk;
}

int VisualAttention::addFaceMap(const FaceDetector* detector, const FaceList* faces) {
  if (!params_->FeatureFace) return kSaliencyOk;
  int status = detector && faces ? iCreateFace(detector, faces) : iCreateFaceWithDetection();
  if (status != kSaliencyOk) return status;
  // The face picture skips the pyramid and the CS maps and becomes a feature map directly, so the
  // counter is advanced here rather than in addFeatureMap.
  status = params_->WeightLearningFlag ? iCreateLearningFaceFeatureMap() : iCreateFaceFeatureMap();
  if (status == kSaliencyOk) ++mapIndex_;
  return status;
}

int VisualAttention::addFeatureMap(const ImagePlane& channelPicture) {
  if (const int status = iCreatePyramid(&channelPicture)) return status;
  if (const int status = iCreateCenterSurroud()) return status;
  const int status =
      params_->WeightLearningFlag ? iCreateLearningFeatureMap() : iCreateFeatureMap();
  // The steps above use mapIndex_ for dump names and for the CS store, so it may move on only when
  // they are all done. After a failure it still points to the unfinished map.
  if (status == kSaliencyOk) ++mapIndex_;
  return status;
}

int VisualAttention::iCreateGradientSaliencyMap() {
  const ImagePlane& saliency = maps_.saliency;
  ImagePlane& gradient = maps_.gradient;
  // A slope needs a neighbour in each direction, which a map one sample wide or high lacks.
  if (saliency.width() < 2 || saliency.height() < 2) return kNoGradientMap;
  // The single directions are computed only for their dumps and borrow the result plane, which the
  // full sum then overwrites.
  if (dumping()) {
    sumSlopes(saliency, kAlongRows, gradient);
    dump(gradient, "%s_gradcolumn.pgm");
    sumSlopes(saliency, kAlongColumns, gradient);
    dump(gradient, "%s_gradline.pgm");
  }
  sumSlopes(saliency, kAlongRows | kAlongColumns, gradient);
  iNormalizeLinear(&gradient);
  dump(gradient, "%s_gradsalmap.pgm");
  return kSaliencyOk;
}

int VisualAttention::iGetSaliencyMap(const ImagePlane** out) const {
  if (maps_.saliency.empty()) return kNoSaliencyMap;
  *out = &maps_.saliency;
  return kSaliencyOk;
}

int VisualAttention::iGetGradientSaliencyMap(const ImagePlane** out) const {
  if (maps_.gradient.empty()) return kNoGradientMap;
  *out = &maps_.gradient;
  return kSaliencyOk;
}

int VisualAttention::iGetFeatureMap(std::span<const ImagePlane>* out) const {
  // The flag decides, not whether the vector holds planes.
  if (!params_ || !params_->OutputFeatureMap) return kNoFeatureMaps;
  *out = maps_.features;
  return kSaliencyOk;
}

int VisualAttention::iGetCSMap(std::span<const std::vector<ImagePlane>>* out) const {
  if (maps_.csStore.empty()) return kNoCSMaps;
  *out = maps_.csStore;
  return kSaliencyOk;
}

int VisualAttention::iGetConspicuityMap(std::span<const ImagePlane>* out) {
  if (maps_.conspicuity.empty()) return kNoConspicuityMaps;
  // These maps are not part of the run but are computed anew on each request, which is why this
  // getter is not const. `out` is set only on success.
  const int status =
      params_->WeightLearningFlag ? iCreateLearningConspicuityMap() : iCreateConspicuityMap();
  if (status == kSaliencyOk) *out = maps_.conspicuity;
  return status;
}

int VisualAttention::iGetSaliencyRect(float threshold, int* count, tagVA_RECT** rects) {
  if (params_ && !params_->SalRectFlag) return kSaliencyOk;
  if (!segmenter_) return kSegmentationFailed;
  const ImagePlane& map = params_->SalRectGradFlag ? maps_.gradient : maps_.saliency;
  if (map.empty()) return kSegmentationFailed;
  const int status =
      segmenter_->Indexing(threshold, map.row(0), map.width(), map.height(), map.pitch());
  // The outputs are filled only after the segmentation has succeeded; on failure they keep what
  // the caller put there.
  if (status == kSaliencyOk) segmenter_->GetSegmentIndex(rects, count);
  return status;
}

int VisualAttention::iGetSaliencyRect(int* count, tagVA_RECT** rects) {
  if (!params_ || params_->SalRectThreshMode == kThresholdGiven) return kSegmentationFailed;
  // The modes that get this far take no threshold from the caller, so 0 merely fills the place.
  return iGetSaliencyRect(0, count, rects);
}

}  // namespace tessaro
