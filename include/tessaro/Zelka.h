// The music-structure container: a run of tagged frames (docs/music-structure.md).
//
// Every function comes in two forms. One takes the container in memory; the one whose name ends in
// 2 fetches it through a callback. All are thread-safe and keep nothing of their arguments. Each
// returns kZelkaInvalidArgument for a null buffer, callback or output and for a size of 0.
#pragma once

#include "tessaro/Api.h"

TESSARO_BEGIN_C

typedef enum ZELKAStatus TESSARO_INT32 {
  kZelkaOk = 0,
  kZelkaFailed = 1,           // no memory
  kZelkaInvalidArgument = 2,  // also: there is no such frame
  kZelkaFormatError = 3,
} ZELKAStatus;

typedef enum ZELKAFrameType TESSARO_INT32 {
  kZelkaFrameUnknown = -1,
  kZelkaFrameGBPM = 0,  // tempo
  kZelkaFrameGVNM = 1,
  kZelkaFrameSTBF = 2,  // basic features
  kZelkaFrameSTMM = 3,  // timeline
  kZelkaFrameSTSA = 4,  // chorus positions
  kZelkaFrameSTMO = 5,  // mood features
  kZelkaFrameSTHF = 6,  // further features
  kZelkaFrameSTNM = 7,
  kZelkaFrameELYR = 8,  // texts
  kZelkaFrameVNDM = 9,  // vendor-defined
} ZELKAFrameType;

typedef struct ZELKAFrameHeader {
  char tag[4];
  char owner[4];
  char word[4];
  uint16_t version;
  uint16_t secondId;
  uint32_t payloadSize;
} ZELKAFrameHeader;

typedef struct ZELKAFeature {
  uint16_t id;
  uint8_t first;
  uint8_t second;
} ZELKAFeature;

// Where the three parts of an ELYR frame lie. Offsets count from the start of the frame.
typedef struct ZELKATextParts {
  uint32_t payloadOffset;
  uint32_t length1;
  uint32_t offset1;
  uint32_t length2;
  uint32_t offset2;
  uint32_t length3;  // as stored: it may be more than the frame holds
  uint32_t offset3;
} ZELKATextParts;

typedef struct ZELKAFrameInfo {
  uint32_t offset;  // of the frame in the container
  uint32_t length;  // header and payload
  ZELKAFrameHeader header;
  union {
    float gbpm;
    float gvnm[2];
    uint8_t stbf[36];
    uint32_t payloadOffset;  // STMM and VNDM; from the start of the frame
    struct {
      uint32_t first;
      uint32_t others[58];
      uint32_t otherCount;
    } stsa;
    struct {
      ZELKAFeature entries[256];
      uint32_t count;
    } stmo;
    struct {
      ZELKAFeature entries[251];
      uint32_t count;
    } sthf;
    struct {
      float first;
      uint16_t second;
    } stnm;
    ZELKATextParts elyr;
  } payload;
} ZELKAFrameInfo;

// One finding of a check. Codes from -9999 upward are errors, the others warnings;
// tessaro/ZelkaFindings.h names them and says what the values are.
typedef struct ZELKAFormatError {
  int32_t code;
  uint32_t position;  // byte offset in the container or, for a timeline, in its frame
  uint32_t value1;
  uint32_t value2;
} ZELKAFormatError;

// What ZELKAReadCheckFormat records. Any other mode records nothing.
typedef enum ZELKACheckMode TESSARO_INT32 {
  kZelkaCheckErrors = 0,
  kZelkaCheckErrorsAndWarnings = 1,
} ZELKACheckMode;

// Copies `count` bytes, 256 at most, from `offset` of the container and returns how many it copied.
// Fewer than `count` mean that the container ends there. A frame is whole when its 20-byte header
// and the last byte of its payload come; of the payload only what a call reads is asked for: the
// whole of a payload of up to 1024 bytes whose kind's record or check reads it, the three lengths
// of ELYR, and for RUTOSetZelka2 and jyxSetSync2 a timeline of up to 4 MiB (Ruto.h). So a false
// size costs a read or two.
typedef uint32_t (*ZELKAReadCallback)(void* user, uint8_t* destination, uint32_t count,
                                      uint32_t offset);

// The number of frames up to the first that is incomplete or has a tag of zeros.
TESSARO_API int ZELKAReadGetTotalFrameCount(const uint8_t* buffer, uint32_t size, uint32_t* count);
TESSARO_API int ZELKAReadGetTotalFrameCount2(ZELKAReadCallback read, void* user, uint32_t* count);

// The ZELKAFrameType of frame `index`, counted from 0.
TESSARO_API int ZELKAReadGetFrameType(const uint8_t* buffer, uint32_t size, int32_t index,
                                      uint32_t* type);
TESSARO_API int ZELKAReadGetFrameType2(ZELKAReadCallback read, void* user, int32_t index,
                                       uint32_t* type);

// Frame `index`, decoded. A frame with an error gives kZelkaFormatError and leaves `info` alone.
TESSARO_API int ZELKAReadGetFrameInfo(const uint8_t* buffer, uint32_t size, int32_t index,
                                      ZELKAFrameInfo* info);
TESSARO_API int ZELKAReadGetFrameInfo2(ZELKAReadCallback read, void* user, int32_t index,
                                       ZELKAFrameInfo* info);

// The same among the frames of one ZELKAFrameType.
TESSARO_API int ZELKAReadGetFrameCountByType(const uint8_t* buffer, uint32_t size, uint32_t type,
                                             uint32_t* count);
TESSARO_API int ZELKAReadGetFrameCountByType2(ZELKAReadCallback read, void* user, uint32_t type,
                                              uint32_t* count);
TESSARO_API int ZELKAReadGetFrameInfoByType(const uint8_t* buffer, uint32_t size, uint32_t type,
                                            uint32_t index, ZELKAFrameInfo* info);
TESSARO_API int ZELKAReadGetFrameInfoByType2(ZELKAReadCallback read, void* user, uint32_t type,
                                             uint32_t index, ZELKAFrameInfo* info);

// Checks every frame, though not the inside of a timeline, and returns kZelkaOk whatever it finds.
// `errors`, which may be null, receives the first `capacity` findings and zeros after them; `count`
// receives the number of all. Only the memory form looks at the bytes after the last frame.
TESSARO_API int ZELKAReadCheckFormat(const uint8_t* buffer, uint32_t size, ZELKAFormatError* errors,
                                     uint32_t capacity, uint32_t* count, int32_t mode);
TESSARO_API int ZELKAReadCheckFormat2(ZELKAReadCallback read, void* user, ZELKAFormatError* errors,
                                      uint32_t capacity, uint32_t* count, int32_t mode);

// Where the container begins in the body of an ID3v2 GEOB frame of MIME type "application/zelka";
// 0 for a bare container. kZelkaInvalidArgument for a body below 19 bytes, kZelkaFormatError for
// any other body. The callback form looks at the first 256 bytes only.
TESSARO_API int ZELKAReadGetZelkaFromGeobFrame(const uint8_t* body, uint32_t size,
                                               uint32_t* offset);
TESSARO_API int ZELKAReadGetZelkaFromGeobFrame2(ZELKAReadCallback read, void* user,
                                                uint32_t* offset);

TESSARO_END_C
