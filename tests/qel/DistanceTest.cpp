#include <gmock/gmock.h>

#include <cmath>

#include "qel/Color.h"
#include "qel/Metric.h"
#include "qel/PaletteDistance.h"
#include "qel/TextureDistance.h"
#include "support/Random.h"

namespace tessaro::qel {
namespace {

// A square picture of greys, each given as {lightness, count}.
cemd_s greys(int side, std::initializer_list<std::pair<int, uint32_t>> entries) {
  cemd_s palette{side, side, {}, 0};
  for (const auto& [lightness, count] : entries) {
    palette.hist[palette.n++] = {packColor({lightness, 128, 128}), count};
  }
  return palette;
}

TEST(PaletteDistance, IsTheCostPerPixelOfTheLargerPicture) {
  const struct {
    cemd_s a, b;
    int greedy, refined;
  } cases[] = {
      {greys(100, {{20, 4000}, {70, 6000}}), greys(100, {{70, 6000}, {20, 4000}}), 0, 0},
      {greys(100, {{50, 10000}}), greys(100, {{60, 10000}}), 28672, 28672},
      {greys(100, {{50, 10000}}), greys(200, {{60, 40000}}), 28672, 28672},
      {greys(20000, {{0, 400'000'000}}), greys(100, {{99, 10000}}), 286720, 286720},
      // 100 pixels move by 141, unless each grey stretches a little, which is free.
      {greys(100, {{0, 5100}, {50, 4900}}), greys(100, {{0, 5000}, {50, 5000}}), 1443, 0},
      {greys(1, {{0, UINT32_MAX}}), greys(1, {{99, UINT32_MAX}}), INT32_MAX - 1, INT32_MAX - 1},
      {greys(100, {}), greys(100, {{0, 1}}), kQelNotComparable, kQelNotComparable},
      {greys(100, {{0, 1}}), greys(0, {{0, 1}}), kQelNotComparable, kQelNotComparable},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cemd_distance_emd(&c.a, &c.b), c.greedy) << "case " << &c - cases;
    EXPECT_EQ(cemd_distance_cemd(&c.a, &c.b), c.refined) << "case " << &c - cases;
  }
}

TEST(PaletteDistance, ForgivesThreeQuartersOfACastRoundedDown) {
  const cemd_s dark = greys(100, {{10, 9000}, {40, 1000}});
  const cemd_s light = greys(100, {{20, 9000}, {50, 1000}});
  EXPECT_EQ(cemd_distance_scemd(&dark, &light), 5 * 1024);  // 2 steps of lightness remain
  EXPECT_EQ(cemd_distance_scemd(&light, &dark), 8 * 1024);  // 3 remain

  // A speck moves the mean, and the shift would only do harm.
  const cemd_s speckled = greys(100, {{10, 9000}, {40, 1000}, {99, 0}});
  EXPECT_EQ(cemd_distance_scemd(&dark, &speckled), 0);
}

// The refined distance of two pictures of one size, computed without any short cut.
class PlainTransport {
 public:
  PlainTransport(const cemd_s& a, const cemd_s& b) : a_(a), b_(b) {}

  int distance() {
    std::vector<Move> moves = greedyMoves();
    int64_t total = 0;
    for (const Move& move : moves) total += move.distance * move.flow;
    std::stable_sort(moves.begin(), moves.end(), [](const Move& x, const Move& y) {
      return x.distance * x.flow > y.distance * y.flow;
    });
    std::erase_if(moves, [](const Move& move) { return move.distance * move.flow <= 400; });
    moves.resize(std::min<size_t>(moves.size(), 20));

    cemd_s loadA = a_;
    cemd_s loadB = b_;
    for (int64_t before = -1; before != total;) {
      before = total;
      for (Move& move : moves) {
        if (move.flow == 0) continue;
        const int64_t chunk = std::min(move.flow, move.flow / 10 + 100);
        const auto [toPrice, to] = cheapest(a_.hist[move.from], b_, loadB, chunk);
        const auto [fromPrice, from] = cheapest(b_.hist[move.to], a_, loadA, chunk);
        const int64_t saving = move.distance - toPrice - fromPrice;
        move.flow = saving > 0 ? move.flow - chunk : 0;
        if (saving <= 0) continue;
        total -= chunk * saving;
        loadA.hist[from].count += chunk;
        loadB.hist[to].count += chunk;
      }
    }
    return static_cast<int>(total * 1024 / (a_.width * a_.height));
  }

