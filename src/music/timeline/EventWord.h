// The bit fields of a stored event and of a zone's key word.
#pragma once

#include "tessaro/RutoTypes.h"

namespace tessaro::music {

// The bits from `low` to `high` of a word.
template <typename Value = uint8_t>
struct Bits {
  int low;
  int high;

  constexpr uint32_t mask() const { return (UINT32_MAX >> (31 - high + low)) << low; }
  constexpr Value of(uint32_t word) const { return static_cast<Value>((word & mask()) >> low); }
  constexpr uint32_t holding(uint32_t value) const { return (value << low) & mask(); }
};

namespace bits {

inline constexpr Bits<uint16_t> kBar{4, 15}, kBeat{0, 3};

// Of an event word and of an entry of the category table.
inline constexpr Bits<> kCategory{24, 31};
inline constexpr Bits<uint32_t> kEventCount{0, 23};

inline constexpr Bits<> kFlag{23, 23};
inline constexpr Bits<> kStrength{8, 14}, kBarHead{21, 21}, kAddBeat{22, 22};
inline constexpr Bits<> kAccidental{0, 1}, kDegree{2, 4}, kChordType{8, 15};
inline constexpr Bits<> kBassAccidental{16, 17}, kBassDegree{18, 20};
inline constexpr Bits<uint32_t> kIntervals{5, 22};
inline constexpr Bits<> kMelodyCode{7, 11};
inline constexpr Bits<> kAsciiText[]{{16, 22}, {8, 14}, {0, 6}};
inline constexpr Bits<> kUtf8Text[]{{16, 23}, {8, 15}, {0, 7}};
inline constexpr Bits<> kSubtype{0, 6}, kNoteValue{15, 22}, kBeatsPerBar{7, 14};
inline constexpr Bits<uint16_t> kMarkerNumber{7, 22};  // a zone's number, a tempo or a key word
inline constexpr Bits<> kInstrumentValue{16, 20}, kPart{8, 15}, kKind{0, 7};

// Of a key word.
inline constexpr Bits<> kTonic{0, 6}, kMode{7, 7}, kFurtherKey{8, 9}, kSpareKey{10, 11};

}  // namespace bits

// The number of the zone marker that ends the last zone.
inline constexpr uint16_t kClosingZoneNumber = 65535;

inline uint8_t categoryOf(const RUTORawEvent& event) { return bits::kCategory.of(event.word); }

inline bool isChord(const RUTORawEvent& event) {
  return categoryOf(event) == kRutoChordByNumber || categoryOf(event) == kRutoChordByMask;
}

inline bool isLyrics(const RUTORawEvent& event) {
  return categoryOf(event) == kRutoAsciiLyrics || categoryOf(event) == kRutoUtf8Lyrics;
}

inline bool isMarker(const RUTORawEvent& event, RUTOMarkerSubtype subtype) {
  return categoryOf(event) == kRutoMarker && bits::kSubtype.of(event.word) == subtype;
}

}  // namespace tessaro::music
