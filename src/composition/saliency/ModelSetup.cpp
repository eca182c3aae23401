// How VisualAttention sizes, allocates and releases what a run needs.

#include <algorithm>
#include <numbers>

#include "base/Allocation.h"
#include "composition/saliency/VisualAttention.h"

namespace tessaro {
namespace {

// Keeps the count of a picture's Gabor responses within an int.
constexpr int64_t kMaxWorkingPixels = int64_t{1} << 28;

// The least width and height for which the face detector gets memory.
constexpr int kFaceBufferSide = 2048;

constexpr float kGaborFrequency = 1.0f / 7;
constexpr int kGaborKernelSide = 9;
constexpr float kPi = std::numbers::pi_v<float>;
// From 90 to 225 degrees in steps of 45. The bank is told to read kOrientations of them, so the
// array must hold that many.
constexpr float kGaborAngles[] = {2 * kPi / 4, 3 * kPi / 4, 4 * kPi / 4, 5 * kPi / 4};

// Halves both sides, rounding up, until the height is at most `maxHeight`, which is at least 1.
void halveToHeight(int& width, int& height, int maxHeight) {
  // Taking away the half that was rounded down rounds the rest up, so neither side reaches 0. With
  // a limit of 300, 1920 x 1080 becomes 960 x 540 and then 480 x 270. Only the height is tested,
  // and a limit of 0 would loop forever at height 1, so the callers check it first.
  while (height > maxHeight) {
    width -= width / 2;
    height -= height / 2;
  }
}

// The orientation channels ask for this picture only when FeatureIntensityY is off; otherwise the
// luma picture exists already.
bool needsIntensityPicture(const ParamVA& p) {
  return p.FeatureIntensity || (!p.FeatureIntensityY && (p.FeatureOriGabor || p.FeatureOriEdge));
}

// Scales `picture` into whichever of the two has its format, and converts that into the other one
// if `bothForms`.
int loadForms(const MIPlane& picture, int width, int height, bool bothForms, MIPlane& rgb,
              MIPlane& ycc) {
  const bool fromRgb = picture.iGetCrmFormat() == kChromaRgb;
  if (fromRgb || bothForms) {
    if (const int status = rgb.iInit(width, height, kChromaRgb)) return status;
  }
  if (!fromRgb || bothForms) {
    if (const int status = ycc.iInit(width, height, kChroma444)) return status;
  }
  // Resizing comes first and in the picture's own format, so the conversion handles only the
  // pixels of the target size.
  const int status = fromRgb ? VisualAttention::iResizeRGB(&rgb, &picture)
                             : VisualAttention::iResizeYCbCr(&ycc, &picture);
  if (status != kSaliencyOk || !bothForms) return status;
  return fromRgb ? VisualAttention::iRGB2YCbCr(&rgb, &ycc)
                 : VisualAttention::iYCbCr2RGB(&ycc, &rgb);
}

// Allocates dense planes of one size and keeps the status of the first that fails.
class PlaneAllocator {
 public:
  PlaneAllocator(int width, int height) : width_(width), height_(height) {}

  template <typename Plane>
  void one(Plane& plane, bool wanted = true) {
    // After a failure the later requests do nothing, so a caller can ask for everything and check
    // status() once at the end.
    if (wanted && status_ == kSaliencyOk) status_ = plane.iInitDense(width_, height_);
  }

  template <typename Plane>
  void many(std::vector<Plane>& planes, size_t count, bool wanted = true) {
    // Planes that are not wanted leave the vector empty, and an index into it is then invalid.
    planes.resize(wanted ? count : 0);
    for (Plane& plane : planes) one(plane);
  }

  int status() const { return status_; }

