// Computes the feature records of Zym.h from a photo's pixels and faces. No function keeps state,
// so all may run on several threads at once.
#pragma once

#include "tessaro/Qtr.h"
#include "tessaro/Zym.h"

TESSARO_BEGIN_C

typedef enum _ZymPixelFormat TESSARO_INT32 {
  kZymRgb = 0,
  kZymBgr = 1,
  kZymRgbx = 2,  // the fourth byte is ignored
  kZymBgrx = 3,
} _ZymPixelFormat;

// A position inside a face's rectangle, which reaches from 0 to 1 each way.
typedef struct KvintPoint {
  float x;
  float y;
} KvintPoint;

// A face, with its rectangle relative to the size of the image.
typedef struct KvintFaceData {
  float x;
  float y;
  float width;
  float height;
  float rotation3;
  float rotation2;
  float rotation1;
  float reserved1[2];
  KvintPoint rightEye;
  KvintPoint leftEye;
  KvintPoint part37;
  KvintPoint part61;
  float reserved2[5];
  double attribute1;
  double attribute2;
  double reserved3[5];
  double attribute3;
  double attribute6;
  double attribute7;
  double attribute8;
  uint8_t ageMin;
  uint8_t ageMax;
  uint8_t reserved4[6];
  uint8_t leadingByte;
  uint8_t reserved5[7];
} KvintFaceData;

typedef struct KvintFaceDataArray {
  uint32_t count;
  const KvintFaceData* records;
} KvintFaceDataArray;

// The feature bytes of a face, padded with zeros to whole words.
typedef struct KvintFaceFeature {
  uint32_t rotation3;  // these three are the bit patterns of floats
  uint32_t rotation2;
  uint32_t rotation1;
  uint32_t wordCount;
  uint32_t reserved;
  uint32_t* words;  // the caller's, to be released with free
} KvintFaceFeature;

typedef enum KvintStatus TESSARO_INT32 {
  kKvintOk = 0,
  kKvintOutOfMemory = 1,
  kKvintBadArgument = 2,   // a null pointer, or an image without pixels
  kKvintFeatureInUse = 9,  // feature->words is not null
} KvintStatus;

// Sets the fields of `out` that the face gives and leaves the others as they are. `feature` may be
// null, and stays as it is for a face without feature bytes. Returns a KvintStatus.
TESSARO_API int convertToKvintData(uint32_t imageWidth, uint32_t imageHeight,
                                   const _FaceRegion* face, KvintFaceData* out,
                                   KvintFaceFeature* feature);

// Each extractor returns a new record, to be released with the DisposeMeta of its kind, or null for
// a null argument, an unknown format, an image that is empty, has rows longer than its stride or
// takes 2 GiB or more, and when memory runs out. `format` is a _ZymPixelFormat.

TESSARO_API _ZymMetaSimilarity* ZymSimlExtract(const uint8_t* pixels, uint32_t width,
                                               uint32_t height, uint32_t stride, uint32_t format);

// `similarity` is that of the same photo. `faces` may be null. Unlike the others, it gives a record
// for an unknown format, with the blur score 3, and for an image without rows or columns, whatever
// its stride, with the blur score 0; the pixels are then not read.
TESSARO_API _ZymMetaRepresentative* ZymRepmExtract(const uint8_t* pixels, uint32_t width,
                                                   uint32_t height, uint32_t stride,
                                                   uint32_t format,
                                                   const _ZymMetaSimilarity* similarity,
                                                   const KvintFaceDataArray* faces);

TESSARO_API _ZymMetaColorLabel* ZymClblExtract(const _ZymMetaSimilarity* similarity);

TESSARO_END_C
