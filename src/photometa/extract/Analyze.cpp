// All three feature records of one photo.
#include <memory>
#include <optional>
#include <vector>

#include "base/Allocation.h"
#include "photometa/Reading.h"
#include "tessaro/ZymExtract.h"

using namespace tessaro;

namespace {

// None when the header announces faces that are missing or cannot be converted.
std::optional<std::vector<KvintFaceData>> convertToKvintDataArray(const _FaceMeta& meta) {
  // No entries is a success with an empty list, which differs from the nullopt of a failure.
  if (meta.entryCount == 0) return std::vector<KvintFaceData>();
  if (meta.faceNum == 0 || !meta.faces) return std::nullopt;
  std::vector<KvintFaceData> faces(meta.faceNum);
  for (size_t i = 0; i < faces.size(); ++i) {
    // The null last argument asks for no feature copy, so there are no words to free. One face
    // that fails discards the whole list.
    if (convertToKvintData(meta.imageWidth, meta.imageHeight, &meta.faces[i], &faces[i], nullptr) !=
        kKvintOk) {
      return std::nullopt;
    }
  }
  return faces;
}

// Copies an extractor's result, if it has one, and frees it.
template <typename Record>
bool take(Record* extracted, Record& record) {
  // Ownership is taken before anything else, so the record is freed on return. A null result
  // leaves the target as it was.
  const std::unique_ptr<Record> owner(extracted);
  if (owner) record = *owner;
  return owner != nullptr;
}

}  // namespace

// The similarity record comes first because both later extractors take it as input. A failure
// returns at once, and the outputs filled before it keep their new values.
_VemoResult VemoZymLibAnalyze(const _nib_Image* image, _ZymEngineVersion& simlEngine,
                              _ZymMetaVersion& simlVersion, _ZymMetaSimilarity& similarity,
                              _ZymEngineVersion& repmEngine, _ZymMetaVersion& repmVersion,
                              _ZymMetaRepresentative& representative, _ZymEngineVersion& clblEngine,
                              _ZymMetaVersion& clblVersion, _ZymMetaColorLabel& colorLabel,
                              const _FaceMeta& faceMeta) {
  // The extractors below are told kZymRgb outright, so pixels in another order would be misread.
  if (!image || image->order != kNibRgb) {
    return vemoFailure(kVemoBadArgument, "invalid pImage->order");
  }

  ZymSimlGetVersion(&simlVersion, &simlEngine);
  if (!take(ZymSimlExtract(image->buffer, image->width, image->height, image->pitch, kZymRgb),
            similarity)) {
    return vemoFailure(kVemoFailed, "ZymSimlExtract() failed");
  }

  ZymRepmGetVersion(&repmVersion, &repmEngine);
  const auto faces = guarded(std::nullopt, [&] { return convertToKvintDataArray(faceMeta); });
  if (!faces) return vemoFailure(kVemoFailed, "convertToKvintDataArray() failed");
  // Only points into faces, which must stay alive until the extractor returns.
  const KvintFaceDataArray faceArray{static_cast<uint32_t>(faces->size()), faces->data()};
  if (!take(ZymRepmExtract(image->buffer, image->width, image->height, image->pitch, kZymRgb,
                           &similarity, &faceArray),
            representative)) {
    return vemoFailure(kVemoFailed, "ZymRempExtract() failed");
  }

  ZymClblGetVersion(&clblVersion, &clblEngine);
  // Labels are judged from the similarity record alone, without the pixels.
  if (!take(ZymClblExtract(&similarity), colorLabel)) {
    return vemoFailure(kVemoFailed, "ZymClblExtract() failed");
  }
  return vemoSuccess();
}
