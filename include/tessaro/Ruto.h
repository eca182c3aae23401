// The timeline of a song, decoded from an STMM frame, with positions in samples.
//
//   RUTOHandle timeline;
//   if (RUTOSetZelka(buffer, size, 0, &timeline) == kRutoOk) {
//     RUTOGetAverageBPM(&timeline, &bpm);
//     RUTOUnsetZelka(&timeline);
//   }
//
// A handle keeps nothing of the container, and any number of threads may read one at a time. Its
// readers return kRutoNoData for a null or empty handle, and kRutoInvalidArgument for a null output
// or an index out of range. Functions whose name ends in 2 read through a callback.
#pragma once

#include "tessaro/RutoTypes.h"

TESSARO_BEGIN_C

typedef enum RUTOStatus TESSARO_INT32 {
  kRutoOk = 0,
  kRutoFailed = 1,
  kRutoNoTimeline = 2,  // no usable STMM frame at that index
  kRutoFormatError = 3,
  kRutoOutOfMemory = 4,
  kRutoInvalidArgument = 5,
  kRutoNoData = 6,
} RUTOStatus;

// The STMM frames of a container: how many there are, where one lies and what its header says.
TESSARO_API int RUTOGetTimelineMetaCount(const uint8_t* buffer, uint32_t size, uint32_t* count);
TESSARO_API int RUTOGetTimelineMetaCount2(ZELKAReadCallback read, void* user, uint32_t* count);
TESSARO_API int RUTOGetFrameOffset(const uint8_t* buffer, uint32_t size, uint32_t index,
                                   uint32_t* offset, uint32_t* length);
TESSARO_API int RUTOGetFrameOffset2(ZELKAReadCallback read, void* user, uint32_t index,
                                    uint32_t* offset, uint32_t* length);
TESSARO_API int RUTOGetHeaderInfo(const uint8_t* buffer, uint32_t size, uint32_t index,
                                  RUTOHeaderInfo* header);
TESSARO_API int RUTOGetHeaderInfo2(ZELKAReadCallback read, void* user, uint32_t index,
                                   RUTOHeaderInfo* header);

// Decodes and validates STMM frame `index` into `handle`, overwriting whatever that held; a failure
// leaves it empty. kRutoFormatError for a frame that ends early or has an error (warnings pass),
// kRutoInvalidArgument for one without zones, categories or events. The callback form fetches the
// timeline whole, and takes one with a payload over 4 MiB, a hundred times that of a long song, as
// not there: kRutoNoTimeline.
TESSARO_API int RUTOSetZelka(const uint8_t* buffer, uint32_t size, uint32_t index,
                             RUTOHandle* handle);
TESSARO_API int RUTOSetZelka2(ZELKAReadCallback read, void* user, uint32_t index,
                              RUTOHandle* handle);

// Releases the blocks of `handle` and leaves it empty. kRutoInvalidArgument for null.
TESSARO_API int RUTOUnsetZelka(RUTOHandle* handle);

// Validates the timeline. `list`, which may be null, receives the first `capacity` findings and
// zeros after them; `count` receives the number of all. kRutoInvalidArgument for an empty handle.
TESSARO_API int RUTOGetFormatError(const RUTOHandle* handle, ZELKAFormatError* list,
                                   uint32_t capacity, uint32_t* count, uint32_t withWarnings);

// The recording.
TESSARO_API int RUTOGetSamplingRate(const RUTOHandle* handle, uint32_t* rate);
TESSARO_API int RUTOGetTotalSamples(const RUTOHandle* handle, uint32_t* samples);
TESSARO_API int RUTOGetEffectiveSampleStart(const RUTOHandle* handle, uint32_t* position);
TESSARO_API int RUTOGetEffectiveSampleEnd(const RUTOHandle* handle, uint32_t* position);
TESSARO_API int RUTOGetMasterTune(const RUTOHandle* handle, uint32_t* hertz);
TESSARO_API int RUTOGetChannelCount(const RUTOHandle* handle, uint8_t* count);
TESSARO_API int RUTOGetBitCount(const RUTOHandle* handle, uint8_t* count);

// The zones' tempi weighted by their bars, or RUTO_NO_TEMPO; their bars, or RUTO_NO_BAR_COUNT.
TESSARO_API int RUTOGetAverageBPM(const RUTOHandle* handle, float* bpm);
TESSARO_API int RUTOGetTotalBarCount(const RUTOHandle* handle, uint16_t* count);

