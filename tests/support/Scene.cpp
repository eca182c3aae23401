/*
 * Paints a packed RGB picture in memory. The drawing methods change the pixels in place and return
 * the scene, so calls chain and a later one paints over, or disturbs, what earlier ones left.
 */
#include "support/Scene.h"

#include <algorithm>

#include "support/Random.h"

namespace tessaro::test {

// stride() reads width, which therefore has to be declared, and so initialised, before pixels.
Scene::Scene(int sceneWidth, int sceneHeight, Rgb ground)
    : width(sceneWidth), height(sceneHeight), pixels(static_cast<size_t>(stride()) * height) {
  box({0, 0, width, height}, ground);
}

Scene& Scene::box(nib_Rect rect, Rgb color) {
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    for (int x = rect.x; x < rect.x + rect.width; ++x) {
      std::copy(color.begin(), color.end(), &pixels[y * stride() + 3 * x]);
    }
  }
  return *this;
}

Scene& Scene::stripes(nib_Rect rect, bool vertical) {
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    for (int x = rect.x; x < rect.x + rect.width; ++x) {
      constexpr uint8_t kPeriod[] = {0, 0, 0, 128, 255, 255, 255};
      // Three black pixels, one mid-gray and three white, so one edge of each stripe is soft and
      // the other hard.
      const uint8_t gray = kPeriod[(vertical ? x : y) % std::size(kPeriod)];
      box({x, y, 1, 1}, {gray, gray, gray});
    }
  }
  return *this;
}

Scene& Scene::speckle(int amount) {
  const std::vector<uint8_t> random = noise(pixels.size());
  for (size_t i = 0; i < pixels.size(); ++i) {
    // With an amount of 20, noise bytes 0 and 255 shift a value by -20 and +19; clamping stops it
    // from wrapping round.
    pixels[i] = std::clamp(pixels[i] + (random[i] - 128) * amount / 128, 0, 255);
  }
  return *this;
}

MIPlane Scene::picture() const {
  MIPlane planes;
  planes.iInit(width, height, kChromaRgb);
  planes.iCopyPixel(pixels.data(), width, height);
  return planes;
}

}  // namespace tessaro::test
