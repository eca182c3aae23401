// The jyx functions that need no slot.

#include <cstring>

#include "music/timeline/Harmony.h"
#include "tessaro/Jyx.h"

using namespace tessaro::music;

namespace {

// By JYXFrameKind.
constexpr ZELKAFrameType kTypeOfKind[] = {kZelkaFrameELYR, kZelkaFrameSTMM};

// A container that cannot be read is reported as having no timeline; codes without a case here
// become kJyxFailed.
JYXStatus fromContainer(int status) {
  switch (status) {
    case kZelkaOk: return kJyxOk;
    case kZelkaInvalidArgument: return kJyxInvalidArgument;
    case kZelkaFormatError: return kJyxNoTimeline;
    default: return kJyxFailed;
  }
}

JYXFrameInfo describe(const ZELKAFrameInfo& frame, uint32_t kind) {
  // Cleared first, so that the text fields read 0 for a timeline frame.
  JYXFrameInfo info{};
  info.offset = frame.offset;
  info.length = frame.length;
  std::memcpy(info.tag, frame.header.tag, sizeof info.tag);
  std::memcpy(info.owner, frame.header.owner, sizeof info.owner);
  std::memcpy(info.word, frame.header.word, sizeof info.word);
  info.version = frame.header.version;
  info.secondId = frame.header.secondId;
  info.payloadSize = frame.header.payloadSize;
  // The payload is the end of the frame, so its start is counted back from there: a frame of 100
  // bytes with a payload of 80 has it at offset 20.
  info.payloadOffset = frame.length - frame.header.payloadSize;
  if (kind == kJyxTextFrame) {
    const ZELKATextParts& parts = frame.payload.elyr;
    info.offset1 = parts.offset1;
    info.length1 = parts.length1;
    info.offset2 = parts.offset2;
    info.length2 = parts.length2;
    info.length3 = parts.length3;
    info.offset3 = parts.offset3;
    // Runs to the end of the frame and does not depend on length3: with a length of 100 and
    // offset3 at 70, 30 bytes remain.
    info.remaining3 = frame.length - parts.offset3;
  }
  return info;
}

// Source stands for a buffer and its size or for a read callback and its user pointer. It comes
// last here so that the pack can be deduced, but goes first in the container's call.
template <typename CountByType, typename... Source>
int frameCount(CountByType countByType, uint32_t kind, uint32_t* count, Source... source) {
  // Must precede the table lookup below; as kind is unsigned, the upper bound is enough.
  if (kind > kJyxTimelineFrame) return kJyxInvalidArgument;
  return fromContainer(countByType(source..., kTypeOfKind[kind], count));
}

template <typename InfoByType, typename... Source>
int frameInfo(InfoByType infoByType, uint32_t kind, uint32_t index, JYXFrameInfo* info,
              Source... source) {
  if (kind > kJyxTimelineFrame || !info) return kJyxInvalidArgument;
  ZELKAFrameInfo frame;
  const JYXStatus status = fromContainer(infoByType(source..., kTypeOfKind[kind], index, &frame));
  // The caller's record is written only on success and otherwise keeps its old contents.
  if (status == kJyxOk) *info = describe(frame, kind);
  return status;
}

// Value is deduced from both arguments, so the optional and the output must hold exactly the same
// type. An empty value and a null output give the same error.
template <typename Value>
int deliver(std::optional<Value> value, Value* output) {
  if (!value || !output) return kJyxInvalidArgument;
  *output = *value;
  return kJyxOk;
}

}  // namespace

const char* jyxGetVersion() { return "1.0.0.20120821"; }

int jyxGetFrameCount(const uint8_t* buffer, uint32_t size, uint32_t kind, uint32_t* count) {
  return frameCount(ZELKAReadGetFrameCountByType, kind, count, buffer, size);
}

int jyxGetFrameCount2(ZELKAReadCallback read, void* user, uint32_t kind, uint32_t* count) {
  return frameCount(ZELKAReadGetFrameCountByType2, kind, count, read, user);
}

int jyxGetFrameInfo(const uint8_t* buffer, uint32_t size, uint32_t kind, uint32_t index,
                    JYXFrameInfo* info) {
  return frameInfo(ZELKAReadGetFrameInfoByType, kind, index, info, buffer, size);
}

int jyxGetFrameInfo2(ZELKAReadCallback read, void* user, uint32_t kind, uint32_t index,
                     JYXFrameInfo* info) {
  return frameInfo(ZELKAReadGetFrameInfoByType2, kind, index, info, read, user);
}

int jyxGetAbsoluteToneNumber(uint32_t tonic, uint32_t mode, int32_t degree, uint32_t accidental,
                             uint8_t* tone) {
  return deliver(absoluteTone(tonic, mode, degree, accidental), tone);
}

int jyxGetNumSharpFlat(uint32_t tonic, uint32_t mode, int8_t* count) {
  return deliver(keySignature(tonic, mode), count);
}
