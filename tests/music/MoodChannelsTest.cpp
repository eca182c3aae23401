/*
 * Feeds made-up songs to the channel functions and checks the cluster, the channels and the
 * thresholds of the rules. A song starts at a cluster's centre, may get single features changed,
 * and goes either straight to the rules or, packed into frames, through wobGetChannelIDs. The
 * cluster supplies the channels when no rule holds, and a stronger rule can override a weaker one.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "music/mood/MoodClusters.h"
#include "music/mood/MoodRules.h"
#include "support/SongBuilder.h"

namespace tessaro::music {
namespace {

using testing::ElementsAre;
using enum MoodRule;
using enum Verdict;

// A song at the centre of a cluster, of which nothing else is known.
MoodFeatures songOfCluster(uint32_t cluster) {
  MoodFeatures features;
  features.fill(kMissingFeature);
  for (size_t f = 0; f < kClusterFeatures.size(); ++f) {
    const auto [slot, weight] = kClusterFeatures[f];
    // Undoes the weight that the centroid's values carry, then rounds, as features are whole
    // numbers.
    features[slot] = static_cast<int32_t>(std::lround(centroidOf(cluster)[f] / weight));
  }
  return features;
}

std::vector<test::FrameBuilder> framesOf(const MoodFeatures& features, const Bytes& stmo = {},
                                         const Bytes& sthf = {}) {
  // Only slots from kFirstStbfSlot on travel in STBF. Changes to lower ones are lost unless stmo
  // or sthf brings them.
  return {{"GBPM", ByteWriter().f32be(99.9f).take()},
          {"STSA", ByteWriter().u32be(4321).u32be(0).take()},
          {"STBF", Bytes(features.begin() + kFirstStbfSlot, features.end())},
          {"STMO", stmo},
          {"STHF", sthf}};
}

struct Answer {
  explicit Answer(const std::vector<test::FrameBuilder>& frames) {
    const Bytes bytes = test::containerOf(frames);
    // Told of two slots, the function must leave the third id as Dance, so an overrun would show.
    count = wobGetChannelIDs(bytes.data(), bytes.size(), 0, ids, 2, &cluster);
  }

  int count = 0;
  tagWobChannelID ids[3] = {kWobChannelDance, kWobChannelDance, kWobChannelDance};
  uint32_t cluster = 99;
};

TEST(MoodChannels, EveryClusterCanBeReached) {
  for (uint32_t cluster = 1; cluster <= clGetTotalClusterNumber(); ++cluster) {
    EXPECT_EQ(Answer(framesOf(songOfCluster(cluster))).cluster, cluster);
    for (const double value : centroidOf(cluster)) {
      EXPECT_TRUE(value > 10.08 && value < 222.89) << cluster;
    }
  }
}

TEST(MoodChannels, ComeFromTheClusterWhenNoRuleHolds) {
  const struct {
    uint32_t cluster;
    // -1 marks an absent channel, which count leaves out: cluster 17 has a time of day but no
    // mood, cluster 48 has neither.
    int count, timeOfDay, mood;
  } cases[] = {{1, 2, 1, 11}, {17, 1, 2, -1}, {41, 2, 4, 10}, {43, 2, 2, 9}, {48, 0, -1, -1}};
  for (const auto& c : cases) {
    const Answer answer(framesOf(songOfCluster(c.cluster)));
    EXPECT_EQ(answer.count, c.count);
    EXPECT_THAT(answer.ids, ElementsAre(c.timeOfDay, c.mood, kWobChannelDance)) << c.cluster;
  }
}

TEST(MoodChannels, AnEntryAlsoStandsForTheHigherIds) {
  MoodFeatures song = songOfCluster(43);
  // The 51 here and the 49 in the entry below just pass the Extreme rule, which reads slots 80 and
  // 52.
  song[80] = 51;
  const Bytes fromSlot25 = ByteWriter().u16be(2048 + 36).u8(49).u8(0).take();
  const Answer extreme(framesOf(song, {}, fromSlot25));
  EXPECT_EQ(extreme.count, 3) << "the third does not fit";
  EXPECT_THAT(extreme.ids, ElementsAre(2, kWobChannelEmotional, kWobChannelDance));

  const Bytes slot26 = ByteWriter().u16be(2048 + 2).u8(45).u8(0).take();
  const auto stmo = [](uint8_t first) {
    // The zeros pad the payload to 16 bytes, or four entries. With 0 as its third byte the first
    // entry's 49 counts towards Relaxed, with 1 it does not.
    return ByteWriter().u16be(256 + 7).u8(first).u8(49).zeros(12).take();
  };
  EXPECT_EQ(Answer(framesOf(song, stmo(0), slot26)).ids[1], kWobChannelRelaxed);
  EXPECT_NE(Answer(framesOf(song, stmo(1), slot26)).ids[1], kWobChannelRelaxed);
}

TEST(MoodChannels, NeedEveryFrameAndEveryClusterFeature) {
  MoodFeatures song = songOfCluster(1);
  std::vector<test::FrameBuilder> frames = framesOf(song);
  frames.pop_back();
  EXPECT_EQ(Answer(frames).count, kWobNoFrame);
  EXPECT_EQ(Answer(frames).cluster, 99u);
  frames.push_back({"STBF", {1}});
  // The STHF frame is still missing, yet the damaged second STBF decides the status.
  EXPECT_EQ(Answer(frames).count, kWobFormatError) << "the last frame of a kind counts";

  // One missing cluster feature leaves the song without a cluster: 0 replaces the preset 99, and
  // no channel is given.
  song[81] = kMissingFeature;
  const Answer unknown(framesOf(song));
  EXPECT_EQ(unknown.count, 0);
  EXPECT_EQ(unknown.cluster, 0u);
  EXPECT_EQ(unknown.ids[0], kWobChannelNone);

  const Bytes bytes = test::containerOf(frames);
  // 99.9 is cut to 99, not rounded, and the damaged STBF frame does not matter here.
  EXPECT_EQ(wobGetBpm(bytes.data(), bytes.size()), 99);
  EXPECT_EQ(wobGetBestSabi(bytes.data(), bytes.size()), 4321);
  EXPECT_EQ(wobGetBpm(nullptr, 9), kWobInvalidArgument);
}

// Each case just passes its rule: one step towards `worse` in any listed feature fails it.
TEST(MoodRules, HoldUpToTheirThresholds) {
  struct Limit {
    size_t slot;
    // value is the last number that passes. worse points the failing way: -1 for a lower limit, 1
    // for an upper one, 0 for a limit that is not tried.
    int value, worse;
  };
  const struct {
    MoodRule rule;
    // A rule may appear more than once, with alternative sets of limits. A song that fails one set
    // must not meet another, or the answer would stay Yes: slot 55 at 125 misses the second
    // Energetic set though it would do for the first.
    std::vector<Limit> limits;
  } cases[] = {
      {Energetic,
       {{8, 50, -1},
        {55, 121, -1},
        {79, 46, -1},
        {19, 54, 1},
        {56, 56, -1},
        {5, 45, 0},
        {10, 55, 0}}},
      {Energetic, {{55, 126, -1}, {79, 47, -1}, {29, 57, -1}}},
      {Relaxed, {{19, 55, -1}, {55, 109, 1}, {6, 47, 1}}},
      {Relaxed, {{4, 51, -1}, {57, 31, -1}, {78, 49, 1}}},
      {Relaxed, {{11, 49, -1}, {26, 49, 1}}},
      {Mellow, {{6, 50, -1}, {55, 99, 1}, {58, 50, 1}, {27, 50, 1}}},
      {Upbeat, {{9, 49, -1}, {55, 120, 1}, {78, 41, -1}, {27, 51, -1}, {32, 75, 1}}},
      {Upbeat,
       {{9, 49, -1},
        {6, 49, 1},
        {55, 71, -1},
        {58, 46, -1},
        {52, 47, 1},
        {28, 74, 1},
        {83, 69, 1},
        {81, 41, -1}}},
      {Emotional, {{19, 55, -1}, {11, 47, 1}, {78, 51, -1}, {55, 129, 1}}},
      {Lounge,
       {{51, 48, 0},
        {23, 41, -1},
        {18, 51, -1},
        {25, 50, 1},
        {20, 69, 1},
        {48, 51, -1},
        {42, 68, 0},
        {29, 1, 0},
        {57, 1, 0},
        {34, 1, 0}}},
      {Lounge, {{51, 49, -1}, {33, 39, 0}, {55, 134, 1}, {79, 59, 1}, {24, 41, 1}}},
      {Dance, {{19, 54, 1}, {24, 43, -1}, {53, 50, 0}}},
      {Extreme, {{52, 49, -1}, {80, 51, -1}}},
      {Unassigned, {{16, 75, -1}}},
      {Excluded, {{78, 0, 1}}},
      {Excluded, {{34, 58, -1}, {32, 75, 1}, {24, 41, 1}}},
      {Excluded, {{20, 76, -1}, {34, 49, -1}}},
  };
  for (const auto& c : cases) {
    MoodFeatures song = songOfCluster(20);
    for (const Limit& limit : c.limits) song[limit.slot] = limit.value;
    EXPECT_EQ(chLwpGetChannelResult(c.rule, song), Yes) << "case " << &c - cases;
    for (const Limit& limit : c.limits) {
      if (limit.worse == 0) continue;
      MoodFeatures worse = song;
      worse[limit.slot] += limit.worse;
      // A failed exclusion decides nothing, so its answer is Undetermined, not No.
      EXPECT_EQ(chLwpGetChannelResult(c.rule, worse), c.rule == Excluded ? Undetermined : No)
          << "case " << &c - cases << ", slot " << limit.slot;
    }
  }
}

TEST(MoodRules, GiveWayToStrongerOnes) {
  MoodFeatures song = songOfCluster(3);
  EXPECT_EQ(chLwpGetChannelResult(Mellow, song), Undetermined);
  EXPECT_EQ(chLwpGetChannelResult(Dance, song), Yes);
  EXPECT_EQ(chLwpGetChannelResult(Energetic, song), No);
  // These values meet Extreme, which beats Dance. Slot 78 at 0 then meets Excluded, which beats
  // Extreme in turn.
  song[52] = song[80] = 60;
  EXPECT_EQ(chLwpGetChannelResult(Dance, song), No);
  song[78] = 0;
  EXPECT_EQ(chLwpGetChannelResult(Extreme, song), No);
}

}  // namespace
}  // namespace tessaro::music
