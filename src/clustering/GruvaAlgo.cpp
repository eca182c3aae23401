#include "clustering/GruvaAlgo.h"

#include <cstring>
#include <string_view>

namespace tessaro::clustering {
namespace {

constexpr char kBaseVersion[] = "2.2.11107.12101";
constexpr float kStarted = 0;
constexpr float kFinished = 1;

template <size_t size>
void fillField(char (&field)[size], std::string_view text) {
  text.copy(field, size);
}

}  // namespace

_nib_Result GruvaAlgo::report(_nib_Result status, const char* message, const char* file,
                              uint32_t line) {
  if (status != kNibOk && debug_) debug_->ErrorOut(file, line, message);
  return status;
}

template <typename Operation>
_nib_Result GruvaAlgo::locked(Operation operation) {
  if (!initialized_) return kNibNotInitialized;
  if (!mutex_.Lock()) return report(kNibLockFailed, "m_mutex.Lock() failed\n");
  const _nib_Result status = guarded(kNibOutOfMemory, operation);
  mutex_.Unlock();
  return status;
}

// For the operations that answer with a value, which is null or 0 when they fail.
template <typename Query>
auto GruvaAlgo::lockedQuery(const char* failure, Query query) {
  decltype(query()) answer{};
  locked([&] {
    answer = query();
    return report(answer ? kNibOk : kNibNoData, failure);
  });
  return answer;
}

template <typename Operation>
_nib_Result GruvaAlgo::observed(GruvaProgressObserver& observer, Operation operation) {
  return locked([&] {
    observer.UpdateProgress(kStarted);
    const _nib_Result status = operation();
    observer.UpdateProgress(kFinished);
    return status;
  });
}

const _GruvaLibInfo* GruvaAlgo::GetLibInfo() {
  libInfo_.baseVersion = kBaseVersion;
  setLibInfo(libInfo_);
  return &libInfo_;
}

_nib_Result GruvaAlgo::Initialize() {
  initialized_ = false;
  result_.reset();
  if (!mutex_.Create()) return report(kNibMutexNotCreated, "m_mutex.Create() failed\n");
  if (!mutex_.Lock()) return report(kNibLockFailed, "m_mutex.Lock() failed\n");
  GetLibInfo();
  debug_ = make<GruvaDebug>();
  const _nib_Result status = debug_ ? report(initialize(), "initialize() failed\n")
                                    : report(kNibOutOfMemory, "GRUVA_NEW GruvaDebug() failed\n");
  initialized_ = status == kNibOk;
  mutex_.Unlock();
  if (!initialized_) {
    debug_.reset();
    mutex_.Destroy();
  }
  return status;
}

_nib_Result GruvaAlgo::Finalize() {
  const _nib_Result status = locked([&] {
    initialized_ = false;
    const _nib_Result finalized = report(finalize(), "finalize() failed.\n");
    result_.reset();
    debug_.reset();
    return finalized;
  });
  if (!initialized_) mutex_.Destroy();
  return status;
}

_nib_Result GruvaAlgo::SetParam(const void* param) {
  return locked([&] {
    if (!param) return report(kNibInvalidArgument, "SetParam() failed. (pParam == NULL)\n");
    return report(setParam(param), "setParam() failed.\n");
  });
}

const void* GruvaAlgo::GetParam() {
  return lockedQuery("getParam() failed.\n", [&] { return getParam(); });
}

_nib_Result GruvaAlgo::PrepareInsert(uint32_t count) {
  return locked([&] { return report(prepareInsert(count), "prepareInsert() failed.\n"); });
}

_nib_Result GruvaAlgo::InsertContent(const _GruvaContent* content,
                                     GruvaProgressObserver& observer) {
  return observed(observer, [&] {
    if (!content) {
      return report(kNibInvalidArgument, "InsertContent() failed. (pContent == NULL)\n");
    }
    return report(content->data ? insertContent(*content, observer) : kNibInvalidArgument,
                  "insertContent() failed.\n");
  });
}

_nib_Result GruvaAlgo::RemoveContent(uint32_t contentId) {
  return locked([&] { return report(removeContent(contentId), "removeContent() failed.\n"); });
}

_nib_Result GruvaAlgo::RemoveAllContents() {
  return locked([&] { return report(removeAllContents(), "removeAllContents() failed.\n"); });
}

_nib_Result GruvaAlgo::DoClustering(GruvaProgressObserver& observer) {
  return observed(observer, [&] {
    result_.reset();
    const _nib_Result status = guarded(kNibOutOfMemory, [&] { return doClustering(observer); });
    if (status != kNibOk) result_.reset();
    return report(status, "doClustering() failed.\n");
  });
}

_GruvaCluster* GruvaAlgo::GetClusterData() {
  return lockedQuery("getClusterData() failed.\n", [&] { return getClusterData(); });
}

const _GruvaError* GruvaAlgo::GetLastError() const {
  return initialized_ ? debug_->GetLastError() : nullptr;
}

uint32_t GruvaAlgo::GetLocalDataSize() {
  return lockedQuery("getLocalDataSize() failed. \n", [&] { return getLocalDataSize(); });
}

_nib_Result GruvaAlgo::SerializeLocalData(uint8_t* buffer, uint32_t size) {
  return locked([&] {
    if (!buffer || size == 0) {
      return report(kNibInvalidArgument,
                    "SerializeLocalData() failed. (pBuf == NULL or size == 0)\n");
    }
    return report(serializeLocalData({buffer, size}), "serializeLocalData() failed.\n");
  });
}

_nib_Result GruvaAlgo::ParseLocalData(const uint8_t* buffer, uint32_t size) {
  return locked([&] {
    if (!buffer || size == 0) {
      return report(kNibInvalidArgument, "ParseLocalData() failed. (pBuf == NULL or size == 0)\n");
    }
    return report(parseLocalData({buffer, size}), "parseLocalData() failed.\n");
  });
}

uint32_t GruvaAlgo::serializeHeader(std::span<uint8_t> buffer, uint8_t algorithmType) {
  if (buffer.size() < getHeaderSize()) {
    report(kNibFailed, "invaild buffer size\n");
    return 0;
  }
  GruvaSerializedHeader header{};
  header.endianFlag = isBigEndian();
  header.algorithmType = algorithmType;
  header.size = getLocalDataSize();
  fillField(header.libName, libInfo_.libName);
  fillField(header.algoVersion, libInfo_.algoVersion);
  fillField(header.baseVersion, libInfo_.baseVersion);
  std::memcpy(buffer.data(), &header, sizeof header);
  return getHeaderSize();
}

uint32_t GruvaAlgo::parseHeader(ByteSpan buffer, GruvaSerializedHeader& header) {
  ByteReader in(buffer);
  header = in.read<GruvaSerializedHeader>(std::endian::native);
  if (!in.ok()) return 0;
  if (header.endianFlag != isBigEndian()) header.size = __builtin_bswap32(header.size);
  if (buffer.size() < header.size) {
    report(kNibFailed, "invalid buffer size\n");
    return 0;
  }
  return getHeaderSize();
}

}  // namespace tessaro::clustering
