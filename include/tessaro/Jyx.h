// The synchronisation service: a song's timeline in milliseconds, and a playback position that
// reports the events it passes.
//
// A timeline lives in a slot from jyxSetSync to jyxUnsetSync. Between the first jyxInitialize and
// the last jyxFinalize every function is thread-safe; outside, slots stay usable without the lock.
// A function that names a slot returns kJyxNoSlot for an unknown id and kJyxInvalidArgument for a
// null output or an index out of range, and writes its outputs only on success. Functions whose
// name ends in 2 read through a callback.
#pragma once

#include "tessaro/RutoTypes.h"

TESSARO_BEGIN_C

typedef enum JYXStatus TESSARO_INT32 {
  kJyxOk = 0,
  kJyxFailed = 1,
  kJyxNoTimeline = 2,  // no such STMM frame, or one that is damaged
  kJyxOutOfMemory = 3,
  kJyxInvalidArgument = 4,
  kJyxNoSlot = 5,
} JYXStatus;

// The event lists of a slot. Bit n of a list mask stands for list n.
typedef enum JYXList TESSARO_INT32 {
  kJyxBeats = 0,
  kJyxChords = 1,
  kJyxMelodies = 2,
  kJyxLyrics = 3,
  kJyxCategory32 = 4,
  kJyxMarkers = 5,
  kJyxInstruments = 6,
  kJyxCategory49 = 7,
  kJyxReserved = 8,  // always empty
  kJyxListCount = 9,
} JYXList;

#define JYX_ALL_LISTS 0x1FFu

typedef enum JYXFrameKind TESSARO_INT32 {
  kJyxTextFrame = 0,      // ELYR
  kJyxTimelineFrame = 1,  // STMM
} JYXFrameKind;

// 1 or more. A new slot takes the smallest id that is free.
typedef uint32_t JYXSyncID;

// A chord with the key of its zone. Outside every zone it has RUTO_NO_CHORD_TYPE and RUTO_NO_TONE.
typedef struct JYXChordData {
  uint8_t degree, accidental, type, bassDegree, bassAccidental, tonic, mode, further;
} JYXChordData;

typedef struct JYXLyricsData {
  const char* text;  // zero-terminated; it lives as long as the slot
  uint32_t length;
} JYXLyricsData;

typedef struct JYXSyncEvent {
  int32_t time;   // in milliseconds
  uint32_t bar;   // or RUTO_NO_BAR
  uint32_t beat;  // 1..16; 0 without a bar
  union {
    uint8_t bytes[8];  // 0 where the list has no field
    RUTOBeatData beat;
    JYXChordData chord;
    RUTOMelodyData melody;
    JYXLyricsData lyrics;
    RUTOCategory32Data category32;
    RUTOMarkerData marker;
    RUTOKeyMarkerData key;
    RUTOMeterMarkerData meter;
    RUTOInstrumentData instrument;
    RUTOCategory49Data category49;
  } data;
} JYXSyncEvent;

typedef struct JYXFrameInfo {
  uint32_t offset;  // of the frame in the container; the other offsets count from here
  uint32_t length;
  char tag[4];
  char owner[4];
  char word[4];
  uint32_t version;
  uint32_t secondId;
  uint32_t payloadSize;
  uint32_t payloadOffset;
  // The three parts of a text frame; 0 for a timeline.
  uint32_t offset1;
  uint32_t length1;
  uint32_t offset2;
  uint32_t length2;
  uint32_t length3;  // as stored
  uint32_t offset3;
  uint32_t remaining3;  // what the frame holds from offset3 on
} JYXFrameInfo;

// Runs with the service's lock held. It may call any jyx function, also to unset its own slot.
typedef void (*JYXSyncCallback)(JYXSyncID id, void* user, uint32_t list, uint32_t eventIndex);

// A counted pair; a jyxFinalize too many does nothing. Both return kJyxOk.
TESSARO_API int jyxInitialize(void);
TESSARO_API int jyxFinalize(void);
TESSARO_API const char* jyxGetVersion(void);

// The frames of one JYXFrameKind in a container.
TESSARO_API int jyxGetFrameCount(const uint8_t* buffer, uint32_t size, uint32_t kind,
                                 uint32_t* count);
TESSARO_API int jyxGetFrameCount2(ZELKAReadCallback read, void* user, uint32_t kind,
                                  uint32_t* count);
TESSARO_API int jyxGetFrameInfo(const uint8_t* buffer, uint32_t size, uint32_t kind, uint32_t index,
                                JYXFrameInfo* info);
