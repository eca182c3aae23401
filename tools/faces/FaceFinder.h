#pragma once

#include <vector>

#include "faces/GrayPicture.h"
#include "imagecore/face/PixDifTreeDetector.h"

namespace tessaro::faces {

// The library's detector, set up for whatever picture comes.
class FaceFinder {
 public:
  using Faces = std::vector<kvintcore_VA::FaceDetectionResult>;

  explicit FaceFinder(const kvintcore_VA::PixDifTreeData& dictionary);

  kvintcore_VA::PixDifTreeDetector& detector() { return detector_; }

  // The faces at every scale, best first, with their boxes in pixels.
  Faces find(const GrayPicture& picture);

  // Every window of the picture's own scale that reaches a leaf, whatever its score.
  static Faces acceptedWindows(const kvintcore_VA::PixDifTreeData& dictionary,
                               const GrayPicture& picture, int32_t step);

 private:
  Faces run(const GrayPicture& picture, float minScale, int32_t poolSize);

  kvintcore_VA::PixDifTreeDetector detector_;
};

}  // namespace tessaro::faces
