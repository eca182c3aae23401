#pragma once

#include <optional>

#include "engine/MusicAnalyzer/MetadataRecords.h"
#include "tessaro/Jyx.h"

namespace tessaro {

// Which beats a query looks at.
struct BeatFilter {
  bool barHeadsOnly = false;
  bool skipAddBeats = false;
};

// The beats of a song, searchable by time.
class BeatTable {
 public:
  // Beats arrive in order of time.
  void append(const JYXSyncEvent& event);

  const std::vector<_BEAT_INFO>& all() const { return all_; }

  // The first beat from `index` on.
  std::optional<_BEAT_INFO> from(int index, BeatFilter filter) const;

  // The last beat at or before `pos`, or the first of all when that is later. None when no beat
  // follows `pos`. A bar head counts here only as the first beat of its bar.
  std::optional<_BEAT_INFO> around(int32_t pos, BeatFilter filter) const;

  // From `start` to just before `end`. Add beats are not counted as beats.
  int countBars(int32_t start, int32_t end) const;
  int countBeats(int32_t start, int32_t end) const;

 private:
  const std::vector<_BEAT_INFO>& candidates(BeatFilter filter) const;

  std::vector<_BEAT_INFO> all_;
  std::vector<_BEAT_INFO> regular_;
  std::vector<_BEAT_INFO> barHeads_;
};

}  // namespace tessaro
