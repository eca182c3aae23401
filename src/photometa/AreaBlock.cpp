// The blob's third block: the attention areas and the size of the image they were found in.

#include <cstdio>

#include "base/Allocation.h"
#include "base/DecimalText.h"
#include "photometa/BlobFormat.h"
#include "photometa/Reading.h"

using namespace tessaro;

// Reads a fixed header and then a counted list of areas, which the caller owns and gives back to
// VemoVogLibDisposeMeta. The outputs are cleared before any test, so a failure leaves no areas and
// a `consumed` of 0, though width and height may already be set. VemoVogLibDump prints the last
// value of an area as a direction or a saliency, depending on the face flag.
_VemoResult VemoVogLibParse(const uint8_t* buf, uint32_t size, _VogAttentionAreaArray& areaArray,
                            _VogLibVersion& version, uint16_t& width, uint16_t& height,
                            uint32_t& consumed) {
  areaArray = {};
  width = 0;
  height = 0;
  consumed = 0;
  if (!buf) return vemoFailure(kVemoBadArgument, "pBuf == NULL");

  ByteReader in({buf, size});
  if (!in.holds(blob::kAreaBlockHeaderSize)) {
    return vemoFailure(kVemoBadArgument, "bufSize < VemoVogLibGetSerializedSizeMax(0)");
  }
  readBytes(in, version);
  const uint8_t faceFlag = in.u8();
  const uint8_t count = in.u8();
  width = in.u16be();
  height = in.u16be();
  // Tested before allocating: 2 areas need 2 * 17 = 34 more bytes.
  if (!in.holds(count, blob::kAreaSize)) {
    return vemoFailure(kVemoBadArgument,
                       "bufSize < VemoVogLibGetSerializedSizeMax(areaArray.numAreas)");
  }

  auto areas = makeArray<_VogAttentionArea>(count);
  if (!areas) return vemoFailure(kVemoOutOfMemory, kVemoNewFailed);
  for (_VogAttentionArea& area : std::span(areas.get(), count)) {
    // A braced list is evaluated from left to right, so the reads follow the order of the bytes.
    // Parentheses would not promise that.
    area = {in.f32be(), in.f32be(), in.f32be(), in.f32be(), in.u8()};
  }
  areaArray = {faceFlag, count, areas.release()};
  consumed = in.position();
  return vemoSuccess();
}

void VemoVogLibDisposeMeta(_VogAttentionAreaArray& areaArray) {
  delete[] areaArray.areas;
  // Clearing the array makes a second call harmless, as deleting null does nothing.
  areaArray = {};
}

void VemoVogLibDump(const _VogAttentionAreaArray& areaArray) {
  std::puts("\n*** VemoVogLibDump() ***");
  std::printf("faceFlag = %s\n", areaArray.faceFlag ? "true" : "false");
  std::printf("numAreas = %d\n", areaArray.numAreas);
  for (const _VogAttentionArea& area : std::span(areaArray.areas, areaArray.numAreas)) {
    std::printf("\t nx = %s\n", DecimalText(area.nx).c_str());
    std::printf("\t ny = %s\n", DecimalText(area.ny).c_str());
    std::printf("\t nw = %s\n", DecimalText(area.nw).c_str());
    std::printf("\t nh = %s\n", DecimalText(area.nh).c_str());
    std::printf("\t %s = %d\n", areaArray.faceFlag ? "direction" : "saliency", area.value);
  }
}
