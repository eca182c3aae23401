// The three feature records of a photo, and the frames that carry them in its metadata blob
// (docs/photo-metadata.md). No function keeps state, so all may run on several threads at once.
#pragma once

#include <stdio.h>

#include "tessaro/Nib.h"

TESSARO_BEGIN_C

enum {
  kZymPaletteSize = 32,
  kZymTextureBins = 8,
  kZymEdgeLevels = 3,
  kZymEdgeRegions = 9,
  kZymEdgeOrientations = 3,
};

// The version of the extractor that computed a record.
typedef struct _ZymEngineVersion {
  uint8_t major;
  uint8_t minor;
  uint32_t build;
} _ZymEngineVersion;

// The version of a record's layout.
typedef struct _ZymMetaVersion {
  uint8_t major;
  uint8_t minor;
} _ZymMetaVersion;

typedef struct _ZymFrameHeader {
  char signature[4];  // "SIML", "REPM" or "CLBL", not terminated
  uint32_t bodySize;
  _ZymMetaVersion metaVersion;
  _ZymEngineVersion engineVersion;
} _ZymFrameHeader;

// An 8-bit CIE Lab colour: l is 0..99, a and b are offset by 128.
typedef struct _ZymLab {
  uint8_t reserved;
  uint8_t l;
  uint8_t a;
  uint8_t b;
} _ZymLab;

typedef struct _ZymColHist {
  _ZymLab color;
  uint32_t count;  // pixels
} _ZymColHist;

typedef struct _ZymEdgeMeta {
  float energy[kZymEdgeLevels][kZymEdgeRegions][kZymEdgeOrientations];
} _ZymEdgeMeta;

// What two photos are compared by.
typedef struct _ZymMetaSimilarity {
#ifdef __cplusplus
  using _Lab = _ZymLab;
  using _ColHist = _ZymColHist;
  using _EdgeMeta = _ZymEdgeMeta;
#endif
  uint32_t width;  // of the analysed image
  uint32_t height;
  _ZymLab mainColor;
  uint32_t ncol32;  // palette entries in use, at most kZymPaletteSize
  _ZymColHist colHist32[kZymPaletteSize];
  uint32_t verHist[kZymTextureBins];
  uint32_t horHist[kZymTextureBins];
  _ZymEdgeMeta edge;
} _ZymMetaSimilarity;

// How well a photo stands for its group; each score is 0..255.
typedef struct _ZymMetaRepresentative {
  uint8_t colorVariationScore;
  uint8_t blurScore;  // higher is sharper
  uint8_t faceScore;
  uint8_t reserved[13];
} _ZymMetaRepresentative;

// The percentage of a photo that each named colour covers.
typedef struct _ZymMetaColorLabel {
  uint8_t white;
  uint8_t black;
  uint8_t red;
  uint8_t yellow;
  uint8_t green;
  uint8_t blue;
  uint8_t reserved[10];
} _ZymMetaColorLabel;

// Each kind of record has the same six functions.
//
// GetVersion reports the versions of this library: kNibOk, or kNibInvalidArgument for null.
//
// GetSerializedSize is the size of the whole frame.
//
// Parse reads one frame into a new record, for DisposeMeta to free, and fills `header`, whose meta
// minor version is always 0. It returns null for a null argument, a frame that is cut short, of
// another kind, size or major version or with more colours than a palette holds, and when memory
// runs out.
//
// Serialize writes one frame: kNibOk, kNibInvalidArgument for null, kNibFailed when it does not
// fit.
//
// DisposeMeta frees a record and nulls the pointer to it, and Dump prints one. Both ignore null.

TESSARO_API int ZymSimlGetVersion(_ZymMetaVersion* metaVersion, _ZymEngineVersion* engineVersion);
TESSARO_API uint32_t ZymSimlGetSerializedSize(void);
TESSARO_API _ZymMetaSimilarity* ZymSimlParse(const uint8_t* buf, uint32_t size,
                                             _ZymFrameHeader* header);
TESSARO_API int ZymSimlSerialize(const _ZymMetaVersion* metaVersion,
                                 const _ZymEngineVersion* engineVersion,
                                 const _ZymMetaSimilarity* record, uint8_t* buf, uint32_t size);
TESSARO_API void ZymSimlDisposeMeta(_ZymMetaSimilarity** record);
TESSARO_API void ZymSimlDump(const _ZymMetaSimilarity* record, FILE* stream);

TESSARO_API int ZymRepmGetVersion(_ZymMetaVersion* metaVersion, _ZymEngineVersion* engineVersion);
TESSARO_API uint32_t ZymRepmGetSerializedSize(void);
TESSARO_API _ZymMetaRepresentative* ZymRepmParse(const uint8_t* buf, uint32_t size,
                                                 _ZymFrameHeader* header);
TESSARO_API int ZymRepmSerialize(const _ZymMetaVersion* metaVersion,
                                 const _ZymEngineVersion* engineVersion,
                                 const _ZymMetaRepresentative* record, uint8_t* buf, uint32_t size);
TESSARO_API void ZymRepmDisposeMeta(_ZymMetaRepresentative** record);
TESSARO_API void ZymRepmDump(const _ZymMetaRepresentative* record, FILE* stream);

TESSARO_API int ZymClblGetVersion(_ZymMetaVersion* metaVersion, _ZymEngineVersion* engineVersion);
TESSARO_API uint32_t ZymClblGetSerializedSize(void);
TESSARO_API _ZymMetaColorLabel* ZymClblParse(const uint8_t* buf, uint32_t size,
                                             _ZymFrameHeader* header);
TESSARO_API int ZymClblSerialize(const _ZymMetaVersion* metaVersion,
                                 const _ZymEngineVersion* engineVersion,
                                 const _ZymMetaColorLabel* record, uint8_t* buf, uint32_t size);
TESSARO_API void ZymClblDisposeMeta(_ZymMetaColorLabel** record);
TESSARO_API void ZymClblDump(const _ZymMetaColorLabel* record, FILE* stream);

TESSARO_END_C
