// The leaves of the event tree.
#include <algorithm>

#include "base/Allocation.h"
#include "base/CheckedShims.h"
#include "engine/ImageAnalyzer/DaxImageNode.h"
#include "engine/PhotoRecords.h"
#include "engine/common/DaxLog.h"
#include "engine/common/Status.h"
#include "tessaro/Vemo.h"

namespace tessaro {
namespace {

constexpr char kLogTag[] = "DaxImageMeta";

// Ties the disposal of a parsed record to the lifetime of this object. It cannot be copied, since
// two holders would dispose of the same contents twice.
struct RecordHolder {
  RecordHolder() = default;
  RecordHolder(const RecordHolder&) = delete;
  RecordHolder& operator=(const RecordHolder&) = delete;
  ~RecordHolder() { VemoDisposeMeta(&record); }

  _VemoMeta record{};
};

}  // namespace

// The URLs become strings of the leaf's own, but the blob is only pointed to, so the caller must
// keep it until ParseMeta() has succeeded. An aspect ratio of 2.0 is stored as 0.5.
DaxImageMeta::DaxImageMeta(const _jov_photo_info_t* info, int32_t position)
    : DaxImageNode(NodeType::Photo),
      hasPhotoMeta(info->pPhotoMeta),
      index(position),
      urlS(info->pUrlS),
      urlM(info->pUrlM),
      urlL(info->pUrlL),
      priority(info->nPriority),
      time(static_cast<int32_t>(captureSeconds(*info))),
      latitude(info->dLatitude),
      longitude(info->dLongitude),
      photoMetaRef(info->pPhotoMeta),
      inverseAspect(1.0 / info->dAspectRatio) {}

int DaxImageMeta::ParseMeta(std::pmr::memory_resource* memory) {
  // Makes a repeated call, or one for a photo without a blob, succeed without doing anything.
  if (!hasPhotoMeta || vemoMeta) return kStatusOk;

  // The holder and its reference count share one allocation from `memory`.
  const auto parsed = guarded(nullptr, [memory] {
    return std::allocate_shared<RecordHolder>(std::pmr::polymorphic_allocator<>(memory));
  });
  if (!parsed) {
    DAX_ERROR_AT("DAX_NEW failed\n");
    return kStatusOutOfMemory;
  }
  // A negative size would otherwise be read as a huge one.
  const auto size = static_cast<uint32_t>(std::max(photoMetaRef->nBufferSize, 0));
  const _VemoResult result =
      VemoParseMeta(size, reinterpret_cast<const uint8_t*>(photoMetaRef->pBuffer), &parsed->record);
  // On this path `parsed` is the only owner, so returning disposes of the record. `vemoMeta` stays
  // null and `photoMetaRef` is kept.
  if (result.code != kVemoOk) {
    DAX_ERROR_AT("[%s] %s\n", result.function, result.message);
    return result.code == kVemoOutOfMemory ? kStatusOutOfMemory : kStatusFailed;
  }
  // Points to the record but shares ownership of the holder around it, so the record is disposed
  // of when the last copy of the leaf lets go.
  vemoMeta = {parsed, &parsed->record};
  photoMetaRef = nullptr;
  return kStatusOk;
}

void DaxImageMeta::Dump(FILE* stream, int indent) const {
  const std::string indentation(std::max(indent, 0), '\t');
  const char* tabs = indentation.c_str();
  fprintf_s(stream, "%s[\n", tabs);
  fprintf_s(stream, "%s\turlS/M/L      : %s, %s, %s\n", tabs, urlS.c_str(), urlM.c_str(),
            urlL.c_str());
  fprintf_s(stream, "%s\tpriority/time : %d, %d\n", tabs, priority, time);
  fprintf_s(stream, "%s\thasPhotoMeta  : %s\n", tabs, hasPhotoMeta ? "true" : "false");
  fprintf_s(stream, "%s]\n", tabs);
}

}  // namespace tessaro
