// The frames that carry the three feature records.

#include <algorithm>
#include <utility>

#include "base/Allocation.h"
#include "photometa/ZymHandlers.h"

using namespace tessaro;

namespace {

constexpr _ZymEngineVersion kEngineVersion{1, 1, 0x12030900};
constexpr uint32_t kHeaderSize = ZymFrameHeaderHandler::kSize;

template <typename Record>
struct FrameKind {
  static constexpr uint32_t kSize = kHeaderSize + sizeof(Record);

  const char* signature;
  _ZymMetaVersion version;
  const char* dumpTitle;

  int getVersion(_ZymMetaVersion* metaVersion, _ZymEngineVersion* engineVersion) const {
    if (!metaVersion || !engineVersion) return kNibInvalidArgument;
    *metaVersion = version;
    *engineVersion = kEngineVersion;
    return kNibOk;
  }

  _ZymFrameHeader headerWith(_ZymMetaVersion metaVersion, _ZymEngineVersion engineVersion) const {
    _ZymFrameHeader header{{}, sizeof(Record), metaVersion, engineVersion};
    std::copy_n(signature, sizeof header.signature, header.signature);
    return header;
  }

  Record* parse(const uint8_t* buf, uint32_t size, _ZymFrameHeader* header) const {
    if (!buf || !header) return nullptr;
    *header = headerWith(version, {});
    if (!ZymFrameHeaderHandler(header).Read(buf, size)) return nullptr;
    auto record = make<Record>();
    if (!record || !ZymRecordHandler(record.get()).Read(buf + kHeaderSize, size - kHeaderSize)) {
      return nullptr;
    }
    return record.release();
  }

  int serialize(const _ZymMetaVersion* metaVersion, const _ZymEngineVersion* engineVersion,
                const Record* record, uint8_t* buf, uint32_t size) const {
    if (!metaVersion || !engineVersion || !record || !buf) return kNibInvalidArgument;
    if (size < kSize) return kNibFailed;
    _ZymFrameHeader header = headerWith(*metaVersion, *engineVersion);
    Record body = *record;
    ZymFrameHeaderHandler(&header).Write(buf, size);
    ZymRecordHandler(&body).Write(buf + kHeaderSize, size - kHeaderSize);
    return kNibOk;
  }

  void dispose(Record** record) const {
    if (record) delete std::exchange(*record, nullptr);
  }

  void dump(const Record* record, FILE* stream) const {
    if (!record || !stream) return;
    Record body = *record;
    std::fputs(dumpTitle, stream);
    ZymRecordHandler(&body).Dump(stream);
    std::fputs("-------------------------------\n\n", stream);
  }
};

constexpr FrameKind<_ZymMetaSimilarity> kSiml{"SIML", {2, 0}, "[ZymMetaSimilarity]-------------\n"};
constexpr FrameKind<_ZymMetaRepresentative> kRepm{
    "REPM", {1, 0}, "[ZymMetaRepresentative]---------\n"};
constexpr FrameKind<_ZymMetaColorLabel> kClbl{"CLBL", {1, 0}, "[ZymMetaColorLabel]---------\n"};

}  // namespace

int ZymSimlGetVersion(_ZymMetaVersion* metaVersion, _ZymEngineVersion* engineVersion) {
  return kSiml.getVersion(metaVersion, engineVersion);
}

uint32_t ZymSimlGetSerializedSize() { return kSiml.kSize; }

_ZymMetaSimilarity* ZymSimlParse(const uint8_t* buf, uint32_t size, _ZymFrameHeader* header) {
  return kSiml.parse(buf, size, header);
}

int ZymSimlSerialize(const _ZymMetaVersion* metaVersion, const _ZymEngineVersion* engineVersion,
                     const _ZymMetaSimilarity* record, uint8_t* buf, uint32_t size) {
  return kSiml.serialize(metaVersion, engineVersion, record, buf, size);
}

void ZymSimlDisposeMeta(_ZymMetaSimilarity** record) { kSiml.dispose(record); }

void ZymSimlDump(const _ZymMetaSimilarity* record, FILE* stream) { kSiml.dump(record, stream); }

int ZymRepmGetVersion(_ZymMetaVersion* metaVersion, _ZymEngineVersion* engineVersion) {
  return kRepm.getVersion(metaVersion, engineVersion);
}

uint32_t ZymRepmGetSerializedSize() { return kRepm.kSize; }

_ZymMetaRepresentative* ZymRepmParse(const uint8_t* buf, uint32_t size, _ZymFrameHeader* header) {
  return kRepm.parse(buf, size, header);
}

int ZymRepmSerialize(const _ZymMetaVersion* metaVersion, const _ZymEngineVersion* engineVersion,
                     const _ZymMetaRepresentative* record, uint8_t* buf, uint32_t size) {
  return kRepm.serialize(metaVersion, engineVersion, record, buf, size);
}

void ZymRepmDisposeMeta(_ZymMetaRepresentative** record) { kRepm.dispose(record); }

void ZymRepmDump(const _ZymMetaRepresentative* record, FILE* stream) { kRepm.dump(record, stream); }

int ZymClblGetVersion(_ZymMetaVersion* metaVersion, _ZymEngineVersion* engineVersion) {
  return kClbl.getVersion(metaVersion, engineVersion);
}

uint32_t ZymClblGetSerializedSize() { return kClbl.kSize; }

_ZymMetaColorLabel* ZymClblParse(const uint8_t* buf, uint32_t size, _ZymFrameHeader* header) {
  return kClbl.parse(buf, size, header);
}

int ZymClblSerialize(const _ZymMetaVersion* metaVersion, const _ZymEngineVersion* engineVersion,
                     const _ZymMetaColorLabel* record, uint8_t* buf, uint32_t size) {
  return kClbl.serialize(metaVersion, engineVersion, record, buf, size);
}

void ZymClblDisposeMeta(_ZymMetaColorLabel** record) { kClbl.dispose(record); }

void ZymClblDump(const _ZymMetaColorLabel* record, FILE* stream) { kClbl.dump(record, stream); }
