/*
 * Estimates what it costs to turn the colours of one palette into those of another, in three
 * variants that build on one another. The public functions wrap their arguments as Palettes, whose
 * sizes are checked before anything is computed. Constructing a PaletteTransport scales both
 * palettes to one pixel total, measures the colour pairs and moves mass along the shortest first,
 * adding up the cost. Its refine step then lowers that cost by rerouting the dearest moves, and so
 * has to run before distance reads it. The third variant also tries the second palette with its
 * mean colour shifted towards the first.
 */
#include "qel/PaletteDistance.h"

#include <cmath>
#include <optional>
#include <span>

#include "base/ColorMath.h"
#include "base/Numeric.h"
#include "qel/Color.h"
#include "qel/HistogramTransport.h"

namespace tessaro::qel {
namespace {

constexpr size_t kMaxColors = kQelPaletteSize;
// Applied before the root, so that whole-number distances are finer: colours 10 apart measure
// isqrt(8 * 100) = 28.
constexpr int kSquaredDistanceScale = 8;
// The root of 8 * 3 * 255 * 255 = 1560600, truncated. It sizes the table of the counting sort, so
// it must change with the scale above.
constexpr size_t kMaxGroundDistance = 1249;  // from (0, 0, 0) to (255, 255, 255)
constexpr double kResultScale = 1024;
// More pixels than any picture has, and few enough that no total leaves 64 bits.
constexpr int64_t kMaxMass = int64_t{1} << 46;

constexpr size_t kMaxCostlyMoves = 20;
// Moves that cost this much or less are not worth refining.
constexpr int64_t kNegligibleCost = 400;
constexpr int64_t kChunksPerMove = 10;
constexpr int64_t kMinChunk = 100;
// A colour may grow to this many times its own mass, its own included.
constexpr int64_t kMaxStretch = 20;
// The price per pixel of taking on an excess as large as the colour's own mass.
constexpr int64_t kStretchPenalty = 8;

// Three quarters of the difference between the means.
constexpr int kCastForgivenIn256ths = 192;

// Borrows its colours, which must outlive it. The other methods count on comparable() having held:
// pixels() serves as a divisor and a negative size would turn into a huge span.
struct Palette {
  int width;
  int height;
  int size;
  const colhist_s* colors;

  bool comparable() const { return width > 0 && height > 0 && size > 0 && size <= kQelPaletteSize; }
  int64_t pixels() const { return int64_t{width} * height; }
  std::span<const colhist_s> entries() const { return {colors, static_cast<size_t>(size)}; }
};

template <typename T>
using PerColor = std::array<T, kMaxColors>;

// The counts of a palette as if its picture had `pixels` pixels.
PerColor<int64_t> massesAt(const Palette& palette, int64_t pixels) {
  // At least 1, since the larger picture sets `pixels`. If 100 pixels are raised to 400, a count
  // of 30 becomes 120.
  const double ratio = static_cast<double>(pixels) / static_cast<double>(palette.pixels());
  PerColor<int64_t> masses{};
  std::transform(palette.entries().begin(), palette.entries().end(), masses.begin(),
                 [&](const colhist_s& entry) {
                   // With the cap, 32 colours weigh at most 2^51, and times a distance below 2^11
                   // the cost stays under 2^62.
                   return std::min(truncateTo<int64_t>(entry.count * ratio), kMaxMass);
                 });
  return masses;
}

// A colour of the first palette and one of the second.
struct Route {
  uint8_t from;
  uint8_t to;
};

struct Move {
  Route route;
  int64_t distance;
  int64_t flow;

  int64_t cost() const { return distance * flow; }
};

// The costliest moves of a transport, dearest first and earliest first among equals.
class CostlyMoves {
 public:
  void offer(const Move& move) {
    const bool full = size_ == kMaxCostlyMoves;
    // A full list admits only what costs more than its last move, so among equals the earlier one
    // stays.
    if (move.cost() <= (full ? moves_.back().cost() : kNegligibleCost)) return;
    if (!full) ++size_;
    // In a full list this is the last place, whose move drops out.
    size_t place = size_ - 1;
    for (; place > 0 && moves_[place - 1].cost() < move.cost(); --place) {
      moves_[place] = moves_[place - 1];
    }
    moves_[place] = move;
  }

  // The moves can be changed through the span, but the list is not sorted again.
  std::span<Move> all() { return {moves_.data(), size_}; }

 private:
  std::array<Move, kMaxCostlyMoves> moves_{};
  size_t size_ = 0;
};

// The colours of one palette, as places that take more than their own mass at a price.
class StretchableColors {
 public:
  struct Offer {
    size_t color;
    int64_t price;  // per pixel
  };

  // Keeps a reference to the masses, so they must outlive this object.
  StretchableColors(const PerColor<int64_t>& masses, size_t size) : masses_(masses), size_(size) {}

