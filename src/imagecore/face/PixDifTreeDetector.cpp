// Setting the detector up, and the order of its work.

#include "imagecore/face/PixDifTreeDetector.h"

#include "base/Allocation.h"
#include "base/Numeric.h"
#include "imagecore/face/MultiScaleWindow.h"

namespace kvintcore_VA {
namespace {

// Not cleared: callers reserve far more than most pictures touch.
std::unique_ptr<uint8_t[]> reserveBytes(uint64_t count) {
  return std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(count));
}

}  // namespace

void PixDifTreeDetector::AttachData(const PixDifTreeData* data) {
  // A dictionary loaded earlier is released once another is attached, but not when LoadData
  // attaches the one it has just stored.
  if (data != loadedData_.get()) loadedData_.reset();
  data_ = data;
  bias_ = data ? data->defaultBias : 0;
}

bool PixDifTreeDetector::LoadData(const char* path) {
  auto loaded = tessaro::make<PixDifTreeData>();
  // Nothing in the detector has changed yet, so a failed load leaves the previous dictionary in
  // use.
  if (!loaded || !PixDifTreeData_LoadFromFile(loaded.get(), path)) return false;
  loadedData_ = std::move(loaded);
  AttachData(loadedData_.get());
  return true;
}

void PixDifTreeDetector::SetEndThresholdBias(float bias) {
  if (!data_) return;
  // With 1000 score units per 1.0, a bias of 0.5 becomes 500. Attaching or loading a dictionary
  // replaces it, so it has to be set afterwards.
  bias_ = tessaro::nearest(bias * static_cast<float>(data_->scoreScale));
}

bool PixDifTreeDetector::AllocateMemory(int32_t maxWidth, int32_t maxHeight, int32_t stripPitch,
                                        int32_t poolSize) {
  DeallocateMemory();
  if (maxWidth < 1 || maxHeight < 1 || stripPitch < 0 || poolSize < 0) return false;
  const int64_t pixels = int64_t{maxWidth} * maxHeight;
  // Each strip starts as many pixels into the buffer as its x in the picture, so the width is
  // added to the rows: 640 x 480 with a pitch of 20 needs 640 + 20 * 479 = 10220 pixels.
  const int64_t stripPixels = maxWidth + int64_t{stripPitch} * (maxHeight - 1);
  if (pixels > INT32_MAX || stripPixels > INT32_MAX / kBlockLevels) return false;

  return tessaro::tryAllocating([&] {
    Buffers buffers;
    buffers.maxWidth = maxWidth;
    buffers.maxHeight = maxHeight;
    buffers.stripPitch = stripPitch;
    buffers.fullPyramid = reserveBytes(pixels);
    buffers.quarterPyramid = reserveBytes(pixels / 4);
    // Room for the multi-scale form is reserved whatever the dictionary, so one of either form can
    // be attached later.
    buffers.strip = reserveBytes(stripPixels * kBlockLevels);
    buffers.pool = std::make_shared<SPool>(SPool{static_cast<size_t>(poolSize)});
    // Moved in last, so that running out of memory part way leaves the detector without buffers.
    buffers_ = std::move(buffers);
  });
}

void PixDifTreeDetector::DeallocateMemory() { buffers_ = {}; }

int32_t PixDifTreeDetector::bytesPerPixel() const { return data_->multiScale ? kBlockLevels : 1; }

bool PixDifTreeDetector::canScan(int32_t width, int32_t height) const {
  // The dictionary and its trees are tested before windowWidth() reads the root. A step below 1
  // would keep the scan from advancing.
  return data_ && !data_->trees.empty() && windowWidth() <= buffers_.stripPitch && width > 0 &&
         width <= buffers_.maxWidth && height > 0 && height <= buffers_.maxHeight && steps_.x > 0 &&
         steps_.y > 0;
}

void PixDifTreeDetector::EvalPixDifTreeMultiLayer(const uint8_t* image, int32_t width,
                                                  int32_t height, int32_t pitch, float startScale,
                                                  float scaleFactor, float minScale,
                                                  FaceList& faces) {
  // The scan multiplies the scale by this factor until the window no longer fits, so a factor of 1
  // would never end. A NaN fails both comparisons.
  const bool shrinks = scaleFactor > 0 && scaleFactor < 1;
  if (!image || pitch < width || !shrinks || !canScan(width, height)) return;

  const SImageWrap picture(image, width, height, pitch - width);
  EvalPixDifTreeMultiLayerCore(picture, {startScale, scaleFactor, minScale}, steps_, faces);
  // This gets the whole list, including entries from before the call.
  stabilize(picture, faces);
  if (data_->trees[kRootNode].learners->HaveRejectionThreshold()) RemoveByScore(faces);
}

}  // namespace kvintcore_VA
