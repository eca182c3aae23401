// The leaves grow side by side, so that one pass over the backgrounds mines for all of them. Each
// stage sees more background than the one before, which moves the loss towards ever rarer mistakes.

#include <cmath>
#include <cstdio>
#include <map>

#include "faces/NegativePool.h"
#include "faces/SampleSource.h"
#include "faces/Training.h"

namespace tessaro::faces {
namespace {

// The share of its faces that a leaf rejects on the way; few of them would score enough in the end.
constexpr float kFacesLost = 0.06f;
// Early stages are short, since their negatives are soon all rejected.
constexpr float kStageGrowth = 1.6f;
constexpr int32_t kGridStep = 2;
constexpr size_t kNearMissesPerPicture = 40;
constexpr size_t kPicturesAtOnce = 128;

using Pools = std::map<int32_t, NegativePool>;

size_t learnersAfter(size_t stage, size_t stages, size_t learners) {
  const float progress = static_cast<float>(stage) / static_cast<float>(stages);
  return static_cast<size_t>(static_cast<float>(learners) * std::pow(progress, kStageGrowth));
}

float facesKeptAfter(size_t count, size_t learners) {
  return 1 - kFacesLost * std::sqrt(static_cast<float>(count) / static_cast<float>(learners));
}

// Returns the number of windows that the tree let through.
size_t mine(Training& training, const SampleSource& source, size_t pictures, Pools& pools) {
  const Random mining = training.random.split();
  size_t accepted = 0;
  for (size_t first = 0; first < pictures; first += kPicturesAtOnce) {
    const auto minePicture = [&](size_t job) {
      Random random = mining.forJob(first + job);
      std::vector<RoutedSample> found = source.background(kGridStep, random);
      const std::vector<RoutedSample> misses = source.nearMisses(kNearMissesPerPicture, random);
      found.insert(found.end(), misses.begin(), misses.end());
      return found;
    };
    const size_t count = std::min(kPicturesAtOnce, pictures - first);
    for (const std::vector<RoutedSample>& found : training.workers.collect(count, minePicture)) {
      for (const RoutedSample& routed : found) pools.at(routed.node).offer(routed.sample);
      accepted += found.size();
    }
  }
  return accepted;
}

void growLeaf(Training& training, const SampleSource& source, int32_t node, size_t stage,
              std::span<const Sample> negatives, Random random) {
  const Effort& effort = training.effort;
  const NodeShape& shape = kShape[node];
  std::vector<Sample> faces = source.faces(poseRangeOf(shape), node, effort.leafFaces, random);
  Booster booster(std::move(faces), negatives, effort.leafBoosting, random);

  auto& records = training.cascades[node].records;
  const float keptBefore = facesKeptAfter(records.size(), shape.learners);
  while (records.size() < learnersAfter(stage, effort.leafStages, shape.learners)) {
    const float kept = facesKeptAfter(records.size() + 1, shape.learners);
    records.push_back(booster.nextLearner(1 - kept / keptBefore));
  }
}

}  // namespace

void trainLeaves(Training& training) {
  const Effort& effort = training.effort;
  const std::vector<int32_t> leaves = trainedNodes(Level::Leaf);
  Pools pools;
  for (const int32_t leaf : leaves) {
    pools.try_emplace(leaf, effort.leafNegatives, training.random.split());
  }
  std::vector<std::vector<Sample>> negatives(leaves.size());

  size_t pictures = effort.firstStagePictures;
  for (size_t stage = 1; stage <= effort.leafStages; ++stage) {
    const SampleSource source(training.data.learning, training.faces, training.cascades,
                              Level::Leaf);
    training.workers.run(leaves.size(), [&](size_t job) {
      for (Sample& sample : negatives[job]) {
        sample.score = source.scoreAt(leaves[job], sample.window);
        if (sample.score != kvintcore_VA::kRejected) pools.at(leaves[job]).offer(sample);
      }
    });
    const size_t accepted = mine(training, source, pictures, pools);
    std::fprintf(stderr, "stage %zu of %zu: %.1f windows of a background get through\n", stage,
                 effort.leafStages, static_cast<double>(accepted) / static_cast<double>(pictures));

    const Random boosting = training.random.split();
    training.workers.run(leaves.size(), [&](size_t job) {
      negatives[job] = pools.at(leaves[job]).take();
      growLeaf(training, source, leaves[job], stage, negatives[job], boosting.forJob(job));
    });
    pictures = std::min(pictures + (pictures + 1) / 2, effort.mostStagePictures);
  }
}

}  // namespace tessaro::faces
