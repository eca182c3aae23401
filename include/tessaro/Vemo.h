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

// Overwrites `meta` with the content of a blob, which may come from anywhere and is not referred to
// afterwards. A failure leaves `meta` all zero, except that kVemoBadMetaVersion keeps `version`.
TESSARO_API _VemoResult VemoParseMeta(uint32_t size, const uint8_t* buf, _VemoMeta* meta);

// Frees what the record owns and zeroes it. It may be called again, and after a failed parse.
TESSARO_API _VemoResult VemoDisposeMeta(_VemoMeta* meta);

// Prints the record to standard output.
TESSARO_API _VemoResult VemoDumpMeta(const _VemoMeta* meta);

// This build only reads blobs: these three touch nothing and fail with kVemoFailed.
TESSARO_API _VemoResult VemoAnalyze(const _nib_Image* image, _VemoMeta* meta);
TESSARO_API _VemoResult VemoGetSerializedSize(const _VemoMeta* meta, uint32_t* size);
TESSARO_API _VemoResult VemoSerializeMeta(const _VemoMeta* meta, uint8_t* buf, uint32_t size);

TESSARO_END_C

#ifdef __cplusplus

// The three blocks of a blob on their own, with C++ symbol names. Each parser reads the block that
// `buf` begins with, overwrites its outputs without freeing them and reports the block's length in
// `consumed`. The dumps go to standard output.

// The face block. After a failure the outputs own nothing; disposing of them leaves the counts.
TESSARO_API _VemoResult VemoKvintParse(const uint8_t* buf, uint32_t size, _FaceMeta& faceMeta,
                                       Kvint_ClusterSubject& subject,
                                       _VemoKvintMetaArray& faceScores, uint32_t& consumed);
TESSARO_API void VemoKvintDisposeMeta(_FaceMeta& faceMeta, _VemoKvintMetaArray& faceScores);
TESSARO_API void VemoKvintDump(const _FaceMeta& faceMeta, Kvint_ClusterSubject subject,
                               const _VemoKvintMetaArray& faceScores);

// The feature block. The frames before one that fails stay read.
TESSARO_API _VemoResult VemoZymLibParse(const uint8_t* buf, uint32_t size,
                                        _ZymEngineVersion& simlEngine, _ZymMetaVersion& simlVersion,
                                        _ZymMetaSimilarity& similarity,
                                        _ZymEngineVersion& repmEngine, _ZymMetaVersion& repmVersion,
                                        _ZymMetaRepresentative& representative,
                                        _ZymEngineVersion& clblEngine, _ZymMetaVersion& clblVersion,
                                        _ZymMetaColorLabel& colorLabel, uint32_t& consumed);
TESSARO_API _VemoResult VemoZymLibSerialize(
    const _ZymEngineVersion& simlEngine, const _ZymMetaVersion& simlVersion,
    const _ZymMetaSimilarity& similarity, const _ZymEngineVersion& repmEngine,
    const _ZymMetaVersion& repmVersion, const _ZymMetaRepresentative& representative,
    const _ZymEngineVersion& clblEngine, const _ZymMetaVersion& clblVersion,
    const _ZymMetaColorLabel& colorLabel, uint8_t* buf, uint32_t size, uint32_t& written);
TESSARO_API uint32_t VemoZymLibGetSerializedSize(const _ZymMetaSimilarity& similarity,
                                                 const _ZymMetaRepresentative& representative,
                                                 const _ZymMetaColorLabel& colorLabel);
TESSARO_API void VemoZymLibDump(const _ZymMetaSimilarity& similarity,
                                const _ZymMetaRepresentative& representative,
                                const _ZymMetaColorLabel& colorLabel);

// Computes the content of a feature block from an RGB image (kVemoBadArgument for any other) and
// the faces that were found in it. The records before one that fails stay computed.
TESSARO_API _VemoResult VemoZymLibAnalyze(
    const _nib_Image* image, _ZymEngineVersion& simlEngine, _ZymMetaVersion& simlVersion,
    _ZymMetaSimilarity& similarity, _ZymEngineVersion& repmEngine, _ZymMetaVersion& repmVersion,
    _ZymMetaRepresentative& representative, _ZymEngineVersion& clblEngine,
    _ZymMetaVersion& clblVersion, _ZymMetaColorLabel& colorLabel, const _FaceMeta& faceMeta);

// The attention-area block.
TESSARO_API _VemoResult VemoVogLibParse(const uint8_t* buf, uint32_t size,
                                        _VogAttentionAreaArray& areaArray, _VogLibVersion& version,
                                        uint16_t& width, uint16_t& height, uint32_t& consumed);
TESSARO_API void VemoVogLibDisposeMeta(_VogAttentionAreaArray& areaArray);
TESSARO_API void VemoVogLibDump(const _VogAttentionAreaArray& areaArray);

#endif
