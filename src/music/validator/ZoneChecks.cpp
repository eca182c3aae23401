// The checks of each row of the zone table.

#include "base/Numeric.h"
#include "music/validator/Checks.h"

namespace tessaro::music {
namespace {

// Checks each row of the zone table by itself and against its neighbours. checkZones makes a
// short-lived ZoneCheck for each row, and its checkAll tests the markers at the zone's bounds, the
// optional marker pairs, the tempo, meter and key, and the reserved fields. The marker checks go
// through checkMarker, which looks an offset up in the timeline and reports it if it is uneven or
// finds nothing. Findings are placed at the field within the row, except for a wrong zone number,
// which is placed at the marker that carries it.
constexpr float kSlowestUsualTempo = 30;
constexpr float kFastestUsualTempo = 240;
constexpr Range kNoteValues{1, 64};
constexpr uint8_t kUsualNoteValues[] = {2, 4, 8, 16};
constexpr Range kBeatsPerBar{1, 32};
constexpr uint8_t kUsualBeatsPerBar[] = {2, 3, 4, 5, 6, 8, 12, 16};
constexpr uint16_t kMostUsualBars = 500;
constexpr Range kTonics{1, 13};

// Where the fields lie in a zone.
namespace zone_at {
// Byte offsets from the start of a row, to which ZoneCheck::report adds the row's own place in the
// frame. The offsets of the marker fields, 2 to 22, stand in the MarkerField tables below.
constexpr int64_t kIndex = 0, kTempo = 26, kNoteValue = 30, kBeats = 31, kBarCount = 32, kKey = 34,
                  kReservedShort = 36, kReserved = 38;
}

// A field of a zone that points at a marker.
struct MarkerField {
  // A pointer to member, so that one checkMarker can serve all six marker fields. It must name the
  // same field as the byte offset in `at`, or findings would point at the wrong place.
  uint32_t RUTOZone::*offset;
  int64_t at;
  RUTOMarkerSubtype subtype;
  RUTOFinding unaligned;
  RUTOFinding missing;
};

constexpr MarkerField kStart{&RUTOZone::startMarker, 2, kRutoZoneMarker, kRutoZoneStartUnaligned,
                             kRutoZoneStartMissing};
constexpr MarkerField kEnd{&RUTOZone::endMarker, 6, kRutoZoneMarker, kRutoZoneEndUnaligned,
                           kRutoZoneEndMissing};

constexpr struct OptionalPair {
  MarkerField first;
  MarkerField second;
  RUTOFinding reversed;
} kOptionalPairs[] = {
    {{&RUTOZone::marker32, 10, kRutoMarker32, kRutoMarker32Unaligned, kRutoMarker32Missing},
     {&RUTOZone::marker33, 14, kRutoMarker33, kRutoMarker33Unaligned, kRutoMarker33Missing},
     kRutoMarkers32Reversed},
    {{&RUTOZone::marker40, 18, kRutoMarker40, kRutoMarker40Unaligned, kRutoMarker40Missing},
     {&RUTOZone::marker41, 22, kRutoMarker41, kRutoMarker41Unaligned, kRutoMarker41Missing},
     kRutoMarkers40Reversed},
};

class ZoneCheck {
 public:
  // The index is used without a bounds test and must be below the number of zones.
  ZoneCheck(const Validation& run, size_t index)
      : run_(run), index_(index), zone_(run.timeline.zones[index]) {}

  void checkAll() const {
    if (zone_.index != index_) {
      report(kRutoZoneIndex, zone_at::kIndex, zone_.index, static_cast<int64_t>(index_));
    }
    checkBounds();
    for (const OptionalPair& pair : kOptionalPairs) checkPair(pair);
    checkTempo();
    checkMeter();
    checkKey();
    checkReserved();
  }

 private:
  void report(RUTOFinding code, int64_t field, int64_t value1 = 0, int64_t value2 = 0) const {
    run_.findings.add(code, FrameLayout::zone(index_) + field, value1, value2);
  }

  // The marker that the field names, if it names one.
  const RUTORawEvent* checkMarker(const MarkerField& field) const {
    const uint32_t offset = zone_.*field.offset;
    const RUTORawEvent* marker = run_.timeline.markerAt(offset, field.subtype);
    // The two tests are independent, so one offset can give both findings. Offsets count from the
    // start of the event part, which is why it is added to give a place in the frame.
    if (offset % kEventSize != 0) report(field.unaligned, field.at, offset);
    if (!marker) report(field.missing, field.at, offset, offset + run_.layout.eventPart);
    return marker;
  }

  // A zone marker carries the index of the zone it opens. As zone 1 ends at the marker that opens
  // zone 2, checkBounds expects number 1 at its start and 2 at its end.
  void checkZoneMarker(const MarkerField& field, size_t number) const {
    const RUTORawEvent* marker = checkMarker(field);
    if (marker && bits::kMarkerNumber.of(marker->word) != number) {
      run_.findings.add(kRutoZoneMarkerNumber, zone_.*field.offset + run_.layout.eventPart,
                        marker->position, marker->word);
    }
  }

