// From a face record in pixels to one that does not depend on the size of the image.
#include <bit>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "tessaro/ZymExtract.h"

namespace {

// Where the items of a face record go, by their ids.
constexpr std::pair<uint8_t, double KvintFaceData::*> kAttributeFields[] = {
    {1, &KvintFaceData::attribute1}, {2, &KvintFaceData::attribute2},
    {3, &KvintFaceData::attribute3}, {6, &KvintFaceData::attribute6},
    {7, &KvintFaceData::attribute7}, {8, &KvintFaceData::attribute8},
};
// Parts with ids not listed here are ignored.
constexpr std::pair<uint8_t, KvintPoint KvintFaceData::*> kPartFields[] = {
    {37, &KvintFaceData::part37},
    {59, &KvintFaceData::rightEye},
    {60, &KvintFaceData::leftEye},
    {61, &KvintFaceData::part61},
};

struct ImageSize {
  float width;
  float height;
};

// The record keeps floats as raw bits in integer fields, so they are reinterpreted, not converted.
float asFloat(uint32_t bits) { return std::bit_cast<float>(bits); }

// The precise value counts unless it is a whole pixel or more above the rounded one.
float bestOf(uint32_t pixels, uint32_t preciseBits) {
  // For 120 pixels a precise 120.6 is used, while 121.0 falls back to 120. There is no lower
  // limit. A NaN fails the comparison and falls back too, and the double 1.0 keeps the sum from
  // wrapping.
  const bool usable = preciseBits != QTR_ABSENT && asFloat(preciseBits) < pixels + 1.0;
  return usable ? asFloat(preciseBits) : static_cast<float>(pixels);
}

// Must run before convertLandmarks, which reads the position and size written here. They are
// fractions of the image: x = 1000 in a width of 4000 gives 0.25.
void convertPose(const _FaceRegion& face, ImageSize image, KvintFaceData& out) {
  out.x = bestOf(face.x, face.preciseX) / image.width;
  out.y = bestOf(face.y, face.preciseY) / image.height;
  out.width = bestOf(face.width, face.preciseWidth) / image.width;
  out.height = bestOf(face.height, face.preciseHeight) / image.height;
  out.rotation3 = asFloat(face.rotation3);
  out.rotation2 = asFloat(face.rotation2);
  out.rotation1 = asFloat(face.rotation1);
}

void convertLandmarks(const _FaceRegion& face, ImageSize image, KvintFaceData& out) {
  // Maps pixels to fractions of the face box. In an image 1000 wide, with the face at 0.2 and 0.4
  // wide, x = 400 becomes (0.4 - 0.2) / 0.4 = 0.5. A point outside the box falls outside 0 to 1.
  const auto inFace = [&](float x, float y) {
    return KvintPoint{(x / image.width - out.x) / out.width,
                      (y / image.height - out.y) / out.height};
  };
  const auto convertEye = [&](_FacePoint eye, KvintPoint& point) {
    // One missing coordinate is enough to leave the point as the caller set it.
    if (eye.x == QTR_ABSENT || eye.y == QTR_ABSENT) return;
    point = inFace(static_cast<float>(eye.x), static_cast<float>(eye.y));
  };
  // The eyes come first, so that the more precise parts replace them.
  convertEye(face.rightEye, out.rightEye);
  convertEye(face.leftEye, out.leftEye);
  // If an id occurs twice, the later part wins.
  for (uint32_t i = 0; i < face.partCapacity; ++i) {
    const _FacePart part = face.parts[i];
    for (const auto& [id, field] : kPartFields) {
      if (part.id == id) out.*field = inFace(asFloat(part.value1), asFloat(part.value2));
    }
  }
}

void convertTraits(const _FaceRegion& face, KvintFaceData& out) {
  for (uint32_t i = 0; i < face.attributeCapacity; ++i) {
    for (const auto& [id, field] : kAttributeFields) {
      if (face.attributes[i].id == id) out.*field = face.attributes[i].score;
    }
  }
  // The ages are taken as a pair; if either is absent, both keep their former values.
  if (face.ageMin != QTR_ABSENT_AGE && face.ageMax != QTR_ABSENT_AGE) {
    out.ageMin = face.ageMin;
    out.ageMax = face.ageMax;
  }
  out.leadingByte = face.leadingByte;
}

KvintStatus copyFeature(const _FaceRegion& face, KvintFaceFeature& out) {
  if (face.featureCapacity == 0 || !face.feature) return kKvintOk;
  // Rounds up to whole words: 10 bytes give 9 / 4 + 1 = 3. Zero has returned above, as subtracting
  // 1 from it would wrap.
  const uint32_t wordCount = (face.featureCapacity - 1) / sizeof(uint32_t) + 1;
  // Zeroed memory gives the unused tail of the last word a fixed value, here 2 of the 12 bytes.
  auto* words = static_cast<uint32_t*>(std::calloc(wordCount, sizeof(uint32_t)));
  if (!words) return kKvintOutOfMemory;
  std::memcpy(words, face.feature, face.featureCapacity);
  // The words now belong to the feature, and since they come from calloc they must be released
  // with free.
  out = {face.rotation3, face.rotation2, face.rotation1, wordCount, out.reserved, words};
  return kKvintOk;
}

}  // namespace

int convertToKvintData(uint32_t imageWidth, uint32_t imageHeight, const _FaceRegion* face,
                       KvintFaceData* out, KvintFaceFeature* feature) {
  if (!face || !out || imageWidth == 0 || imageHeight == 0 ||
      (!face->attributes && face->attributeCapacity != 0) ||
      (!face->parts && face->partCapacity != 0)) {
    return kKvintBadArgument;
  }
  // Overwriting words that are already set would leak them, so this is refused before anything is
  // written.
  if (feature && feature->words) return kKvintFeatureInUse;

  const ImageSize image{static_cast<float>(imageWidth), static_cast<float>(imageHeight)};
  convertPose(*face, image, *out);
  convertLandmarks(*face, image, *out);
  convertTraits(*face, *out);
  // If the feature copy runs out of memory, out has already been filled.
  return feature ? copyFeature(*face, *feature) : kKvintOk;
}
