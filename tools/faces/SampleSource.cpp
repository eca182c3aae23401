/*
 * Draws training windows and keeps those that the tree, grown down to deepest_, lets through. The
 * constructor builds a dictionary from the cascades, and faces(), background() and nearMisses()
 * judge their windows by it. The latter two hand what got through to routed(), which files it
 * under a trained node. Randomness comes from the caller's generator, so the drawing methods share
 * none.
 */
#include "faces/SampleSource.h"

#include <cmath>

#include "faces/FaceFinder.h"
#include "faces/Variations.h"

namespace tessaro::faces {
namespace {

constexpr size_t kMostTriesPerFace = 10;
constexpr float kScalesOfOctave[] = {1, 0.841f, 0.707f, 0.595f};

bool holdsWindow(const GrayPicture& picture) {
  return std::min(picture.width, picture.height) >= kWindowSide;
}

}  // namespace

// The dictionary is built from copies of the cascades' records, so later training does not change
// what this source accepts. The examples and the sampler are held by reference and must outlive
// it.
SampleSource::SampleSource(const Examples& examples, const FaceSampler& faces,
                           const Cascades& cascades, Level deepest)
    : examples_(examples),
      faces_(faces),
      deepest_(deepest),
      dictionary_(dictionaryOf(draftOf(cascades, deepest))) {
  detector_.AttachData(&dictionary_);
}

RoutedSample SampleSource::routed(Window window, int32_t label, int32_t score) const {
  const int32_t node = nodeWithLabel(deepest_, label);
  // A window let out at leaf 15 is mirrored and filed under leaf 14, so one cascade learns from
  // both. The score stays the same.
  if (!kShape[node].isTrained()) mirror(window);
  return {trainedNodeOf(node), {window, score}};
}

std::vector<Sample> SampleSource::faces(const PoseRange& poses, int32_t node, size_t count,
                                        Random& random) const {
  std::vector<Sample> samples;
  // Rejected draws count as tries, so the search ends even if the tree accepts hardly any face: 50
  // wanted faces allow at most 500 draws.
  for (size_t tries = 0; samples.size() < count && tries < count * kMostTriesPerFace; ++tries) {
    const Window window = faces_.face(poses, random);
    const auto verdict = detector_.EvalPixDifTreeVector(window.data());
    // A label is unique only within its level, so `node` must belong to the deepest one.
    if (verdict.label == kShape[node].label) samples.push_back({window, verdict.score});
  }
  return samples;
}

std::vector<RoutedSample> SampleSource::background(int32_t step, Random& random) const {
  // Needs at least one background, since below() takes a remainder by their number.
  const GrayPicture& chosen = examples_.backgrounds[random.below(examples_.backgrounds.size())];
  std::vector<RoutedSample> samples;
  for (GrayPicture octave = variedBackground(chosen, random); holdsWindow(octave);
       octave = octave.scaled(0.5f)) {
    // The four scales divide an octave into roughly equal ratios: a side of 200 gives about 200,
    // 168, 141 and 119, and the next octave starts at 100.
    for (const float scale : kScalesOfOctave) {
      const GrayPicture layer = octave.scaled(scale);
      for (const auto& hit : FaceFinder::acceptedWindows(dictionary_, layer, step)) {
        const Window window = windowAt(layer, static_cast<int32_t>(std::lround(hit.x)),
                                       static_cast<int32_t>(std::lround(hit.y)));
        samples.push_back(routed(window, hit.label, hit.score));
      }
    }
  }
  return samples;
}

std::vector<RoutedSample> SampleSource::nearMisses(size_t tries, Random& random) const {
  std::vector<RoutedSample> samples;
  for (size_t tried = 0; tried < tries; ++tried) {
    const Window window = faces_.nearMiss(random);
    const auto verdict = detector_.EvalPixDifTreeVector(window.data());
    if (verdict.label != kvintcore_VA::kNoLabel) {
      samples.push_back(routed(window, verdict.label, verdict.score));
    }
  }
  return samples;
}

int32_t SampleSource::scoreAt(int32_t node, const Window& window) const {
  // The dictionary ends at deepest_, so the node must not lie below that level.
  const kvintcore_VA::PixDifTree& tree = dictionary_.trees[node];
  return tree.learners->EvalPixDif(tree.learnerCount, tree.endThreshold,
                                   multiScaleOf(window).data(), 0);
}

}  // namespace tessaro::faces
