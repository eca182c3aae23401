// Any bytes are a photo's metadata blob, and whatever parses is framed.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "FuzzTarget.h"
#include "support/BlobBuilder.h"

namespace tessaro::fuzz {
namespace {

// The request comes from the header words that the reader keeps without interpreting them.
_VogParam requestIn(const _VemoMeta& meta) {
  uint8_t bytes[4];
  std::memcpy(bytes, meta.reserved, sizeof bytes);
  const uint32_t slots = std::min<uint32_t>(meta.attentionAreas.numAreas, kVogMaxAreas);
  // Remainders and limits keep each field in its valid range. The ratio runs from 0.1 to 255 /
  // 25.5 = 10, and the limit from 1 to 100. The target runs from -1 to the last slot: with three
  // slots, a byte of 7 gives 7 % 4 - 1 = 2.
  return {.mode = bytes[0] % 6,
          .aspectRatio = std::max(bytes[1] / 25.5f, 0.1f),
          .magnificationLimit = 1.0f + bytes[2] % 100,
          .coef = 0.1f,
          .targetIndex = static_cast<int32_t>(bytes[3] % (slots + 1)) - 1};
}

void frame(const _VemoMeta& meta) {
  const _VogParam param = requestIn(meta);
  _VogResult crop;
  const int status =
      VogSearchFraming(meta.imageWidth, meta.imageHeight, &param, &meta.attentionAreas, &crop);
  // A photo can parse and still be too small to frame. The search must then refuse it, and `crop`
  // is not read, as it was never initialised.
  if (std::min(meta.imageWidth, meta.imageHeight) < kVogMinImageSide) {
    return require(status == kNibInvalidArgument);
  }
  require(status == kNibOk);
  require(crop.x >= 0 && crop.y >= 0 && crop.x + crop.width <= 1 && crop.y + crop.height <= 1);
  // The crop is in fractions of the photo, so its shape needs the sides in pixels: the full width
  // and half the height of 640 x 480 give 240 / 640 = 0.375. The check allows a relative error of
  // a thousandth for rounding.
  const float aspect = crop.height * meta.imageHeight / (crop.width * meta.imageWidth);
  require(std::abs(aspect / param.aspectRatio - 1) < 1e-3f);
}

}  // namespace

std::vector<Bytes> seeds() {
  _FaceAttribute attribute{1, 90};
  _FacePart part{59, 7, 8};
  uint8_t feature[] = {1, 2, 3};
  // The face only points to the locals above, which works because the blobs are built before they
  // go out of scope.
  _FaceRegion face{};
  face.attributeCapacity = face.partCapacity = 1;
  face.attributes = &attribute;
  face.parts = &part;
  face.featureCapacity = sizeof feature;
  face.feature = feature;

  using test::BlobBuilder;
  return {
      BlobBuilder().build(),
      BlobBuilder(480, 640).area(0.1f, 0.2f, 0.3f, 0.6f).area(0.5f, 0.5f, 0.4f, 0.1f, 90).build(),
      BlobBuilder().face(face).face(9, 9, 50, 50).faceArea(0.4f, 0.2f, 0.2f, 0.2f).build()};
}

void run(ByteSpan input) {
  const test::ParsedBlob parsed(input);
  const _VemoMeta& meta = parsed.meta;
  // A refusal must come with a message and leave no half-read metadata behind.
  if (parsed.result.code != kVemoOk) return require(parsed.result.message && parsed.isEmpty());

  require(meta.similarity.ncol32 <= kZymPaletteSize);
  // The records stay in proportion to the blob.
  require(meta.faceMeta.faceNum <= input.size());
  // Counts what the faces claim to hold, so that a few bytes cannot demand huge arrays: a blob of
  // 100 bytes may yield 100 faces and 200 items at most.
  uint64_t items = 0;
  for (const _FaceRegion& face : std::span(meta.faceMeta.faces, meta.faceMeta.faceNum)) {
    items += face.attributeCapacity + face.partCapacity + face.featureCapacity;
  }
  require(items <= 2 * input.size());

  VemoKvintDump(meta.faceMeta, meta.subject, meta.faceScores);
  frame(meta);
}

}  // namespace tessaro::fuzz
