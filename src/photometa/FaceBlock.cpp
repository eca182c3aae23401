// The blob's first block: the scores of the faces, then a QTR block with their records.

#include <algorithm>
#include <bit>
#include <cstdio>
#include <utility>

#include "base/Allocation.h"
#include "base/DecimalText.h"
#include "base/Nullable.h"
#include "photometa/BlobFormat.h"
#include "photometa/Reading.h"

using namespace tessaro;

namespace {

// Reads, prints and releases the face data: a subject number, a list of score pairs, and a QTR
// block with one record for each face. VemoKvintParse first runs readScores, then readQtrBlock,
// which sizes and creates the records in prepareFaces before QTR_ParseQtr fills them. Both arrays
// belong to the caller once parsing succeeds, and VemoKvintDisposeMeta releases them. Scores and
// faces are matched by index alone, and their counts may differ.
constexpr const char* kParse = "VemoKvintParse";

_VemoResult formatError(const char* message) { return vemoFailure(kVemoFailed, message, kParse); }
_VemoResult outOfMemory() { return vemoFailure(kVemoOutOfMemory, kVemoNewFailed, kParse); }

_VemoResult readScores(ByteReader& in, Kvint_ClusterSubject& subject,
                       _VemoKvintMetaArray& faceScores) {
  subject = in.u32be();
  const uint32_t count = in.u32be();
  // The count comes from the blob, so the bytes it promises must be there before memory is asked
  // for: 3 pairs need 3 * 8 = 24.
  if (!in.ok() || !in.holds(count, blob::kScorePairSize)) {
    return formatError("Read buffer size is too small.");
  }
  auto scores = makeArray<_VemoKvintMeta>(count);
  if (!scores) return outOfMemory();
  for (_VemoKvintMeta& pair : std::span(scores.get(), count)) pair = {in.f32be(), in.f32be()};
  // The array is handed over only when complete, so a failure in this method leaves the caller
  // nothing to release.
  faceScores = {count, scores.release()};
  return vemoSuccess(kParse);
}

// One record for each entry, each with room for the largest.
_VemoResult prepareFaces(const _QtrHeader& header, ByteSpan entries, _FaceMeta& faceMeta) {
  uint16_t attributes = 0;
  uint16_t parts = 0;
  uint16_t featureSize = 0;
  // Entries of no bytes would otherwise let a small blob ask for megabytes of records.
  if (header.entryCount > entries.size() ||
      QTR_GetQtrSize(kQtrBigEndianMark, header.entrySize, header.variableOffset, header.entryCount,
                     header.presenceMask, kQtrMaskSize, header.variableMask, kQtrMaskSize,
                     entries.data(), entries.size(), &attributes, &parts, &featureSize) != kQtrOk) {
    return formatError("QTR_GetQtrSize() failed");
  }

  faceMeta.faces = makeArray<_FaceRegion>(header.entryCount).release();
  if (!faceMeta.faces) return outOfMemory();
  // The pointer and the count are set before the records are created. If CreateFaceRegion fails
  // partway, VemoKvintParse passes both on for release.
  faceMeta.faceNum = header.entryCount;
  for (_FaceRegion& face : std::span(faceMeta.faces, faceMeta.faceNum)) {
    if (CreateFaceRegion(attributes, parts, featureSize, &face) != kQtrOk) return outOfMemory();
  }
  return vemoSuccess(kParse);
}

_VemoResult readQtrBlock(ByteReader& in, _FaceMeta& faceMeta) {
  // The header must reach at least through its first three 16-bit fields, 6 bytes, as well as fit
  // in the buffer. A smaller stated size would start the entries inside those fields.
  constexpr size_t kThroughVersion = 3 * sizeof(uint16_t);
  _QtrHeader header;
  if (QTR_GetQtrHeader(kQtrBigEndianMark, in.rest().data(), in.remaining(), &header) != kQtrOk ||
      header.headerSize < kThroughVersion || !in.holds(header.headerSize)) {
    return formatError("QTR_GetQtrHeader() failed");
  }
  in.skip(header.headerSize);

  // A block without entries is valid: no records are made, and faceMeta stays empty.
  if (header.entryCount > 0) {
    const _VemoResult prepared = prepareFaces(header, in.rest(), faceMeta);
    if (prepared.code != kVemoOk) return prepared;
  }
  if (QTR_ParseQtr(&header, in.rest().data(), in.remaining(), &faceMeta) != kQtrOk) {
    return formatError("QTR_ParseQtrData() failed");
  }
  // The product is formed in 64 bits so that a large count and entry size can't wrap and move the
  // reader to a wrong place.
  in.skip(uint64_t{header.entryCount} * header.entrySize);
  return vemoSuccess(kParse);
}

void printPoint(const char* label, _FacePoint point) {
  std::printf("%s : x=%d, y=%d\n", label, point.x, point.y);
}

// The record keeps each angle as the raw bits of a float, so they are reinterpreted, not
// converted: 0x3F800000 means 1.0, not 1065353216.
DecimalText angleText(uint32_t bits) { return DecimalText(std::bit_cast<float>(bits)); }

void printFace(const _FaceRegion& face) {
  std::printf("face area : x=%d, y=%d, w=%d, h=%d\n", face.x, face.y, face.width, face.height);
  printPoint("left  eye", face.leftEye);
  printPoint("right eye", face.rightEye);
  printPoint("left  mouth end", face.leftMouthEnd);
  printPoint("right mouth end", face.rightMouthEnd);
  std::printf("orientation : %d\n", face.orientation);
  std::printf("rotation : %s %s %s\n", angleText(face.rotation3).c_str(),
              angleText(face.rotation2).c_str(), angleText(face.rotation1).c_str());
  std::printf("age : min=%d, max=%d\n", face.ageMin, face.ageMax);
  // The loop runs over the capacity, so slots that an entry left unfilled are printed too.
  for (uint32_t i = 0; i < face.attributeCapacity; ++i) {
    std::printf("attribute : id=%d, score=%d\n", face.attributes[i].id, face.attributes[i].score);
  }
  // The precision limits the read to the field's own size, so the type needs no terminating zero.
  std::printf("feature : size=%d type=%.*s\n", face.featureCapacity,
              static_cast<int>(sizeof face.featureType), face.featureType);
}

}  // namespace

