// The checks that need to have seen every event.

#include <array>
#include <cmath>
#include <set>

#include "base/Numeric.h"
#include "music/validator/Checks.h"

namespace tessaro::music {
namespace {

// Judges a decoded song by its totals and by events that lie apart from each other. checkSong
// counts the events once into a Census, which checkFraming and checkCounts compare with the
// tables; the other checks walk the zones or the events themselves. A finding about a total or a
// zone's tempo is placed at the end of the frame, since no single event stands for it, while one
// about a single event is reported through that event.
constexpr uint32_t kFewestBeatsPerMelody = 8;
constexpr uint32_t kMostUsualMarkers = 60;

struct Census {
  explicit Census(std::span<const RUTORawEvent> all) {
    for (const RUTORawEvent& event : all) {
      ++events[categoryOf(event)];
      if (categoryOf(event) == kRutoMarker) ++markers[bits::kSubtype.of(event.word)];
      // A closing marker is a zone marker too, so it is counted both under its subtype and here.
      // checkFraming relies on that when it subtracts one count from the other.
      if (isMarker(event, kRutoZoneMarker) &&
          bits::kMarkerNumber.of(event.word) == kClosingZoneNumber) {
        ++closingMarkers;
      }
    }
  }

  std::array<uint32_t, UINT8_MAX + 1> events{};  // by category
  std::array<uint32_t, INT8_MAX + 1> markers{};  // by subtype
  uint32_t closingMarkers = 0;
};

void checkFraming(const Validation& run, const Census& census) {
  const int64_t at = run.layout.end;
  // Each zone is opened by one marker and the last is closed by an extra one, so 3 zones need 4
  // zone markers, 1 of them closing: 4 - 1 = 3.
  const uint32_t opened = census.markers[kRutoZoneMarker] - census.closingMarkers;
  const uint32_t zones = run.timeline.zoneTable.count;
  if (census.markers[kRutoSongStartMarker] == 0) run.findings.add(kRutoNoSongStart, at);
  if (census.markers[kRutoSongEndMarker] == 0) run.findings.add(kRutoNoSongEnd, at);
  if (opened != zones) run.findings.add(kRutoZoneMarkerCount, at, opened, zones);
  if (census.closingMarkers == 0) run.findings.add(kRutoNoClosingMarker, at);
}

void checkZonesStartOnBars(const Validation& run) {
  // Start positions are gathered first, so one pass over the events finds each beat that shares a
  // position with a zone start, whichever of the two comes first in the list.
  std::set<int32_t> starts;
  for (const RUTOZone& zone : run.timeline.zones) {
    const RUTORawEvent* start = run.timeline.eventExactlyAt(zone.startMarker);
    if (start && hasMeter(zone)) starts.insert(start->position);
  }
  for (size_t i = 0; i < run.timeline.events.size(); ++i) {
    const EventUnderCheck event(run, i);
    if (event.category() == kRutoBeat && bits::kBarHead.of(event.word) == 0 &&
        starts.contains(event.position)) {
      event.report(kRutoZoneStartsOffBar, event.position);
    }
  }
}

void checkZonesHaveTempo(const Validation& run) {
  for (const RUTOZone& zone : run.timeline.zones) {
    // A tempo of exactly 0 passes here. NaN needs its own test because it fails every ordered
    // comparison.
    if (zone.bpm < 0 || std::isnan(zone.bpm)) {
      run.findings.add(kRutoBeatsWithoutTempo, run.layout.end, truncateTo<int32_t>(zone.bpm));
    }
  }
}

// The key, tempo and meter markers of a zone follow its zone marker without a break.
void checkMarkersStayTogether(const Validation& run) {
  std::optional<int32_t> zoneStart;
  bool unbroken = false;
  for (size_t i = 0; i < run.timeline.events.size(); ++i) {
    const EventUnderCheck event(run, i);
    if (isMarker(event, kRutoZoneMarker)) {
      zoneStart = event.position;
      unbroken = true;
    } else if (!isMarker(event, kRutoKeyMarker) && !isMarker(event, kRutoTempoMarker) &&
               !isMarker(event, kRutoMeterMarker)) {
      unbroken = false;
    } else if (!unbroken && zoneStart == event.position) {
      event.report(kRutoMarkerApartFromZone, event.position, event.word);
    }
  }
}

void checkCounts(const Validation& run, const Census& census) {
  FindingList& findings = run.findings;
  const int64_t at = run.layout.end;
  for (const uint32_t entry : run.timeline.categories) {
    // Each row is held against the full count of its category, so 5 events split over two rows of
    // 3 and 2 give two findings.
    const uint32_t counted = census.events[bits::kCategory.of(entry)];
    if (counted != bits::kEventCount.of(entry)) {
      findings.add(kRutoCategoryTally, at, entry, counted);
    }
  }

  const uint32_t beats = census.events[kRutoBeat];
  const uint32_t chords = census.events[kRutoChordByNumber] + census.events[kRutoChordByMask];
  const uint32_t melodies = census.events[kRutoMelody];
  const uint32_t markers = census.events[kRutoMarker];
  // The division rounds down: 15 beats allow 1 melody event, and fewer than 8 allow none.
  if (melodies > beats / kFewestBeatsPerMelody) {
    findings.add(kRutoManyMelodies, at, melodies, beats);
  }
  if (chords > beats) findings.add(kRutoManyChords, at, chords, beats);
  if (markers > kMostUsualMarkers) findings.add(kRutoManyMarkers, at, markers);
  if (chords > 0 && census.markers[kRutoKeyMarker] == 0) findings.add(kRutoNoKeyMarker, at);
  if (beats > 0 && census.markers[kRutoTempoMarker] == 0) findings.add(kRutoNoTempoMarker, at);
  if (beats > 0 && census.markers[kRutoMeterMarker] == 0) findings.add(kRutoNoMeterMarker, at);
}

}  // namespace

void checkSong(const Validation& run) {
  const Census census(run.timeline.events);
  checkFraming(run, census);
  checkZonesStartOnBars(run);
  if (census.events[kRutoBeat] > 0) checkZonesHaveTempo(run);
  checkMarkersStayTogether(run);
  checkCounts(run, census);
}

}  // namespace tessaro::music