TESSARO_API int jyxGetFrameInfo2(ZELKAReadCallback read, void* user, uint32_t kind, uint32_t index,
                                 JYXFrameInfo* info);

// Copies timeline frame `index`, with the lists of `listMask`, into a new slot. `callback` may be
// null. A timeline without zones, categories or events is kJyxInvalidArgument. The callback form
// takes a timeline with a payload over 4 MiB as not there, as RUTOSetZelka2 does (tessaro/Ruto.h).
TESSARO_API int jyxSetSync(const uint8_t* buffer, uint32_t size, uint32_t index, uint32_t listMask,
                           JYXSyncCallback callback, void* user, JYXSyncID* id);
TESSARO_API int jyxSetSync2(ZELKAReadCallback read, void* readUser, uint32_t index,
                            uint32_t listMask, JYXSyncCallback callback, void* user, JYXSyncID* id);
TESSARO_API int jyxUnsetSync(JYXSyncID id);

// The song as a whole; tessaro/Ruto.h explains the values.
TESSARO_API int jyxGetDuration(JYXSyncID id, uint32_t* milliseconds);
TESSARO_API int jyxGetSamplingRate(JYXSyncID id, uint32_t* rate);
TESSARO_API int jyxGetChannelCount(JYXSyncID id, uint8_t* count);
TESSARO_API int jyxGetBitCount(JYXSyncID id, uint8_t* count);
TESSARO_API int jyxGetMasterTune(JYXSyncID id, uint32_t* hertz);
TESSARO_API int jyxGetAverageBPM(JYXSyncID id, float* bpm);
TESSARO_API int jyxGetTotalBarCount(JYXSyncID id, uint16_t* count);

// The events of one JYXList, in order of time.
TESSARO_API int jyxGetEventCount(JYXSyncID id, uint32_t list, uint32_t* count);
TESSARO_API int jyxGetEventData(JYXSyncID id, uint32_t list, uint32_t index, JYXSyncEvent* event);

// Zones by index. The range includes both its ends.
TESSARO_API int jyxGetZoneCount(JYXSyncID id, uint16_t* count);
TESSARO_API int jyxGetZoneRange(JYXSyncID id, uint16_t zone, int32_t* start, int32_t* end);
TESSARO_API int jyxGetZoneBPM(JYXSyncID id, uint16_t zone, float* bpm);
TESSARO_API int jyxGetZoneMeter(JYXSyncID id, uint16_t zone, uint8_t* noteValue,
                                uint8_t* beatsPerBar);
TESSARO_API int jyxGetZoneBarCount(JYXSyncID id, uint16_t zone, uint16_t* count);
TESSARO_API int jyxGetZoneKey(JYXSyncID id, uint16_t zone, uint8_t* tonic, uint8_t* mode,
                              uint8_t* further);

// Zones by a time inside them. kJyxInvalidArgument when it lies in none.
TESSARO_API int jyxGetZoneIndex(JYXSyncID id, int32_t time, uint16_t* zone);
TESSARO_API int jyxGetZoneBPMByPos(JYXSyncID id, int32_t time, float* bpm);
TESSARO_API int jyxGetZoneMeterByPos(JYXSyncID id, int32_t time, uint8_t* noteValue,
                                     uint8_t* beatsPerBar);
TESSARO_API int jyxGetZoneBarCountByPos(JYXSyncID id, int32_t time, uint16_t* count);
TESSARO_API int jyxGetZoneKeyByPos(JYXSyncID id, int32_t time, uint8_t* tonic, uint8_t* mode,
                                   uint8_t* further);

// The playback position, 0 at first. Set jumps. Update moves forward (kJyxInvalidArgument for an
// earlier time) and calls the slot's callback for each event after the old position and up to the
// new one: the markers first, then the other lists from the last to the first. Events at the very
// position of a jump are reported too.
TESSARO_API int jyxGetCurrentPosition(JYXSyncID id, int32_t* time);
TESSARO_API int jyxSetCurrentPosition(JYXSyncID id, int32_t time);
TESSARO_API int jyxUpdateCurrentPosition(JYXSyncID id, int32_t time);

// RUTOGetAbsoluteToneNumber with a JYXStatus.
TESSARO_API int jyxGetAbsoluteToneNumber(uint32_t tonic, uint32_t mode, int32_t degree,
                                         uint32_t accidental, uint8_t* tone);

// The sharps (positive) or flats (negative) in the signature of a key.
TESSARO_API int jyxGetNumSharpFlat(uint32_t tonic, uint32_t mode, int8_t* count);

TESSARO_END_C
