// What the held-out examples are for.

#include <algorithm>
#include <cstdio>
#include <functional>

#include "faces/FaceFinder.h"
#include "faces/Training.h"
#include "faces/Variations.h"

namespace tessaro::faces {
namespace {

// The unit of area in which false faces are counted; a search over 1280 by 960 pixels counts as
// four photos.
constexpr double kPhotoPixels = 640 * 480;

struct Allowance {
  int32_t label;
  double falseFacesPerPhoto;  // of the leaf and its mirror image together
};

// Common poses may err more often than rare ones.
constexpr Allowance kAllowances[] = {{1, 0.012}, {16, 0.004}, {2, 0.01}, {17, 0.002}, {32, 0.002}};

// Moving a leaf changes which windows start a local search, so the first pass is only near.
constexpr int32_t kPasses = 2;

// Scores are indexed by node number, and entries of nodes that are not trained leaves stay empty.
struct FalseFaces {
  std::array<std::vector<int32_t>, kShape.size()> scores;  // by trained leaf
  double photos = 0;
};

// The backgrounds hold no face, so whatever the finder reports is a mistake. Each call splits off
// a new generator and builds the dictionary from the cascades as they now stand, so a later pass
// searches other variations with the thresholds already moved.
FalseFaces findFalseFaces(Training& training) {
  struct Searched {
    FaceFinder::Faces faces;
    size_t pixels = 0;
  };
  const kvintcore_VA::PixDifTreeData dictionary = dictionaryOf(draftOf(training.cascades));
  const std::vector<GrayPicture>& backgrounds = training.data.heldOut.backgrounds;
  const Random varying = training.random.split();
  const auto search = [&](size_t job) {
    Random random = varying.forJob(job);
    // With more jobs than backgrounds, pictures are used again, each time varied by the job's own
    // generator. There must be at least one.
    const GrayPicture picture = variedBackground(backgrounds[job % backgrounds.size()], random);
    FaceFinder finder(dictionary);
    finder.detector().SetEndThresholdBias(0);
    return Searched{finder.find(picture), picture.pixels.size()};
  };

  FalseFaces found;
  for (const Searched& searched :
       training.workers.collect(training.effort.workingPointPictures, search)) {
    found.photos += static_cast<double>(searched.pixels) / kPhotoPixels;
    for (const auto& face : searched.faces) {
      // A mirrored leaf has no cascade of its own to move, so its scores join those of the leaf it
      // is derived from.
      found.scores[trainedNodeOf(nodeWithLabel(Level::Leaf, face.label))].push_back(face.score);
    }
  }
  return found;
}

// Makes `least` the lowest sum of votes that the leaf accepts, and its score 0.
void setZeroPoint(Cascade& leaf, int32_t least) {
  leaf.records.back().vote.reject = least;
  leaf.endThreshold = -least;
}

}  // namespace

void setWorkingPoint(Training& training) {
  for (int32_t pass = 0; pass < kPasses; ++pass) {
    FalseFaces found = findFalseFaces(training);
    for (const Allowance& allowance : kAllowances) {
      const int32_t node = nodeWithLabel(Level::Leaf, allowance.label);
      Cascade& leaf = training.cascades[node];
      std::vector<int32_t>& scores = found.scores[node];
      std::ranges::sort(scores, std::greater());
      // Rounded down: 0.004 for each of 1,125 photos gives 4.5, so 4 are allowed. In descending
      // order scores[4] is the fifth highest, and demanding one point more lets at most four
      // through.
      const auto allowed = static_cast<size_t>(allowance.falseFacesPerPhoto * found.photos);
      // Taking off the old endThreshold turns a score back into votes: 501 - 300 is 201. With no
      // more false faces than allowed, the last record's reject value serves instead.
      const int32_t leastVotes = allowed < scores.size() ? scores[allowed] + 1 - leaf.endThreshold
                                                         : leaf.records.back().vote.reject;
      // Lowering the zero point by the default bias makes a sum of `leastVotes` score exactly
      // kDefaultBias.
      setZeroPoint(leaf, leastVotes - kDefaultBias);
    }
  }
}

// Has to follow setWorkingPoint, as it measures with the thresholds set there. Only the first face
// found in a portrait counts.
void checkHeldOutFaces(Training& training) {
  const kvintcore_VA::PixDifTreeData dictionary = dictionaryOf(draftOf(training.cascades));
  const FaceSampler heldOut(training.data.heldOut.faces);
  const size_t portraits = training.effort.checkedPortraits;
  for (const int32_t node : trainedNodes(Level::Roll)) {
    const Random varying = training.random.split();
    const std::vector<int32_t> labels = training.workers.collect(portraits, [&](size_t job) {
      Random random = varying.forJob(job);
      const auto faces =
          FaceFinder(dictionary).find(heldOut.portrait(poseRangeOf(kShape[node]), random));
      // A miss is recorded as kNoLabel, so 100 misses in 2,000 portraits print as 0.950 found.
      return faces.empty() ? kvintcore_VA::kNoLabel : faces.front().label;
    });
    const auto share = [&](int32_t label) {
      return static_cast<double>(std::ranges::count(labels, label)) /
             static_cast<double>(portraits);
    };
    std::fprintf(stderr, "held-out faces of label %2d: %.3f found, %.3f with that label\n",
                 kShape[node].label, 1 - share(kvintcore_VA::kNoLabel), share(kShape[node].label));
  }
}

}  // namespace tessaro::faces
