#include "qel/HistogramTransport.h"

namespace tessaro::qel {

int64_t transportOutward(std::span<int64_t> supply, std::span<int64_t> demand, int64_t leftOver) {
  int64_t remaining = massOf(supply);
  int64_t cost = 0;
  for (size_t reach = 0; reach < supply.size(); ++reach) {
    const auto move = [&](size_t from, size_t to) {
      const int64_t flow = std::min(supply[from], demand[to]);
      supply[from] -= flow;
      demand[to] -= flow;
      remaining -= flow;
      cost += flow * static_cast<int64_t>(reach);
    };
    // Of two bins that are closer than `reach`, an earlier round has emptied one.
    for (size_t bin = 0; bin < supply.size(); ++bin) {
      if (bin >= reach) move(bin, bin - reach);
      if (bin + reach < demand.size()) move(bin, bin + reach);
    }
    if (remaining <= leftOver) break;
  }
  return cost;
}

}  // namespace tessaro::qel
