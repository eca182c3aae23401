// The blob as a whole: its header and trailer, and the order of its three blocks.

#include <algorithm>
#include <cstring>

#include "photometa/BlobFormat.h"
#include "photometa/Reading.h"

using namespace tessaro;

namespace {

// Opens a metadata blob, checks its frame and hands its three blocks in turn to their parsers.
// VemoParseMeta fills a record that owns what the parsers allocate, VemoDumpMeta prints it, and
// VemoDisposeMeta must release it. The blocks have no table of their places, so each parser
// reports how much it consumed and the next starts there. Analysing and serializing always fail,
// without touching their arguments.
constexpr const char* kNullRecord = "pMeta == NULL";
constexpr const char* kDisabled = "disabled in this build";

bool matches(ByteSpan bytes, std::string_view text) {
  // The form with four iterators also compares lengths, so a shorter or longer span is no match.
  return std::equal(bytes.begin(), bytes.end(), text.begin(), text.end());
}

// What is wrong with the signature, size or trailer, or null.
const char* findFrameError(ByteSpan bytes) {
  // The least size is 28 + 4 = 32 bytes, which lets the signature and the size be read below
  // without further tests.
  if (bytes.size() < blob::kHeaderSize + blob::kTrailer.size()) {
    return "getSerializedHeaderFooterSize() > bufSize";
  }
  ByteReader in(bytes);
  if (!matches(in.bytes(blob::kSignature.size()), blob::kSignature)) {
    return "invalid signature at the begining";
  }
  const uint32_t totalSize = in.u32be();
  // The buffer may be longer than the blob. With 100 bytes and a total size of 80, the trailer is
  // looked for in bytes 76 to 79.
  if (totalSize > bytes.size()) return "bufSize < totalSize";
  // The first test must come first, as taking the last 4 bytes of a shorter span is undefined.
  if (totalSize < blob::kTrailer.size() ||
      !matches(bytes.first(totalSize).last(blob::kTrailer.size()), blob::kTrailer)) {
    return "invalid signature at the end";
  }
  return nullptr;
}

_VemoResult parseBlocks(ByteReader& in, _VemoMeta& meta) {
  uint32_t consumed = 0;
  _VemoResult result = VemoKvintParse(in.rest().data(), in.remaining(), meta.faceMeta, meta.subject,
                                      meta.faceScores, consumed);
  // A failure leaves the earlier blocks' allocations in the record for VemoParseMeta to release.
  if (result.code != kVemoOk) return result;
  in.skip(consumed);

  result = VemoZymLibParse(in.rest().data(), in.remaining(), meta.similarityEngineVersion,
                           meta.similarityMetaVersion, meta.similarity,
                           meta.representativeEngineVersion, meta.representativeMetaVersion,
                           meta.representative, meta.colorLabelEngineVersion,
                           meta.colorLabelMetaVersion, meta.colorLabel, consumed);
  if (result.code != kVemoOk) return result;
  in.skip(consumed);

  return VemoVogLibParse(in.rest().data(), in.remaining(), meta.attentionAreas, meta.vogVersion,
                         meta.imageWidth, meta.imageHeight, consumed);
}

}  // namespace

const _VemoVersion* VemoGetVersion() {
  // Static storage keeps the returned pointer valid for the whole run, and the caller must not
  // free it.
  static constexpr _VemoVersion kVersion{
      .major = 1, .minor = 4, .metaVersion = blob::kMetaVersion, .flags = 3, .build = 0x12102500};
  return &kVersion;
}

_VemoResult VemoParseMeta(uint32_t size, const uint8_t* buf, _VemoMeta* meta) {
  if (!meta) return vemoFailure(kVemoBadArgument, kNullRecord);
  // Cleared before the other tests, so the record can be disposed of after any failure. Pointers
  // it held before are lost, so a record in use must be disposed of first.
  std::memset(meta, 0, sizeof *meta);
  if (!buf || size == 0) return vemoFailure(kVemoBadArgument, "bufSize == 0 || pBuf == NULL");
  if (const char* error = findFrameError({buf, size})) return vemoFailure(kVemoFailed, error);

  ByteReader in({buf, size});
  // Passes over the signature and total size, which findFrameError has already checked.
  in.skip(blob::kSignature.size() + sizeof(uint32_t));
  meta->version = {in.u8(), in.u8(), in.u8(), in.u8(), in.u32be()};
  // Nothing has been allocated yet, so this returns without disposing and leaves the version it
  // read in the record.
  if (meta->version.metaVersion < blob::kOldestMetaVersion ||
      meta->version.metaVersion > blob::kMetaVersion) {
    return vemoFailure(kVemoBadMetaVersion, "invalid meta version");
  }
  for (uint32_t& word : meta->reserved) word = in.u32be();

  if (const _VemoResult result = parseBlocks(in, *meta); result.code != kVemoOk) {
    // This zeroes the whole record, so after a failed block even the version is gone.
    VemoDisposeMeta(meta);
    return result;
  }
  return vemoSuccess();
}

_VemoResult VemoDisposeMeta(_VemoMeta* meta) {
  if (!meta) return vemoFailure(kVemoBadArgument, kNullRecord);
  // The arrays must be released before the memset wipes their pointers.
  VemoKvintDisposeMeta(meta->faceMeta, meta->faceScores);
  VemoVogLibDisposeMeta(meta->attentionAreas);
  std::memset(meta, 0, sizeof *meta);
  return vemoSuccess();
}

_VemoResult VemoDumpMeta(const _VemoMeta* meta) {
  if (!meta) return vemoFailure(kVemoBadArgument, kNullRecord);
  VemoKvintDump(meta->faceMeta, meta->subject, meta->faceScores);
  VemoZymLibDump(meta->similarity, meta->representative, meta->colorLabel);
  VemoVogLibDump(meta->attentionAreas);
  return vemoSuccess();
}

_VemoResult VemoAnalyze(const _nib_Image*, _VemoMeta*) {
  return vemoFailure(kVemoFailed, kDisabled);
}

_VemoResult VemoGetSerializedSize(const _VemoMeta*, uint32_t*) {
  return vemoFailure(kVemoFailed, kDisabled);
}

_VemoResult VemoSerializeMeta(const _VemoMeta*, uint8_t*, uint32_t) {
  return vemoFailure(kVemoFailed, kDisabled);
}
