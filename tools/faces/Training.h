// The steps from examples to a dictionary. Each reports its progress on standard error.
#pragma once

#include "faces/Booster.h"
#include "faces/FaceSampler.h"
#include "faces/Workers.h"

namespace tessaro::faces {

// How much work goes into a dictionary. These values made the built-in one.
struct Effort {
  size_t forkFaces = 100'000;
  size_t forkPictures = 1'000;
  BoostSettings forkBoosting{.pairsTried = 6'000, .searchedWith = 16'000, .learningRate = 0.9f};

  size_t leafStages = 24;
  size_t leafFaces = 70'000;      // drawn anew for each stage
  size_t leafNegatives = 70'000;  // kept from stage to stage
  size_t firstStagePictures = 100;
  size_t mostStagePictures = 5'000;
  BoostSettings leafBoosting{.pairsTried = 1'600, .searchedWith = 8'000, .learningRate = 0.5f};

  size_t workingPointPictures = 8'000;
  size_t checkedPortraits = 2'000;  // of each pose
};

struct Training {
  Training(const TrainingData& trainingData, const Effort& work, uint64_t seed, size_t threads)
      : data(trainingData),
        effort(work),
        faces(data.learning.faces),
        workers(threads),
        random(seed) {}

  const TrainingData& data;
  const Effort effort;
  const FaceSampler faces;
  const Workers workers;
  Random random;
  Cascades cascades;
};

// The short cascades of one level above the leaves, once those above it are trained.
void trainForks(Training& training, Level level);

// The long cascades, in stages between which new negatives are mined.
void trainLeaves(Training& training);

// Moves the leaves' scores so that the default bias lets few of the held-out backgrounds through.
void setWorkingPoint(Training& training);

// Reports how many of the held-out faces are found, and with which pose.
void checkHeldOutFaces(Training& training);

// All of the above. The result depends on the seed and not on the number of threads.
DictionaryDraft train(const TrainingData& data, const Effort& effort, uint64_t seed,
                      size_t threads);

}  // namespace tessaro::faces
