// The groups of checks that make up the timeline validator, and what they share.
#pragma once

#include <map>

#include "music/container/FindingList.h"
#include "music/timeline/Timeline.h"

namespace tessaro::music {

// Where the parts of a timeline lie in its frame: the positions of findings.
class FrameLayout {
 public:
  static constexpr int64_t kZoneTableSize = 20;
  static constexpr int64_t kZoneCount = 24;
  static constexpr int64_t kZones = 26;
  static constexpr int64_t kSizeField = 4;
  static constexpr int64_t kFixedEventPart = 36;  // up to the category table

  explicit FrameLayout(const Timeline& timeline)
      : eventPart(zone(timeline.zones.size())),
        eventsAreaSize(category(timeline.categories.size())),
        end(event(timeline.events.size())) {}

  static int64_t zone(size_t index) { return kZones + static_cast<int64_t>(index) * kZoneSize; }
  int64_t category(size_t index) const {
    return eventPart + kFixedEventPart + static_cast<int64_t>(index) * kCategoryEntrySize;
  }
  int64_t event(size_t index) const {
    return eventsAreaSize + kSizeField + static_cast<int64_t>(index) * kEventSize;
  }

  const int64_t eventPart;
  const int64_t eventsAreaSize;
  const int64_t end;
};

// One run of the validator.
struct Validation {
  const Timeline& timeline;
  FrameLayout layout;
  FindingList& findings;
};

// One event under examination. A finding points at one of its three fields.
class EventUnderCheck : public RUTORawEvent {
 public:
  EventUnderCheck(const Validation& run, size_t index)
      : RUTORawEvent(run.timeline.events[index]), run_(run), index_(index) {}

  uint8_t category() const { return categoryOf(*this); }
  uint16_t bar() const { return bits::kBar.of(barAndBeat); }
  uint16_t beat() const { return bits::kBeat.of(barAndBeat); }

  // Null at the ends of the timeline.
  const RUTORawEvent* previous() const { return neighbour(index_ - 1); }
  const RUTORawEvent* next() const { return neighbour(index_ + 1); }

  void report(RUTOFinding code, int64_t value1 = 0, int64_t value2 = 0) const {
    reportAt(0, code, value1, value2);
  }
  void reportWord(RUTOFinding code) const { reportAt(kWord, code, position, word); }
  void reportWord(RUTOFinding code, int64_t value) const { reportAt(kWord, code, value, 0); }
  void reportNextWord(RUTOFinding code, int64_t value) const {
    reportAt(kEventSize + kWord, code, value, 0);
  }
  void reportPosition(RUTOFinding code, int64_t value1 = 0, int64_t value2 = 0) const {
    reportAt(kPosition, code, value1, value2);
  }

 private:
  static constexpr int64_t kWord = 2;
  static constexpr int64_t kPosition = 6;

  const RUTORawEvent* neighbour(size_t index) const {
    return index < run_.timeline.events.size() ? &run_.timeline.events[index] : nullptr;
  }
  void reportAt(int64_t field, RUTOFinding code, int64_t value1, int64_t value2) const {
    run_.findings.add(code, run_.layout.event(index_) + field, value1, value2);
  }

  const Validation& run_;
  size_t index_;
};

// Sees the lyrics events in order.
class LyricsCheck {
 public:
  void check(const EventUnderCheck& event);

 private:
  std::optional<int32_t> lastPosition_;
};

// Sees the markers in order.
class MarkerCheck {
 public:
  explicit MarkerCheck(const Timeline& timeline);
  void check(const EventUnderCheck& marker);

 private:
  void checkZoneMarker(const EventUnderCheck& marker);
  void checkSongStart(const EventUnderCheck& marker);
  void checkSongEnd(const EventUnderCheck& marker);
  const RUTOZone* requireZoneStart(const EventUnderCheck& marker) const;

  const Timeline& timeline_;
  std::map<int32_t, const RUTOZone*> firstZoneAtPosition_;
  uint32_t zonesOpened_ = 0;
  bool songStarted_ = false;
  bool songEnded_ = false;
};

// Neither one of the format's own categories nor one of those left to producers.
bool isUnknownCategory(uint8_t category);

void checkZones(const Validation& run);
void checkEvents(const Validation& run);
void checkSong(const Validation& run);

}  // namespace tessaro::music
