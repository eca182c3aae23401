// The frames of a container: walking, finding, checking and decoding them.
#pragma once

#include <array>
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

// An ELYR payload holds three parts, each a u32 length and its bytes.
inline constexpr uint32_t kTextLengthsSize = 3 * sizeof(uint32_t);

// The lengths of the three parts of an ELYR payload, as far as the parts before leave room for
// them; the others are 0.
using TextLengths = std::array<uint32_t, 3>;

struct Frame {
  uint32_t offset;
  ZELKAFrameHeader header;
  // What readRecord() took from the payload for checkFrame() and decodeFrame(): the payload, where
  // they read it, valid until the source fetches again; and the lengths of ELYR parts.
  ByteSpan payload;
  TextLengths textLengths{};

  ZELKAFrameType type() const { return typeOf(header); }
  uint32_t length() const { return kFrameHeaderSize + header.payloadSize; }
  uint32_t end() const { return offset + length(); }
  uint32_t payloadOffset() const { return offset + kFrameHeaderSize; }
};

// The frame at `offset`; none where the container ends. The next one is at its end(). Of the
// payload only its last byte is read, to learn that it is all there.
std::optional<Frame> frameAt(ByteSource& source, uint32_t offset);

// Reads what checkFrame() and decodeFrame() need of the payload: none of it, all of it when it is
// 1024 bytes or fewer, or the three lengths of ELYR. False when a callback does not deliver them:
// the frame is then as incomplete as one whose last byte is missing.
bool readRecord(ByteSource& source, Frame& frame);

// A timeline is the only payload that a call needs whole. The longest of a real song is tens of KiB
// (the frame takes 66 bytes with its 20-byte header, 58 for each zone, 4 for each event category
// and 10 for each event, and a song has a few thousand events), so 4 MiB, room for 400,000 events,
// is far beyond any; it also keeps the memory that a false size can make a callback's reader hold,
// and the reads that it asks for, small.
inline constexpr uint32_t kLongestFetchedPayload = 4 << 20;

// The whole payload, valid until the source fetches again. None when a callback does not deliver
// it or when it is longer than kLongestFetchedPayload, as for a frame that is not all there; in
// memory, where it costs nothing, a payload of any length is taken.
std::optional<ByteSpan> wholePayload(ByteSource& source, const Frame& frame);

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
