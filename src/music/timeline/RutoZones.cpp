// The RUTO functions that read the recording's properties and the zones.

#include "music/timeline/Timeline.h"

using namespace tessaro::music;

namespace {

// Value is deduced from both the field and the output, so a getter whose output type differs from
// its field does not compile.
template <typename Value>
int readAudio(const RUTOHandle* handle, Value RUTOAudioInfo::*field, Value* output) {
  return readValue(handle, output, [&](const Timeline& timeline) { return timeline.audio.*field; });
}

// Runs copy only for a zone that exists. copy has no way to report a failure, so it suits plain
// fields; RUTOGetZoneRange, which can fail after the zone is found, does its own check.
template <typename Copy>
int readZone(const RUTOHandle* handle, uint16_t index, std::initializer_list<const void*> outputs,
             Copy copy) {
  return readTimeline(handle, outputs, [&](const Timeline& timeline) {
    // With no zones at all, this refuses every index, 0 included.
    if (index >= timeline.zones.size()) return kRutoInvalidArgument;
    copy(timeline.zones[index]);
    return kRutoOk;
  });
}

// Looks up the zone, then calls the getter for that index. A failed lookup is returned unchanged
// and leaves the outputs unwritten. The output pointers go to the getter alone, so the lookup's
// failure is reported ahead of any problem with them.
template <typename Getter, typename... Outputs>
int byPosition(Getter get, const RUTOHandle* handle, int32_t position, Outputs... outputs) {
  uint16_t zone = 0;
  const int status = RUTOGetZoneIndex(handle, position, &zone);
  return status == kRutoOk ? get(handle, zone, outputs...) : status;
}

}  // namespace

int RUTOGetSamplingRate(const RUTOHandle* handle, uint32_t* rate) {
  return readAudio(handle, &RUTOAudioInfo::samplingRate, rate);
}

int RUTOGetTotalSamples(const RUTOHandle* handle, uint32_t* samples) {
  return readAudio(handle, &RUTOAudioInfo::totalSamples, samples);
}

// Returned as stored, with no conversion to milliseconds.
int RUTOGetEffectiveSampleStart(const RUTOHandle* handle, uint32_t* position) {
  return readAudio(handle, &RUTOAudioInfo::effectiveStart, position);
}

int RUTOGetEffectiveSampleEnd(const RUTOHandle* handle, uint32_t* position) {
  return readAudio(handle, &RUTOAudioInfo::effectiveEnd, position);
}

int RUTOGetMasterTune(const RUTOHandle* handle, uint32_t* hertz) {
  return readAudio(handle, &RUTOAudioInfo::masterTune, hertz);
}

int RUTOGetChannelCount(const RUTOHandle* handle, uint8_t* count) {
  return readAudio(handle, &RUTOAudioInfo::channelCount, count);
}

int RUTOGetBitCount(const RUTOHandle* handle, uint8_t* count) {
  return readAudio(handle, &RUTOAudioInfo::bitCount, count);
}

// This is the number stored with the audio information; RUTOGetEventData checks its index against
// the size of timeline.events instead.
int RUTOGetTotalEventCount(const RUTOHandle* handle, uint32_t* count) {
  return readAudio(handle, &RUTOAudioInfo::eventCount, count);
}

// Not a field of the audio information but a result of Timeline, hence readValue and not
// readAudio.
int RUTOGetAverageBPM(const RUTOHandle* handle, float* bpm) {
  return readValue(handle, bpm, [](const Timeline& timeline) { return timeline.averageBpm(); });
}

int RUTOGetTotalBarCount(const RUTOHandle* handle, uint16_t* count) {
  return readValue(handle, count,
                   [](const Timeline& timeline) { return timeline.totalBarCount(); });
}

// The zone getters below accept indices from 0 up to one less than this count.
int RUTOGetZoneCount(const RUTOHandle* handle, uint16_t* count) {
  return readValue(handle, count, [](const Timeline& timeline) { return timeline.zones.size(); });
}

