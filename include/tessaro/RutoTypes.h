// The records of a decoded timeline (docs/music-structure.md). tessaro/Ruto.h has the functions.
#pragma once

#include "tessaro/Zelka.h"

TESSARO_BEGIN_C

typedef enum RUTOCategory TESSARO_INT32 {
  kRutoBeat = 1,
  kRutoChordByNumber = 8,
  kRutoChordByMask = 9,
  kRutoMelody = 16,
  kRutoAsciiLyrics = 24,
  kRutoUtf8Lyrics = 25,
  kRutoCategory32 = 32,
  kRutoMarker = 47,
  kRutoInstrument = 48,
  kRutoCategory49 = 49,
  kRutoPrivate = 127,  // to the ...ByCategory functions: every category from 128 on
} RUTOCategory;

typedef enum RUTOMarkerSubtype TESSARO_INT32 {
  kRutoZoneMarker = 1,
  kRutoKeyMarker = 2,
  kRutoTempoMarker = 3,
  kRutoMeterMarker = 4,
  kRutoSongStartMarker = 16,
  kRutoSongEndMarker = 17,
  kRutoMarker32 = 32,
  kRutoMarker33 = 33,
  kRutoMarker40 = 40,
  kRutoMarker41 = 41,
} RUTOMarkerSubtype;

typedef enum RUTOMode TESSARO_INT32 { kRutoMinor = 0, kRutoMajor = 1 } RUTOMode;

typedef enum RUTOAccidental TESSARO_INT32 {
  kRutoNatural = 0,
  kRutoFlat = 1,
  kRutoSharp = 2,
  kRutoNoRoot = 3,
} RUTOAccidental;

// What a field holds when it has no value.
#define RUTO_NO_TONE 127
#define RUTO_NO_CHORD_TYPE 255
#define RUTO_NO_METER 255
#define RUTO_NO_BAR 4095
#define RUTO_NO_BAR_COUNT 65535
#define RUTO_NO_MARKER 0xFFFFFFFFu
#define RUTO_NO_MASTER_TUNE 0xFFFFFFFFu
#define RUTO_NO_TEMPO (-1.0f)

typedef ZELKAFrameHeader RUTOHeaderInfo;

// A stretch of constant tempo, meter and key. Markers are byte offsets into the events area.
typedef struct RUTOZone {
  uint16_t index;
  uint32_t startMarker;
  uint32_t endMarker;
  uint32_t marker32;
  uint32_t marker33;
  uint32_t marker40;
  uint32_t marker41;
  float bpm;
  uint8_t noteValue;
  uint8_t beatsPerBar;
  uint16_t barCount;
  uint16_t keyWord;  // bits 0-6 tonic, bit 7 RUTOMode, bits 8-9 a further key value
  uint16_t reservedShort;
  uint32_t reserved[5];
} RUTOZone;

typedef struct RUTOZoneTable {
  uint32_t size;  // in bytes, as stored
  uint32_t count;
  RUTOZone* zones;
} RUTOZoneTable;

typedef struct RUTOAudioInfo {
  uint32_t samplingRate;
  uint32_t totalSamples;
  uint32_t effectiveStart;
  uint32_t effectiveEnd;
  uint8_t channelCount;
  uint8_t bitCount;
  uint16_t categoryCount;
  uint32_t masterTune;
  uint32_t eventCount;
  uint32_t* categories;  // each category << 24 | number of its events
} RUTOAudioInfo;

typedef struct RUTORawEvent {
  uint16_t barAndBeat;
  uint32_t word;
  int32_t position;  // in samples
} RUTORawEvent;

typedef struct RUTOEventPart {
  uint32_t size;  // the three sizes are in bytes, as stored
  uint32_t audioInfoSize;
  uint32_t eventsAreaSize;
  RUTOAudioInfo* audio;
  RUTORawEvent* events;
} RUTOEventPart;

// A decoded timeline. Only RUTOUnsetZelka may release its blocks.
typedef struct RUTOHandle {
  RUTOHeaderInfo* header;
  RUTOZoneTable* zoneTable;
  RUTOEventPart* eventPart;
} RUTOHandle;

// The fields of each category. One that is named after its bits is only carried along.

typedef struct RUTOBeatData {
  uint8_t strength, isBarHead, isAddBeat, bit15, bit23, bits4to7, bits0to3;
} RUTOBeatData;

typedef struct RUTOChordData {
  uint8_t degree, accidental, type, bassDegree, bassAccidental;
} RUTOChordData;

typedef struct RUTOMaskChordData {
  uint8_t degree, accidental, unused[2];
  uint32_t intervals;
} RUTOMaskChordData;

typedef struct RUTOMelodyData {
  uint8_t code, bits4to6, bits0to3, bit23;
} RUTOMelodyData;

typedef struct RUTOLyricsData {
  uint8_t text[3];
  uint8_t isLongSequence;  // the text begins a UTF-8 sequence of four bytes or more
} RUTOLyricsData;

// Every marker has the first two fields. The number is that of a zone, or a tempo.
typedef struct RUTOMarkerData {
  uint8_t subtype, bit23;
  uint16_t number;
} RUTOMarkerData;

typedef struct RUTOKeyMarkerData {
  uint8_t subtype, bit23, tonic, mode, further;
} RUTOKeyMarkerData;

typedef struct RUTOMeterMarkerData {
  uint8_t subtype, bit23, noteValue, beatsPerBar;
} RUTOMeterMarkerData;

typedef struct RUTOInstrumentData {
  uint8_t value, part, kind;
} RUTOInstrumentData;

typedef struct RUTOCategory32Data {
  uint8_t bits0to7, unused;
  uint16_t bits8to23;
} RUTOCategory32Data;

typedef struct RUTOCategory49Data {
  uint8_t bits16to18, bits8to14, bits0to6;
} RUTOCategory49Data;

typedef struct RUTOEvent {
  uint32_t category;
  int32_t position;  // in samples
  int32_t time;      // in milliseconds, truncated
  uint16_t bar;      // or RUTO_NO_BAR
  uint16_t beat;
  union {
    uint8_t bytes[8];  // 0 where the category has no field
    RUTOBeatData beat;
    RUTOChordData chord;
    RUTOMaskChordData maskChord;
    RUTOMelodyData melody;
    RUTOLyricsData lyrics;
    RUTOMarkerData marker;
    RUTOKeyMarkerData key;
    RUTOMeterMarkerData meter;
    RUTOInstrumentData instrument;
    RUTOCategory32Data category32;
    RUTOCategory49Data category49;
  } data;
} RUTOEvent;

TESSARO_END_C
