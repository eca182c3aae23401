/*
 * Runs the library's detector on one picture at a time and returns its results in pixels. The
 * ordinary search and the scan for accepted windows share one run and differ in smallest scale,
 * pool size and detector settings. The scan builds a finder of its own, so its settings do not
 * leak into another.
 */
#include "faces/FaceFinder.h"

#include <stdexcept>

namespace tessaro::faces {
namespace {

using kvintcore_VA::PixDifTreeDetector;

constexpr int32_t kPoolSize = 1024;
constexpr auto kKeepEveryWindow = static_cast<kvintcore_VA::StabilizeMode>(-1);

}  // namespace

FaceFinder::FaceFinder(const kvintcore_VA::PixDifTreeData& dictionary) {
  // The detector gets the address of the dictionary, so callers should keep the dictionary alive
  // as long as the finder.
  detector_.AttachData(&dictionary);
}

FaceFinder::Faces FaceFinder::find(const GrayPicture& picture) {
  return run(picture, 0, kPoolSize);
}

FaceFinder::Faces FaceFinder::acceptedWindows(const kvintcore_VA::PixDifTreeData& dictionary,
                                              const GrayPicture& picture, int32_t step) {
  FaceFinder scanner(dictionary);
  scanner.detector_.setSteps(step, step);
  scanner.detector_.setStabilizeMode(kKeepEveryWindow);
  scanner.detector_.SetEndThresholdBias(0);
  return scanner.run(picture, 1, INT32_MAX);
}

FaceFinder::Faces FaceFinder::run(const GrayPicture& picture, float minScale, int32_t poolSize) {
  const int32_t windowWidth = detector_.data()->trees.at(kvintcore_VA::kRootNode).windowWidth;
  // Done anew for each picture, as the sizes may differ from the last.
  if (!detector_.AllocateMemory(picture.width, picture.height, windowWidth, poolSize)) {
    throw std::runtime_error("the picture is too large");
  }
  kvintcore_VA::FaceList found = detector_.CreateEmptyResultHolder();
  detector_.EvalPixDifTreeMultiLayer(picture.row(0), picture.width, picture.height, picture.width,
                                     1, PixDifTreeDetector::kDefaultScaleFactor, minScale, found);
  Faces faces(found.begin(), found.end());
  // Boxes arrive as fractions of the picture: an x of 0.25 in a picture 640 wide becomes 160.
  for (kvintcore_VA::FaceDetectionResult& face : faces) {
    face.x *= static_cast<float>(picture.width);
    face.width *= static_cast<float>(picture.width);
    face.y *= static_cast<float>(picture.height);
    face.height *= static_cast<float>(picture.height);
  }
  return faces;
}

}  // namespace tessaro::faces
