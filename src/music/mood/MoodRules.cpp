// Threshold rules over the feature vector. Their numbers are slots and tuned limits, and have no
// better names.

#include "music/mood/MoodRules.h"

#include <algorithm>
#include <initializer_list>

#include "music/mood/MoodClusters.h"

namespace tessaro::music {
namespace {

constexpr uint32_t kDanceCluster = 3;
constexpr uint32_t kEmotionalCluster = 43;
constexpr uint32_t kEmotionalNeverLoungeCluster = 44;
constexpr uint32_t kExcludedCluster = 48;

constexpr Verdict verdict(bool holds) { return holds ? Verdict::Yes : Verdict::No; }

// What is left to say when a rule's last group of features is incomplete.
constexpr Verdict noIfTested(bool tested) { return tested ? Verdict::No : Verdict::Undetermined; }

// The rules for one song. It refers to the caller's features and must not outlive them. Thresholds
// are compared only after has() has confirmed their slots, because a missing value is 255 and
// would pass every "greater than" test here.
struct Song {
  const MoodFeatures& v;
  uint32_t cluster;

  bool has(std::initializer_list<size_t> slots) const {
    return std::none_of(slots.begin(), slots.end(),
                        [&](size_t slot) { return v[slot] == kMissingFeature; });
  }

  bool isExcluded() const {
    // Slot 78 needs no has(), as a missing value is 255 and not 0. A group with a missing slot
    // simply does not exclude the song.
    return v[78] == 0 || cluster == kExcludedCluster ||
           (has({34, 32, 24}) && v[34] > 57 && v[32] < 76 && v[24] < 42) ||
           (has({20, 55, 34}) && v[20] >= 76 && (v[34] > 48 || v[55] > 195));
  }

  Verdict energetic() const {
    // Extreme and dance outrank this rule, but only with a Yes: if they are undetermined, the
    // tests below still run.
    if (extreme() == Verdict::Yes || dance() == Verdict::Yes) return Verdict::No;
    if (!has({55})) return Verdict::Undetermined;
    const bool tested = has({8, 79, 56, 5, 10, 19});
    if (tested && v[8] > 49 && v[55] > 120 && v[79] >= 46 && v[19] < 55 &&
        (v[56] > 55 || v[5] > 45 || v[10] > 55)) {
      return Verdict::Yes;
    }
    // The first group gave no Yes. If only slot 29 is missing, that group was complete and the
    // answer is No; if slot 8 is missing too, it is Undetermined.
    if (!has({79, 29})) return noIfTested(tested);
    return verdict(v[55] >= 126 && v[79] >= 47 && v[29] > 56);
  }

  Verdict relaxed() const {
    // Keeps the two rules apart: a song that is mellow is never relaxed as well.
    if (mellow() == Verdict::Yes) return Verdict::No;
    // Either of these groups is enough for a Yes. The pair of slots 11 and 26 is asked only when
    // both have failed or could not be tested.
    const bool testedFirst = has({19, 55, 6});
    const bool testedSecond = has({4, 57, 78});
    if (testedFirst && v[19] >= 55 && v[55] < 110 && v[6] < 48) return Verdict::Yes;
    if (testedSecond && v[4] >= 51 && v[57] >= 31 && v[78] < 50) return Verdict::Yes;
    if (!has({11, 26})) return noIfTested(testedFirst || testedSecond);
    return verdict(v[11] >= 49 && v[26] < 50);
  }

  Verdict mellow() const {
    if (!has({6, 55, 58, 27})) return Verdict::Undetermined;
    return verdict(v[6] >= 50 && v[55] <= 99 && v[58] <= 50 && v[27] < 51);
  }

