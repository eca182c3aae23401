// The walk over the events, with the checks of every event and those of beats, chords, melody
// sections and instruments.

#include <array>
#include <bitset>
#include <functional>
#include <queue>
#include <utility>

#include "music/timeline/Harmony.h"
#include "music/validator/Checks.h"

namespace tessaro::music {
namespace {

// Bits that must be zero in a chord. checkChord picks the set by whether the chord is given by
// number or by mask.
constexpr uint32_t kSpareNumberChordBits = Bits<>{5, 7}.mask() | Bits<>{21, 23}.mask();
constexpr uint32_t kSpareMaskChordBits = bits::kFlag.mask();
constexpr uint32_t kSpareMelodyBits = Bits<>{12, 22}.mask();
constexpr uint8_t kDegreeWithoutRoot = 7;

// Every part allows kAnyKind, its kinds from 0 to `lastLowKind`, and the others listed.
constexpr uint8_t kAnyKind = 255;
// A lastLowKind of -1 allows no low kinds, so part 255 goes with kAnyKind alone. Part 16 takes
// kinds 0 to 4, 240 and 255.
constexpr struct InstrumentPart {
  uint8_t part;
  int lastLowKind;
  std::array<uint8_t, 14> otherKinds;  // zeros fill the row
} kInstrumentParts[] = {
    {0, 1, {15, 16, 17, 31, 32, 33, 47, 48, 49, 50, 51, 64, 128, 240}},
    {1, 0, {16, 32, 128, 240}},
    {16, 4, {240}},
    {17, 5, {240}},
    {32, 9, {16, 17, 240}},
    {33, 5, {}},
    {48, 6, {240}},
    {64, 5, {240}},
    {65, 8, {240}},
    {80, 6, {240}},
    {96, 2, {240}},
    {224, 14, {240, 241, 242}},
    {240, 3, {240}},
    {255, -1, {}},
};

void checkInstrument(const EventUnderCheck& event) {
  const uint8_t kind = bits::kKind.of(event.word);
  for (const InstrumentPart& row : kInstrumentParts) {
    if (row.part != bits::kPart.of(event.word)) continue;
    // Kind 0 can pass by lastLowKind alone. Without the test for 0 it would match the zeros that
    // pad otherKinds, as in the row of part 255.
    const bool allowed =
        kind == kAnyKind || kind <= row.lastLowKind || (kind != 0 && isAmong(row.otherKinds, kind));
    if (!allowed) event.reportWord(kRutoInstrumentKind);
    return;
  }
  event.reportWord(kRutoInstrumentPart);
}

// Finds the first zone that spans each event in turn. The zones of a damaged table may overlap in
// any way, and searching them all for every event would take quadratic time.
class ZoneSweep {
 public:
  explicit ZoneSweep(std::span<const RUTOZone> zones) {
    for (const RUTOZone& zone : zones) waiting_.push_back(&zone);
    std::sort(waiting_.begin(), waiting_.end(),
              [](const RUTOZone* a, const RUTOZone* b) { return a->startMarker > b->startMarker; });
  }

  // The indexes must not go down between calls, since a zone that has been dropped does not come
  // back. A zone from offset 0 to 30 spans events 0 to 2; event 3, at offset 30, is past it. An
  // ended zone deeper in the heap does no harm, because it is dropped when it reaches the top,
  // before it can be returned.
  const RUTOZone* zoneOf(size_t eventIndex) {
    const uint64_t offset = uint64_t{eventIndex} * kEventSize;
    while (!waiting_.empty() && waiting_.back()->startMarker <= offset) {
      begun_.push(waiting_.back());
      waiting_.pop_back();
    }
    while (!begun_.empty() && begun_.top()->endMarker <= offset) begun_.pop();
    return begun_.empty() ? nullptr : begun_.top();
  }