  // The first of the cheapest colours to take `chunk` more, if its price is below `limit`.
  template <typename DistanceTo>
  std::optional<Offer> cheapest(int64_t chunk, int64_t limit, DistanceTo distanceTo) const {
    std::optional<Offer> best;
    for (size_t color = 0; color < size_; ++color) {
      const int64_t distance = distanceTo(color);
      // The penalty only adds to the distance, so this colour could not win. It also rules out the
      // move's own end, whose distance is the full one.
      if (distance >= limit) continue;
      const int64_t excess = excess_[color] + chunk;
      // Also skips colours without mass, as any positive chunk exceeds 20 * 0. The division below
      // depends on that.
      if (masses_[color] + excess > kMaxStretch * masses_[color]) continue;
      // A colour of mass 1000 with an excess of 500 at distance 40 costs 40 + 8 * 500 / 1000 = 44
      // per pixel.
      const int64_t price = distance + kStretchPenalty * excess / masses_[color];
      if (price >= limit) continue;
      best = {color, price};
      // Lowering the limit to the best price so far makes a later colour win only if it is
      // strictly cheaper.
      limit = price;
    }
    return best;
  }

  void take(const Offer& offer, int64_t chunk) { excess_[offer.color] += chunk; }

 private:
  const PerColor<int64_t>& masses_;
  size_t size_;
  PerColor<int64_t> excess_{};
};

// The greedy transport of one palette's pixels to another's colours.
class PaletteTransport {
 public:
  PaletteTransport(const Palette& source, const Palette& target)
      : sources_(source.entries().size()),
        targets_(target.entries().size()),
        pixels_(std::max(source.pixels(), target.pixels())),
        supply_(massesAt(source, pixels_)),
        demand_(massesAt(target, pixels_)) {
    measureRoutes(source, target);
    moveAlongShortestRoutes();
  }

  // Replaces costly moves, a chunk at a time, by stretching a nearby colour at either end.
  void refine() {
    // The excesses are shared by all moves and rounds, so a colour gets dearer the more it has
    // taken on.
    StretchableColors sources(supply_, sources_);
    StretchableColors targets(demand_, targets_);
    // Ends because each success takes a positive chunk from a finite flow and each failure retires
    // its move.
    for (bool improved = true; improved;) {
      improved = false;
      for (Move& move : costlyMoves_.all()) {
        if (move.flow == 0) continue;
        // A flow of 5000 goes in a chunk of 600, then one of 540 from the 4400 left. Flows up to
        // 111 go whole.
        const int64_t chunk = std::min(move.flow, move.flow / kChunksPerMove + kMinChunk);
        const bool rerouted = reroute(move, chunk, sources, targets);
        // Failure is final: excesses only grow, so a later try could find no better price. The
        // cost of the remaining flow stays in cost_.
        move.flow = rerouted ? move.flow - chunk : 0;
        improved |= rerouted;
      }
    }
  }

  int distance() const {
    // Computed in floating point, since the cost times 1024 could leave 64 bits. A cost of 5000
    // over 1000 pixels gives 5120.
    return saturatedDistance(truncateTo<int64_t>(static_cast<double>(cost_) * kResultScale /
                                                 static_cast<double>(pixels_)));
  }

 private:
  void measureRoutes(const Palette& source, const Palette& target) {
    for (size_t from = 0; from < sources_; ++from) {
      const Color color = unpackColor(source.colors[from].color);
      for (size_t to = 0; to < targets_; ++to) {
        const int squared = squaredDistance(color, unpackColor(target.colors[to].color));
        ground_[from][to] = static_cast<uint16_t>(isqrt(kSquaredDistanceScale * squared));
      }
    }
  }

  // The order of visits is fixed, which keeps the counting sort stable.
  template <typename Visit>
  void forEachRoute(Visit visit) const {
    for (size_t from = 0; from < sources_; ++from) {
      for (size_t to = 0; to < targets_; ++to) {
        visit(Route{static_cast<uint8_t>(from), static_cast<uint8_t>(to)}, ground_[from][to]);
      }
    }
  }

  // A counting sort: routes of one length stay in the order of their colours.
  std::array<Route, kMaxColors * kMaxColors> routesByLength() const {
    std::array<uint16_t, kMaxGroundDistance + 1> places{};
    forEachRoute([&](Route, uint16_t length) { ++places[length]; });
    // Turns the counts into the first place of each length: 2, 3, 1 becomes 0, 2, 5.
    std::exclusive_scan(places.begin(), places.end(), places.begin(), uint16_t{0});
    std::array<Route, kMaxColors * kMaxColors> routes{};
    forEachRoute([&](Route route, uint16_t length) { routes[places[length]++] = route; });
    return routes;
  }

  void moveAlongShortestRoutes() {
    // Works on copies, because refine needs the full masses to price the stretching.
    PerColor<int64_t> supply = supply_;
    PerColor<int64_t> demand = demand_;
    const auto routes = routesByLength();
    for (const Route route : std::span(routes).first(sources_ * targets_)) {
      const int64_t flow = std::min(supply[route.from], demand[route.to]);
      // One end is used up. Where the totals differ after truncation or capping, the surplus is
      // never moved and costs nothing.
      if (flow == 0) continue;
      supply[route.from] -= flow;
      demand[route.to] -= flow;
      const Move move{route, ground_[route.from][route.to], flow};
      cost_ += move.cost();
      costlyMoves_.offer(move);
    }
  }

