// The frames of a container: walking, finding, checking and decoding them.
#pragma once

#include <optional>
#include <string_view>

#include "music/container/ByteSource.h"
#include "music/container/FindingList.h"

namespace tessaro::music {

inline constexpr uint32_t kFrameHeaderSize = 20;
inline constexpr std::string_view kFormatOwner = "QVRN";

// Where the fields of a frame header lie.
namespace header_at {
inline constexpr int64_t kTag = 0, kOwner = 4, kWord = 8, kVersion = 12, kSecondId = 14,
                         kPayloadSize = 16;
}

inline std::string_view textOf(const char (&field)[4]) { return {field, sizeof field}; }

template <typename Values>
bool isZero(const Values& values) {
  return std::all_of(std::begin(values), std::end(values), [](auto value) { return value == 0; });
}

ZELKAFrameHeader readFrameHeader(ByteReader& in);
ZELKAFrameType typeOf(const ZELKAFrameHeader& header);

struct Frame {
  uint32_t offset;
  ZELKAFrameHeader header;
  ByteSpan payload;  // valid until its source fetches again

  ZELKAFrameType type() const { return typeOf(header); }
  uint32_t length() const { return kFrameHeaderSize + header.payloadSize; }
  uint32_t end() const { return offset + length(); }
};

// The frame at `offset`; none where the container ends. The next one is at its end().
std::optional<Frame> frameAt(ByteSource& source, uint32_t offset);

// Count and find among the frames of one ZELKAFrameType, or among all.
using TypeFilter = std::optional<uint32_t>;
inline constexpr TypeFilter kAnyType;
uint32_t countFrames(ByteSource& source, TypeFilter type);
std::optional<Frame> findFrame(ByteSource& source, TypeFilter type, uint32_t index);

void checkFrame(const Frame& frame, FindingList& findings);
bool hasError(const Frame& frame);

// For a frame without an error.
ZELKAFrameInfo decodeFrame(const Frame& frame);

// One entry of an STMO or STHF payload.
inline constexpr uint32_t kFeatureSize = 4;
ZELKAFeature featureAt(ByteSpan payload, size_t index);

inline constexpr Range kStmoIds{256, 265};
inline constexpr Range kSthfIds{2048, 2087};

}  // namespace tessaro::music
