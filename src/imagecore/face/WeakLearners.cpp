/*
 * Runs a cascade of pixel comparisons over a window for each of the three learner classes. All
 * three forward to one template, which takes the member holding the pixel pair as a compile-time
 * argument, so MirrorOff and MirrorOn can share records and differ only in the pair they read.
 */
#include "imagecore/face/WeakLearners.h"

#include <algorithm>
#include <span>

namespace kvintcore_VA {
namespace {

template <auto Pair, typename Record>
int32_t runCascade(const Record* records, int32_t count, int32_t bias, const uint8_t* window,
                   int32_t startScore) {
  int64_t score = startScore;
  for (const Record& record : std::span(records, static_cast<size_t>(count))) {
    score += record.vote.on(window[(record.*Pair).p1] - window[(record.*Pair).p2]);
    // A score equal to the threshold survives, which GetEndThreshold in the detector relies on.
    if (score < record.vote.reject) return kRejected;
  }
  // The lower bound keeps a very low accepted score distinct from kRejected.
  return static_cast<int32_t>(std::clamp<int64_t>(score + bias, kRejected + 1, INT32_MAX));
}

}  // namespace

int32_t PixDifWL_2Th_Reject::EvalPixDif(int32_t count, int32_t bias, const uint8_t* window,
                                        int32_t startScore) const {
  return runCascade<&LearnerRecord::pair>(records_.data(), count, bias, window, startScore);
}

int32_t PixDifWL_2Th_Reject_MirrorOff::EvalPixDif(int32_t count, int32_t bias,
                                                  const uint8_t* window, int32_t startScore) const {
  return runCascade<&MirrorLearnerRecord::pair>(records(), count, bias, window, startScore);
}

int32_t PixDifWL_2Th_Reject_MirrorOn::EvalPixDif(int32_t count, int32_t bias, const uint8_t* window,
                                                 int32_t startScore) const {
  return runCascade<&MirrorLearnerRecord::mirroredPair>(records(), count, bias, window, startScore);
}

}  // namespace kvintcore_VA