 private:
  std::vector<const RUTOZone*> waiting_;  // the next to begin comes last
  // The pointers go into one array, so std::greater puts the zone that comes first in the table on
  // top.
  std::priority_queue<const RUTOZone*, std::vector<const RUTOZone*>, std::greater<>> begun_;
};

// None as soon as one zone has no meter.
std::optional<uint32_t> barTotal(std::span<const RUTOZone> zones) {
  // Even 65535 zones of 65535 bars fit in 32 bits.
  uint32_t total = 0;
  for (const RUTOZone& zone : zones) {
    if (!hasMeter(zone)) return std::nullopt;
    total += zone.barCount;
  }
  return total;
}

int32_t barLengthIn(const RUTOZone& zone) {
  return zone.beatsPerBar == RUTO_NO_METER ? 0 : zone.beatsPerBar;
}

class EventCheck {
 public:
  explicit EventCheck(const Timeline& timeline)
      : timeline_(timeline), barTotal_(barTotal(timeline.zones)), markers_(timeline) {
    for (const uint32_t entry : timeline.categories) listed_[bits::kCategory.of(entry)] = true;
    // The first bar head finds a complete bar behind it.
    if (!timeline.zones.empty()) barLength_ = barLengthIn(timeline.zones.front());
    // With 4 beats to the bar this is 3: the first bar head raises it to 4, which equals
    // barLength_, and no incomplete bar is reported.
    beatInBar_ = std::max(barLength_ - 1, 0);
  }

  // Events have to come in timeline order, each with the zone that spans it or null, because the
  // checks compare an event with what earlier ones left behind.
  void check(const EventUnderCheck& event, const RUTOZone* zone) {
    if (isMarker(event, kRutoZoneMarker)) checkZoneBorder(event, zone);
    checkBar(event, zone);
    checkCategoryAndPosition(event);
    switch (event.category()) {
      case kRutoBeat: return checkBeat(event, zone);
      case kRutoChordByNumber:
      case kRutoChordByMask: return checkChord(event);
      case kRutoMelody: return checkMelody(event);
      case kRutoAsciiLyrics:
      case kRutoUtf8Lyrics: return lyrics_.check(event);
      case kRutoMarker: return markers_.check(event);
      case kRutoInstrument: return checkInstrument(event);
      default:
        if (isUnknownCategory(event.category())) {
          event.reportWord(kRutoCategoryUnknown, event.category());
        }
    }
  }

 private:
  // An opening marker must lie in a zone. A closing one must follow a full bar: with 4 beats to
  // the bar the last regular beat has index 3, and an index of 2 is reported as 3 beats.
  void checkZoneBorder(const EventUnderCheck& marker, const RUTOZone* zone) const {
    if (bits::kMarkerNumber.of(marker.word) != kClosingZoneNumber) {
      if (!zone) marker.report(kRutoOutsideZones);
    } else if (barLength_ != 0 && beatInBar_ + 1 != barLength_) {
      marker.report(kRutoLastBarIncomplete, marker.position, beatInBar_ + 1);
    }
  }

  void checkBar(const EventUnderCheck& event, const RUTOZone* zone) {
    const uint16_t bar = event.bar();
    if (bar == 0) event.report(kRutoBarZero, event.position);
    // Events without a bar number or outside the zones leave lastBar_ and lastBeat_ alone, so the
    // next numbered event is compared with the last numbered one inside a zone.
    if (bar == RUTO_NO_BAR || !zone) return;

    if (!hasMeter(*zone)) event.report(kRutoBarWithoutMeter, event.position, event.barAndBeat);
    if (barTotal_ && bar > *barTotal_) event.report(kRutoBarBeyondSong, bar, zone->barCount);
    if (bar < lastBar_) event.report(kRutoBarBackwards, bar, lastBar_);
    if (bar == lastBar_ && event.beat() < lastBeat_) {
      event.report(kRutoBeatBackwards, event.beat(), lastBeat_);
    }
    // The new bar is kept even when it went backwards, so bars 5, 4, 4 give one finding and not
    // two.
    lastBar_ = bar;
    lastBeat_ = event.beat();
  }

  void checkCategoryAndPosition(const EventUnderCheck& event) const {
    if (!listed_[event.category()]) event.reportWord(kRutoCategoryUnlisted, event.category());
    const RUTORawEvent* previous = event.previous();
    if (previous && event.position < previous->position) {
      event.reportPosition(kRutoPositionBackwards, event.position, previous->position);
    }
    // cmp_greater compares the values; a plain > would turn a position of -1 into 4294967295 and
    // report it as past the end. A position equal to totalSamples passes.
    if (std::cmp_greater(event.position, timeline_.audio.totalSamples)) {
      const bool tolerated = event.category() == kRutoBeat || event.category() == kRutoMarker;
      event.reportPosition(tolerated ? kRutoBeatOrMarkerPastEnd : kRutoEventPastEnd, event.position,
                           timeline_.audio.totalSamples);
    }
  }