  Verdict upbeat() const {
    // mellow() has to be asked by itself, because relaxed() answers No for a mellow song.
    for (const Verdict other : {extreme(), emotional(), relaxed(), mellow()}) {
      if (other == Verdict::Yes) return Verdict::No;
    }
    if (!has({9})) return Verdict::Undetermined;
    const bool tested = has({55, 78, 27, 32});
    if (tested && v[9] > 48 && v[55] < 121 && v[78] >= 41 && v[27] >= 51 && v[32] < 76) {
      return Verdict::Yes;
    }
    if (!has({6, 58, 55, 52, 28, 83, 81})) return noIfTested(tested);
    return verdict(v[9] >= 49 && v[6] <= 49 && v[55] >= 71 && v[55] <= 129 && v[58] >= 46 &&
                   v[52] <= 47 && v[28] <= 74 && v[83] <= 69 && v[81] > 40);
  }

  Verdict emotional() const {
    // These two clusters settle the matter before any slot is read, so missing slots do not count.
    if (cluster == kEmotionalCluster || cluster == kEmotionalNeverLoungeCluster) {
      return Verdict::Yes;
    }
    if (!has({19, 11, 78, 55})) return Verdict::Undetermined;
    return verdict(v[19] >= 55 && v[11] <= 47 && v[78] >= 51 && v[55] < 130);
  }

  Verdict lounge() const {
    if (cluster == kEmotionalNeverLoungeCluster) return Verdict::No;
    if (!has({51})) return Verdict::Undetermined;
    // Slots 29, 57 and 34 are not compared below, yet the group counts as tested only when they
    // are present too.
    const bool tested = has({23, 18, 25, 20, 48, 42, 29, 57, 34});
    if (tested && (v[23] >= 41 || v[51] >= 49) && v[18] > 50 && v[25] < 51 && v[20] < 70 &&
        (v[48] > 50 || v[42] > 68)) {
      return Verdict::Yes;
    }
    if (!has({33, 55, 79, 24})) return noIfTested(tested);
    return verdict((v[51] >= 49 || v[33] >= 40) && v[55] <= 134 && v[79] <= 59 && v[24] < 42);
  }

  Verdict dance() const {
    if (extreme() == Verdict::Yes) return Verdict::No;
    // Comes after the extreme test, so an extreme song of cluster 3 is still not dance.
    if (cluster == kDanceCluster) return Verdict::Yes;
    if (!has({19, 24, 53})) return Verdict::Undetermined;
    return verdict(v[19] <= 54 && (v[24] > 42 || v[53] > 50));
  }

  Verdict extreme() const {
    if (!has({52, 80})) return Verdict::Undetermined;
    return verdict(v[52] >= 49 && v[80] > 50);
  }

  Verdict unassigned() const {
    if (!has({16})) return Verdict::Undetermined;
    // Slot 20 is optional: when it is missing, slot 16 decides alone.
    return verdict((has({20}) && v[20] > 82) || v[16] > 74);
  }
};

}  // namespace

Verdict chLwpGetChannelResult(MoodRule rule, const MoodFeatures& features) {
  // A song without a cluster is undetermined for every rule, even for those that never look at the
  // cluster, such as mellow().
  const std::optional<uint32_t> cluster = clGetClusterNumber(features);
  if (!cluster) return Verdict::Undetermined;
  const Song song{features, *cluster};
  // Exclusion goes before all rules: an excluded song gets Yes for Excluded and No for anything
  // else.
  if (song.isExcluded()) return verdict(rule == MoodRule::Excluded);
  switch (rule) {
    case MoodRule::Energetic: return song.energetic();
    case MoodRule::Relaxed: return song.relaxed();
    case MoodRule::Mellow: return song.mellow();
    case MoodRule::Upbeat: return song.upbeat();
    case MoodRule::Emotional: return song.emotional();
    case MoodRule::Lounge: return song.lounge();
    case MoodRule::Dance: return song.dance();
    case MoodRule::Extreme: return song.extreme();
    case MoodRule::Unassigned: return song.unassigned();
    // Excluded ends here when the song is not excluded, so callers should compare its verdict with
    // Yes rather than No.
    default: return Verdict::Undetermined;
  }
}

}  // namespace tessaro::music
