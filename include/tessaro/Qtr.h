// The face records of a photo, and the reader of the QTR block that carries them in its metadata
// blob (docs/photo-metadata.md). No function keeps state, so all may run on several threads at
// once.
#pragma once

#include "tessaro/Nib.h"

TESSARO_BEGIN_C

typedef enum _QtrStatus TESSARO_INT32 {
  kQtrOk = 0,
  kQtrFailed = 1,  // the data is malformed or, for CreateFaceRegion, memory ran out
  kQtrNullArgument = 2,
  kQtrOverCapacity = 4,  // an entry holds more than its record has room for
} _QtrStatus;

enum {
  kQtrBigEndianMark = 0x4D4D,     // "MM"
  kQtrLittleEndianMark = 0x4949,  // "II"
  kQtrMaskSize = 16,
  kQtrFaceEntry = 1,
};

// What a coordinate, a bit pattern or an age holds when the block does not give it.
#define QTR_ABSENT UINT32_MAX
#define QTR_ABSENT_AGE UINT8_MAX

// A face record has no padding. Copy a field out rather than take its address or bind a reference
// to it.
#pragma pack(push, 1)

typedef struct _FacePoint {
  uint32_t x;
  uint32_t y;
} _FacePoint;

typedef struct _FaceClass {
  uint8_t flag;
  uint8_t value;
  uint8_t reserved[3];
} _FaceClass;

// A landmark. Its two values are the bit patterns of floats, a position in pixels.
typedef struct _FacePart {
  uint8_t id;
  uint32_t value1;
  uint32_t value2;
} _FacePart;

typedef struct _FaceAttribute {
  uint8_t id;
  uint8_t score;
} _FaceAttribute;

// One face. Positions are pixels of the analysed image.
typedef struct _FaceRegion {
  uint8_t leadingByte;
  uint32_t x;
  uint32_t y;
  uint32_t width;
  uint32_t height;
  // These seven are the bit patterns of floats.
  uint32_t preciseX;
  uint32_t preciseY;
  uint32_t preciseWidth;
  uint32_t preciseHeight;
  uint32_t rotation1;
  uint32_t rotation2;
  uint32_t rotation3;
  uint32_t wordValue;
  uint8_t byteValue;
  _FacePoint rightEye;
  _FacePoint leftEye;
  _FacePoint rightMouthEnd;
  _FacePoint leftMouthEnd;
  uint8_t status2;  // 1 when the next two were given
  uint8_t status2Bit7;
  uint8_t status2Nibble;
  uint8_t reserved1[3];
  uint8_t orientation;
  uint8_t status1;  // 1 when the next two were given
  uint8_t status1Bit7;
  uint8_t status1Bit6;
  uint8_t reserved2;
  _FaceClass classes[3];
  uint8_t ageMin;
  uint8_t ageMax;
  // The record owns these three arrays. Items past those of its entry are zero.
  uint32_t partCapacity;
  _FacePart* parts;
  uint32_t attributeCapacity;
  _FaceAttribute* attributes;
  char featureType[16];      // terminated only when shorter than that
  uint32_t featureCapacity;  // bytes
  uint8_t* feature;
} _FaceRegion;

#pragma pack(pop)

// The faces of one photo.
typedef struct _FaceMeta {
  uint8_t opaque16[16];  // this, opaqueWord and opaque20 are kept as the block gives them
  uint32_t opaqueWord;
  uint16_t version;
  uint16_t imageWidth;  // of the analysed image
  uint16_t imageHeight;
  uint8_t opaque20[20];
  uint16_t entryCount;
  uint32_t faceNum;
  _FaceRegion* faces;  // null when there are none
} _FaceMeta;

// The header of a QTR block. The masks hold only the bits that its version defines.
typedef struct _QtrHeader {
  uint8_t opaque16[16];
  uint32_t opaqueWord;
  uint16_t version;
  uint16_t imageWidth;
  uint16_t imageHeight;
  uint8_t opaque20[20];
  uint16_t entryCount;
  uint16_t entrySize;
  uint16_t headerSize;      // the first entry starts this far from the start of the block
  uint16_t variableOffset;  // the variable block starts this far from the start of its entry
  uint16_t byteOrderMark;
  uint8_t presenceMask[kQtrMaskSize];
  uint8_t variableMask[kQtrMaskSize];
} _QtrHeader;

// The functions that return an int return a _QtrStatus. A byte-order mark other than
// kQtrBigEndianMark selects little endian. A presence mask needs at least two bytes and a
// variable-block mask at least one.

// Sets every field to its absent value and allocates the zeroed arrays. Null is ignored.
TESSARO_API int CreateFaceRegion(uint32_t attributeCapacity, uint32_t partCapacity,
                                 uint32_t featureCapacity, _FaceRegion* face);

// Frees the arrays of `faceNum` records, then the records (from new[]), and nulls `*faces`.
TESSARO_API void ReleaseFaceRegionArray(uint32_t faceNum, _FaceRegion** faces);

// Reads the header that `buf` begins with. It needs 73 bytes, and 94 from version 0x102 on.
TESSARO_API int QTR_GetQtrHeader(uint16_t byteOrderMark, const uint8_t* buf, uint32_t size,
                                 _QtrHeader* header);

// The capacities that the records of `entryCount` entries need: all 0 without a mask.
TESSARO_API int QTR_GetQtrSize(uint16_t byteOrderMark, uint16_t entrySize, uint16_t variableOffset,
                               uint32_t entryCount, const uint8_t* presenceMask,
                               uint32_t presenceMaskSize, const uint8_t* variableMask,
                               uint32_t variableMaskSize, const uint8_t* entries, uint32_t size,
                               uint16_t* mostAttributes, uint16_t* mostParts,
                               uint16_t* largestFeature);

// The same for one entry, whose variable block is taken to follow its fixed fields. A presence bit
// that stands for no field fails.
TESSARO_API int QTR_GetQtrDataSize(uint16_t byteOrderMark, const uint8_t* presenceMask,
                                   uint32_t presenceMaskSize, const uint8_t* variableMask,
                                   uint32_t variableMaskSize, const uint8_t* entry, uint32_t size,
                                   uint16_t* attributes, uint16_t* parts, uint16_t* featureSize);

// The same for one variable block.
TESSARO_API int qtr_getBblockVariableSize(_nib_WriteEndianType order, const uint8_t* block,
                                          uint32_t size, const uint8_t* variableMask,
                                          uint32_t variableMaskSize, uint16_t* attributes,
                                          uint16_t* parts, uint16_t* featureSize);

// The width of the fixed field that `bit` (0x01..0x80) of a presence-mask byte stands for; 0 when
// there is none or `kind` is not kQtrFaceEntry.
TESSARO_API uint32_t GetQtrEntrySize(uint32_t kind, uint32_t maskByte, uint32_t bit);

// Copies the header's description into `meta` and reads the entries into the `faceNum` records that
// the caller has prepared there with CreateFaceRegion.
TESSARO_API int QTR_ParseQtr(const _QtrHeader* header, const uint8_t* entries, uint32_t size,
                             _FaceMeta* meta);

// Reads `count` entries into records prepared with CreateFaceRegion. `variableMask` may be null.
TESSARO_API int QTR_ParseQtrData(uint16_t byteOrderMark, uint16_t entrySize, uint32_t count,
                                 const uint8_t* presenceMask, uint32_t presenceMaskSize,
                                 const uint8_t* variableMask, uint32_t variableMaskSize,
                                 const uint8_t* entries, uint32_t size, _FaceRegion* faces);

TESSARO_END_C
