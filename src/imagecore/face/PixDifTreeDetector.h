#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "imagecore/face/FaceDetectionResult.h"
#include "imagecore/face/FaceLabel.h"
#include "imagecore/face/ImageViews.h"
#include "imagecore/face/PixDifTreeData.h"

namespace kvintcore_VA {

// How the many windows that one face sets off become one detection. Any other value leaves them.
enum class StabilizeMode : int32_t {
  None = 0,              // keep the best
  MergeResult = 1,       // average it with its neighbours
  LocalSearchMerge = 2,  // average it with what a finer scan around it finds
};

// Finds faces in 8-bit gray pictures by sliding a dictionary's window over a pyramid of scales.
//
//   PixDifTreeDetector detector;
//   detector.AttachData(&KD07_R2T_Z5);
//   if (!detector.AllocateMemory(width, height, 20, 1024)) return outOfMemory;
//   FaceList faces = detector.CreateEmptyResultHolder();
//   detector.EvalPixDifTreeMultiLayer(pixels, width, height, pitch, 1, 0.841f, 0, faces);
//
// A detector serves one thread at a time; several may share a dictionary.
class PixDifTreeDetector {
 public:
  // Four scales to an octave.
  static constexpr float kDefaultScaleFactor = 0.841f;

  struct Verdict {
    int32_t score = kRejected;
    int32_t label = kNoLabel;
  };

  // Both take over the dictionary's default bias. An attached dictionary stays the caller's; a
  // load that fails keeps the previous one.
  void AttachData(const PixDifTreeData* data);
  bool LoadData(const char* path);
  const PixDifTreeData* data() const { return data_; }

  // How far a face must score above the least that its leaf accepts; 1.0 is the score scale.
  void SetEndThresholdBias(float bias);
  int32_t endThresholdBias() const { return bias_; }  // in score units

  // The pixels from one window to the next.
  void setSteps(int32_t xStep, int32_t yStep) { steps_ = {xStep, yStep}; }
  void setStabilizeMode(StabilizeMode mode) { stabilizeMode_ = mode; }
  StabilizeMode stabilizeMode() const { return stabilizeMode_; }

  // Makes room for pictures up to the given size, windows up to `stripPitch` wide and `poolSize`
  // detections in all lists together. False, and no buffers, for an unusable size or without
  // memory.
  bool AllocateMemory(int32_t maxWidth, int32_t maxHeight, int32_t stripPitch, int32_t poolSize);
  void DeallocateMemory();

  FaceList CreateEmptyResultHolder() const { return FaceList(buffers_.pool); }

  // Appends the faces of the picture to `faces`, scanning it at `startScale` (at most 1) and then
  // at `scaleFactor` times the scale before, down to `minScale`. Finds none without a dictionary or
  // buffers, in a picture larger than the buffers, with a step below 1 or a factor outside (0, 1).
  // The lists grow as they fill, so the caller must be `guarded`.
  void EvalPixDifTreeMultiLayer(const uint8_t* image, int32_t width, int32_t height, int32_t pitch,
                                float startScale, float scaleFactor, float minScale,
                                FaceList& faces);

  // The rest needs a dictionary.

  // Judge one window without gaps between its rows: in the dictionary's form, or as plain pixels.
  Verdict EvalPixDifTree(const uint8_t* window) const;
  Verdict EvalPixDifTreeVector(const uint8_t* pixels) const;

  // The first leaf with that label, or kNoNode.
  int32_t Label2NodeID(int32_t label) const;
  // The least score that the node's cascade accepts.
  int64_t GetEndThreshold(int32_t nodeId) const;

 private:
  struct Steps {
    int32_t x = 2;
    int32_t y = 2;
  };
  struct Scales {
    float start;
    float factor;
    float min;
  };
  struct Buffers {
    int32_t maxWidth = 0;
    int32_t maxHeight = 0;
    int32_t stripPitch = 0;
    std::unique_ptr<uint8_t[]> fullPyramid;
    std::unique_ptr<uint8_t[]> quarterPyramid;
    std::unique_ptr<uint8_t[]> strip;
    std::shared_ptr<SPool> pool;
  };

  int32_t windowWidth() const { return data_->trees[kRootNode].windowWidth; }
  int32_t windowHeight() const { return data_->trees[kRootNode].windowHeight; }
  int32_t bytesPerPixel() const;
  bool canScan(int32_t width, int32_t height) const;

  Verdict searchBelowRoot(const uint8_t* window, int32_t rootScore) const;

  void EvalPixDifTreeMultiLayerCore(const SImageWrap& image, Scales scales, Steps steps,
                                    FaceList& faces);
  void EvalPixDifTreeImage(const SImageWrap& image, Steps steps, FaceList& faces);
  void EvalPixDifTreeStripOfImage(const SImageWrap& image, int32_t x, Steps steps, FaceList& faces);

  void stabilize(const SImageWrap& image, FaceList& faces);
  void EvalPixDifTreeLocal(const SImageWrap& image, const FaceDetectionResult& face, FaceList& out);
  void RemoveByScore(FaceList& faces) const;

  const PixDifTreeData* data_ = nullptr;
  std::unique_ptr<PixDifTreeData> loadedData_;
  Steps steps_;
  StabilizeMode stabilizeMode_ = StabilizeMode::LocalSearchMerge;
  int32_t bias_ = 0;
  Buffers buffers_;
};

}  // namespace kvintcore_VA
