// The checks of marker events.

#include <utility>

#include "base/Numeric.h"
#include "music/validator/Checks.h"

namespace tessaro::music {
namespace {

// A key, tempo or meter marker repeats what its zone says.
void compareWithZone(const EventUnderCheck& marker, const RUTOZone& zone) {
  const uint32_t word = marker.word;
  const uint16_t number = bits::kMarkerNumber.of(word);
  if (isMarker(marker, kRutoKeyMarker)) {
    if (number != zone.keyWord) marker.reportWord(kRutoKeyMarkerDiffers);
  } else if (isMarker(marker, kRutoTempoMarker)) {
    // The marker holds whole beats per minute: a zone at 120.7 goes with the number 120.
    if (number != truncateTo<int32_t>(zone.bpm)) marker.reportWord(kRutoTempoMarkerDiffers);
  } else {
    // MarkerCheck::check sends three subtypes here, so what remains is a meter marker.
    if (bits::kNoteValue.of(word) != zone.noteValue) marker.reportWord(kRutoNoteValueDiffers);
    if (bits::kBeatsPerBar.of(word) != zone.beatsPerBar) marker.reportWord(kRutoBeatsPerBarDiffers);
  }
}

}  // namespace

MarkerCheck::MarkerCheck(const Timeline& timeline) : timeline_(timeline) {
  for (const RUTOZone& zone : timeline.zones) {
    // try_emplace below keeps an entry that is already there, so of several zones at one position
    // the first in the table counts. A startMarker that is not the offset of an event's first byte
    // adds no entry.
    if (const RUTORawEvent* start = timeline.eventExactlyAt(zone.startMarker)) {
      firstZoneAtPosition_.try_emplace(start->position, &zone);
    }
  }
}

void MarkerCheck::check(const EventUnderCheck& marker) {
  switch (bits::kSubtype.of(marker.word)) {
    case kRutoZoneMarker: return checkZoneMarker(marker);
    case kRutoSongStartMarker: return checkSongStart(marker);
    case kRutoSongEndMarker: return checkSongEnd(marker);
    case kRutoKeyMarker:
    case kRutoTempoMarker:
    case kRutoMeterMarker:
      // A null zone has already been reported, and there is nothing to compare the marker with.
      if (const RUTOZone* zone = requireZoneStart(marker)) compareWithZone(marker, *zone);
      return;
    case kRutoMarker32:
    case kRutoMarker33:
    case kRutoMarker40:
    case kRutoMarker41: return;
    default: return marker.reportWord(kRutoMarkerSubtype);
  }
}

void MarkerCheck::checkZoneMarker(const EventUnderCheck& marker) {
  const uint16_t number = bits::kMarkerNumber.of(marker.word);
  if (number == kClosingZoneNumber) return;
  // The count goes up whatever the number was: 0, 1, 3, 3 is out of turn at the first 3, where 2
  // was due, and back in turn at the second.
  if (number != zonesOpened_++) marker.reportWord(kRutoZoneMarkerOutOfTurn);
  requireZoneStart(marker);
}

void MarkerCheck::checkSongStart(const EventUnderCheck& marker) {
  // exchange sets the flag and returns the old one, so a repeated marker gets this finding and its
  // position is not looked at.
  if (std::exchange(songStarted_, true)) return marker.reportWord(kRutoSongStartRepeated);
  const RUTORawEvent* start = timeline_.firstZoneStart();
  if (start && marker.position < start->position) {
    marker.reportPosition(kRutoSongStartBeforeZones, marker.position, start->position);
  }
}

void MarkerCheck::checkSongEnd(const EventUnderCheck& marker) {
  if (std::exchange(songEnded_, true)) return marker.reportWord(kRutoSongEndRepeated);
  const RUTORawEvent* end = timeline_.lastZoneEnd();
  // A song end right on the last zone's end passes. Without a last zone end there is no limit to
  // compare with.
  if (end && marker.position > end->position) {
    marker.reportPosition(kRutoSongEndAfterZones, marker.position, end->position);
  }
}

// The zone that begins where the marker stands; null, with a finding, when none does.
const RUTOZone* MarkerCheck::requireZoneStart(const EventUnderCheck& marker) const {
  // The search goes by sample position and not by event, so several markers at one position can
  // find the same zone.
  const auto found = firstZoneAtPosition_.find(marker.position);
  if (found != firstZoneAtPosition_.end()) return found->second;
  marker.reportWord(kRutoMarkerNotAtZoneStart);
  return nullptr;
}

}  // namespace tessaro::music
