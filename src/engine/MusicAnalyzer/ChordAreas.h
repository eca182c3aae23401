// The runs of marked chords that a theme can set an effect to.
#pragma once

#include <span>

#include "engine/MusicAnalyzer/MetadataRecords.h"

namespace tessaro {

// Three or more chords in a row of under three beats each, or two when one lasts a single beat.
std::vector<_INDIVI_KOROKORO_AREA> findKorokoroAreas(std::span<const _CHORD_INFO> chords);

// Dominant chords of one type with the resolving chord that follows them.
std::vector<_INDIVI_MOTION_AREA> findMotionAreas(std::span<const _CHORD_INFO> chords);

}  // namespace tessaro
