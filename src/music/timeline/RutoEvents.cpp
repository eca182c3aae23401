// The RUTO functions that read events.

#include <algorithm>

#include "base/Allocation.h"
#include "music/timeline/EventDecoder.h"
#include "music/timeline/Harmony.h"
#include "music/timeline/Timeline.h"

using namespace tessaro;
using namespace tessaro::music;

namespace {

// The index counts matching events only, since it is decremented just when matches holds: index 2
// skips two matches and returns the third. The result points into timeline.events, which
// keyWordBefore relies on. Each call scans from the start.
template <typename Matches>
const RUTORawEvent* findEvent(const Timeline& timeline, uint32_t index, Matches matches) {
  for (const RUTORawEvent& event : timeline.events) {
    if (matches(event) && index-- == 0) return &event;
  }
  return nullptr;
}

// Takes the null of findEvent directly, so an index past the last match becomes
// kRutoInvalidArgument in one place.
RUTOStatus decode(const Timeline& timeline, const RUTORawEvent* raw, RUTOEvent& event) {
  if (!raw) return kRutoInvalidArgument;
  return decodeEvent(*raw, timeline.audio.samplingRate, event);
}

// Captures by value, because the lambda outlives this call's parameters. The comparison is made on
// the full 32-bit arguments, so a part or kind above 255 matches nothing.
auto isInstrument(uint32_t part, uint32_t kind) {
  return [=](const RUTORawEvent& event) {
    return categoryOf(event) == kRutoInstrument && bits::kPart.of(event.word) == part &&
           bits::kKind.of(event.word) == kind;
  };
}

// One index runs over both chord categories in stored order. The conversion runs only on a fully
// decoded event, and each converter leaves a chord alone that already has its form.
int readChord(const RUTOHandle* handle, uint32_t index, void (*convert)(RUTOEvent&),
              RUTOEvent* event) {
  return readTimeline(handle, {event}, [&](const Timeline& timeline) {
    const RUTOStatus status = decode(timeline, findEvent(timeline, index, isChord), *event);
    if (status == kRutoOk) convert(*event);
    return status;
  });
}

// The last key marker stored ahead of the chord wins; one stored after it does not count, even at
// the same position. The chord must point into this timeline's events, as it marks the end of the
// span.
uint16_t keyWordBefore(const Timeline& timeline, const RUTORawEvent* chord) {
  uint16_t keyWord = RUTO_NO_TONE;
  for (const RUTORawEvent& event : std::span(timeline.events.data(), chord)) {
    if (isMarker(event, kRutoKeyMarker)) keyWord = bits::kMarkerNumber.of(event.word);
  }
  return keyWord;
}

// The event is taken by value because toNumberForm rewrites it; the caller's copy keeps its stored
// form.
RUTOStatus spellChord(RUTOEvent event, uint16_t keyWord, uint8_t& root, uint8_t& type,
                      uint8_t& bass) {
  // Set ahead of every return, so a missing key or a failure leaves defined values.
  root = bass = RUTO_NO_TONE;
  type = RUTO_NO_CHORD_TYPE;
  const uint8_t tonic = bits::kTonic.of(keyWord);
  const uint8_t mode = bits::kMode.of(keyWord);
  // A chord without a key is no error, just one that cannot be named.
  if (tonic == RUTO_NO_TONE) return kRutoOk;

  toNumberForm(event);
  const RUTOChordData& chord = event.data.chord;
  // In C major (tonic 1, mode 1), degree 5 with bass degree 7 and no alterations gives root 8 and
  // bass 12.
  const auto rootTone = absoluteTone(tonic, mode, chord.degree, chord.accidental);
  const auto bassTone = absoluteTone(tonic, mode, chord.bassDegree, chord.bassAccidental);
  if (!rootTone || !bassTone) return kRutoInvalidArgument;
  root = *rootTone;
  type = chord.type;
  // A chord without a root degree reports no bass either, whatever its bass fields hold.
  if (chord.degree != 0) bass = *bassTone;
  return kRutoOk;
}

// lyricsChunks is called inside guarded along with the body, so kRutoOutOfMemory covers both the
// building of the chunks and their use.
template <typename Body>
int readLyrics(const RUTOHandle* handle, const void* output, Body body) {
  return readTimeline(handle, {output}, [&](const Timeline& timeline) {
    return guarded(kRutoOutOfMemory, [&] { return body(timeline, timeline.lyricsChunks()); });
  });
}

}  // namespace

int RUTOGetEventData(const RUTOHandle* handle, uint32_t index, RUTOEvent* event) {
  return readTimeline(handle, {event}, [&](const Timeline& timeline) {
    if (index >= timeline.events.size()) return kRutoInvalidArgument;
    return decode(timeline, &timeline.events[index], *event);
  });
}

