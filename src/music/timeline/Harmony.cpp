/*
 * Answers questions about chords and keys from constant tables. The chord shapes are turned at
 * compile time into one interval mask for each possible type value; intervalsOf indexes that
 * array, while chordTypeOf searches the shapes in table order to go the other way. absoluteTone
 * and keySignature do not use the chord tables; they share the tone numbering and check their
 * arguments before these become table indices.
 */
#include "music/timeline/Harmony.h"

#include <algorithm>
#include <array>

#include "tessaro/RutoTypes.h"

namespace tessaro::music {
namespace {

constexpr int kTones = 12;
constexpr int kDegrees = 7;

struct ChordShape {
  uint8_t type;
  std::array<uint8_t, 6> semitones;  // above the root; zeros fill the row
};

// clang-format off
constexpr ChordShape kChordShapes[] = {
    {0, {4, 7}}, {1, {3, 7}}, {2, {4, 8}}, {3, {3, 6}}, {4, {4, 6}}, {5, {4, 8}}, {6, {5, 7}},
    {16, {2, 4, 7}}, {17, {4, 7, 9}}, {18, {3, 7, 9}}, {19, {4, 7, 10}}, {20, {3, 7, 10}},
    {21, {4, 7, 11}}, {22, {3, 7, 11}}, {23, {4, 8, 10}}, {24, {3, 6, 9}}, {25, {4, 6, 10}},
    {26, {4, 8, 10}}, {27, {3, 6, 10}}, {28, {3, 8, 10}}, {29, {4, 6, 11}}, {30, {4, 8, 11}},
    {31, {3, 6, 11}}, {32, {3, 8, 11}}, {33, {5, 7, 10}}, {34, {4, 7, 14}}, {35, {3, 7, 14}},
    {64, {4, 7, 9, 14}}, {65, {3, 7, 9, 14}}, {66, {4, 7, 10, 13}}, {67, {4, 7, 10, 15}},
    {68, {3, 7, 10, 13}}, {69, {3, 7, 10, 15}}, {70, {4, 7, 11, 13}}, {71, {4, 7, 11, 15}},
    {72, {3, 7, 11, 13}}, {73, {3, 7, 11, 15}}, {74, {4, 7, 10, 14}}, {75, {3, 7, 10, 14}},
    {76, {4, 7, 11, 14}}, {77, {3, 7, 11, 14}}, {78, {4, 6, 10, 14}}, {79, {4, 8, 10, 14}},
    {80, {3, 6, 10, 14}}, {81, {3, 8, 10, 14}}, {82, {4, 6, 11, 14}}, {83, {4, 8, 11, 14}},
    {84, {3, 6, 11, 14}}, {85, {3, 8, 11, 14}}, {86, {3, 6, 9, 14}}, {87, {5, 7, 10, 14}},
    {128, {4, 7, 10, 14, 17}}, {129, {3, 7, 10, 14, 17}}, {130, {4, 7, 11, 14, 17}},
    {131, {3, 7, 11, 14, 17}}, {132, {4, 6, 10, 14, 17}}, {133, {4, 8, 10, 14, 17}},
    {134, {3, 6, 10, 14, 17}}, {135, {3, 8, 10, 14, 17}}, {136, {4, 6, 11, 14, 17}},
    {137, {4, 8, 11, 14, 17}}, {138, {3, 6, 11, 14, 17}}, {139, {3, 8, 11, 14, 17}},
    {140, {4, 7, 10, 14, 18}}, {141, {5, 7, 10, 14, 17}},
    {176, {4, 7, 10, 14, 17, 21}}, {177, {3, 7, 10, 14, 17, 21}}, {178, {4, 7, 11, 14, 17, 21}},
    {179, {3, 7, 11, 14, 17, 21}}, {180, {4, 7, 10, 13, 17, 21}}, {181, {4, 7, 10, 15, 17, 21}},
    {182, {3, 7, 10, 13, 17, 21}}, {183, {3, 7, 10, 15, 17, 21}}, {184, {4, 7, 11, 13, 17, 21}},
    {185, {4, 7, 11, 15, 17, 21}}, {186, {3, 7, 11, 13, 17, 21}}, {187, {3, 7, 11, 15, 17, 21}},
    {188, {4, 7, 10, 14, 16, 21}}, {189, {4, 7, 10, 14, 18, 21}}, {190, {3, 7, 10, 14, 16, 21}},
    {191, {3, 7, 10, 14, 18, 21}}, {192, {4, 7, 11, 14, 16, 21}}, {193, {4, 7, 11, 14, 18, 21}},
    {194, {3, 7, 11, 14, 16, 21}}, {195, {3, 7, 11, 14, 18, 21}}, {196, {5, 7, 10, 14, 17, 21}},
};
// clang-format on

// The interval that each bit of a mask stands for.
constexpr std::array kSemitonesOfBit{2,  3,  4,  5,  6,  7,  8,  9,  10,
                                     11, 13, 14, 15, 16, 17, 18, 20, 21};

// There is an entry for each uint8_t value, so a lookup needs no range check, and types without a
// shape keep 0. Type 0 has semitones 4 and 7, which are bits 2 and 5, so its mask is 0x24.
constexpr auto kIntervalsByType = [] {
  std::array<uint32_t, UINT8_MAX + 1> masks{};
  for (const ChordShape& shape : kChordShapes) {
    for (size_t bit = 0; bit < kSemitonesOfBit.size(); ++bit) {
      // The zeros that fill a row match nothing, because no bit stands for 0 semitones.
      if (std::count(shape.semitones.begin(), shape.semitones.end(), kSemitonesOfBit[bit]) > 0) {
        masks[shape.type] |= 1u << bit;
      }
    }
  }
  return masks;
}();

// By RUTOMode: minor, then major.
constexpr int kScales[][kDegrees] = {{0, 2, 3, 5, 7, 8, 10}, {0, 2, 4, 5, 7, 9, 11}};
// The column is the tonic minus 1: C minor has three flats (-3), and G major, tonic 8, has one
// sharp (1).
constexpr int8_t kKeySignatures[][kTones] = {{-3, 4, -1, 6, 1, -4, 3, -2, 5, 0, -5, 2},
                                             {0, -5, 2, -3, 4, -1, 6, 1, -4, 3, -2, 5}};

// By RUTOAccidental.
constexpr int kAlterations[] = {0, -1, 1};

bool isTone(uint32_t tone) { return tone >= 1 && tone <= kTones; }

}  // namespace

uint32_t intervalsOf(uint8_t chordType) { return kIntervalsByType[chordType]; }

uint8_t chordTypeOf(uint32_t intervals) {
  // Row order decides between equal shapes: types 2 and 5 both hold 4 and 8, so a mask made from
  // type 5 comes back as type 2. Reordering the table changes such results.
  for (const ChordShape& shape : kChordShapes) {
    if (intervalsOf(shape.type) == intervals) return shape.type;
  }
  return RUTO_NO_CHORD_TYPE;
}

std::optional<uint8_t> absoluteTone(uint32_t tonic, uint32_t mode, int32_t degree,
                                    uint32_t accidental) {
  // These values index the tables below, so they are checked first. kRutoNoRoot passes, but
  // returns before kAlterations is read.
  if ((!isTone(tonic) && tonic != RUTO_NO_TONE) || mode > kRutoMajor || degree < 0 ||
      degree > kDegrees || accidental > kRutoNoRoot) {
    return std::nullopt;
  }
  // Valid input that names no tone is a result, unlike the empty optional for bad input.
  if (degree == 0 || tonic == RUTO_NO_TONE || accidental == kRutoNoRoot) return RUTO_NO_TONE;
  // Degree 7 of G major (tonic 8) is 7 + 11 = 18 above C, which wraps to 6 and gives tone 7. A
  // flat first degree of C gives -1; adding kTones before the remainder keeps it from going
  // negative and yields 12.
  const int aboveC =
      static_cast<int>(tonic) - 1 + kScales[mode][degree - 1] + kAlterations[accidental];
  return static_cast<uint8_t>((aboveC + kTones) % kTones + 1);
}

std::optional<int8_t> keySignature(uint32_t tonic, uint32_t mode) {
  // RUTO_NO_TONE is refused here, although absoluteTone accepts it.
  if (!isTone(tonic) || mode > kRutoMajor) return std::nullopt;
  return kKeySignatures[mode][tonic - 1];
}

}  // namespace tessaro::music