  void checkClosingMarker() const {
    checkMarker(kEnd);
    // The lookup is by offset alone, so the number is tested even when the event found there is
    // not a zone marker and checkMarker has already reported it.
    const RUTORawEvent* event = run_.timeline.eventAt(zone_.endMarker);
    if (!event) return;
    const uint16_t number = bits::kMarkerNumber.of(event->word);
    if (number != kClosingZoneNumber) report(kRutoLastZoneEndNumber, kEnd.at, number);
  }

  void checkBounds() const {
    const auto& zones = run_.timeline.zones;
    checkZoneMarker(kStart, index_);
    if (index_ + 1 < zones.size()) {
      checkZoneMarker(kEnd, index_ + 1);
    } else {
      checkClosingMarker();
    }
    // Equal offsets are reported too, since a zone can't open and close at the same marker.
    if (zone_.startMarker >= zone_.endMarker) {
      report(kRutoZoneReversed, kStart.at, zone_.startMarker, zone_.endMarker);
    }
    // The test is for any difference, so zones that overlap are reported as well as those with a
    // gap between them. The first zone has no predecessor and is left out.
    if (index_ > 0 && zone_.startMarker != zones[index_ - 1].endMarker) {
      report(kRutoZoneGap, kStart.at, zone_.startMarker, zones[index_ - 1].endMarker);
    }
  }

  void checkPair(const OptionalPair& pair) const {
    const uint32_t first = zone_.*pair.first.offset;
    const uint32_t second = zone_.*pair.second.offset;
    // Either marker of a pair may be absent without a finding. Their order is tested only when
    // both are given, and equal offsets count as reversed.
    if (first != RUTO_NO_MARKER) checkMarker(pair.first);
    if (second != RUTO_NO_MARKER) checkMarker(pair.second);
    if (first != RUTO_NO_MARKER && second != RUTO_NO_MARKER && first >= second) {
      report(pair.reversed, pair.first.at, first, second);
    }
  }

  void checkTempo() const {
    // A tempo of 0, a negative one and NaN all fail the first comparison and are passed over;
    // checkZonesHaveTempo deals with the last two. Exactly 30 and 240 are accepted.
    if (zone_.bpm > 0 && (zone_.bpm < kSlowestUsualTempo || zone_.bpm > kFastestUsualTempo)) {
      report(kRutoTempoUnusual, zone_at::kTempo, truncateTo<int32_t>(zone_.bpm));
    }
  }

  void checkMeter() const {
    using namespace zone_at;
    const uint16_t bars = zone_.barCount;
    // A zone without a meter has no bars to count, so its bar count must be the value for none,
    // and the other tests would mean nothing.
    if (!hasMeter(zone_)) {
      if (bars != RUTO_NO_BAR_COUNT) report(kRutoBarCountWithoutMeter, kBarCount, bars);
      return;
    }
    // At most one finding comes from each field: a note value of 3 is in range but unusual, while
    // 0 is only out of range. Beats per bar work the same way, with 7 as an unusual count.
    if (!kNoteValues.holds(zone_.noteValue)) {
      report(kRutoNoteValueRange, kNoteValue, zone_.noteValue);
    } else if (!isAmong(kUsualNoteValues, zone_.noteValue)) {
      report(kRutoNoteValueUnusual, kNoteValue, zone_.noteValue);
    }
    if (!kBeatsPerBar.holds(zone_.beatsPerBar)) {
      report(kRutoBeatsPerBarRange, kBeats, zone_.beatsPerBar);
    } else if (!isAmong(kUsualBeatsPerBar, zone_.beatsPerBar)) {
      report(kRutoBeatsPerBarUnusual, kBeats, zone_.beatsPerBar);
    }
    if (bars == 0) report(kRutoBarCountZero, kBarCount);
    if (bars > kMostUsualBars) report(kRutoBarCountUnusual, kBarCount, bars);
  }

  void checkKey() const {
    const uint16_t key = zone_.keyWord;
    const uint8_t tonic = bits::kTonic.of(key);
    const bool hasSpareBits = bits::kSpareKey.of(key) != 0;
    if (hasSpareBits || (!kTonics.holds(tonic) && tonic != RUTO_NO_TONE)) {
      report(kRutoKeyInvalid, zone_at::kKey, key);
    }
    // A word with spare bits set has already been reported as a whole, so its mode and further key
    // are not judged as well.
    if (!hasSpareBits && bits::kFurtherKey.of(key) != 0 && bits::kMode.of(key) == kRutoMajor) {
      report(kRutoFurtherKeyInMajor, zone_at::kKey, key);
    }
  }

  void checkReserved() const {
    if (zone_.reservedShort != 0) {
      report(kRutoReservedSet, zone_at::kReservedShort, zone_.reservedShort);
    }
    int64_t at = zone_at::kReserved;
    for (const uint32_t reserved : zone_.reserved) {
      if (reserved != 0) report(kRutoReservedSet, at, reserved);
      // The place moves on for zero words too, so the second word is reported at 38 + 4 = 42 even
      // when the first is clear.
      at += sizeof reserved;
    }
  }

  const Validation& run_;
  size_t index_;
  // Refers to the row in the timeline instead of copying it, so a ZoneCheck must not outlive the
  // zones.
  const RUTOZone& zone_;
};

}  // namespace

void checkZones(const Validation& run) {
  for (size_t i = 0; i < run.timeline.zones.size(); ++i) ZoneCheck(run, i).checkAll();
}

}  // namespace tessaro::music
