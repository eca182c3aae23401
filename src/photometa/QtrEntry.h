// One entry of a QTR block: the fixed fields that the presence mask names, then a variable block.
#pragma once

#include <optional>

#include "photometa/QtrReader.h"

namespace tessaro {

// The record of an entry that has no fields and no room for items.
_FaceRegion absentFace();

// The wire width of a blob::FixedField; 0 for any other value.
uint32_t fixedFieldWidth(uint32_t field);

// Reads the blob::FixedField bits of `fields`, ignores other bits and gives the remaining fields
// their absent values. A short entry fails `in`.
void readFixedFields(QtrReader& in, uint16_t fields, _FaceRegion& face);

// The items of a variable block, still in wire form. Each section's size fits 16 bits.
struct VariableBlock {
  ByteSpan attributes;
  ByteSpan parts;
  ByteSpan feature;
  std::endian order;

  uint16_t attributeCount() const;
  uint16_t partCount() const;
  uint16_t featureSize() const { return static_cast<uint16_t>(feature.size()); }

  bool fits(const _FaceRegion& face) const;
  // Fills the arrays of a face that it fits, with zeros after its items.
  void copyTo(_FaceRegion& face) const;
};

// Finds the blob::VariableSection bits of `sections`; nothing when a length is impossible.
std::optional<VariableBlock> readVariableBlock(QtrReader& in, uint8_t sections);

}  // namespace tessaro
