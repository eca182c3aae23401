// The particle swarm of Opt. The order of its random draws decides its result.

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <cstdlib>

#include "composition/Cells.h"
#include "composition/Opt.h"

namespace tessaro {
namespace {

enum Dimension { kX, kY, kSize, kDimensions };

constexpr int kRuns = 15;
constexpr int kParticles = 13;  // 10 + 2 * sqrt(kDimensions)
constexpr int kLinksPerParticle = 3;
constexpr double kInertia = 0.7213475204444817;     // 1 / (2 ln 2)
constexpr double kConfidence = 1.1931471805599454;  // 1/2 + ln 2
constexpr double kGoodEnough = 0.75;
// Checked only between whole rounds of 13: after 9997 evaluations another round still starts, so a
// run ends at 10010 at the latest.
constexpr int kMaxEvaluations = 10000;

using Position = std::array<double, kDimensions>;

struct Particle {
  Position position;
  Position velocity;
  Position bestPosition;
  CropRegion bestCrop;
  // Bit i is set when particle i informs this one. drawLinks replaces the whole set at once.
  std::bitset<kParticles> informants;

  double fitness() const { return std::abs(bestCrop.energy); }
};

// One run over the positions between `low` and `high`. `Evaluate` gives the crop at a position.
template <typename Evaluate>
class Swarm {
 public:
  Swarm(const Position& low, const Position& high, const Evaluate& evaluate)
      : low_(low), high_(high), evaluate_(evaluate) {}

  // scatter evaluates each particle once, so the count starts at kParticles. Links are redrawn
  // only after a round that left the best unchanged; `improved` starts false so that the first
  // round has links.
  CropRegion run() {
    scatter();
    int evaluations = kParticles;
    bool improved = false;
    do {
      if (!improved) drawLinks();
      const double before = particles_[best_].fitness();
      // Particles move in turn, so a later one already sees the bests that earlier ones found in
      // this round.
      for (int i = 0; i < kParticles; ++i) fly(i);
      evaluations += kParticles;
      improved = particles_[best_].fitness() < before;
    } while (particles_[best_].fitness() > kGoodEnough && evaluations < kMaxEvaluations);
    return particles_[best_].bestCrop;
  }

 private:
  bool isFitter(int particle, int rival) const {
    return particles_[particle].fitness() < particles_[rival].fitness();
  }

  void scatter() {
    for (int i = 0; i < kParticles; ++i) {
      Particle& particle = particles_[i];
      for (int d = 0; d < kDimensions; ++d) {
        particle.position[d] = Opt::alea(low_[d], high_[d]);
        // Half the way to a second random point: within 0..100, a position of 20 and a draw of 80
        // give a velocity of 30.
        particle.velocity[d] = (Opt::alea(low_[d], high_[d]) - particle.position[d]) / 2;
      }
      particle.bestPosition = particle.position;
      particle.bestCrop = evaluate_(particle.position);
      if (isFitter(i, best_)) best_ = i;
    }
  }

  void drawLinks() {
    for (Particle& particle : particles_) particle.informants.reset();
    for (int i = 0; i < kParticles; ++i) {
      for (int link = 0; link < kLinksPerParticle; ++link) {
        // Particle i picks three listeners, perhaps the same one twice or itself, so a particle
        // may end up with anything from no informants to all 13.
        particles_[Opt::alea_integer(0, kParticles - 1)].informants.set(i);
      }
    }
  }

  // Every particle also informs itself.
  const Particle& bestInformantOf(int particle) const {
    // The search starts from the particle itself and the comparison is strict, so on a tie it
    // follows its own best.
    int best = particle;
    for (int i = 0; i < kParticles; ++i) {
      if (particles_[particle].informants[i] && isFitter(i, best)) best = i;
    }
    return particles_[best];
  }

