#include "engine/RecipeCreator/BeatBlocks.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tessaro {
namespace {

constexpr int32_t kMelodyCodeLimit = 256;
constexpr int32_t kMaxBarsPerArea = 4;

// Follows what is in force along the timeline and collects the beats and areas.
class TimelineWalk {
 public:
  void visit(const DaxTimeLineInfo& entry) {
    switch (entry.type) {
      case TimeLineType::Zone:
        next_.beatsPerBar = entry.value1;
        next_.zoneValue2 = entry.value2;
        break;
      case TimeLineType::MelodySection: beginSection(entry.value1); break;
      case TimeLineType::IndividualArea: addArea(entry); break;
      case TimeLineType::ChordChange: next_.chord = entry.value2; break;
      case TimeLineType::Beat: addBeat(entry); break;
      case TimeLineType::AddBeat: break;
    }
  }

  BeatsAndAreas take() { return std::move(found_); }

 private:
  bool isUsable(const DaxTimeLineInfo& entry) const {
    return next_.beatsPerBar >= 1 && next_.zoneValue2 >= 1 && next_.melody != MelodyCode{} &&
           entry.pos >= 0;
  }

  void beginSection(int32_t code) {
    if (code < 0 || code >= kMelodyCodeLimit) return;
    next_.melody = MelodyCode{code};
    next_.occurrence = ++occurrences_[static_cast<size_t>(code)];
    next_.barInSection = 0;
  }

  void addArea(const DaxTimeLineInfo& entry) {
    if (!isUsable(entry)) return;
    found_.areas.push_back({.start = entry.pos,
                            .kind = AreaKind{entry.value1},
                            .beats = entry.value2,
                            .param = entry.value3});
  }

  void addBeat(const DaxTimeLineInfo& entry) {
    if (entry.pos >= 0 && entry.value2 == 1) sawDownbeat_ = true;
    if (!sawDownbeat_ || !isUsable(entry)) return;

    next_.start = entry.pos;
    next_.bar = entry.value1;
    next_.beat = entry.value2;
    next_.kime = entry.value3 == 1;
    found_.beats.push_back(next_);

    if (next_.endsBar()) ++next_.barInSection;
    next_.chord = 0;
  }

  BeatBlock next_;  // what is known of the coming beat
  std::array<int32_t, kMelodyCodeLimit> occurrences_{};
  bool sawDownbeat_ = false;
  BeatsAndAreas found_;
};

void setEnds(std::span<BeatBlock> beats, int64_t duration) {
  for (size_t i = 0; i < beats.size(); ++i) {
    beats[i].end = i + 1 < beats.size() ? beats[i + 1].start : duration;
  }
}

// False for an area that does not fit the beats.
bool tieToBeats(IndiviArea& area, std::span<const BeatBlock> beats) {
  const auto first = std::ranges::lower_bound(beats, area.start, {}, &BeatBlock::start);
  if (area.beats < 1 || area.beats > beats.end() - first || first->start != area.start) {
    return false;
  }
  const auto last = first + (area.beats - 1);
  if (last->bar - first->bar >= kMaxBarsPerArea) return false;

  area.firstBeat = static_cast<size_t>(first - beats.begin());
  area.lastBeat = static_cast<size_t>(last - beats.begin());
  area.end = last->end;
  return true;
}

}  // namespace

BeatsAndAreas readTimeline(const DaxMusicStructure& music) {
  TimelineWalk walk;
  for (const DaxTimeLineInfo& entry : music.timeline) walk.visit(entry);

  BeatsAndAreas found = walk.take();
  setEnds(found.beats, music.musicInfo.duration);
  for (IndiviArea& area : std::exchange(found.areas, {})) {
    if (tieToBeats(area, found.beats)) found.areas.push_back(area);
  }
  return found;
}

}  // namespace tessaro
