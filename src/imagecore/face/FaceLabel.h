// What the label of a dictionary's leaf says about a head: one of 15 poses at one of 5 rolls.
#pragma once

#include <cstdint>

namespace kvintcore_VA {

inline constexpr int32_t kNoLabel = -1;
inline constexpr int32_t kFirstLabel = 1;
inline constexpr int32_t kLastLabel = 75;

// The angles of a label's class in radians; all 0 for a number that is no label.
void Label2FaceAngle(int32_t label, float* yaw, float* pitch, float* roll);

// The same, corrected to the direction that heads of the class look in.
void Label2FaceAngle4HeadDirectionCalc(int32_t label, float* yaw, float* pitch, float* roll);

}  // namespace kvintcore_VA
