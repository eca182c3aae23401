/*
 * Passes one Training from step to step; each draws on its random generator and reads or extends
 * its cascades, so their order shapes the result.
 */
#include "faces/Training.h"

namespace tessaro::faces {

DictionaryDraft train(const TrainingData& data, const Effort& effort, uint64_t seed,
                      size_t threads) {
  Training training(data, effort, seed, threads);
  for (const Level level : {Level::Root, Level::Yaw, Level::Roll}) trainForks(training, level);
  trainLeaves(training);
  setWorkingPoint(training);
  checkHeldOutFaces(training);
  return draftOf(training.cascades);
}

}  // namespace tessaro::faces
