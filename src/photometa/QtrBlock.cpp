// The QTR block: a header, then a table of face entries of one size.
//
// An entry is read only within that size. Its sections therefore cannot overlap those of the next,
// and the records of a block never need much more memory than the block itself.

#include <algorithm>
#include <climits>

#include "photometa/BlobFormat.h"
#include "photometa/QtrEntry.h"
#include "photometa/Reading.h"

using namespace tessaro;

namespace {

// Only so many bytes of a presence mask have bits that stand for fields.
constexpr uint32_t kFieldMaskSize = sizeof(blob::FixedField);

bool masksAreLongEnough(uint32_t presenceMaskSize, const uint8_t* variableMask,
                        uint32_t variableMaskSize) {
  return presenceMaskSize >= kFieldMaskSize && (!variableMask || variableMaskSize > 0);
}

uint8_t sectionsOf(const uint8_t* variableMask) { return variableMask ? variableMask[0] : 0; }

// Clears the bits that an old version of the format left undefined.
void normalizeMasks(_QtrHeader& header) {
  if (header.version < blob::kQtrWithEyesAndMouth) {
    header.presenceMask[0] &=
        blob::kRectangle | blob::kWordValue | blob::kStatus1 | blob::kByteValue;
  }
  if (header.version < blob::kQtrWithVariableBlock) {
    header.presenceMask[1] &= (blob::kClasses | blob::kStatus2) >> CHAR_BIT;
  }
}

void readEntryDescription(QtrReader& in, _QtrHeader& header) {
  readBytes(in, header.opaque20);
  const _FacePoint imageSize = in.pair();
  header.imageWidth = imageSize.x;
  header.imageHeight = imageSize.y;
  in.skip(blob::kQtrGapAfterImageSize);
  readBytes(in, header.presenceMask);
  header.entryCount = in.u16();
  header.entrySize = in.u16();
  readBytes(in, header.opaque16);
}

void readVariableBlockDescription(QtrReader& in, _QtrHeader& header) {
  in.skip(blob::kQtrGapBeforeOpaqueWord);
  header.opaqueWord = in.u32();
  readBytes(in, header.variableMask);
  header.variableOffset = in.u16();
}

// The sizing functions' three results, which start at 0 and grow to hold each block.
class Capacities {
 public:
  Capacities(uint16_t& attributes, uint16_t& parts, uint16_t& featureSize)
      : attributes_(attributes), parts_(parts), featureSize_(featureSize) {
    attributes_ = parts_ = featureSize_ = 0;
  }

  int include(QtrReader& in, uint8_t sections) {
    const std::optional<VariableBlock> block = readVariableBlock(in, sections);
    if (!block) return kQtrFailed;
    attributes_ = std::max(attributes_, block->attributeCount());
    parts_ = std::max(parts_, block->partCount());
    featureSize_ = std::max(featureSize_, block->featureSize());
    return kQtrOk;
  }

 private:
  uint16_t& attributes_;
  uint16_t& parts_;
  uint16_t& featureSize_;
};

}  // namespace

int QTR_GetQtrHeader(uint16_t byteOrderMark, const uint8_t* buf, uint32_t size,
                     _QtrHeader* header) {
  if (!buf || !header) return kQtrNullArgument;
  if (size < blob::kQtrLeastHeaderSize) return kQtrFailed;

  QtrReader in({buf, size}, byteOrderOf(byteOrderMark));
  *header = {};
  header->byteOrderMark = in.u16();
  header->headerSize = in.u16();
  header->version = in.u16();
  if (header->version >= blob::kQtrWithEntries) readEntryDescription(in, *header);
  if (header->version >= blob::kQtrWithVariableBlock) readVariableBlockDescription(in, *header);
  normalizeMasks(*header);
  return in.ok() ? kQtrOk : kQtrFailed;
}

uint32_t GetQtrEntrySize(uint32_t kind, uint32_t maskByte, uint32_t bit) {
  if (kind != kQtrFaceEntry || maskByte >= kFieldMaskSize || bit > UINT8_MAX) return 0;
  return fixedFieldWidth(bit << (maskByte * CHAR_BIT));
}

int qtr_getBblockVariableSize(_nib_WriteEndianType order, const uint8_t* block, uint32_t size,
                              const uint8_t* variableMask, uint32_t variableMaskSize,
                              uint16_t* attributes, uint16_t* parts, uint16_t* featureSize) {
  if (!block || !variableMask || !attributes || !parts || !featureSize) return kQtrNullArgument;
  Capacities capacities(*attributes, *parts, *featureSize);
  if (variableMaskSize == 0) return kQtrFailed;
  QtrReader in({block, size}, order == kNibBigEndian ? std::endian::big : std::endian::little);
  return capacities.include(in, sectionsOf(variableMask));
}