  void countBeat(const EventUnderCheck& beat, const RUTOZone& zone) {
    ++beatInBar_;
    if (bits::kBarHead.of(beat.word) != 0) {
      if (beatInBar_ != barLength_) beat.report(kRutoBarIncomplete, beat.position);
      // The new length is taken over after the finished bar has been compared, so a bar is
      // measured by the meter it began with, even across a zone border.
      barLength_ = barLengthIn(zone);
      beatInBar_ = 0;
    }
    // Beats are numbered from 1 in the event and from 0 in beatInBar_.
    if (beat.bar() != RUTO_NO_BAR && beat.beat() != beatInBar_ + 1) {
      beat.report(kRutoBeatNumber, beat.position, beatInBar_ + 1);
    }
  }

  // Add beats take no part in the count of the bar, but they can still coincide with the beat
  // before them.
  void checkBeat(const EventUnderCheck& beat, const RUTOZone* zone) {
    const bool isAddBeat = bits::kAddBeat.of(beat.word) != 0;
    if (!zone) {
      beat.report(kRutoOutsideZones);
    } else if (!isAddBeat) {
      countBeat(beat, *zone);
    }
    if (isAddBeat && bits::kFlag.of(beat.word) != 0) {
      beat.report(kRutoBeatFlagsClash, beat.position, beat.word);
    }
    if (lastBeatAt_ == beat.position) beat.reportPosition(kRutoBeatsCoincide);
    lastBeatAt_ = beat.position;
  }

  void checkChord(const EventUnderCheck& chord) {
    const uint32_t word = chord.word;
    const bool byNumber = chord.category() == kRutoChordByNumber;
    if (byNumber && !isKnownChordType(bits::kChordType.of(word))) {
      chord.reportWord(kRutoChordTypeUnknown);
    }
    if (bits::kAccidental.of(word) == kRutoNoRoot && bits::kDegree.of(word) != kDegreeWithoutRoot) {
      chord.reportWord(kRutoChordAccidental);
    }
    if ((word & (byNumber ? kSpareNumberChordBits : kSpareMaskChordBits)) != 0) {
      chord.reportWord(kRutoSpareBitsSet);
    }
    if (!byNumber && bits::kIntervals.of(word) == 0) {
      chord.reportWord(kRutoChordMaskEmpty, chord.position);
    }

    // A chord is compared once one of its own kind has gone before, and then with the last of
    // either kind. After a number chord at 100, a first mask chord at 100 passes and a second one
    // there is reported.
    std::optional<int32_t>& lastOfItsKind = byNumber ? lastNumberChordAt_ : lastMaskChordAt_;
    if (lastOfItsKind &&
        (lastNumberChordAt_ == chord.position || lastMaskChordAt_ == chord.position)) {
      chord.reportPosition(kRutoChordsCoincide, chord.position);
    }
    lastOfItsKind = chord.position;
  }

  void checkMelody(const EventUnderCheck& melody) {
    if ((melody.word & kSpareMelodyBits) != 0) melody.reportWord(kRutoSpareBitsSet, melody.word);
    if (bits::kFlag.of(melody.word) == 0) melody.reportWord(kRutoMelodyFlagClear);
    // An empty optional does not equal a position, so the first melody section passes.
    if (lastMelodyAt_ == melody.position) {
      melody.reportPosition(kRutoMelodiesCoincide, melody.position);
    }
    lastMelodyAt_ = melody.position;
  }

  const Timeline& timeline_;
  std::optional<uint32_t> barTotal_;
  std::bitset<UINT8_MAX + 1> listed_;
  LyricsCheck lyrics_;
  MarkerCheck markers_;

  int32_t barLength_ = 0;  // of the running bar; 0 without a meter
  int32_t beatInBar_ = 0;  // of the last regular beat, from 0
  uint16_t lastBar_ = 0;
  uint16_t lastBeat_ = 0;
  std::optional<int32_t> lastBeatAt_;
  std::optional<int32_t> lastNumberChordAt_;
  std::optional<int32_t> lastMaskChordAt_;
  std::optional<int32_t> lastMelodyAt_;
};

}  // namespace

void checkEvents(const Validation& run) {
  ZoneSweep zones(run.timeline.zones);
  EventCheck events(run.timeline);
  // The index rises by one per call, which is the order that both the sweep and the checks depend
  // on.
  for (size_t i = 0; i < run.timeline.events.size(); ++i) events.check({run, i}, zones.zoneOf(i));
}

}  // namespace tessaro::music
