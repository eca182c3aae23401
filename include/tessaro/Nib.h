// Records and status codes that the analysis libraries share, and the byte-order copy functions.
#pragma once

#include "tessaro/Api.h"

TESSARO_BEGIN_C

// Status of the clustering, composition and image libraries. Each function says which it returns.
typedef enum _nib_Result TESSARO_INT32 {
  kNibOk = 0,
  kNibFailed = 1,
  kNibBindFailed = 2,  // an object that the operation works on cannot be made or attached
  kNibInvalidArgument = 3,
  kNibOutOfMemory = 4,
  kNibLockFailed = 6,
  kNibMutexNotCreated = 7,
  kNibNotInitialized = 9,
  kNibFileNotOpened = 11,
  kNibUnsupported = 12,
  kNibNotImplemented = 13,
  kNibCancelled = 15,
  kNibNoData = 16,
} _nib_Result;

// The order of the bytes inside one pixel.
typedef enum _nib_PixelOrder TESSARO_INT32 {
  kNibGray = 0,
  kNibRgb = 1,
  kNibBgr = 2,
  kNibRgba = 3,
  kNibBgra = 4,
  kNibArgb = 5,
  kNibAbgr = 6,
  kNibYCbCr = 7,
  kNibLab = 8,
} _nib_PixelOrder;

// A picture of 8-bit channels. Pixel (x, y) starts at buffer + y * pitch + x * channels.
typedef struct _nib_Image {
  uint8_t* buffer;
  int32_t width;
  int32_t height;
  int32_t pitch;  // bytes from one row to the next
  _nib_PixelOrder order;
  int32_t channels;     // bytes per pixel
  int32_t isOwnBuffer;  // 1 when BrixDispose frees the pixels with the record
} _nib_Image;

typedef struct nib_Rect {
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
} nib_Rect;

// The bytes of one pixel in memory order. A pixel of fewer than four bytes leaves the rest 0.
typedef union nib_PackedUchar {
  uint8_t bytes[4];
  uint32_t packed;
} nib_PackedUchar;

typedef enum _nib_WriteEndianType TESSARO_INT32 {
  kNibLittleEndian = 0,
  kNibBigEndian = 1,
  kNibInvalidEndian = 2,
} _nib_WriteEndianType;

// Copy one value between a host variable and wire bytes of the named order, in either direction,
// and return the number of bytes copied. The pointers must be valid and must not overlap.
TESSARO_API uint32_t nib_Write8(uint8_t* dst, const uint8_t* src);
TESSARO_API uint32_t nib_Write16LE(uint8_t* dst, const uint8_t* src);
TESSARO_API uint32_t nib_Write32LE(uint8_t* dst, const uint8_t* src);
TESSARO_API uint32_t nib_Write64LE(uint8_t* dst, const uint8_t* src);
TESSARO_API uint32_t nib_Write16BE(uint8_t* dst, const uint8_t* src);
TESSARO_API uint32_t nib_Write32BE(uint8_t* dst, const uint8_t* src);
TESSARO_API uint32_t nib_Write64BE(uint8_t* dst, const uint8_t* src);

// The same with the order chosen at run time. Any order but the two copies nothing and returns 0.
TESSARO_API uint32_t nib_Write16(uint8_t* dst, const uint8_t* src, _nib_WriteEndianType type);
TESSARO_API uint32_t nib_Write32(uint8_t* dst, const uint8_t* src, _nib_WriteEndianType type);
TESSARO_API uint32_t nib_Write64(uint8_t* dst, const uint8_t* src, _nib_WriteEndianType type);

TESSARO_END_C
