// The nodes above the leaves throw out most of the background and hand each face to its pose.
// Siblings go on from their parent's score and the best one wins, so all of them are fitted as
// log-odds against the same background.

#include <cmath>
#include <cstdio>

#include "faces/SampleSource.h"
#include "faces/Training.h"

namespace tessaro::faces {
namespace {

// The share of its faces that a node may reject for the sake of speed.
constexpr float kFacesLost = 0.035f;
// Faces of each sibling's pose count as negatives, one to so many of the node's own.
constexpr size_t kFacesPerRival = 10;

// Fewer windows get further down, so the grid is finer there.
int32_t gridStepFor(Level level) {
  if (level == Level::Root) return 61;
  return level == Level::Yaw ? 15 : 7;
}

// The root, still without learners, passes on every window to itself.
int32_t feederOf(int32_t node) { return std::max(kShape[node].parent, kvintcore_VA::kRootNode); }

Cascade trainFork(const Effort& effort, const SampleSource& source, int32_t node,
                  std::vector<Sample> others, Random random) {
  const NodeShape& shape = kShape[node];
  const size_t backgroundCount = others.size();
  for (const NodeShape& sibling : kShape) {
    if (sibling.parent != shape.parent || &sibling == &shape) continue;
    const std::vector<Sample> rivals = source.faces(poseRangeOf(sibling), feederOf(node),
                                                    effort.forkFaces / kFacesPerRival, random);
    others.insert(others.end(), rivals.begin(), rivals.end());
  }
  std::vector<Sample> faces =
      source.faces(poseRangeOf(shape), feederOf(node), effort.forkFaces, random);
  Booster booster(std::move(faces), others, effort.forkBoosting, random);

  Cascade cascade;
  for (size_t count = 1; count <= shape.learners; ++count) {
    const float progress = static_cast<float>(count) / static_cast<float>(shape.learners);
    cascade.records.push_back(booster.nextLearner(kFacesLost * std::cbrt(progress)));
  }
  cascade.endThreshold = booster.endThreshold();
  std::fprintf(stderr, "node %d: trained against %zu background windows\n", node, backgroundCount);
  return cascade;
}

}  // namespace

void trainForks(Training& training, Level level) {
  const std::vector<int32_t> nodes = trainedNodes(level);
  const SampleSource source(training.data.learning, training.faces, training.cascades,
                            kShape[feederOf(nodes.front())].level);
  const Random mining = training.random.split();
  const auto mined = training.workers.collect(training.effort.forkPictures, [&](size_t picture) {
    Random random = mining.forJob(picture);
    return source.background(gridStepFor(level), random);
  });

  const Random boosting = training.random.split();
  training.workers.run(nodes.size(), [&](size_t job) {
    const int32_t node = nodes[job];
    std::vector<Sample> background;
    for (const std::vector<RoutedSample>& picture : mined) {
      for (const RoutedSample& routed : picture) {
        if (routed.node == feederOf(node)) background.push_back(routed.sample);
      }
    }
    training.cascades[node] =
        trainFork(training.effort, source, node, std::move(background), boosting.forJob(job));
  });
}

}  // namespace tessaro::faces