int RUTOGetEventCountByCategory(const RUTOHandle* handle, uint32_t category, uint32_t* count) {
  return readValue(handle, count,
                   [&](const Timeline& timeline) { return timeline.listedCount(category); });
}

int RUTOGetEventDataByCategory(const RUTOHandle* handle, uint32_t category, uint32_t index,
                               RUTOEvent* event) {
  return readTimeline(handle, {event}, [&](const Timeline& timeline) {
    // An index beyond the listed count is an invalid argument; one within it for which the scan
    // finds no event gives kRutoNoData.
    if (index >= timeline.listedCount(category)) return kRutoInvalidArgument;
    const RUTORawEvent* found = findEvent(timeline, index, [&](const RUTORawEvent& raw) {
      return fallsUnder(categoryOf(raw), category);
    });
    return found ? decode(timeline, found, *event) : kRutoNoData;
  });
}

int RUTOGetInstrumentEventCount(const RUTOHandle* handle, uint32_t part, uint32_t kind,
                                uint32_t* count) {
  return readValue(handle, count, [&](const Timeline& timeline) {
    // Uses the same predicate as RUTOGetInstrumentEventData, so each index below this count finds
    // an event there.
    return std::count_if(timeline.events.begin(), timeline.events.end(), isInstrument(part, kind));
  });
}

int RUTOGetInstrumentEventData(const RUTOHandle* handle, uint32_t part, uint32_t kind,
                               uint32_t index, RUTOEvent* event) {
  return readTimeline(handle, {event}, [&](const Timeline& timeline) {
    return decode(timeline, findEvent(timeline, index, isInstrument(part, kind)), *event);
  });
}

int RUTOGetTotalChordCount(const RUTOHandle* handle, uint32_t* count) {
  return readValue(handle, count, [](const Timeline& timeline) {
    // readChord numbers both categories together, so their counts are added.
    return timeline.listedCount(kRutoChordByNumber) + timeline.listedCount(kRutoChordByMask);
  });
}

int RUTOGetChordEventInNumberFormat(const RUTOHandle* handle, uint32_t index, RUTOEvent* event) {
  return readChord(handle, index, toNumberForm, event);
}

// A chord stored by number loses its bass here; RUTOGetChordInfoInATN reports it.
int RUTOGetChordEventInBitAssignFormat(const RUTOHandle* handle, uint32_t index, RUTOEvent* event) {
  return readChord(handle, index, toMaskForm, event);
}

int RUTOGetChordInfoInATN(const RUTOHandle* handle, uint32_t index, uint8_t* root, uint8_t* type,
                          uint8_t* bass, RUTOEvent* chord) {
  return readTimeline(handle, {root, type, bass, chord}, [&](const Timeline& timeline) {
    const RUTORawEvent* raw = findEvent(timeline, index, isChord);
    const RUTOStatus status = decode(timeline, raw, *chord);
    // This return also keeps a null raw from reaching keyWordBefore, since decode fails on it.
    if (status != kRutoOk) return status;
    return spellChord(*chord, keyWordBefore(timeline, raw), *root, *type, *bass);
  });
}

int RUTOGetAbsoluteToneNumber(uint32_t tonic, uint32_t mode, int32_t degree, uint32_t accidental,
                              uint8_t* tone) {
  const std::optional<uint8_t> found = absoluteTone(tonic, mode, degree, accidental);
  // RUTO_NO_TONE counts as found, so degree 0 of a valid key returns kRutoOk.
  if (!found || !tone) return kRutoInvalidArgument;
  *tone = *found;
  return kRutoOk;
}

int RUTOGetLyricsChunkCount(const RUTOHandle* handle, uint32_t* count) {
  return readLyrics(handle, count, [&](const Timeline&, const std::vector<LyricsChunk>& chunks) {
    *count = static_cast<uint32_t>(chunks.size());
    return kRutoOk;
  });
}

// The length is that of the whole text even when the copy is cut: ten bytes with a capacity of 4
// copy four and report 10. A call with a null buffer therefore tells the size needed. No
// terminating zero is written.
int RUTOGetLyricsChunkInUtf8(const RUTOHandle* handle, uint32_t chunk, uint8_t* buffer,
                             uint32_t capacity, uint32_t* length, RUTOEvent* first) {
  const auto copy = [&](const Timeline& timeline, const std::vector<LyricsChunk>& chunks) {
    if (chunk >= chunks.size()) return kRutoInvalidArgument;
    const std::string& text = chunks[chunk].text;
    *length = static_cast<uint32_t>(text.size());
    if (buffer) std::copy_n(text.begin(), std::min(*length, capacity), buffer);
    return first ? decode(timeline, chunks[chunk].first, *first) : kRutoOk;
  };
  // buffer and first may be null, so length is the one output handed on here.
  return readLyrics(handle, length, copy);
}
