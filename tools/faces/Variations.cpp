/*
 * Makes new training examples by changing pictures at random. varyShot and occlude overwrite the
 * picture they are given, while variedBackground warps its source into a new one and leaves the
 * source as it was. Tone, light, blur and noise are computed in float and go back to bytes through
 * toPixel. Random choices come from the caller's generator, so adding, dropping or reordering a
 * draw changes what later ones yield.
 */
#include "faces/Variations.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace tessaro::faces {
namespace {

constexpr float kWhite = 255;

constexpr float kLeastGain = 0.7f;
constexpr float kMostGain = 1.6f;
constexpr float kMostGamma = 1.4f;
constexpr float kMostSideLight = 0.25f;  // change of brightness from the centre to an edge
constexpr float kBlurChance = 0.5f;
// At this amount a pixel keeps a third of its own value and takes a sixth from each neighbour.
constexpr float kMostBlur = 2.0f / 3;
constexpr float kMostNoise = 5;

constexpr float kOcclusionChance = 0.15f;
constexpr float kSmallestPatch = 0.15f;  // of the picture's side
constexpr float kLargestPatch = 0.5f;

// What this and the quarter turns leave over, a fifth, gets an arbitrary roll.
constexpr float kUprightChance = 0.4f;
constexpr float kQuarterTurnChance = 0.4f;
constexpr float kMostTilt = 12;
constexpr float kLeastZoom = 0.9f;
constexpr float kMostZoom = 1.5f;
constexpr float kMostStretch = 1.25f;
constexpr float kInversionChance = 0.15f;

// Adding a half before the cast cuts off the fraction rounds to nearest. The clamp has to come
// before the cast, as a float outside the byte's range has no defined conversion: 254.7 becomes
// 255.2, then 255, and -3 becomes 0.
uint8_t toPixel(float value) {
  return static_cast<uint8_t>(std::clamp(value + 0.5f, 0.0f, kWhite));
}

// Needs at least one pixel, since the sum is divided by their count.
float meanOf(const GrayPicture& picture) {
  const int64_t sum = std::accumulate(picture.pixels.begin(), picture.pixels.end(), int64_t{0});
  return static_cast<float>(sum) / static_cast<float>(picture.pixels.size());
}

// Learners see only differences, so the mean goes where the fewest values clip.
void varyTones(GrayPicture& picture, Random& random) {
  const float gamma = random.factor(1 / kMostGamma, kMostGamma);
  const float gain = random.factor(kLeastGain, kMostGain);
  const auto curve = [gamma](float value) { return kWhite * std::pow(value / kWhite, gamma); };
  const float mean = curve(meanOf(picture));
  // Halfway between the picture's own mean and mid-grey: a mean of 60 moves to 93.75. With a gain
  // of 1.6, a tone 10 above the old mean then lands at 109.75, stored as 110.
  const float newMean = std::midpoint(mean, kWhite / 2);
  // A byte has 256 values, so the power function runs once for each of them and not for each
  // pixel.
  std::array<uint8_t, 256> tones;
  for (size_t value = 0; value < tones.size(); ++value) {
    tones[value] = toPixel(newMean + gain * (curve(static_cast<float>(value)) - mean));
  }
  for (uint8_t& pixel : picture.pixels) pixel = tones[pixel];
}

// Brightness is scaled by a plane that is 1 at the centre. At width 64 and a draw of 0.25, the
// horizontal part takes a quarter off at column 0, nothing at column 32, and adds about 0.24 at
// column 63. The vertical part is limited to half as much.
void lightFromOneSide(GrayPicture& picture, Random& random) {
  const float across = random.within(kMostSideLight) / static_cast<float>(picture.width);
  const float down = random.within(kMostSideLight / 2) / static_cast<float>(picture.height);
  for (int32_t y = 0; y < picture.height; ++y) {
    const float rowLight = 1 + down * static_cast<float>(2 * y - picture.height);
    for (int32_t x = 0; x < picture.width; ++x) {
      const float light = rowLight + across * static_cast<float>(2 * x - picture.width);
      picture.row(y)[x] = toPixel(light * static_cast<float>(picture.row(y)[x]));
    }
  }
}

// Moves each pixel by `amount` towards the mean of its four neighbours.
void blur(GrayPicture& picture, float amount) {
  // Neighbours must be read from an untouched copy, or pixels already blurred would feed into the
  // next ones.
  const GrayPicture sharp = picture;
  for (int32_t y = 0; y < sharp.height; ++y) {
    // At the border the pixel itself stands in for the neighbour it lacks.
    const uint8_t* above = sharp.row(std::max(y - 1, 0));
    const uint8_t* here = sharp.row(y);
    const uint8_t* below = sharp.row(std::min(y + 1, sharp.height - 1));
    for (int32_t x = 0; x < sharp.width; ++x) {
      const int32_t around =
          above[x] + below[x] + here[std::max(x - 1, 0)] + here[std::min(x + 1, sharp.width - 1)];
      const auto pixel = static_cast<float>(here[x]);
      picture.row(y)[x] = toPixel(pixel + amount * (static_cast<float>(around) / 4 - pixel));
    }
  }
}

float backgroundRoll(Random& random) {
  const float tilt = random.within(kMostTilt);
  const float kind = random.unit();
  if (kind <= kUprightChance) return tilt;
  if (kind <= kUprightChance + kQuarterTurnChance) {
    // Turns by 90, 180 or 270 degrees and keeps the tilt, so a tilt of 5 can become 275.
    return tilt + 90 * static_cast<float>(1 + random.below(3));
  }
  return random.within(180);
}

}  // namespace

