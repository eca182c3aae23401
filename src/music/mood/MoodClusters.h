// The 48 clusters, numbered from 1, that songs fall into.
#pragma once

#include <optional>

#include "music/mood/MoodFeatures.h"
#include "tessaro/Wob.h"

namespace tessaro::music {

struct ClusterFeature {
  size_t slot;
  double weight;
};

inline constexpr std::array<ClusterFeature, 16> kClusterFeatures{{
    {81, 1},
    {79, 1.5936758518219},
    {55, 1.15345323085785},
    {86, 2.74915981292725},
    {88, 1.5135612487793},
    {63, 1},
    {76, 1.69746172428131},
    {84, 1.22800469398499},
    {56, 2.7302348613739},
    {61, 1},
    {87, 1.75307297706604},
    {77, 0.761728167533875},
    {58, 0.945366084575653},
    {75, 1},
    {89, 0.920025825500488},
    {60, 0.637382328510284},
}};

// A point among the weighted cluster features.
using Centroid = std::array<double, kClusterFeatures.size()>;

constexpr uint32_t clGetTotalClusterNumber() { return 48; }

const Centroid& centroidOf(uint32_t cluster);

// The cluster with the nearest centroid; none when one of the cluster features is missing.
std::optional<uint32_t> clGetClusterNumber(const MoodFeatures& features);

// The time-of-day channel of a cluster; none when there is no such cluster.
std::optional<tagWobChannelID> clGetTimeZoneByCluster(uint32_t cluster);

// The mood channel that the song's cluster gives it when no rule does; some clusters give none.
std::optional<tagWobChannelID> chLwpGetClusterChannelResult(const MoodFeatures& features);

}  // namespace tessaro::music
