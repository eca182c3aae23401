#pragma once

#include <vector>

#include "faces/FaceSampler.h"
#include "imagecore/face/PixDifTreeDetector.h"

namespace tessaro::faces {

// A sample and the node at which the tree let it out.
struct RoutedSample {
  int32_t node;  // a trained one: what reached a mirrored node is mirrored
  Sample sample;
};

// Fresh examples that get through the tree as far as it has grown, as the library judges them.
// Several threads may draw at once.
class SampleSource {
 public:
  SampleSource(const Examples& examples, const FaceSampler& faces, const Cascades& cascades,
               Level deepest);

  // `count` faces of the given poses that reach `node`; fewer when hardly any do.
  std::vector<Sample> faces(const PoseRange& poses, int32_t node, size_t count,
                            Random& random) const;

  // The windows, `step` pixels apart at every scale, of one varied face-free picture.
  std::vector<RoutedSample> background(int32_t step, Random& random) const;

  // Those among `tries` badly placed windows on faces.
  std::vector<RoutedSample> nearMisses(size_t tries, Random& random) const;

  // What the node's cascade alone makes of a window.
  int32_t scoreAt(int32_t node, const Window& window) const;

 private:
  RoutedSample routed(Window window, int32_t label, int32_t score) const;

  const Examples& examples_;
  const FaceSampler& faces_;
  Level deepest_;
  kvintcore_VA::PixDifTreeData dictionary_;
  kvintcore_VA::PixDifTreeDetector detector_;
};

}  // namespace tessaro::faces
