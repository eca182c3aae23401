// The reader of a photo's metadata blob (docs/photo-metadata.md). No function keeps state, so all
// may run on several threads at once with separate records.
#pragma once

#include "tessaro/Qtr.h"
#include "tessaro/Vog.h"
#include "tessaro/Zym.h"

TESSARO_BEGIN_C

typedef enum _VemoCode TESSARO_INT32 {
  kVemoOk = 0,
  kVemoBadArgument = 1,  // also an attention-area block that is cut short
  kVemoOutOfMemory = 2,
  kVemoFailed = 3,  // malformed data, or an operation that this build lacks
  kVemoBadMetaVersion = 4,
} _VemoCode;

// The outcome of a call. Both texts are static.
typedef struct _VemoResult {
  int32_t code;          // a _VemoCode
  const char* function;  // the function that decided the outcome
  const char* message;   // null on success
} _VemoResult;

typedef struct _VemoVersion {
  uint8_t major;
  uint8_t minor;
  uint8_t metaVersion;  // of the blob's layout
  uint8_t flags;
  uint32_t build;
} _VemoVersion;

// Stored and printed, not interpreted.
typedef uint32_t Kvint_ClusterSubject;

typedef struct _VemoKvintMeta {
  float detectionScore;
  float blurScore;
} _VemoKvintMeta;

// The scores of the faces, in face order. A blob may give fewer or more scores than faces.
typedef struct _VemoKvintMetaArray {
  uint32_t count;
  _VemoKvintMeta* scores;
} _VemoKvintMetaArray;

// One parsed blob. It owns the faces, their scores and the attention areas.
typedef struct _VemoMeta {
  _VemoVersion version;  // of the blob's producer
  uint32_t reserved[3];

  _FaceMeta faceMeta;
  Kvint_ClusterSubject subject;
  _VemoKvintMetaArray faceScores;

  _ZymEngineVersion similarityEngineVersion;
  _ZymMetaVersion similarityMetaVersion;
  _ZymMetaSimilarity similarity;
  _ZymEngineVersion representativeEngineVersion;
  _ZymMetaVersion representativeMetaVersion;
  _ZymMetaRepresentative representative;
  _ZymEngineVersion colorLabelEngineVersion;
  _ZymMetaVersion colorLabelMetaVersion;
  _ZymMetaColorLabel colorLabel;

  _VogLibVersion vogVersion;
  uint16_t imageWidth;  // of the image that the attention areas were found in
  uint16_t imageHeight;
  _VogAttentionAreaArray attentionAreas;
} _VemoMeta;

// The version of this reader.
TESSARO_API const _VemoVersion* VemoGetVersion(void);

TESSARO_END_C
