#pragma once

#include <memory>
#include <span>

#include "base/Allocation.h"
#include "base/ByteReader.h"
#include "clustering/ClusterTree.h"
#include "clustering/GruvaDebug.h"
#include "clustering/GruvaProgressObserver.h"
#include "clustering/NibMutex.h"

namespace tessaro::clustering {

// What saved state begins with (docs/clustering-state.md).
struct GruvaSerializedHeader {
  uint8_t endianFlag;
  uint8_t algorithmType;
  uint8_t reserved[2];
  uint32_t size;  // of the whole state
  char libName[12];
  char algoVersion[16];
  char baseVersion[16];
};
static_assert(sizeof(GruvaSerializedHeader) == 52);

// The frame around a clustering algorithm. Its public operations, which tessaro/Gruva.h describes,
// check the life cycle, hold the mutex, turn a failed allocation into a status and record failures;
// an algorithm overrides the protected ones and does only its own work.
class GruvaAlgo {
 public:
  virtual ~GruvaAlgo() = default;

  const _GruvaLibInfo* GetLibInfo();
  _nib_Result Initialize();
  _nib_Result Finalize();
  _nib_Result SetParam(const void* param);
  const void* GetParam();
  _nib_Result PrepareInsert(uint32_t count);
  _nib_Result InsertContent(const _GruvaContent* content, GruvaProgressObserver& observer);
  _nib_Result RemoveContent(uint32_t contentId);
  _nib_Result RemoveAllContents();
  _nib_Result DoClustering(GruvaProgressObserver& observer);
  _GruvaCluster* GetClusterData();
  const _GruvaError* GetLastError() const;
  uint32_t GetLocalDataSize();
  _nib_Result SerializeLocalData(uint8_t* buffer, uint32_t size);
  _nib_Result ParseLocalData(const uint8_t* buffer, uint32_t size);

 protected:
  virtual void setLibInfo(_GruvaLibInfo& info) const = 0;
  virtual _nib_Result initialize() = 0;
  virtual _nib_Result finalize() = 0;
  virtual _nib_Result setParam(const void* param) = 0;
  virtual const void* getParam() const = 0;
  virtual _nib_Result insertContent(const _GruvaContent& content, GruvaProgressObserver&) = 0;
  // Starts without a result. The one that it sets is kept only when it succeeds.
  virtual _nib_Result doClustering(GruvaProgressObserver& observer) = 0;
  virtual _nib_Result prepareInsert(uint32_t /*count*/) { return kNibNotImplemented; }
  virtual _nib_Result removeContent(uint32_t /*contentId*/) { return kNibNotImplemented; }
  virtual _nib_Result removeAllContents() { return kNibNotImplemented; }
  virtual _GruvaCluster* getClusterData() const { return result_.get(); }
  virtual uint32_t getLocalDataSize() const { return 0; }
  virtual _nib_Result serializeLocalData(std::span<uint8_t>) { return kNibUnsupported; }
  virtual _nib_Result parseLocalData(ByteSpan) { return kNibUnsupported; }

  void setResult(ClusterTree result) { result_ = std::move(result); }

  // Returns `status`. Unless it is kNibOk, `message` is recorded under the caller's file and line.
  _nib_Result report(_nib_Result status, const char* message, const char* file = __builtin_FILE(),
                     uint32_t line = __builtin_LINE());

  // Runs a step that can fail only for want of memory, and records `message` if it does.
  template <typename Step>
  _nib_Result allocating(const char* message, Step step, const char* file = __builtin_FILE(),
                         uint32_t line = __builtin_LINE()) {
    return report(tryAllocating(step) ? kNibOk : kNibOutOfMemory, message, file, line);
  }

  // The endian flag of saved state, which despite the name is 1 on a little-endian host.
  static constexpr uint8_t isBigEndian() { return std::endian::native == std::endian::little; }
  static constexpr uint32_t getHeaderSize() { return sizeof(GruvaSerializedHeader); }
  // These return the size of the header, or 0 when the buffer is too small.
  uint32_t serializeHeader(std::span<uint8_t> buffer, uint8_t algorithmType);
  uint32_t parseHeader(ByteSpan buffer, GruvaSerializedHeader& header);

 private:
  template <typename Operation>
  _nib_Result locked(Operation operation);
  template <typename Query>
  auto lockedQuery(const char* failure, Query query);
  template <typename Operation>
  _nib_Result observed(GruvaProgressObserver& observer, Operation operation);

  bool initialized_ = false;
  _GruvaLibInfo libInfo_{};
  ClusterTree result_;
  std::unique_ptr<GruvaDebug> debug_;
  nib_Mutex mutex_;
};

}  // namespace tessaro::clustering

struct GruvaHandle {
  std::unique_ptr<tessaro::clustering::GruvaAlgo> algo;
};