 private:
  int width_;
  int height_;
  int status_ = kSaliencyOk;
};

}  // namespace

// Null arguments are refused before the reset and leave an earlier setup in place. Any later
// failure releases everything. The parameters are not copied: `params` must outlive the setup,
// since the other methods read it through params_.
int VisualAttention::iInit(const MIPlane* picture, const ParamVA* params) {
  if (!picture || !params) return kModelSetupFailed;
  vReset();
  params_ = params;
  const int status = guarded(kModelSetupFailed, [&] { return setUp(picture); });
  if (status != kSaliencyOk) vReset();
  return status;
}

// The steps build on each other. planLevelPairs comes first because it refuses a negative
// NumCSMap, which iInitWeight uses as a length, and a pyramid without levels. The pictures and the
// Gabor buffer need levels_[0], the face picture needs faceSize_, and iInitSailency needs the
// weights, the level pairs and both sizes.
int VisualAttention::setUp(const MIPlane* picture) {
  const int width = picture->iGetImgWidth();
  const int height = picture->iGetImgHeight();
  if (const int status = planLevelPairs()) return status;
  if (const int status = iInitWeight()) return status;
  if (const int status = iInitPyramidSize(width, height)) return status;
  if (const int status = iInitInputImg(picture)) return status;
  if (const int status = iInitInputFaceSize(width, height)) return status;
  if (params_->FaceDetectionCallFlag) {
    if (const int status = iInitInputFaceImg(picture)) return status;
    if (const int status = iInitFaceDetector()) return status;
  }
  if (params_->FeatureOriGabor) {
    if (const int status = iInitGaborFilter()) return status;
  }
  if (const int status = iInitSailency()) return status;
  return params_->SalRectFlag ? iInitMapSegmentIndex() : kSaliencyOk;
}

// Only the first NumCSMap pairs count: the defaults have one more, which lies beyond the pyramid.
int VisualAttention::planLevelPairs() {
  // With centres 2 to 4, differences 3 to 4 and NumCSMap 5, the pairs are (2,5), (2,6), (3,6),
  // (3,7) and (4,7). The loop ends before it tests (4,8), so a pyramid of 8 levels is enough.
  const ParamVA& p = *params_;
  const auto isLevel = [&](int64_t level) { return level >= 0 && level < p.NumPyramid; };
  // The finest centre level may not be coarser than the level of the maps, because iInitSailency
  // reserves the filter buffers by the size of that centre level.
  if (!isLevel(p.CSCenterLevelFrom) || !isLevel(p.CSCenterLevelTo) ||
      !isLevel(p.CSSaliencyMapLevel) || p.CSCenterLevelFrom > p.CSSaliencyMapLevel) {
    return kModelSetupFailed;
  }
  const auto missing = [&] { return p.NumCSMap - std::ssize(levelPairs_); };
  for (int centre = p.CSCenterLevelFrom; centre <= p.CSCenterLevelTo; ++centre) {
    // A 64-bit step keeps the additions and the increment from overflowing, whatever differences
    // the parameters give.
    for (int64_t step = p.CSDiffLevelFrom; step <= p.CSDiffLevelTo && missing() > 0; ++step) {
      if (!isLevel(centre + step)) return kModelSetupFailed;
      levelPairs_.push_back({centre, static_cast<int>(centre + step)});
    }
  }
  // Parameters that yield fewer pairs than NumCSMap are refused, as the weights are laid out for
  // exactly that many.
  return missing() == 0 ? kSaliencyOk : kModelSetupFailed;
}

int VisualAttention::iInitPyramidSize(int w, int h) {
  if (w < 1 || h < 1) return kModelSetupFailed;
  Size size{w, h};
  // A fixed size is taken as it stands and may change the aspect ratio; halving keeps it, apart
  // from rounding.
  if (params_->ImgFixFlag) {
    size = {params_->ImgFixWidth, params_->ImgFixHeight};
  } else if (params_->ImgMaxSize >= 1) {
    halveToHeight(size.width, size.height, params_->ImgMaxSize);
  } else {
    return kModelSetupFailed;
  }
  // The product is formed in 64 bits, because two large fixed sides could overflow an int before
  // the comparison.
  if (size.width < 1 || size.height < 1 || int64_t{size.width} * size.height > kMaxWorkingPixels) {
    return kModelSetupFailed;
  }

  if (params_->OutputDebugInfo) printf_s("Pyramid Size:\n");
  for (int level = 0; level < params_->NumPyramid; ++level) {
    if (params_->OutputDebugInfo) printf_s("Level%d: W%d x H%d\n", level, size.width, size.height);
    // Level 0 is the working size, and each further level is the half of the one before.
    levels_.push_back(size);
    size = size.half();
  }
  return kSaliencyOk;
}

int VisualAttention::iInitInputImg(const MIPlane* picture) {
  const ParamVA& p = *params_;
  const int format = picture->iGetCrmFormat();
  if (format != kChromaRgb && format != kChroma444) return kModelSetupFailed;
  // The second colour form is made only if an enabled channel reads it: YCbCr for luma or CrCb,
  // RGB for the RGB colours or the intensity picture.
  const bool bothForms = format == kChromaRgb ? p.FeatureIntensityY || p.FeatureColorCrCb
                                              : p.FeatureColorRGB || needsIntensityPicture(p);
  if (const int status = loadForms(*picture, levels_[0].width, levels_[0].height, bothForms,
                                   working_.rgb, working_.ycc)) {
    return status;
  }
  if (const int status = dumpPpm(working_.rgb, "%s_resize_in.ppm")) return status;
  return dumpPpm(working_.ycc, "%s_resize_in_ycbcr.ppm");
}

// Runs even when face detection is off, because the face channel's picture takes its size from
// here.
int VisualAttention::iInitInputFaceSize(int w, int h) {
  if (params_->FaceImgMaxSize < 1) return kModelSetupFailed;
  faceSize_ = {w, h};
  halveToHeight(faceSize_.width, faceSize_.height, params_->FaceImgMaxSize);
  return kSaliencyOk;
}

int VisualAttention::iInitInputFaceImg(const MIPlane* picture) {
  auto& [rgb, ycc, gray] = faceInput_;
  // A YCbCr picture is also converted to RGB, and its luma plane serves as the gray picture. An
  // RGB picture gets no YCbCr form, and the dump of that form is then skipped.
  const bool fromYcc = picture->iGetCrmFormat() == kChroma444;
  if (const int status =
          loadForms(*picture, faceSize_.width, faceSize_.height, fromYcc, rgb, ycc)) {
    return status;
  }
  if (const int status = gray.iInit(faceSize_.width, faceSize_.height)) return status;
  if (const int status = fromYcc ? gray.iCopyPixel(ycc.pGetConstImagePlane(kLumaPlane), 0, 0)
                                 : iRGB2Gray(&rgb, &gray)) {
    return status;
  }
  if (const int status = dumpPpm(ycc, "%s_face_resize_in_ycbcr.ppm")) return status;
  if (const int status = dumpPpm(rgb, "%s_face_resize_in.ppm")) return status;
  return dumpPlane(gray, "%s_face_resize_gray.pgm");
}

int VisualAttention::iInitFaceDetector() {
  faceDetector_ = std::make_unique<FaceDetector>();
  if (!params_->FaceLoadDataFlag) {
    faceDetector_->AttachData(&kvintcore_VA::KD07_R2T_Z5);
  } else if (!faceDetector_->LoadData(params_->FaceDatafile.c_str())) {
    return kModelSetupFailed;
  }
  // Nothing bounds the width of the face picture, and the detector passes over one that is larger.
  if (!faceDetector_->AllocateMemory(std::max(faceSize_.width, kFaceBufferSide),
                                     std::max(faceSize_.height, kFaceBufferSide), kFaceWindow,
                                     kFacePoolSize)) {
    return kModelSetupFailed;
  }
  faceDetector_->SetEndThresholdBias(params_->FaceThresh);
  faceDetector_->setSteps(params_->FaceStep, params_->FaceStep);
  faceDetector_->setStabilizeMode(static_cast<kvintcore_VA::StabilizeMode>(params_->FaceStabilize));
  return kSaliencyOk;
}

// Sets up one 9 x 9 kernel size at one frequency for each of the orientations. The response buffer
// is sized for level 0, so the filter is meant to run on the full working picture.
int VisualAttention::iInitGaborFilter() {
  gaborFilter_ = std::make_unique<kvintcore_VA::GaborFilter>();
  kvintcore_VA::GaborFilter& bank = *gaborFilter_;
  bank.SetNumOfFrequencies(1);
  bank.SetFrequencies(&kGaborFrequency, 1);
  bank.SetNumOfOrientations(kOrientations);
  bank.SetOrientations(kGaborAngles, kOrientations);
  bank.SetRows(&kGaborKernelSide, 1);
  bank.SetCols(&kGaborKernelSide, 1);
  bank.SetKernelType(kvintcore_VA::GaborFilter::kPlain);
  bank.SetFDomain(false);
  if (params_->OutputDebugInfo) bank.PrintConfig();
  if (!bank.Init()) return kModelSetupFailed;
  gaborResponses_.resize(bank.GetGaborPowerBufferSize(levels_[0].width, levels_[0].height));
  return kSaliencyOk;
}

int VisualAttention::iInitSailency() {
  // Without an enabled channel there is nothing to build a saliency map from.
  if (mapCount() == 0) return kModelSetupFailed;
  if (const int status = allocateChannelPictures()) return status;
  if (const int status = allocateMaps()) return status;

  const Size full = levels_[0];
  if (params_->FeatureOriEdge) scratch_.edge.resize(full.area());
  scratch_.reduction.resize(full.area());
  scratch_.differenceStorage.resize(full.area());

  const Size largestMap = levels_[params_->CSCenterLevelFrom];
  // Enough for the widest kernel: its radius is at most 0.25 * 3.0349, or about 0.76, of the
  // longer side, so 2 * side + 1 taps cover it and gaussianFor needs no new memory during a run.
  scratch_.taps.reserve(2 * std::max(largestMap.width, largestMap.height) + 1);
  // Only the full filter in iNormalizeDoG uses these three. It sets their sizes itself, so
  // reserving is enough.
  if (!params_->NormReductionFlag) {
    for (auto* buffer : {&scratch_.excitation, &scratch_.inhibition, &scratch_.filtered}) {
      buffer->reserve(largestMap.area());
    }
  }
  return kSaliencyOk;
}

int VisualAttention::allocateChannelPictures() {
  const ParamVA& p = *params_;
  PlaneAllocator allocate(levels_[0].width, levels_[0].height);
  allocate.one(channels_.intensity, needsIntensityPicture(p));
  allocate.one(channels_.luma, p.FeatureIntensityY);
  allocate.one(channels_.redGreen, p.FeatureColorRGB);
  allocate.one(channels_.blueYellow, p.FeatureColorRGB);
  allocate.one(channels_.cr, p.FeatureColorCrCb);
  allocate.one(channels_.cb, p.FeatureColorCrCb);
  allocate.one(channels_.gabor, p.FeatureOriGabor);
  allocate.one(channels_.edge, p.FeatureOriEdge);
  // The face picture has its own size and therefore cannot come from the allocator.
  if (allocate.status() != kSaliencyOk || !p.FeatureFace) return allocate.status();
  return channels_.face.iInit(faceSize_.width, faceSize_.height);
}

int VisualAttention::allocateMaps() {
  const ParamVA& p = *params_;
  // One pyramid and one set of CS maps serve the feature maps in turn; csStore exists to keep each
  // set for output.
  for (const Size level : levels_) {
    if (const int status = maps_.pyramid.emplace_back().iInitDense(level.width, level.height)) {
      return status;
    }
  }
  const Size size = levels_[p.CSSaliencyMapLevel];
  PlaneAllocator allocate(size.width, size.height);
  allocate.many(maps_.cs, levelPairs_.size());
  maps_.csStore.resize(p.OutputCSMap ? mapCount() : 0);
  for (std::vector<ImagePlane>& stored : maps_.csStore) allocate.many(stored, levelPairs_.size());
  allocate.many(maps_.features, mapCount());
  // Without OutputConspicuityMap this vector is empty, so the methods that create conspicuity maps
  // may run only when it is set.
  allocate.many(maps_.conspicuity, weights_.channels.size(), p.OutputConspicuityMap);
  allocate.one(maps_.saliency);
  allocate.one(maps_.gradient, p.SalRectFlag && p.SalRectGradFlag);
  allocate.many(maps_.learnedFeatures, mapCount(), p.WeightLearningFlag);
  allocate.one(maps_.learnedSum, p.WeightLearningFlag);
  return allocate.status();
}

int VisualAttention::iInitMapSegmentIndex() {
  const Size size = levels_[params_->CSSaliencyMapLevel];
  segmenter_ = std::make_unique<CMapSegmentIndex>();
  return segmenter_->Initialize(size.width, size.height, size.width, params_);
}

// Releases in about the reverse order of setUp and can be called at any time, even twice. Clearing
// params_ makes iNormalizeMap report a failed setup until the next iInit.
void VisualAttention::vReset() {
  mapIndex_ = 0;
  vResetMapSegmentIndex();
  vResetSailency();
  vResetGaborFilter();
  vResetFaceDetector();
  vResetInputFaceImg();
  vResetInputFaceSize();
  vResetInputImg();
  vResetPyramidSize();
  vResetWeight();
  params_ = nullptr;
}

void VisualAttention::vResetPyramidSize() {
  levels_.clear();
  // The pairs have to go too: planLevelPairs appends to them and counts those already there
  // towards NumCSMap.
  levelPairs_.clear();
}

void VisualAttention::vResetGaborFilter() {
  gaborFilter_.reset();
  // Assigning a new vector gives the memory back, which clear() would not.
  gaborResponses_ = std::vector<float>();
}

void VisualAttention::vResetSailency() {
  channels_ = {};
  maps_ = {};
  scratch_ = {};
}

}  // namespace tessaro
