#include "photometa/QtrEntry.h"

#include <algorithm>
#include <array>

#include "photometa/BlobFormat.h"
#include "photometa/Reading.h"

namespace tessaro {
namespace {

// What the first two classes of a face, and the last, hold when they are not known.
constexpr uint8_t kUnknownClass = 3;
constexpr uint8_t kUnknownLastClass = 4;

constexpr uint8_t bitsOf(uint8_t byte, int lowest, int count = 1) {
  return (byte >> lowest) & ((1 << count) - 1);
}

void readRectangle(QtrReader& in, _FaceRegion& face) {
  const _FacePoint corner = in.pair();
  const _FacePoint size = in.pair();
  face.x = corner.x;
  face.y = corner.y;
  face.width = size.x;
  face.height = size.y;
}

void readStatus1(QtrReader& in, _FaceRegion& face) {
  const uint8_t status = in.u8();
  face.status1 = 1;
  face.status1Bit7 = bitsOf(status, 7);
  face.status1Bit6 = bitsOf(status, 6);
}

void readEyes(QtrReader& in, _FaceRegion& face) {
  face.rightEye = in.pair();
  face.leftEye = in.pair();
}

void readMouthEnds(QtrReader& in, _FaceRegion& face) {
  face.rightMouthEnd = in.pair();
  face.leftMouthEnd = in.pair();
}

void readClasses(QtrReader& in, _FaceRegion& face) {
  // The last byte has one bit for each class; several at once make the class unknown.
  constexpr std::array<uint8_t, 8> kLastClass{0, 1, 2, 4, 3, 4, 4, 4};
  for (_FaceClass& faceClass : face.classes) {
    const uint8_t byte = in.u8();
    const bool isLast = &faceClass == std::end(face.classes) - 1;
    faceClass.flag = bitsOf(byte, 7);
    faceClass.value = isLast ? kLastClass[bitsOf(byte, 4, 3)] : bitsOf(byte, 5, 2);
  }
}

void readStatus2(QtrReader& in, _FaceRegion& face) {
  constexpr uint8_t kNibbleValues = 12;
  const uint8_t status = in.u8();
  const uint8_t nibble = bitsOf(status, 0, 4);
  face.status2 = 1;
  face.status2Bit7 = bitsOf(status, 7);
  face.status2Nibble = nibble < kNibbleValues ? nibble : 0;
}

void readPreciseRectangle(QtrReader& in, _FaceRegion& face) {
  face.preciseX = in.u32();
  face.preciseY = in.u32();
  face.preciseWidth = in.u32();
  face.preciseHeight = in.u32();
}

void readRotation(QtrReader& in, _FaceRegion& face) {
  face.rotation1 = in.u32();
  face.rotation2 = in.u32();
  face.rotation3 = in.u32();
}

void readAge(QtrReader& in, _FaceRegion& face) {
  face.ageMax = in.u8();
  face.ageMin = in.u8();
}

struct FieldLayout {
  blob::FixedField field;
  uint32_t width;
  void (*read)(QtrReader& in, _FaceRegion& face);
};

constexpr FieldLayout kFixedFields[] = {
    {blob::kRectangle, 8, readRectangle},
    {blob::kWordValue, 4, [](QtrReader& in, _FaceRegion& face) { face.wordValue = in.u32(); }},
    {blob::kStatus1, 4, readStatus1},
    {blob::kByteValue, 1, [](QtrReader& in, _FaceRegion& face) { face.byteValue = in.u8(); }},
    {blob::kEyes, 8, readEyes},
    {blob::kMouthEnds, 8, readMouthEnds},
    {blob::kClasses, 3, readClasses},
    {blob::kStatus2, 1, readStatus2},
    {blob::kPreciseRectangle, 16, readPreciseRectangle},
    {blob::kOrientation, 1, [](QtrReader& in, _FaceRegion& face) { face.orientation = in.u8(); }},
    {blob::kRotation, 12, readRotation},
    {blob::kAge, 2, readAge},
    {blob::kFeatureType, 16,
     [](QtrReader& in, _FaceRegion& face) { readBytes(in, face.featureType); }},
};

// A section's length counts the length field itself. Only the feature's may fall short of that, and
// then the feature is empty.
template <typename Length>
bool readSection(QtrReader& in, ByteSpan& items, bool mayFallShort = false) {
  const auto length = in.read<Length>(in.order());
  if (length < sizeof(Length)) return mayFallShort && in.ok();
  items = in.bytes(length - sizeof(Length));
  return in.ok() && items.size() <= UINT16_MAX;
}

void clearFixedFields(_FaceRegion& face) {
  _FaceRegion cleared = absentFace();
  cleared.partCapacity = face.partCapacity;
  cleared.parts = face.parts;
  cleared.attributeCapacity = face.attributeCapacity;
  cleared.attributes = face.attributes;
  cleared.featureCapacity = face.featureCapacity;
  cleared.feature = face.feature;
  face = cleared;
}

}  // namespace

_FaceRegion absentFace() {
  constexpr _FacePoint kNowhere{QTR_ABSENT, QTR_ABSENT};
  _FaceRegion face{};
  face.preciseX = face.preciseY = face.preciseWidth = face.preciseHeight = QTR_ABSENT;
  face.rotation1 = face.rotation2 = face.rotation3 = QTR_ABSENT;
  face.rightEye = face.leftEye = face.rightMouthEnd = face.leftMouthEnd = kNowhere;
  face.classes[0].value = face.classes[1].value = kUnknownClass;
  face.classes[2].value = kUnknownLastClass;
  face.ageMin = face.ageMax = QTR_ABSENT_AGE;
  return face;
}

uint32_t fixedFieldWidth(uint32_t field) {
  for (const FieldLayout& layout : kFixedFields) {
    if (layout.field == field) return layout.width;
  }
  return 0;
}

void readFixedFields(QtrReader& in, uint16_t fields, _FaceRegion& face) {
  clearFixedFields(face);
  for (const FieldLayout& layout : kFixedFields) {
    if (!(fields & layout.field)) continue;
    QtrReader field(in.bytes(layout.width), in.order());
    layout.read(field, face);
  }
}

uint16_t VariableBlock::attributeCount() const { return attributes.size() / blob::kAttributeSize; }

uint16_t VariableBlock::partCount() const { return parts.size() / blob::kPartSize; }

bool VariableBlock::fits(const _FaceRegion& face) const {
  return attributeCount() <= face.attributeCapacity && partCount() <= face.partCapacity &&
         featureSize() <= face.featureCapacity;
}

void VariableBlock::copyTo(_FaceRegion& face) const {
  std::fill_n(face.attributes, face.attributeCapacity, _FaceAttribute{});
  std::fill_n(face.parts, face.partCapacity, _FacePart{});
  std::fill_n(face.feature, face.featureCapacity, 0);

  QtrReader in(attributes, order);
  for (int i = 0; i < attributeCount(); ++i) face.attributes[i] = {in.u8(), in.u8()};
  in = {parts, order};
  for (int i = 0; i < partCount(); ++i) face.parts[i] = {in.u8(), in.u32(), in.u32()};
  std::copy(feature.begin(), feature.end(), face.feature);
}

std::optional<VariableBlock> readVariableBlock(QtrReader& in, uint8_t sections) {
  VariableBlock block{{}, {}, {}, in.order()};
  const bool complete =
      (!(sections & blob::kAttributes) || readSection<uint16_t>(in, block.attributes)) &&
      (!(sections & blob::kParts) || readSection<uint16_t>(in, block.parts)) &&
      (!(sections & blob::kFeature) || readSection<uint32_t>(in, block.feature, true));
  if (!complete) return std::nullopt;
  return block;
}

}  // namespace tessaro
