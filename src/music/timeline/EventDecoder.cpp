/*
 * Unpacks the 32-bit word of a stored event into named fields and converts decoded chords between
 * their number form and their mask form. decodeEvent fills the part common to all events, then
 * decodeFields picks a bit layout by category and hands markers to decodeMarker for a second
 * choice by subtype. The chord converters work on an event that is already decoded and change
 * category and data together, so the category keeps telling which member of data is in use.
 */
#include "music/timeline/EventDecoder.h"

#include <algorithm>
#include <iterator>

#include "base/Numeric.h"
#include "music/timeline/EventWord.h"
#include "music/timeline/Harmony.h"

namespace tessaro::music {
namespace {

using namespace bits;

// UTF-8 lead bytes from here on begin four-byte sequences, one byte more than the three a lyrics
// event carries.
constexpr uint8_t kFirstLongUtf8Lead = 0xF0;

// For the fields that are known only by their place.
template <typename Value = uint8_t>
Value bitsOf(uint32_t word, int low, int high) {
  return Bits<Value>{low, high}.of(word);
}

RUTOStatus decodeMarker(uint32_t word, RUTOEvent& event) {
  const uint8_t subtype = kSubtype.of(word);
  const uint8_t flag = kFlag.of(word);
  const uint16_t number = kMarkerNumber.of(word);
  // Written before the subtype is judged, so an unknown marker still reports its subtype and flag.
  event.data.marker = {subtype, flag, 0};
  switch (subtype) {
    case kRutoZoneMarker:
    case kRutoTempoMarker: event.data.marker.number = number; return kRutoOk;
    case kRutoKeyMarker:
      // The number is itself a packed key word, so these fields are taken from it and not from the
      // event word: 0x0081 gives tonic 1 and mode 1.
      event.data.key = {subtype, flag, kTonic.of(number), kMode.of(number), kFurtherKey.of(number)};
      return kRutoOk;
    case kRutoMeterMarker:
      event.data.meter = {subtype, flag, kNoteValue.of(word), kBeatsPerBar.of(word)};
      return kRutoOk;
    case kRutoSongStartMarker:
    case kRutoSongEndMarker:
    case kRutoMarker32:
    case kRutoMarker33:
    case kRutoMarker40:
    case kRutoMarker41: return kRutoOk;
    default: return kRutoFailed;
  }
}

RUTOStatus decodeFields(const RUTORawEvent& raw, RUTOEvent& event) {
  const uint32_t word = raw.word;
  auto& data = event.data;
  switch (event.category) {
    case kRutoBeat:
      data.beat = {kStrength.of(word), kBarHead.of(word),  kAddBeat.of(word), bitsOf(word, 15, 15),
                   kFlag.of(word),     bitsOf(word, 4, 7), bitsOf(word, 0, 3)};
      break;
    case kRutoChordByNumber:
      data.chord = {kDegree.of(word), kAccidental.of(word), kChordType.of(word),
                    kBassDegree.of(word), kBassAccidental.of(word)};
      break;
    case kRutoChordByMask:
      data.maskChord = {kDegree.of(word), kAccidental.of(word), {}, kIntervals.of(word)};
      break;
    case kRutoMelody:
      data.melody = {kMelodyCode.of(word), bitsOf(word, 4, 6), bitsOf(word, 0, 3), kFlag.of(word)};
      break;
    case kRutoAsciiLyrics:
    case kRutoUtf8Lyrics: data.lyrics = lyricsOf(raw); break;
    case kRutoCategory32:
      data.category32 = {bitsOf(word, 0, 7), 0, bitsOf<uint16_t>(word, 8, 23)};
      break;
    case kRutoInstrument:
      data.instrument = {kInstrumentValue.of(word), kPart.of(word), kKind.of(word)};
      break;
    case kRutoCategory49:
      data.category49 = {bitsOf(word, 16, 18), bitsOf(word, 8, 14), bitsOf(word, 0, 6)};
      break;
    case kRutoMarker: return decodeMarker(word, event);
    case kRutoPrivate: break;
    default: return kRutoFailed;
  }
  return kRutoOk;
}

}  // namespace

RUTOStatus decodeEvent(const RUTORawEvent& raw, uint32_t samplingRate, RUTOEvent& event) {
  // toMilliseconds divides by the rate, so 0 has to be refused before anything is computed.
  if (samplingRate == 0) return kRutoInvalidArgument;
  // Assigning the whole event clears what an earlier decode left in data. At a rate of 48000,
  // position 72047 is 1500.98 ms and is stored as 1500.
  event = {categoryOf(raw),
           raw.position,
           truncateTo<int32_t>(toMilliseconds(raw.position, samplingRate)),
           kBar.of(raw.barAndBeat),
           kBeat.of(raw.barAndBeat),
           {}};
  return decodeFields(raw, event);
}

RUTOLyricsData lyricsOf(const RUTORawEvent& raw) {
  // Any category but ASCII gets the UTF-8 layout, so callers must make sure that the event holds
  // lyrics.
  const auto& fields = categoryOf(raw) == kRutoAsciiLyrics ? kAsciiText : kUtf8Text;
  RUTOLyricsData lyrics{};
  for (size_t i = 0; i < std::size(fields); ++i) lyrics.text[i] = fields[i].of(raw.word);
  // ASCII fields are seven bits wide and stay below 0x80, so only UTF-8 text can set this.
  lyrics.isLongSequence = lyrics.text[0] >= kFirstLongUtf8Lead;
  return lyrics;
}

// The mask form carries no bass, so bass degree and accidental become 0.
void toNumberForm(RUTOEvent& chord) {
  if (chord.category == kRutoChordByNumber) return;
  // Copied first, because clearing data below wipes the mask chord.
  const RUTOMaskChordData stored = chord.data.maskChord;
  chord.category = kRutoChordByNumber;
  chord.data = {};
  chord.data.chord = {stored.degree, stored.accidental, chordTypeOf(stored.intervals), 0, 0};
}

// The bass of the number form is not carried over, so converting there and back loses it.
void toMaskForm(RUTOEvent& chord) {
  if (chord.category == kRutoChordByMask) return;
  const RUTOChordData stored = chord.data.chord;
  chord.category = kRutoChordByMask;
  chord.data.maskChord = {stored.degree, stored.accidental, {}, intervalsOf(stored.type)};
}

}  // namespace tessaro::music
