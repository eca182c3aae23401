// How alike the edges of two pictures are: in where they lie (size) and how they run (angle).
#pragma once

#include <array>

#include "tessaro/Qel.h"

namespace tessaro::qel {

class Metric {
 public:
  // Both records must outlive the object.
  Metric(const edge_s* a, const edge_s* b);

  // The constructor runs these two, in this order.
  void calculateRegionSumEdge();
  void calculateBandSumEdge();

  // -1..1. A picture without variation, or with energies that are not finite, gives -1.
  double calculateSizeCorrelation() const;
  double calculateAngleCorrelation() const;

  // The mean difference per region. Each level weighs a ninth of the one after it.
  double calculateSizeDistance() const;
  double calculateAngleDistance() const;

  void debugPrintRegionSumEdge() const {}

  // Running sums over the whole process, for calibrating a pair of distances.
  struct Statistics {
    uint64_t count = 0;
    double sumX = 0;
    double sumY = 0;
    double sumOfSquaresX = 0;
    double sumOfSquaresY = 0;
  };
  static void takeStatistic(double x, double y, int /*unused*/);
  static Statistics statistics();

 private:
  struct Picture {
    const edge_s* edges;
    std::array<std::array<double, kQelEdgeRegions>, kQelEdgeLevels> regionSum{};
    std::array<double, kQelEdgeLevels> bandSum{};

    double regionShare(int level, int region) const;
    double orientationShare(int level, int region, int orientation) const;
  };

  Picture a_;
  Picture b_;
};

// From 0, when either correlation is perfect, to 10000.
uint32_t edge_distance(const edge_s* a, const edge_s* b);

}  // namespace tessaro::qel
