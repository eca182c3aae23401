#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tessaro::music {

// What the summary frames say of a song. The format gives the features no names, only places:
//
//   0 best chorus   1 tempo   2..3 unused   4..13 STMO   14..53 STHF   54..89 STBF
using MoodFeatures = std::array<int32_t, 90>;

inline constexpr size_t kBestChorusSlot = 0;
inline constexpr size_t kTempoSlot = 1;
inline constexpr size_t kFirstStmoSlot = 4;
inline constexpr size_t kFirstSthfSlot = 14;
inline constexpr size_t kFirstStbfSlot = 54;

inline constexpr int32_t kMissingFeature = 255;

}  // namespace tessaro::music