  void fly(int index) {
    Particle& particle = particles_[index];
    const Particle& informant = bestInformantOf(index);
    for (int d = 0; d < kDimensions; ++d) {
      double& position = particle.position[d];
      double& velocity = particle.velocity[d];
      velocity *= kInertia;
      velocity += Opt::alea(0, kConfidence) * (particle.bestPosition[d] - position);
      velocity += Opt::alea(0, kConfidence) * (informant.bestPosition[d] - position);
      position += velocity;
      if (position < low_[d] || position > high_[d]) {
        position = position < low_[d] ? low_[d] : high_[d];
        // Without this, the old velocity would press the particle against the same border in the
        // next round.
        velocity = 0;
      }
    }
    const CropRegion crop = evaluate_(particle.position);
    if (std::abs(crop.energy) < particle.fitness()) {
      particle.bestPosition = particle.position;
      particle.bestCrop = crop;
      if (isFitter(index, best_)) best_ = index;
    }
  }

  Position low_;
  Position high_;
  const Evaluate& evaluate_;
  std::array<Particle, kParticles> particles_{};
  int best_ = 0;
};

Position positionOf(double x, double y, double size) { return {x, y, size}; }

}  // namespace

double Opt::alea(double low, double high) {
  constexpr double kLargestDraw = 2147483647.0;
  return low + (high - low) * (static_cast<double>(lrand48()) / kLargestDraw);
}

// lrand48 can return the largest draw, for which alea(0, 1) is exactly 1. Over 0..12 that gives
// 13, which is cut to 12, while 0.5 gives 6.5 and so 6.
int Opt::alea_integer(int low, int high) {
  return std::min(high, static_cast<int>(low + alea(0, 1) * (high - low + 1)));
}

int Opt::PSO(const FramingSearch& search, const VAMarge& subject, CropRegion& result,
             SearchRegion region, const ObjectFunction& weights) {
  std::vector<CropRegion> bestOfRuns = copiesOf(result, kRuns);
  if (bestOfRuns.empty()) return kNibOutOfMemory;

  // The size that the swarm varies is the crop's longer side.
  const bool upright = result.aspect > 1;
  // The aspect is height over width: a size of 30 gives 20 by 30 at an aspect of 1.5 and 30 by 15
  // at 0.5. Each crop starts as a copy of `result`, which therefore must not change before the
  // last run.
  const auto evaluate = [&](const Position& position) {
    CropRegion crop = result;
    const int32_t size = std::max(static_cast<int32_t>(position[kSize]), 1);
    crop.x = static_cast<int32_t>(position[kX]);
    crop.y = static_cast<int32_t>(position[kY]);
    crop.width = upright ? std::max(nearest(size / crop.aspect), 1) : size;
    crop.height = upright ? size : std::max(nearest(size * crop.aspect), 1);
    CheckPoint(search, subject, crop, weights);
    return crop;
  };
  const Position low =
      positionOf(region.left, region.top, upright ? region.minHeight : region.minWidth);
  const Position high =
      positionOf(region.right, region.bottom, upright ? region.maxHeight : region.maxWidth);

  for (int run = 0; run < kRuns; ++run) {
    // A fixed seed for each run makes the runs differ, yet the same request gives the same crop
    // each time.
    srand48(run + 1);
    bestOfRuns[run] = Swarm(low, high, evaluate).run();
  }
  // Searched backwards, because the later of two equal runs wins.
  result = *std::min_element(
      bestOfRuns.rbegin(), bestOfRuns.rend(),
      [](const CropRegion& a, const CropRegion& b) { return a.energy < b.energy; });

  convertToPixels(result);
  // The photo's sides are already pixels, so this replacement has to follow the conversion.
  if (result.energy == 0) {
    result.x = result.y = 0;
    result.width = search.imageWidth;
    result.height = search.imageHeight;
    result.energy = 1;
  }
  shrinkIntoPhoto(search, result);
  return kNibOk;
}

}  // namespace tessaro
