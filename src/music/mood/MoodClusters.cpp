/*
 * Turns a song's features into one of 48 clusters and a cluster into its channels. Sixteen chosen
 * features are scaled by their weights and compared with every centroid by the sum of absolute
 * differences; the nearest cluster wins. Cluster numbers start at 1 and the tables at 0, so each
 * lookup subtracts one. The mood and time-of-day tables hold offsets from the first channel of
 * their group, not channel ids.
 */
#include "music/mood/MoodClusters.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tessaro::music {
namespace {

constexpr uint32_t kClusters = clGetTotalClusterNumber();

// Counted from kWobChannelEnergetic.
constexpr uint8_t kNoMood = 9;
// Entry n - 1 belongs to cluster n: cluster 3 has 6, so its channel is kWobChannelEnergetic + 6.
constexpr uint8_t kDefaultMoods[kClusters] = {6, 0, 6, 0, 0, 3, 5, 0, 6, 0, 0, 0, 6, 2, 0, 0,
                                              9, 9, 5, 9, 3, 3, 3, 0, 3, 0, 0, 3, 3, 3, 3, 3,
                                              9, 1, 1, 1, 2, 1, 1, 1, 5, 1, 4, 4, 1, 1, 1, 9};

constexpr uint8_t kTimesOfDay[kClusters] = {1, 1, 1, 0, 1, 2, 4, 1, 1, 1, 1, 1, 1, 2, 1, 1,
                                            2, 1, 2, 4, 0, 0, 1, 1, 0, 1, 1, 0, 0, 0, 2, 2,
                                            2, 3, 3, 3, 3, 3, 3, 3, 4, 4, 2, 3, 4, 3, 4, 4};

// Only the last centroid and the heads of the first two are measured values. The others are
// placed by rule, not by listening: feature f (from 0) of cluster n lies at
// 20 + n * (f + 7) mod 61 before weighting. As 61 is prime, no two clusters share a coordinate and
// each is the nearest for some song.
constexpr auto kCentroids = [] {
  constexpr size_t kLowest = 20, kStride = 7, kPrime = 61;
  std::array<Centroid, kClusters> centroids{};
  for (size_t n = 1; n <= kClusters; ++n) {
    for (size_t f = 0; f < kClusterFeatures.size(); ++f) {
      // The product is reduced before kLowest is added: cluster 10, feature 2 gives 90 mod 61 =
      // 29, hence level 49.
      const auto level = static_cast<double>(kLowest + n * (f + kStride) % kPrime);
      centroids[n - 1][f] = kClusterFeatures[f].weight * level;
    }
  }
  // These go in unscaled, so they must already be on the weighted scale that distance() works in.
  // The other twelve coordinates keep their placed values.
  std::ranges::copy(std::array{31.469, 65.739, 116.427, 147.166}, centroids[0].begin());
  std::ranges::copy(std::array{22.472, 58.568, 138.158, 155.175}, centroids[1].begin());
  centroids.back() = {10.088,  35.759, 115.595, 154.69, 83.628, 53.665, 169.912, 38.511,
                      133.584, 46.263, 124.306, 46.501, 31.47,  45.861, 35.829,  20.442};
  return centroids;
}();

double distance(const Centroid& song, const Centroid& centroid) {
  double sum = 0;
  for (size_t f = 0; f < song.size(); ++f) sum += std::abs(song[f] - centroid[f]);
  return sum;
}

}  // namespace

// The cluster must lie in 1 to kClusters, as nothing is checked here.
const Centroid& centroidOf(uint32_t cluster) { return kCentroids[cluster - 1]; }

std::optional<uint32_t> clGetClusterNumber(const MoodFeatures& features) {
  Centroid song{};
  for (size_t f = 0; f < song.size(); ++f) {
    const int32_t value = features[kClusterFeatures[f].slot];
    // One missing feature rules out the whole comparison, since its 255 would count as a real
    // coordinate.
    if (value == kMissingFeature) return std::nullopt;
    song[f] = kClusterFeatures[f].weight * value;
  }

  uint32_t nearest = 0;
  double shortest = std::numeric_limits<double>::infinity();
  for (uint32_t cluster = 1; cluster <= kClusters; ++cluster) {
    // Strictly less, so on a tie the lower cluster number stays.
    if (const double d = distance(song, centroidOf(cluster)); d < shortest) {
      shortest = d;
      nearest = cluster;
    }
  }
  return nearest;
}

std::optional<tagWobChannelID> clGetTimeZoneByCluster(uint32_t cluster) {
  if (cluster < 1 || cluster > kClusters) return std::nullopt;
  return static_cast<tagWobChannelID>(kWobChannelMorning + kTimesOfDay[cluster - 1]);
}

std::optional<tagWobChannelID> chLwpGetClusterChannelResult(const MoodFeatures& features) {
  const std::optional<uint32_t> cluster = clGetClusterNumber(features);
  if (!cluster || kDefaultMoods[*cluster - 1] == kNoMood) return std::nullopt;
  return static_cast<tagWobChannelID>(kWobChannelEnergetic + kDefaultMoods[*cluster - 1]);
}

}  // namespace tessaro::music