int RUTOGetZoneRange(const RUTOHandle* handle, uint16_t zone, int32_t* start, int32_t* end) {
  return readTimeline(handle, {start, end}, [&](const Timeline& timeline) {
    if (zone >= timeline.zones.size()) return kRutoInvalidArgument;
    // The range is worked out by the timeline and may not exist, which is reported as a format
    // error. Both outputs are written only once it is known.
    const std::optional<SampleRange> range = timeline.rangeOf(timeline.zones[zone]);
    if (!range) return kRutoFormatError;
    *start = range->start;
    *end = range->end;
    return kRutoOk;
  });
}

int RUTOGetZoneBPM(const RUTOHandle* handle, uint16_t zone, float* bpm) {
  // The lambda writes straight to the caller's pointer, and readZone runs it only after the index
  // check.
  return readZone(handle, zone, {bpm}, [&](const RUTOZone& found) { *bpm = found.bpm; });
}

int RUTOGetZoneBarCount(const RUTOHandle* handle, uint16_t zone, uint16_t* count) {
  return readZone(handle, zone, {count}, [&](const RUTOZone& found) { *count = found.barCount; });
}

int RUTOGetZoneMeter(const RUTOHandle* handle, uint16_t zone, uint8_t* noteValue,
                     uint8_t* beatsPerBar) {
  return readZone(handle, zone, {noteValue, beatsPerBar}, [&](const RUTOZone& found) {
    *noteValue = found.noteValue;
    *beatsPerBar = found.beatsPerBar;
  });
}

// A zone's key word has the same layout as the number of a key marker, so this unpacking must stay
// in step with decodeMarker. The word 0x0108 gives tonic 8, mode 0 and further 1.
int RUTOGetZoneKey(const RUTOHandle* handle, uint16_t zone, uint8_t* tonic, uint8_t* mode,
                   uint8_t* further) {
  return readZone(handle, zone, {tonic, mode, further}, [&](const RUTOZone& found) {
    *tonic = bits::kTonic.of(found.keyWord);
    *mode = bits::kMode.of(found.keyWord);
    *further = bits::kFurtherKey.of(found.keyWord);
  });
}

// Scans the zones in order and returns the first whose range holds the position. A zone without a
// range ends the search with kRutoFormatError, even if a later zone would match, while a match
// ahead of it still succeeds.
int RUTOGetZoneIndex(const RUTOHandle* handle, int32_t position, uint16_t* zone) {
  return readTimeline(handle, {zone}, [&](const Timeline& timeline) {
    for (size_t i = 0; i < timeline.zones.size(); ++i) {
      const std::optional<SampleRange> range = timeline.rangeOf(timeline.zones[i]);
      if (!range) return kRutoFormatError;
      if (range->holds(position)) {
        *zone = static_cast<uint16_t>(i);
        return kRutoOk;
      }
    }
    // The arguments were usable but no zone covers the position, so this differs from
    // kRutoInvalidArgument.
    return kRutoFailed;
  });
}

// Positions are compared with sample ranges, so a time has to be converted first: two seconds at a
// rate of 48000 is position 96000.
int RUTOGetZoneBPMByPos(const RUTOHandle* handle, int32_t position, float* bpm) {
  return byPosition(RUTOGetZoneBPM, handle, position, bpm);
}

int RUTOGetZoneBarCountByPos(const RUTOHandle* handle, int32_t position, uint16_t* count) {
  return byPosition(RUTOGetZoneBarCount, handle, position, count);
}

// The outputs are passed on by place and share one type, so the compiler would not notice a swap;
// their order must match RUTOGetZoneMeter.
int RUTOGetZoneMeterByPos(const RUTOHandle* handle, int32_t position, uint8_t* noteValue,
                          uint8_t* beatsPerBar) {
  return byPosition(RUTOGetZoneMeter, handle, position, noteValue, beatsPerBar);
}

int RUTOGetZoneKeyByPos(const RUTOHandle* handle, int32_t position, uint8_t* tonic, uint8_t* mode,
                        uint8_t* further) {
  // The three pointers must likewise keep the order of RUTOGetZoneKey: tonic, mode, further.
  return byPosition(RUTOGetZoneKey, handle, position, tonic, mode, further);
}
