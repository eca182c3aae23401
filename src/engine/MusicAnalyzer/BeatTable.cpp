/*
 * Holds the beats of a song as one list of rows, plus lists of row numbers that can leave some of
 * them out. append() grows them together, and because beats arrive in order of time, the lists
 * rise both in row number and in time. The searches by time rest on that: candidates() picks the
 * list that suits the filter, and firstFrom() bisects it.
 */
#include "engine/MusicAnalyzer/BeatTable.h"

#include <iterator>

namespace tessaro {
namespace {

constexpr int32_t kLowestKimeStrength = 101;

}  // namespace

void BeatTable::reserve(size_t count) {
  all_.reserve(count);
  every_.reserve(count);
  regular_.reserve(count);
}

void BeatTable::append(const JYXSyncEvent& event) {
  const RUTOBeatData& data = event.data.beat;
  const int32_t index = rowCount(all_);
  all_.push_back({.index = index,
                  .bar = static_cast<int32_t>(event.bar),
                  .number = static_cast<int32_t>(event.beat),
                  .time = event.time,
                  .strength = data.strength,
                  .isAddBeat = data.isAddBeat != 0,
                  .isKime = data.strength >= kLowestKimeStrength});
  every_.push_back(index);
  if (data.isAddBeat == 0) regular_.push_back(index);
  if (data.isBarHead != 0) barHeads_.push_back(index);
}

std::optional<_BEAT_INFO> BeatTable::from(int index, BeatFilter filter) const {
  if (index < 0) return std::nullopt;
  for (; index < rowCount(all_); ++index) {
    if (filter.skipAddBeats && all_[index].isAddBeat) continue;
    // barHeads_ rises because append() adds growing row numbers, so it can be bisected by number
    // too.
    if (!filter.barHeadsOnly || std::binary_search(barHeads_.begin(), barHeads_.end(), index)) {
      return all_[index];
    }
  }
  return std::nullopt;
}

std::optional<_BEAT_INFO> BeatTable::around(int32_t pos, BeatFilter filter) const {
  // barHeads_ can hold add beats and beats not numbered 1, so its rows still have to pass the
  // filter.
  const auto passes = [&](int32_t index) {
    const _BEAT_INFO& beat = all_[index];
    return (!filter.skipAddBeats || !beat.isAddBeat) && (!filter.barHeadsOnly || beat.number == 1);
  };
  const Indices& indices = candidates(filter);
  // Finds the first match after pos, then steps back from it. With beats at 0, 500 and 1000, pos
  // 500 finds 1000 and returns 500, while pos 1000 finds nothing. Adding 1 in 64 bits keeps the
  // largest pos from overflowing.
  const auto later = std::find_if(firstFrom(indices, int64_t{pos} + 1), indices.end(), passes);
  if (later == indices.end()) return std::nullopt;
  const auto earlier = std::find_if(std::make_reverse_iterator(later), indices.rend(), passes);
  return all_[earlier != indices.rend() ? *earlier : *later];
}

int BeatTable::countBars(int32_t start, int32_t end) const {
  return countBetween(barHeads_, start, end);
}

int BeatTable::countBeats(int32_t start, int32_t end) const {
  return countBetween(regular_, start, end);
}

const BeatTable::Indices& BeatTable::candidates(BeatFilter filter) const {
  if (filter.barHeadsOnly) return barHeads_;
  return filter.skipAddBeats ? regular_ : every_;
}

BeatTable::Indices::const_iterator BeatTable::firstFrom(const Indices& indices,
                                                        int64_t time) const {
  return std::partition_point(indices.begin(), indices.end(),
                              [&](int32_t index) { return all_[index].time < time; });
}

// The ranges that a song asks about hardly overlap, so a walk to the end beats a second search.
int BeatTable::countBetween(const Indices& indices, int32_t start, int32_t end) const {
  const auto first = firstFrom(indices, start);
  // When end is not after start, the walk stops at once and the count is 0.
  const auto isPast = [&](int32_t index) { return all_[index].time >= end; };
  return static_cast<int>(std::find_if(first, indices.end(), isPast) - first);
}

}  // namespace tessaro