  // Lets a colour near the move's source absorb the chunk and one near its target supply it,
  // instead of moving the chunk all the way.
  bool reroute(const Move& move, int64_t chunk, StretchableColors& sources,
               StretchableColors& targets) {
    const auto target = targets.cheapest(chunk, move.distance,
                                         [&](size_t to) { return ground_[move.route.from][to]; });
    if (!target) return false;
    // The source may cost only what the target left over, so each reroute saves something. At
    // distance 100 and a target price of 30, a source at 45 saves 25 per pixel.
    const auto source = sources.cheapest(chunk, move.distance - target->price,
                                         [&](size_t from) { return ground_[from][move.route.to]; });
    if (!source) return false;
    // Booked only once both ends are found, so that a failed attempt leaves no excess behind.
    targets.take(*target, chunk);
    sources.take(*source, chunk);
    cost_ -= chunk * (move.distance - target->price - source->price);
    return true;
  }

  size_t sources_;
  size_t targets_;
  // Must stay declared before supply_ and demand_, whose initialisers read it.
  int64_t pixels_;
  PerColor<int64_t> supply_;
  PerColor<int64_t> demand_;
  PerColor<PerColor<uint16_t>> ground_{};
  CostlyMoves costlyMoves_;
  int64_t cost_ = 0;
};

int greedyDistance(const Palette& a, const Palette& b) {
  return a.comparable() && b.comparable() ? PaletteTransport(a, b).distance() : kQelNotComparable;
}

int refinedDistance(const Palette& a, const Palette& b) {
  if (!a.comparable() || !b.comparable()) return kQelNotComparable;
  PaletteTransport transport(a, b);
  transport.refine();
  return transport.distance();
}

// Every entry counts once, however few pixels it has.
Color meanColor(const Palette& palette) {
  Color sum{};
  for (const colhist_s& entry : palette.entries()) {
    const Color color = unpackColor(entry.color);
    for (size_t axis = 0; axis < sum.size(); ++axis) sum[axis] += color[axis];
  }
  for (int& component : sum) component /= palette.size;
  return sum;
}

// Not symmetric, as only b is shifted.
int castForgivingDistance(const Palette& a, const Palette& b) {
  if (!a.comparable() || !b.comparable()) return kQelNotComparable;
  const Color meanA = meanColor(a);
  const Color meanB = meanColor(b);
  // Has to live until the last distance is computed, because the shifted Palette only borrows it.
  PerColor<colhist_s> shifted{};
  std::transform(b.entries().begin(), b.entries().end(), shifted.begin(), [&](colhist_s entry) {
    Color color = unpackColor(entry.color);
    for (size_t axis = 0; axis < color.size(); ++axis) {
      // Means of 140 and 100 give 40 * 192 / 256 = 30. The shift rounds down, so a difference of
      // -1 still moves the colour by -1.
      const int shift = (meanA[axis] - meanB[axis]) * kCastForgivenIn256ths >> 8;
      color[axis] = clampToByte(color[axis] + shift);
    }
    return colhist_s{packColor(color), entry.count};
  });
  // Taking the smaller keeps the result from exceeding the plain refined distance.
  return std::min(refinedDistance(a, b),
                  refinedDistance(a, {b.width, b.height, b.size, shifted.data()}));
}

Palette paletteOf(const cemd_s* record) {
  return {record->width, record->height, record->n, record->hist};
}

}  // namespace

int cemd_distance_emd(int width1, int height1, int n1, const colhist_s* hist1, int width2,
                      int height2, int n2, const colhist_s* hist2) {
  return greedyDistance({width1, height1, n1, hist1}, {width2, height2, n2, hist2});
}

int cemd_distance_emd(const cemd_s* a, const cemd_s* b) {
  return greedyDistance(paletteOf(a), paletteOf(b));
}

int cemd_distance_cemd(int width1, int height1, int n1, const colhist_s* hist1, int width2,
                       int height2, int n2, const colhist_s* hist2) {
  return refinedDistance({width1, height1, n1, hist1}, {width2, height2, n2, hist2});
}

int cemd_distance_cemd(const cemd_s* a, const cemd_s* b) {
  return refinedDistance(paletteOf(a), paletteOf(b));
}

int cemd_distance_scemd(int width1, int height1, int n1, const colhist_s* hist1, int width2,
                        int height2, int n2, const colhist_s* hist2) {
  return castForgivingDistance({width1, height1, n1, hist1}, {width2, height2, n2, hist2});
}

int cemd_distance_scemd(const cemd_s* a, const cemd_s* b) {
  return castForgivingDistance(paletteOf(a), paletteOf(b));
}

}  // namespace tessaro::qel
