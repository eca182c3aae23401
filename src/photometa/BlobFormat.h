// The constants of the metadata blob, which docs/photo-metadata.md describes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tessaro::blob {

inline constexpr std::string_view kSignature = "VEMO";
inline constexpr std::string_view kTrailer = "OMEV";
inline constexpr size_t kHeaderSize = 28;
inline constexpr uint8_t kOldestMetaVersion = 6;
inline constexpr uint8_t kMetaVersion = 7;

inline constexpr size_t kScorePairSize = 8;
inline constexpr size_t kAreaBlockHeaderSize = 22;
inline constexpr size_t kAreaSize = 17;

// Versions of the QTR block, each named after what it added.
inline constexpr uint16_t kQtrWithEntries = 0x100;
inline constexpr uint16_t kQtrWithEyesAndMouth = 0x101;
inline constexpr uint16_t kQtrWithVariableBlock = 0x102;

inline constexpr size_t kQtrLeastHeaderSize = 73;
inline constexpr size_t kQtrFullHeaderSize = 94;
inline constexpr size_t kQtrGapAfterImageSize = 2;
inline constexpr size_t kQtrGapBeforeOpaqueWord = 4;

// The fixed fields of a QTR entry, as bits of the presence mask's first byte (low) and second byte
// (high). They follow each other in this order.
enum FixedField : uint16_t {
  kRectangle = 0x0002,
  kWordValue = 0x0008,
  kStatus1 = 0x0010,
  kByteValue = 0x0020,
  kEyes = 0x0040,
  kMouthEnds = 0x0080,
  kClasses = 0x0100,
  kStatus2 = 0x0200,
  kPreciseRectangle = 0x0400,
  kOrientation = 0x0800,
  kRotation = 0x1000,
  kAge = 0x2000,
  kFeatureType = 0x4000,
};

// The sections of an entry's variable block, as bits of the first byte of its mask.
enum VariableSection : uint8_t {
  kAttributes = 0x01,
  kParts = 0x02,
  kFeature = 0x04,
};

inline constexpr size_t kAttributeSize = 2;
inline constexpr size_t kPartSize = 9;

}  // namespace tessaro::blob