// Zones by index. The range includes both its ends.
TESSARO_API int RUTOGetZoneCount(const RUTOHandle* handle, uint16_t* count);
TESSARO_API int RUTOGetZoneRange(const RUTOHandle* handle, uint16_t zone, int32_t* start,
                                 int32_t* end);
TESSARO_API int RUTOGetZoneBPM(const RUTOHandle* handle, uint16_t zone, float* bpm);
TESSARO_API int RUTOGetZoneBarCount(const RUTOHandle* handle, uint16_t zone, uint16_t* count);
TESSARO_API int RUTOGetZoneMeter(const RUTOHandle* handle, uint16_t zone, uint8_t* noteValue,
                                 uint8_t* beatsPerBar);
TESSARO_API int RUTOGetZoneKey(const RUTOHandle* handle, uint16_t zone, uint8_t* tonic,
                               uint8_t* mode, uint8_t* further);

// Zones by a position inside them. kRutoFailed when it lies in none.
TESSARO_API int RUTOGetZoneIndex(const RUTOHandle* handle, int32_t position, uint16_t* zone);
TESSARO_API int RUTOGetZoneBPMByPos(const RUTOHandle* handle, int32_t position, float* bpm);
TESSARO_API int RUTOGetZoneBarCountByPos(const RUTOHandle* handle, int32_t position,
                                         uint16_t* count);
TESSARO_API int RUTOGetZoneMeterByPos(const RUTOHandle* handle, int32_t position,
                                      uint8_t* noteValue, uint8_t* beatsPerBar);
TESSARO_API int RUTOGetZoneKeyByPos(const RUTOHandle* handle, int32_t position, uint8_t* tonic,
                                    uint8_t* mode, uint8_t* further);

// Events, of all categories or of one. An event of an unknown category comes without its `data` and
// with kRutoFailed.
TESSARO_API int RUTOGetTotalEventCount(const RUTOHandle* handle, uint32_t* count);
TESSARO_API int RUTOGetEventData(const RUTOHandle* handle, uint32_t index, RUTOEvent* event);
TESSARO_API int RUTOGetEventCountByCategory(const RUTOHandle* handle, uint32_t category,
                                            uint32_t* count);
TESSARO_API int RUTOGetEventDataByCategory(const RUTOHandle* handle, uint32_t category,
                                           uint32_t index, RUTOEvent* event);
TESSARO_API int RUTOGetInstrumentEventCount(const RUTOHandle* handle, uint32_t part, uint32_t kind,
                                            uint32_t* count);
TESSARO_API int RUTOGetInstrumentEventData(const RUTOHandle* handle, uint32_t part, uint32_t kind,
                                           uint32_t index, RUTOEvent* event);

// Chords of both categories, converted to kRutoChordByNumber or to kRutoChordByMask.
TESSARO_API int RUTOGetTotalChordCount(const RUTOHandle* handle, uint32_t* count);
TESSARO_API int RUTOGetChordEventInNumberFormat(const RUTOHandle* handle, uint32_t index,
                                                RUTOEvent* event);
TESSARO_API int RUTOGetChordEventInBitAssignFormat(const RUTOHandle* handle, uint32_t index,
                                                   RUTOEvent* event);

// A chord's root and bass as tones 1..12 (1 is C) in the key of the last key marker before it, and
// the event as it is stored. What cannot be told is RUTO_NO_TONE or RUTO_NO_CHORD_TYPE.
TESSARO_API int RUTOGetChordInfoInATN(const RUTOHandle* handle, uint32_t index, uint8_t* root,
                                      uint8_t* type, uint8_t* bass, RUTOEvent* chord);

// The tone of a degree 1..7 of a key. RUTO_NO_TONE for degree 0, no tonic or kRutoNoRoot.
TESSARO_API int RUTOGetAbsoluteToneNumber(uint32_t tonic, uint32_t mode, int32_t degree,
                                          uint32_t accidental, uint8_t* tone);

// A chunk is the text of the lyrics events at one position. `buffer` receives as much of it as
// fits, without a terminator, and `length` its whole length; `buffer` and `first` may be null.
TESSARO_API int RUTOGetLyricsChunkCount(const RUTOHandle* handle, uint32_t* count);
TESSARO_API int RUTOGetLyricsChunkInUtf8(const RUTOHandle* handle, uint32_t chunk, uint8_t* buffer,
                                         uint32_t capacity, uint32_t* length, RUTOEvent* first);

TESSARO_END_C