 private:
  struct Move {
    int64_t distance;
    int from, to;
    int64_t flow;
    auto operator<=>(const Move&) const = default;
  };

  static int64_t ground(const colhist_s& x, const colhist_s& y) {
    return isqrt(8 * squaredDistance(unpackColor(x.color), unpackColor(y.color)));
  }

  std::vector<Move> greedyMoves() const {
    std::vector<Move> moves;
    for (int i = 0; i < a_.n; ++i) {
      for (int j = 0; j < b_.n; ++j) moves.push_back({ground(a_.hist[i], b_.hist[j]), i, j, 0});
    }
    std::sort(moves.begin(), moves.end());
    cemd_s restA = a_;
    cemd_s restB = b_;
    for (Move& move : moves) {
      move.flow = std::min(restA.hist[move.from].count, restB.hist[move.to].count);
      restA.hist[move.from].count -= move.flow;
      restB.hist[move.to].count -= move.flow;
    }
    return moves;
  }

  static std::pair<int64_t, int> cheapest(const colhist_s& color, const cemd_s& palette,
                                          const cemd_s& loads, int64_t chunk) {
    std::pair<int64_t, int> best{10'000'000, 0};
    for (int i = 0; i < palette.n; ++i) {
      const int64_t capacity = palette.hist[i].count;
      const int64_t load = chunk + loads.hist[i].count;
      const int64_t cost = capacity * ground(color, palette.hist[i]) + 8 * (load - capacity);
      if (load <= 20 * capacity && cost < capacity * best.first) best = {cost / capacity, i};
    }
    return best;
  }

