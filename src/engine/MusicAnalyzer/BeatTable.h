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
  void reserve(size_t count);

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
  using Indices = std::vector<int32_t>;

  const Indices& candidates(BeatFilter filter) const;
  Indices::const_iterator firstFrom(const Indices& indices, int64_t time) const;
  int countBetween(const Indices& indices, int32_t start, int32_t end) const;

  std::vector<_BEAT_INFO> all_;
  Indices every_;
  Indices regular_;
  Indices barHeads_;
};

}  // namespace tessaro