_VemoResult VemoKvintParse(const uint8_t* buf, uint32_t size, _FaceMeta& faceMeta,
                           Kvint_ClusterSubject& subject, _VemoKvintMetaArray& faceScores,
                           uint32_t& consumed) {
  // Earlier contents are overwritten without being released, so the caller must have disposed of
  // them.
  faceMeta = {};
  faceScores = {};
  consumed = 0;

  ByteReader in(spanOf(buf, size));
  _VemoResult result = readScores(in, subject, faceScores);
  if (result.code != kVemoOk) return result;
  result = readQtrBlock(in, faceMeta);
  // The scores were already handed over by then, so they are released together with any records
  // made.
  if (result.code != kVemoOk) VemoKvintDisposeMeta(faceMeta, faceScores);
  // Set after a failed QTR block too, so it is a valid start for the next block only if the result
  // is kVemoOk.
  consumed = in.position();
  return result;
}

void VemoKvintDisposeMeta(_FaceMeta& faceMeta, _VemoKvintMetaArray& faceScores) {
  ReleaseFaceRegionArray(faceMeta.faceNum, &faceMeta.faces);
  // The pointer is set to null as it is taken, so a second call deletes null, which does nothing.
  delete[] std::exchange(faceScores.scores, nullptr);
}

void VemoKvintDump(const _FaceMeta& faceMeta, Kvint_ClusterSubject subject,
                   const _VemoKvintMetaArray& faceScores) {
  std::puts("\n*** VemoKvintDump() ***");
  std::printf("subject : %d\n", subject);
  std::printf("faceNum : %d\n", faceMeta.faceNum);
  for (uint32_t i = 0; faceMeta.faces && i < faceMeta.faceNum; ++i) {
    // A face without a score pair of its own is printed with zeros instead of reading past the
    // array.
    const _VemoKvintMeta scores = i < faceScores.count ? faceScores.scores[i] : _VemoKvintMeta{};
    std::printf("cnt  : %d\n", i);
    printFace(faceMeta.faces[i]);
    std::printf("blurScore: %s\n", DecimalText(scores.blurScore).c_str());
    std::printf("detectionScore: %s\n\n", DecimalText(scores.detectionScore).c_str());
  }
}