// Noise comes last, so that neither the blur smooths it nor the tone curve stretches it. Its
// strength is drawn once for the picture, its value for each pixel.
void varyShot(GrayPicture& face, Random& random) {
  lightFromOneSide(face, random);
  varyTones(face, random);
  if (random.chance(kBlurChance)) blur(face, random.between(0, kMostBlur));
  const float noise = random.between(0, kMostNoise);
  for (uint8_t& pixel : face.pixels) {
    pixel = toPixel(static_cast<float>(pixel) + random.within(noise));
  }
}

void occlude(GrayPicture& face, Random& random) {
  if (!random.chance(kOcclusionChance)) return;
  const auto patchSide = [&](int32_t side) {
    return static_cast<int32_t>(static_cast<float>(side) *
                                random.between(kSmallestPatch, kLargestPatch));
  };
  const int32_t width = patchSide(face.width);
  const int32_t height = patchSide(face.height);
  // The added 1 makes the last position that still fits reachable: a patch 32 wide in a picture of
  // 64 can start at columns 0 to 32.
  const size_t left = random.below(face.width - width + 1);
  const auto top = static_cast<int32_t>(random.below(face.height - height + 1));
  // The shade is a tone that the picture already contains.
  const uint8_t shade = face.pixels[random.below(face.pixels.size())];
  for (int32_t y = top; y < top + height; ++y) std::fill_n(face.row(y) + left, width, shade);
}

GrayPicture variedBackground(const GrayPicture& background, Random& random) {
  const float zoom = random.factor(kLeastZoom, kMostZoom);
  const float stretch = random.factor(1 / kMostStretch, kMostStretch);
  const float side = random.chance(0.5f) ? 1 : -1;
  const auto width = static_cast<float>(background.width);
  const auto height = static_cast<float>(background.height);
  // The scales shrink by the zoom as the output grows by it, so the extent stays the same: 640
  // columns at zoom 1.5 become 960, and 960 / 1.5 is 640 again. A negative `side` mirrors the
  // picture.
  const Viewpoint view{width / 2, height / 2, side * stretch / zoom, 1 / zoom,
                       backgroundRoll(random)};
  GrayPicture varied = warp(background, view, static_cast<int32_t>(width * zoom),
                            static_cast<int32_t>(height * zoom));
  varyTones(varied, random);
  if (random.chance(kInversionChance)) {
    // Flipping the bits of a byte gives 255 minus its value, so 200 becomes 55.
    for (uint8_t& pixel : varied.pixels) pixel = ~pixel;
  }
  return varied;
}

}  // namespace tessaro::faces
