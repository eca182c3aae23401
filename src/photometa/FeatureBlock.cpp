// The blob's second block: the similarity, representative and colour-label frames.

#include <cstdio>
#include <memory>

#include "photometa/Reading.h"

using namespace tessaro;

_VemoResult VemoZymLibParse(const uint8_t* buf, uint32_t size, _ZymEngineVersion& simlEngine,
                            _ZymMetaVersion& simlVersion, _ZymMetaSimilarity& similarity,
                            _ZymEngineVersion& repmEngine, _ZymMetaVersion& repmVersion,
                            _ZymMetaRepresentative& representative, _ZymEngineVersion& clblEngine,
                            _ZymMetaVersion& clblVersion, _ZymMetaColorLabel& colorLabel,
                            uint32_t& consumed) {
  consumed = 0;
  const auto readFrame = [&]<typename Record>(auto parse, uint32_t frameSize,
                                              _ZymEngineVersion& engine, _ZymMetaVersion& version,
                                              Record& record) {
    _ZymFrameHeader header;
    const std::unique_ptr<Record> parsed(parse(buf + consumed, size - consumed, &header));
    if (!parsed) return false;
    engine = header.engineVersion;
    version = header.metaVersion;
    record = *parsed;
    consumed += frameSize;
    return true;
  };

  if (!readFrame(ZymSimlParse, ZymSimlGetSerializedSize(), simlEngine, simlVersion, similarity)) {
    return vemoFailure(kVemoFailed, "ZymSimlParse() failed");
  }
  if (!readFrame(ZymRepmParse, ZymRepmGetSerializedSize(), repmEngine, repmVersion,
                 representative)) {
    return vemoFailure(kVemoFailed, "ZymRepmParse() failed");
  }
  if (!readFrame(ZymClblParse, ZymClblGetSerializedSize(), clblEngine, clblVersion, colorLabel)) {
    return vemoFailure(kVemoFailed, "ZymClblParse() failed");
  }
  return vemoSuccess();
}

_VemoResult VemoZymLibSerialize(
    const _ZymEngineVersion& simlEngine, const _ZymMetaVersion& simlVersion,
    const _ZymMetaSimilarity& similarity, const _ZymEngineVersion& repmEngine,
    const _ZymMetaVersion& repmVersion, const _ZymMetaRepresentative& representative,
    const _ZymEngineVersion& clblEngine, const _ZymMetaVersion& clblVersion,
    const _ZymMetaColorLabel& colorLabel, uint8_t* buf, uint32_t size, uint32_t& written) {
  written = 0;
  if (size < VemoZymLibGetSerializedSize(similarity, representative, colorLabel)) {
    return vemoFailure(kVemoBadArgument, "bufSize < simlSize + repmSize + clblSize");
  }

  if (ZymSimlSerialize(&simlVersion, &simlEngine, &similarity, buf, size) != kNibOk) {
    return vemoFailure(kVemoFailed, "ZymSimlSerialize() failed");
  }
  written += ZymSimlGetSerializedSize();
  if (ZymRepmSerialize(&repmVersion, &repmEngine, &representative, buf + written, size - written) !=
      kNibOk) {
    return vemoFailure(kVemoFailed, "ZymRempSerialize() failed");
  }
  written += ZymRepmGetSerializedSize();
  if (ZymClblSerialize(&clblVersion, &clblEngine, &colorLabel, buf + written, size - written) !=
      kNibOk) {
    return vemoFailure(kVemoFailed, "ZymClblSerialize() failed");
  }
  written += ZymClblGetSerializedSize();
  return vemoSuccess();
}

uint32_t VemoZymLibGetSerializedSize(const _ZymMetaSimilarity&, const _ZymMetaRepresentative&,
                                     const _ZymMetaColorLabel&) {
  return ZymSimlGetSerializedSize() + ZymRepmGetSerializedSize() + ZymClblGetSerializedSize();
}

void VemoZymLibDump(const _ZymMetaSimilarity& similarity,
                    const _ZymMetaRepresentative& representative,
                    const _ZymMetaColorLabel& colorLabel) {
  std::puts("\n*** VemoZymLibDump() ***");
  ZymSimlDump(&similarity, stdout);
  ZymRepmDump(&representative, stdout);
  ZymClblDump(&colorLabel, stdout);
}
