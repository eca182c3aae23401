// The ZELKA functions that count, read and check frames.
#include "tessaro/Zelka.h"

#include "base/Allocation.h"
#include "music/container/Frame.h"

using namespace tessaro;
using namespace tessaro::music;

namespace {

template <typename Body>
int readInto(const void* output, const ByteSource& source, Body body) {
  if (!source.isValid() || !output) return kZelkaInvalidArgument;
  return guarded(kZelkaFailed, body);
}

int frameCount(ByteSource source, TypeFilter type, uint32_t* count) {
  return readInto(count, source, [&] {
    *count = countFrames(source, type);
    return kZelkaOk;
  });
}

int frameType(ByteSource source, uint32_t index, uint32_t* type) {
  return readInto(type, source, [&] {
    const std::optional<Frame> frame = findFrame(source, kAnyType, index);
    if (!frame) return kZelkaInvalidArgument;
    *type = static_cast<uint32_t>(frame->type());
    return kZelkaOk;
  });
}

int frameInfo(ByteSource source, TypeFilter type, uint32_t index, ZELKAFrameInfo* info) {
  return readInto(info, source, [&] {
    std::optional<Frame> frame = findFrame(source, type, index);
    if (!frame || !readRecord(source, *frame)) return kZelkaInvalidArgument;
    if (hasError(*frame)) return kZelkaFormatError;
    *info = decodeFrame(*frame);
    return kZelkaOk;
  });
}

FindingList::Wanted wantedIn(int32_t mode) {
  switch (mode) {
    case kZelkaCheckErrors: return FindingList::Wanted::Errors;
    case kZelkaCheckErrorsAndWarnings: return FindingList::Wanted::ErrorsAndWarnings;
    default: return FindingList::Wanted::Nothing;
  }
}

int checkFormat(ByteSource source, ZELKAFormatError* errors, uint32_t capacity, uint32_t* count,
                int32_t mode) {
  return readInto(count, source, [&] {
    FindingList findings(wantedIn(mode), errors, capacity);
    uint32_t end = 0;
    for (auto frame = frameAt(source, end); frame && readRecord(source, *frame);
         frame = frameAt(source, end)) {
      checkFrame(*frame, findings);
      end = frame->end();
    }
    if (end == 0) findings.add(kZelkaNoFrame, 0);
    if (end < source.memory().size() && !isZero(source.memory().subspan(end))) {
      findings.add(kZelkaTrailingBytes, end);
    }
    *count = findings.count();
    return kZelkaOk;
  });
}

}  // namespace

int ZELKAReadGetTotalFrameCount(const uint8_t* buffer, uint32_t size, uint32_t* count) {
  return frameCount({buffer, size}, kAnyType, count);
}

int ZELKAReadGetTotalFrameCount2(ZELKAReadCallback read, void* user, uint32_t* count) {
  return frameCount({read, user}, kAnyType, count);
}

int ZELKAReadGetFrameType(const uint8_t* buffer, uint32_t size, int32_t index, uint32_t* type) {
  return frameType({buffer, size}, index, type);
}

int ZELKAReadGetFrameType2(ZELKAReadCallback read, void* user, int32_t index, uint32_t* type) {
  return frameType({read, user}, index, type);
}

int ZELKAReadGetFrameInfo(const uint8_t* buffer, uint32_t size, int32_t index,
                          ZELKAFrameInfo* info) {
  return frameInfo({buffer, size}, kAnyType, index, info);
}

int ZELKAReadGetFrameInfo2(ZELKAReadCallback read, void* user, int32_t index,
                           ZELKAFrameInfo* info) {
  return frameInfo({read, user}, kAnyType, index, info);
}

int ZELKAReadGetFrameCountByType(const uint8_t* buffer, uint32_t size, uint32_t type,
                                 uint32_t* count) {
  return frameCount({buffer, size}, type, count);
}

int ZELKAReadGetFrameCountByType2(ZELKAReadCallback read, void* user, uint32_t type,
                                  uint32_t* count) {
  return frameCount({read, user}, type, count);
}

int ZELKAReadGetFrameInfoByType(const uint8_t* buffer, uint32_t size, uint32_t type, uint32_t index,
                                ZELKAFrameInfo* info) {
  return frameInfo({buffer, size}, type, index, info);
}

int ZELKAReadGetFrameInfoByType2(ZELKAReadCallback read, void* user, uint32_t type, uint32_t index,
                                 ZELKAFrameInfo* info) {
  return frameInfo({read, user}, type, index, info);
}

int ZELKAReadCheckFormat(const uint8_t* buffer, uint32_t size, ZELKAFormatError* errors,
                         uint32_t capacity, uint32_t* count, int32_t mode) {
  return checkFormat({buffer, size}, errors, capacity, count, mode);
}

int ZELKAReadCheckFormat2(ZELKAReadCallback read, void* user, ZELKAFormatError* errors,
                          uint32_t capacity, uint32_t* count, int32_t mode) {
  return checkFormat({read, user}, errors, capacity, count, mode);
}
