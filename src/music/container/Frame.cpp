#include "music/container/Frame.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tessaro::music {
namespace {

// In the order of ZELKAFrameType.
constexpr std::array<std::string_view, 10> kTags{"GBPM", "GVNM", "STBF", "STMM", "STSA",
                                                 "STMO", "STHF", "STNM", "ELYR", "VNDM"};

void readText(ByteReader& in, std::span<char> field) {
  const ByteSpan stored = in.bytes(field.size());
  std::copy(stored.begin(), stored.end(), field.begin());
}

bool passes(const Frame& frame, TypeFilter type) {
  return !type || *type == static_cast<uint32_t>(frame.type());
}

uint32_t readFeatures(ByteSpan payload, std::span<ZELKAFeature> entries) {
  const auto count = static_cast<uint32_t>(payload.size() / kFeatureSize);
  for (uint32_t i = 0; i < count; ++i) entries[i] = featureAt(payload, i);
  return count;
}

// The longest payload that the size rules of a kind let through: 256 STMO entries.
constexpr uint32_t kLongestRecord = 1024;
constexpr uint32_t kLengthSize = 4;

// How many of the payload's bytes its check and decoding read: all of one that may pass its size
// rules, none of a longer one, which fails them before anything else is read. The record of a
// timeline or of vendor data holds only where they begin, and ELYR lengths are read one by one.
uint32_t recordLength(const Frame& frame) {
  switch (frame.type()) {
    case kZelkaFrameSTMM:
    case kZelkaFrameVNDM:
    case kZelkaFrameELYR:
    case kZelkaFrameUnknown: return 0;
    default: return frame.header.payloadSize <= kLongestRecord ? frame.header.payloadSize : 0;
  }
}

// Each part is a length and its bytes; a length is read only where the parts before it leave room
// for the lengths that follow, as the check reads them.
bool readTextLengths(ByteSource& source, Frame& frame) {
  const uint32_t size = frame.header.payloadSize;
  if (size < kTextLengthsSize) return true;
  uint32_t room = size - kTextLengthsSize;
  uint32_t at = 0;
  for (uint32_t& length : frame.textLengths) {
    ByteReader in(source.fetch(frame.payloadOffset() + at, kLengthSize));
    length = in.u32be();
    if (!in.ok()) return false;
    if (length > room) break;
    room -= length;
    at += kLengthSize + length;
  }
  return true;
}

ZELKATextParts textPartsOf(const Frame& frame) {
  const auto [length1, length2, length3] = frame.textLengths;
  ZELKATextParts parts{};
  parts.payloadOffset = kFrameHeaderSize;
  parts.length1 = length1;
  parts.offset1 = kFrameHeaderSize + kLengthSize;
  parts.length2 = length2;
  parts.offset2 = parts.offset1 + length1 + kLengthSize;
  parts.length3 = length3;
  parts.offset3 = parts.offset2 + length2 + kLengthSize;
  return parts;
}

}  // namespace

ZELKAFrameHeader readFrameHeader(ByteReader& in) {
  ZELKAFrameHeader header{};
  readText(in, header.tag);
  readText(in, header.owner);
  readText(in, header.word);
  header.version = in.u16be();
  header.secondId = in.u16be();
  header.payloadSize = in.u32be();
  return header;
}

ZELKAFrameType typeOf(const ZELKAFrameHeader& header) {
  const auto known = std::find(kTags.begin(), kTags.end(), textOf(header.tag));
  return known == kTags.end() ? kZelkaFrameUnknown
                              : static_cast<ZELKAFrameType>(known - kTags.begin());
}

std::optional<Frame> frameAt(ByteSource& source, uint32_t offset) {
  ByteReader in(source.fetch(offset, kFrameHeaderSize));
  const ZELKAFrameHeader header = readFrameHeader(in);
  if (!in.ok() || isZero(header.tag)) return std::nullopt;

  const Frame frame{offset, header, {}};
  if (!source.holds(frame.payloadOffset(), header.payloadSize)) return std::nullopt;
  return frame;
}

bool readRecord(ByteSource& source, Frame& frame) {
  const uint32_t length = recordLength(frame);
  frame.payload = source.fetch(frame.payloadOffset(), length);
  if (frame.payload.size() < length) return false;
  return frame.type() != kZelkaFrameELYR || readTextLengths(source, frame);
}

std::optional<ByteSpan> wholePayload(ByteSource& source, const Frame& frame) {
  const uint32_t size = frame.header.payloadSize;
  if (source.memory().empty() && size > kLongestFetchedPayload) return std::nullopt;
  const ByteSpan payload = source.fetch(frame.payloadOffset(), size);
  if (payload.size() < size) return std::nullopt;
  return payload;
}

uint32_t countFrames(ByteSource& source, TypeFilter type) {
  uint32_t count = 0;
  for (auto frame = frameAt(source, 0); frame; frame = frameAt(source, frame->end())) {
    if (passes(*frame, type)) ++count;
  }
  return count;
}

std::optional<Frame> findFrame(ByteSource& source, TypeFilter type, uint32_t index) {
  for (auto frame = frameAt(source, 0); frame; frame = frameAt(source, frame->end())) {
    if (passes(*frame, type) && index-- == 0) return frame;
  }
  return std::nullopt;
}

ZELKAFeature featureAt(ByteSpan payload, size_t index) {
  ByteReader in(payload);
  in.skip(index * kFeatureSize);
  ZELKAFeature feature{};
  feature.id = in.u16be();
  feature.first = in.u8();
  feature.second = in.u8();
  return feature;
}

ZELKAFrameInfo decodeFrame(const Frame& frame) {
  ZELKAFrameInfo info;
  std::memset(&info, 0, sizeof info);  // braces would clear only the first member of the union
  info.offset = frame.offset;
  info.length = frame.length();
  info.header = frame.header;

  ByteReader in(frame.payload);
  auto& out = info.payload;
  switch (frame.type()) {
    case kZelkaFrameGBPM: out.gbpm = in.f32be(); break;
    case kZelkaFrameGVNM:
      for (float& value : out.gvnm) value = in.f32be();
      break;
    case kZelkaFrameSTBF:
      for (uint8_t& value : out.stbf) value = in.u8();
      break;
    case kZelkaFrameSTMM:
    case kZelkaFrameVNDM: out.payloadOffset = kFrameHeaderSize; break;
    case kZelkaFrameSTSA:
      out.stsa.first = in.u32be();
      while (in.remaining() > 0) out.stsa.others[out.stsa.otherCount++] = in.u32be();
      break;
    case kZelkaFrameSTMO: out.stmo.count = readFeatures(frame.payload, out.stmo.entries); break;
    case kZelkaFrameSTHF: out.sthf.count = readFeatures(frame.payload, out.sthf.entries); break;
    case kZelkaFrameSTNM:
      out.stnm.first = in.f32be();
      out.stnm.second = in.u16be();
      break;
    case kZelkaFrameELYR: out.elyr = textPartsOf(frame); break;
    case kZelkaFrameUnknown: break;
  }
  return info;
}

}  // namespace tessaro::music
