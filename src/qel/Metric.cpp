#include "qel/Metric.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tessaro::qel {
namespace {

constexpr double kMaxEdgeDistance = 10000;

double share(double part, double whole) { return whole > 0 ? part / whole : part; }

// Of two series with one known mean.
class Correlation {
 public:
  explicit Correlation(double mean) : mean_(mean) {}

  void add(double a, double b) {
    a -= mean_;
    b -= mean_;
    products_ += a * b;
    squaresA_ += a * a;
    squaresB_ += b * b;
  }

  double value() const {
    if (squaresA_ <= 0 || squaresB_ <= 0) return -1;
    const double value = products_ / (std::sqrt(squaresA_) * std::sqrt(squaresB_));
    return std::isfinite(value) ? std::clamp(value, -1.0, 1.0) : -1;
  }

 private:
  double mean_;
  double products_ = 0;
  double squaresA_ = 0;
  double squaresB_ = 0;
};

template <typename Difference>
double levelWeightedMean(Difference difference) {
  double total = 0;
  for (int level = 0; level < kQelEdgeLevels; ++level) {
    for (int region = 0; region < kQelEdgeRegions; ++region) total += difference(level, region);
    total /= int{kQelEdgeRegions};
  }
  return total;
}

}  // namespace

double Metric::Picture::regionShare(int level, int region) const {
  return share(regionSum[level][region], bandSum[level]);
}

double Metric::Picture::orientationShare(int level, int region, int orientation) const {
  return share(edges->energies[level][region][orientation], regionSum[level][region]);
}

Metric::Metric(const edge_s* a, const edge_s* b) : a_{a}, b_{b} {
  calculateRegionSumEdge();
  calculateBandSumEdge();
}

void Metric::calculateRegionSumEdge() {
  for (Picture* picture : {&a_, &b_}) {
    for (int level = 0; level < kQelEdgeLevels; ++level) {
      for (int region = 0; region < kQelEdgeRegions; ++region) {
        const auto& energies = picture->edges->energies[level][region];
        picture->regionSum[level][region] =
            std::accumulate(std::begin(energies), std::end(energies), 0.0);
      }
    }
  }
}

void Metric::calculateBandSumEdge() {
  for (Picture* picture : {&a_, &b_}) {
    for (int level = 0; level < kQelEdgeLevels; ++level) {
      const auto& regions = picture->regionSum[level];
      picture->bandSum[level] = std::accumulate(regions.begin(), regions.end(), 0.0);
    }
  }
}

double Metric::calculateSizeCorrelation() const {
  Correlation correlation(1.0 / int{kQelEdgeRegions});
  for (int level = 0; level < kQelEdgeLevels; ++level) {
    for (int region = 0; region < kQelEdgeRegions; ++region) {
      correlation.add(a_.regionShare(level, region), b_.regionShare(level, region));
    }
  }
  return correlation.value();
}

double Metric::calculateAngleCorrelation() const {
  Correlation correlation(1.0 / int{kQelEdgeOrientations});
  for (int level = 0; level < kQelEdgeLevels; ++level) {
    for (int region = 0; region < kQelEdgeRegions; ++region) {
      for (int orientation = 0; orientation < kQelEdgeOrientations; ++orientation) {
        correlation.add(a_.orientationShare(level, region, orientation),
                        b_.orientationShare(level, region, orientation));
      }
    }
  }
  return correlation.value();
}

double Metric::calculateSizeDistance() const {
  return levelWeightedMean([&](int level, int region) {
    return std::abs(a_.regionShare(level, region) - b_.regionShare(level, region));
  });
}

double Metric::calculateAngleDistance() const {
  return levelWeightedMean([&](int level, int region) {
    double squares = 0;
    for (int orientation = 0; orientation < kQelEdgeOrientations; ++orientation) {
      const double difference = a_.orientationShare(level, region, orientation) -
                                b_.orientationShare(level, region, orientation);
      squares += difference * difference;
    }
    return std::sqrt(squares);
  });
}

uint32_t edge_distance(const edge_s* a, const edge_s* b) {
  const Metric metric(a, b);
  const double angle = (1 - metric.calculateAngleCorrelation()) / 2;
  const double size = (1 - metric.calculateSizeCorrelation()) / 2;
  return static_cast<uint32_t>(std::sqrt(angle * size) * kMaxEdgeDistance);
}

}  // namespace tessaro::qel
