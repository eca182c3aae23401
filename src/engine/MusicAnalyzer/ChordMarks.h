// Reads a chord progression for tension and release.
#pragma once

#include <span>

#include "engine/MusicAnalyzer/MetadataRecords.h"

namespace tessaro {

// A chord is diatonic when it is the triad or the seventh chord that its key builds on its degree.
// Every other chord is nonscale and has none of the three functions.
bool isNonscale(const _CHORD_INFO& chord);
bool isTonic(const _CHORD_INFO& chord);
bool isDominant(const _CHORD_INFO& chord);
bool isSecondaryDominant(const _CHORD_INFO& chord);

// Sets the nonscale, dominant, resolution and pair marks of chords that have none yet.
void markChords(std::span<_CHORD_INFO> chords, std::span<const _MELODY_INFO> sections);

}  // namespace tessaro