int QTR_GetQtrDataSize(uint16_t byteOrderMark, const uint8_t* presenceMask,
                       uint32_t presenceMaskSize, const uint8_t* variableMask,
                       uint32_t variableMaskSize, const uint8_t* entry, uint32_t size,
                       uint16_t* attributes, uint16_t* parts, uint16_t* featureSize) {
  if (!entry || !attributes || !parts || !featureSize) return kQtrNullArgument;
  Capacities capacities(*attributes, *parts, *featureSize);
  if (!presenceMask) return kQtrOk;
  if (!masksAreLongEnough(presenceMaskSize, variableMask, variableMaskSize)) return kQtrFailed;

  QtrReader in({entry, size}, byteOrderOf(byteOrderMark));
  for (uint32_t maskByte = 0; maskByte < presenceMaskSize; ++maskByte) {
    for (uint32_t bit = 1; bit <= UINT8_MAX; bit <<= 1) {
      if (!(presenceMask[maskByte] & bit)) continue;
      const uint32_t width = GetQtrEntrySize(kQtrFaceEntry, maskByte, bit);
      if (width == 0 || !in.holds(width)) return kQtrFailed;
      in.skip(width);
    }
  }
  return capacities.include(in, sectionsOf(variableMask));
}

int QTR_GetQtrSize(uint16_t byteOrderMark, uint16_t entrySize, uint16_t variableOffset,
                   uint32_t entryCount, const uint8_t* presenceMask, uint32_t presenceMaskSize,
                   const uint8_t* variableMask, uint32_t variableMaskSize, const uint8_t* entries,
                   uint32_t size, uint16_t* mostAttributes, uint16_t* mostParts,
                   uint16_t* largestFeature) {
  if (!entries || !mostAttributes || !mostParts || !largestFeature) return kQtrNullArgument;
  Capacities capacities(*mostAttributes, *mostParts, *largestFeature);
  if (!presenceMask || !variableMask || entryCount == 0) return kQtrOk;

  ByteReader table({entries, size});
  if (!masksAreLongEnough(presenceMaskSize, variableMask, variableMaskSize) ||
      !table.holds(entryCount, entrySize)) {
    return kQtrFailed;
  }
  for (uint32_t i = 0; i < entryCount; ++i) {
    QtrReader in(table.bytes(entrySize), byteOrderOf(byteOrderMark));
    in.skip(variableOffset);
    if (capacities.include(in, sectionsOf(variableMask)) != kQtrOk) return kQtrFailed;
  }
  return kQtrOk;
}

int QTR_ParseQtrData(uint16_t byteOrderMark, uint16_t entrySize, uint32_t count,
                     const uint8_t* presenceMask, uint32_t presenceMaskSize,
                     const uint8_t* variableMask, uint32_t variableMaskSize, const uint8_t* entries,
                     uint32_t size, _FaceRegion* faces) {
  if (!entries || !faces || !presenceMask) return kQtrNullArgument;
  ByteReader table({entries, size});
  if (!masksAreLongEnough(presenceMaskSize, variableMask, variableMaskSize) ||
      !table.holds(count, entrySize)) {
    return kQtrFailed;
  }

  const uint16_t fields = presenceMask[0] | presenceMask[1] << CHAR_BIT;
  for (_FaceRegion& face : std::span(faces, count)) {
    QtrReader in(table.bytes(entrySize), byteOrderOf(byteOrderMark));
    readFixedFields(in, fields, face);
    const std::optional<VariableBlock> block = readVariableBlock(in, sectionsOf(variableMask));
    if (!in.ok() || !block) return kQtrFailed;
    if (!block->fits(face)) return kQtrOverCapacity;
    block->copyTo(face);
  }
  return kQtrOk;
}

int QTR_ParseQtr(const _QtrHeader* header, const uint8_t* entries, uint32_t size, _FaceMeta* meta) {
  if (!header || !entries || !meta) return kQtrNullArgument;
  std::copy_n(header->opaque16, sizeof meta->opaque16, meta->opaque16);
  meta->opaqueWord = header->opaqueWord;
  meta->version = header->version;
  meta->imageWidth = header->imageWidth;
  meta->imageHeight = header->imageHeight;
  std::copy_n(header->opaque20, sizeof meta->opaque20, meta->opaque20);
  meta->entryCount = header->entryCount;
  if (header->entryCount == 0) return kQtrOk;
  return QTR_ParseQtrData(header->byteOrderMark, header->entrySize, meta->faceNum,
                          header->presenceMask, kQtrMaskSize, header->variableMask, kQtrMaskSize,
                          entries, size, meta->faces);
}
