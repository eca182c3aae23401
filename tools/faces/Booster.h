#pragma once

#include <vector>

#include "faces/Random.h"
#include "faces/Stump.h"

namespace tessaro::faces {

struct BoostSettings {
  size_t pairsTried;    // for each learner
  size_t searchedWith;  // about so many samples choose a short list, and all of them the winner
  float learningRate;
};

// Adds learners to a cascade, each by a Newton step on the logistic loss of faces against others.
class Booster {
 public:
  Booster(std::vector<Sample> faces, std::span<const Sample> others, const BoostSettings& settings,
          Random random);

  // The next learner. Its rejection threshold gives up as many faces as it can without having lost
  // more than the share `mayLose` of them since the booster was made.
  kvintcore_VA::LearnerRecord nextLearner(float mayLose);

  // What makes a score the log-odds of a face.
  int32_t endThreshold() const;

 private:
  void updatePulls();
  void centreOffset();
  void drawSearchSamples();
  Stump bestStump();
  kvintcore_VA::LearnerRecord apply(const Stump& stump);
  int32_t rejectionThreshold(float mayLose);

  BoostSettings settings_;
  Random random_;
  size_t faceCount_;
  size_t learnerCount_ = 0;
  float offset_ = 0;  // a learner has no constant term, so theirs add up here

  // By sample, faces first.
  BlockMatrix blocks_;
  std::vector<int32_t> scores_;
  std::vector<float> weights_;
  std::vector<Pull> pulls_;
  std::vector<uint32_t> survivingFaces_;

  // By sample of the search.
  BlockMatrix searchBlocks_;
  std::vector<uint32_t> searchSamples_;
  std::vector<float> searchWeights_;
};

}  // namespace tessaro::faces
