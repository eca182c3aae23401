// Tones, keys and chord types. Tones run from 1 (C) to 12 in semitones.
#pragma once

#include <cstdint>
#include <optional>

namespace tessaro::music {

// The interval mask of a chord type; 0 for a type that is not in the table.
uint32_t intervalsOf(uint8_t chordType);

inline bool isKnownChordType(uint8_t chordType) { return intervalsOf(chordType) != 0; }

// The first chord type with that mask, or RUTO_NO_CHORD_TYPE.
uint8_t chordTypeOf(uint32_t intervals);

// The tone of a degree of a key, or RUTO_NO_TONE; none when an argument is out of range.
std::optional<uint8_t> absoluteTone(uint32_t tonic, uint32_t mode, int32_t degree,
                                    uint32_t accidental);

// The sharps (positive) or flats (negative) of a key; none when there is no such key.
std::optional<int8_t> keySignature(uint32_t tonic, uint32_t mode);

}  // namespace tessaro::music
