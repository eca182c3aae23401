#pragma once

#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

#include "engine/RecipeCreator/BeatBlocks.h"
#include "engine/RecipeCreator/PhotoList.h"
#include "engine/RecipeExporter/PatternTable.h"

namespace tessaro {

// A run of beats on its way to becoming one pattern of the recipe. Times are milliseconds.
struct EffectBlock {
  // Begins and ends with `beats`, of which there is at least one.
  explicit EffectBlock(std::span<const BeatBlock> beats)
      : showTime(beats.front().start),
        startTime(beats.front().start),
        endTime(beats.back().end),
        hideTime(beats.back().end),
        beatBlocks(beats) {}

  // The first beat speaks for the whole block: for its marks, its meter and its tempo.
  const BeatBlock& firstBeat() const { return beatBlocks.front(); }
  int64_t beatLength() const { return firstBeat().length(); }
  int64_t barLength() const { return firstBeat().beatsPerBar * beatLength(); }

  bool isShorterThanBars(int32_t bars) const { return beatCount() < firstBeat().beatsIn(bars); }
  bool isExactlyBars(int32_t bars) const { return beatCount() == firstBeat().beatsIn(bars); }
  bool isLongerThanBars(int32_t bars) const { return beatCount() > firstBeat().beatsIn(bars); }
  bool isWholeBars() const { return beatCount() % firstBeat().beatsPerBar == 0; }
  int64_t beatCount() const { return std::ssize(beatBlocks); }

  // How many photos its pattern shows.
  uint32_t numTextures() const {
    return isValidPattern(patternId) ? patternInfo(patternId).numTextures : 0;
  }

  void addKeyTime(int64_t time) { keyTimes.push_back(static_cast<float>(time)); }

  Pattern patternId = Pattern::None;
  int64_t showTime;   // the photos appear
  int64_t startTime;  // the effect starts
  int64_t endTime;
  int64_t hideTime;
  bool subjectPerUse = false;  // repeated uses of one photo aim at its faces in turn
  std::span<const BeatBlock> beatBlocks;
  PhotoList candidates;
  PhotoList chosenImages;  // one per slot of the pattern
  std::vector<float> keyTimes;
  const DaxImageMeta* lastImage = nullptr;  // how far the slideshow has come at `hideTime`
};

// Whether `id` is one of the rows `first` to `last` of the pattern table.
constexpr bool isAmongRows(Pattern id, Pattern first, Pattern last) {
  return id >= first && id <= last;
}

}  // namespace tessaro
