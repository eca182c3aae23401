// Finds a container in the body of an ID3v2 GEOB frame: an encoding byte, the MIME type, a file
// name, a description and the object itself.

#include "base/Allocation.h"
#include "music/container/Frame.h"

using namespace tessaro;
using namespace tessaro::music;

namespace {

constexpr char kMimeType[] = "application/zelka";
constexpr size_t kShortestBody = 1 + sizeof kMimeType;
constexpr uint32_t kCallbackLookahead = 256;
constexpr uint8_t kUtf16Encodings[] = {1, 2};

bool equalsIgnoringCase(uint8_t stored, char lower) {
  return (stored >= 'A' && stored <= 'Z' ? stored - 'A' + 'a' : stored) == lower;
}

void skipText(ByteReader& in, size_t unitSize) {
  while (in.ok() && !isZero(in.bytes(unitSize))) {
  }
}

// Taggers describe the object as "USR_ZELKA" in one of five encodings, with or without a byte-order
// mark. Stepping over the texts finds the object behind each of those headers and behind any other.
std::optional<uint32_t> objectOffset(ByteSpan body) {
  ByteReader in(body);
  const size_t unitSize = isAmong(kUtf16Encodings, in.u8()) ? 2 : 1;
  const ByteSpan mimeType = in.bytes(sizeof kMimeType);
  if (!std::equal(mimeType.begin(), mimeType.end(), kMimeType, equalsIgnoringCase)) {
    return std::nullopt;
  }
  skipText(in, unitSize);  // the file name
  skipText(in, unitSize);  // the description
  if (!in.ok()) return std::nullopt;
  return static_cast<uint32_t>(in.position());
}

bool beginsWithKnownTag(ByteSpan body) {
  ByteReader in(body);
  return typeOf(readFrameHeader(in)) != kZelkaFrameUnknown;
}

int locate(ByteSource source, uint32_t* offset) {
  if (!source.isValid() || !offset) return kZelkaInvalidArgument;
  return guarded(kZelkaFailed, [&] {
    const bool inMemory = !source.memory().empty();
    const ByteSpan body = inMemory ? source.memory() : source.fetch(0, kCallbackLookahead);
    if (body.size() < kShortestBody) return kZelkaInvalidArgument;

    const std::optional<uint32_t> object = objectOffset(body);
    const bool isBare = inMemory ? frameAt(source, 0).has_value() : beginsWithKnownTag(body);
    if (!object && !isBare) return kZelkaFormatError;
    *offset = object.value_or(0);
    return kZelkaOk;
  });
}

}  // namespace

int ZELKAReadGetZelkaFromGeobFrame(const uint8_t* body, uint32_t size, uint32_t* offset) {
  return locate({body, size}, offset);
}

int ZELKAReadGetZelkaFromGeobFrame2(ZELKAReadCallback read, void* user, uint32_t* offset) {
  return locate({read, user}, offset);
}