  const cemd_s& a_;
  const cemd_s& b_;
};

TEST(PaletteDistance, EqualsThePlainComputation) {
  test::Random random;
  // Few colours and counts make for many ties, and their order is part of the result.
  const auto palette = [&](uint32_t colorSteps, uint32_t countSteps) {
    cemd_s result{300, 200, {}, static_cast<int>(32 - random.below(20))};
    for (colhist_s& entry : result.hist) {
      Color color{};
      for (int& axis : color) {
        axis = static_cast<int>(random.below(colorSteps) * 255 / (colorSteps - 1));
      }
      entry = {packColor(color), random.below(countSteps) * (4000 / countSteps)};
    }
    return result;
  };
  for (int round = 0; round < 120; ++round) {
    const uint32_t colorSteps = std::array{2, 4, 256}[round % 3];
    const uint32_t countSteps = round % 2 ? 4 : 4000;
    const cemd_s a = palette(colorSteps, countSteps);
    const cemd_s b = palette(colorSteps, countSteps);
    ASSERT_EQ(cemd_distance_cemd(a.width, a.height, a.n, a.hist, b.width, b.height, b.n, b.hist),
              PlainTransport(a, b).distance())
        << round;
  }
}

TEST(TextureDistance, IsTheCostPerPixelOfTheDirectionThatDiffersMore) {
  const texture_s flat{16, 16, 8, {16}, {16}};
  const struct {
    texture_s a, b;
    int distance;
  } cases[] = {
      {flat, flat, 0},
      {flat, {16, 16, 8, {0, 16}, {16}}, 65536},
      {flat, {16, 16, 8, {0, 16}, {0, 0, 0, 16}}, 3 * 65536},
      {flat, {32, 16, 8, {0, 0, 32}, {32}}, 2 * 65536},
      // 3 is raised to 3 * 53 = 159 against 160, and 159 / 16 truncates to 9.
      {{16, 16, 8, {3}, {1}}, {16, 16, 8, {0, 10}, {1}}, 9 * 4096},
      // What is left after the first round is within the rounding of the masses.
      {{1, 1, 8, {1000, 0, 10}, {1}}, {1, 1, 8, {1000}, {1}}, 0},
      {{20000, 20000, 8, {25'000'000}, {1}}, {16, 16, 8, {0, 0, 0, 0, 0, 0, 0, 16}, {1}}, 458752},
      {flat, {16, 16, 8, {16}, {}}, kQelNotComparable},
      {flat, {16, 0, 8, {16}, {16}}, kQelNotComparable},
      {{16, 16, 9, {16}, {16}}, flat, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(texture_distance(&c.a, &c.b), c.distance) << "case " << &c - cases;
  }
}

TEST(TextureDistance, MayTurnAPictureOnItsSide) {
  const texture_s upright{16, 32, 8, {0, 0, 32}, {32}};
  const texture_s turned{32, 16, 8, {32}, {0, 0, 32}};
  EXPECT_EQ(texture_distance(&upright, &turned), 2 * 65536);
  EXPECT_EQ(texture_distance_rotatable(&upright, &turned), 0);
}

template <typename Energy>
edge_s edgesOf(Energy energy) {
  edge_s edges{};
  for (auto& level : edges.energies) {
    for (int region = 0; region < 9; ++region) {
      for (int angle = 0; angle < 3; ++angle) level[region][angle] = energy(region, angle);
    }
  }
  return edges;
}

// All regions have edges of one angle, and one region has ten times as much.
edge_s peakAt(int strongRegion, int onlyAngle) {
  return edgesOf([&](int region, int angle) {
    return angle != onlyAngle ? 0.0f : region == strongRegion ? 10.0f : 1.0f;
  });
}

TEST(EdgeDistance, CombinesWhereEdgesLieWithHowTheyRun) {
  const edge_s a = peakAt(0, 0);
  const edge_s b = peakAt(4, 1);
  const Metric metric(&a, &b);
  EXPECT_NEAR(metric.calculateSizeCorrelation(), -1.0 / 8, 1e-12);
  EXPECT_NEAR(metric.calculateAngleCorrelation(), -1.0 / 2, 1e-12);
  EXPECT_EQ(edge_distance(&a, &b), 6495u);  // the root of 9/16 * 3/4

  const double levelWeights = 1.0 / 9 + 1.0 / 81 + 1.0 / 729;
  EXPECT_NEAR(metric.calculateSizeDistance(), levelWeights, 1e-12);
  EXPECT_NEAR(metric.calculateAngleDistance(), 9 * std::sqrt(2.0) * levelWeights, 1e-12);
}

TEST(EdgeDistance, IsZeroWhenOneCorrelationIsPerfectHoweverItRounds) {
  test::Random random;
  for (int round = 0; round < 100; ++round) {
    const edge_s a = edgesOf([&](int, int) { return static_cast<float>(random.below(1000)); });
    edge_s b = a;
    for (auto& level : b.energies) {
      for (auto& region : level) std::swap(region[0], region[1]);
    }
    ASSERT_EQ(edge_distance(&a, &a), 0u);
    ASSERT_EQ(edge_distance(&a, &b), 0u);
  }
}

TEST(EdgeDistance, IsLargestForEnergiesThatSayNothing) {
  const edge_s peak = peakAt(0, 0);
  for (const float energy : {5.0f, INFINITY, -INFINITY, NAN}) {
    const edge_s even = edgesOf([&](int, int) { return energy; });
    EXPECT_EQ(edge_distance(&even, &even), 10000u) << energy;
    EXPECT_EQ(edge_distance(&peak, &even), 10000u) << energy;
  }
}

}  // namespace
}  // namespace tessaro::qel
