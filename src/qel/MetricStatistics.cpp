// Metric's running sums, the only state that this module keeps.
#include <mutex>

#include "qel/Metric.h"

namespace tessaro::qel {
namespace {

std::mutex statisticsMutex;
Metric::Statistics running;

}  // namespace

void Metric::takeStatistic(double x, double y, int /*unused*/) {
  const std::lock_guard lock(statisticsMutex);
  ++running.count;
  running.sumX += x;
  running.sumY += y;
  running.sumOfSquaresX += x * x;
  running.sumOfSquaresY += y * y;
}

Metric::Statistics Metric::statistics() {
  const std::lock_guard lock(statisticsMutex);
  return running;
}

}  // namespace tessaro::qel
