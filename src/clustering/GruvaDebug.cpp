/*
 * Keeps a bounded chain of error records, each linked to the one before, so that a caller can walk
 * back from the newest.
 */
#include "clustering/GruvaDebug.h"

#include "base/Allocation.h"

namespace tessaro::clustering {
namespace {

constexpr size_t kMaxRecords = 20;

}  // namespace

void GruvaDebug::ErrorOut(const char* file, uint32_t line, const char* message) {
  const std::lock_guard lock(appending_);
  _GruvaError* previous = records_.empty() ? nullptr : &records_.back().error;
  Record* record = guarded(nullptr, [&] {
    return &records_.emplace_back(Record{file, message, {}});
  });
  if (!record) return;
  // Filled in only once the record sits in its list node, because moving a short string would
  // change the address of its characters.
  record->error = {record->file.data(), line, record->message.data(), previous};
  if (records_.size() > kMaxRecords) {
    records_.pop_front();
    records_.front().error.previous = nullptr;
  }
}

const _GruvaError* GruvaDebug::GetLastError() const {
  return records_.empty() ? nullptr : &records_.back().error;
}

}  // namespace tessaro::clustering
