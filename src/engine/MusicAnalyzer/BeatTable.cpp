#include "engine/MusicAnalyzer/BeatTable.h"

#include <iterator>

namespace tessaro {
namespace {

constexpr int32_t kLowestKimeStrength = 101;

auto firstFrom(const std::vector<_BEAT_INFO>& beats, int64_t time) {
  return std::partition_point(beats.begin(), beats.end(),
                              [&](const _BEAT_INFO& beat) { return beat.time < time; });
}

int countBetween(const std::vector<_BEAT_INFO>& beats, int32_t start, int32_t end) {
  return std::max(static_cast<int>(firstFrom(beats, end) - firstFrom(beats, start)), 0);
}

}  // namespace

void BeatTable::append(const JYXSyncEvent& event) {
  const RUTOBeatData& data = event.data.beat;
  const _BEAT_INFO beat{.index = rowCount(all_),
                        .bar = static_cast<int32_t>(event.bar),
                        .number = static_cast<int32_t>(event.beat),
                        .isAddBeat = data.isAddBeat != 0,
                        .time = event.time,
                        .isKime = data.strength >= kLowestKimeStrength,
                        .strength = data.strength};
  all_.push_back(beat);
  if (!beat.isAddBeat) regular_.push_back(beat);
  if (data.isBarHead != 0) barHeads_.push_back(beat);
}

const std::vector<_BEAT_INFO>& BeatTable::candidates(BeatFilter filter) const {
  if (filter.barHeadsOnly) return barHeads_;
  return filter.skipAddBeats ? regular_ : all_;
}

std::optional<_BEAT_INFO> BeatTable::from(int index, BeatFilter filter) const {
  const std::vector<_BEAT_INFO>& beats = candidates(filter);
  auto beat = std::partition_point(beats.begin(), beats.end(),
                                   [&](const _BEAT_INFO& b) { return b.index < index; });
  while (beat != beats.end() && filter.skipAddBeats && beat->isAddBeat) ++beat;
  if (index < 0 || beat == beats.end()) return std::nullopt;
  return *beat;
}

std::optional<_BEAT_INFO> BeatTable::around(int32_t pos, BeatFilter filter) const {
  const auto passes = [&](const _BEAT_INFO& beat) {
    return (!filter.skipAddBeats || !beat.isAddBeat) && (!filter.barHeadsOnly || beat.number == 1);
  };
  const std::vector<_BEAT_INFO>& beats = candidates(filter);
  const auto later = std::find_if(firstFrom(beats, int64_t{pos} + 1), beats.end(), passes);
  if (later == beats.end()) return std::nullopt;
  const auto earlier = std::find_if(std::make_reverse_iterator(later), beats.rend(), passes);
  return earlier != beats.rend() ? *earlier : *later;
}

int BeatTable::countBars(int32_t start, int32_t end) const {
  return countBetween(barHeads_, start, end);
}

int BeatTable::countBeats(int32_t start, int32_t end) const {
  return countBetween(regular_, start, end);
}

}  // namespace tessaro
