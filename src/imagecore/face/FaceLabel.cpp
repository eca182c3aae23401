/*
 * Turns a label into head angles by table lookup. The class, which is the label less 1, gives the
 * pose as its remainder by 15 and the roll as its quotient, so reordering either table changes
 * what the labels mean.
 */
#include "imagecore/face/FaceLabel.h"

#include <array>
#include <cstddef>
#include <numbers>

namespace kvintcore_VA {
namespace {

struct Pose {
  float yawDegrees;
  float pitchDegrees;
  float yawFactor;
  float pitchFactor;
};

constexpr auto kPoses = std::to_array<Pose>({
    {0, 0, 1, 1},
    {47.5f, 0, 0.763f, 1},
    {-47.5f, 0, 0.763f, 1},
    {0, -55, 1, 1.11f},
    {0, 55, 1, 1.75f},
    {47.5f, -55, 0.763f, 1.11f},
    {-47.5f, -55, 0.763f, 1.11f},
    {47.5f, 55, 0.763f, 1.75f},
    {-47.5f, 55, 0.763f, 1.75f},
    {77.5f, 0, 1, 1},
    {-77.5f, 0, 1, 1},
    {77.5f, -55, 1, 1.11f},
    {-77.5f, -55, 1, 1.11f},
    {77.5f, 55, 1, 1.75f},
    {-77.5f, 55, 1, 1.75f},
});
constexpr auto kRollDegrees = std::to_array<float>({0, 20, -20, 40, -40});
static_assert(kPoses.size() * kRollDegrees.size() == kLastLabel);

size_t classOf(int32_t label) {
  // A number that is no label falls back to class 0, whose angles are all 0, which keeps both
  // lookups inside their tables.
  return label >= kFirstLabel && label <= kLastLabel ? label - kFirstLabel : 0;
}

const Pose& poseOf(int32_t label) { return kPoses[classOf(label) % kPoses.size()]; }

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180; }

}  // namespace

// Label 18 is class 17: pose 2 with a yaw of -47.5 degrees, and roll entry 1, which is 20 degrees.
void Label2FaceAngle(int32_t label, float* yaw, float* pitch, float* roll) {
  *yaw = radians(poseOf(label).yawDegrees);
  *pitch = radians(poseOf(label).pitchDegrees);
  *roll = radians(kRollDegrees[classOf(label) / kPoses.size()]);
}

void Label2FaceAngle4HeadDirectionCalc(int32_t label, float* yaw, float* pitch, float* roll) {
  Label2FaceAngle(label, yaw, pitch, roll);
  *yaw *= poseOf(label).yawFactor;
  *pitch *= poseOf(label).pitchFactor;
}

}  // namespace kvintcore_VA
