// Saving and restoring a GruvaTec (docs/clustering-state.md).

#include "clustering/TEC/GruvaTec.h"
#include "clustering/TEC/HostOrder.h"

namespace tessaro::clustering {
namespace {

// Goes into the header on saving and is compared on parsing, so that state of another type is
// refused.
constexpr uint8_t kAlgorithmType = 1;
constexpr size_t kSavedContentSize = 8;
static_assert(sizeof(GruvaTecLeaf) == kSavedContentSize, "Contents are saved as they are");

// Counts in 64 bits, because 600000000 contents already take more bytes than 32 bits can express.
// getLocalDataSize turns such a size into 0.
uint64_t contentBlockSize(uint64_t count) { return sizeof(uint32_t) + kSavedContentSize * count; }

}  // namespace

uint32_t GruvaTec::getLocalDataSize() const {
  const uint64_t size =
      contentBlockSize(contentCount()) + getHeaderSize() + param_.GetSerializedSize();
  return size <= UINT32_MAX ? static_cast<uint32_t>(size) : 0;
}

_nib_Result GruvaTec::serializeLocalData(std::span<uint8_t> buffer) {
  // The blocks follow one another as header, parameters and contents, each starting where the
  // sizes returned so far end.
  const uint32_t headerSize = serializeHeader(buffer, kAlgorithmType);
  if (headerSize == 0) return report(kNibFailed, "serializeHeader() failed\n");
  const uint32_t paramSize = param_.Serialize(buffer.subspan(headerSize));
  // The size is also 0 when no layers are set, so such a state cannot be saved.
  if (paramSize == 0) return report(kNibFailed, "m_pParam->Serialize() failed\n");
  if (!serializeContentVec(buffer.subspan(headerSize + paramSize))) {
    return report(kNibFailed, "serializeContentVec() failed\n");
  }
  return kNibOk;
}

bool GruvaTec::serializeContentVec(std::span<uint8_t> buffer) const {
  if (contentBlockSize(contentCount()) > buffer.size()) return false;
  put(buffer, static_cast<uint32_t>(contentCount()));
  // The two lists together need not be in time order. Parsing puts all of them into pending_,
  // which the next run sorts.
  for (const GruvaTecLeaf& leaf : tree_.leaves()) put(buffer, leaf);
  for (const GruvaTecLeaf& leaf : pending_) put(buffer, leaf);
  return true;
}

_nib_Result GruvaTec::parseLocalData(ByteSpan buffer) {
  initialize();
  GruvaSerializedHeader header{};
  const uint32_t headerSize = parseHeader(buffer, header);
  if (headerSize == 0) return report(kNibFailed, "parseHeader() failed\n");
  // The blocks after the header are read in this host's byte order without swapping, so state from
  // a host of the other order has to be refused.
  if (header.endianFlag != isBigEndian() || header.algorithmType != kAlgorithmType) {
    return kNibFailed;
  }

  uint32_t paramSize = 0;
  // Parse makes room for the layers and may run out of memory, which is reported apart from a
  // block that does not fit.
  const _nib_Result status = allocating(
      "GRUVA_NEW failed\n", [&] { paramSize = param_.Parse(buffer.subspan(headerSize)); });
  if (status != kNibOk) return status;
  if (paramSize == 0) return report(kNibFailed, "m_pParam->Parse() failed\n");
  if (!parseContentVec(buffer.subspan(headerSize + paramSize))) {
    return report(kNibFailed, "parseContentVec() failed\n");
  }
  return kNibOk;
}

bool GruvaTec::parseContentVec(ByteSpan buffer) {
  ByteReader in(buffer);
  const auto count = in.read<uint32_t>(std::endian::native);
  if (!in.ok() || !in.holds(count, kSavedContentSize)) return false;
  // Adds to what is already pending; the loop below fills just the new places at the end.
  const auto makeRoom = [&] { pending_.resize(pending_.size() + count); };
  if (allocating("nibvector PushBack() failed\n", makeRoom) != kNibOk) return false;
  for (GruvaTecLeaf& leaf : std::span(pending_).last(count)) readInto(in, leaf);
  return true;
}

}  // namespace tessaro::clustering
