#pragma once

#include "music/mood/MoodFeatures.h"

namespace tessaro::music {

// The rules up to Extreme stand for the mood channels, in their order.
enum class MoodRule : uint32_t {
  Energetic,
  Relaxed,
  Mellow,
  Upbeat,
  Emotional,
  Lounge,
  Dance,
  Extreme,
  Unassigned,  // no channel takes its verdict
  Excluded,    // the song belongs in no channel at all
};

enum class Verdict : int32_t { Undetermined = -1, No = 0, Yes = 1 };

// Undetermined when features that the rule needs are missing.
Verdict chLwpGetChannelResult(MoodRule rule, const MoodFeatures& features);

}  // namespace tessaro::music
