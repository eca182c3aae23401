// What stands in for the beats and sections that a song does not bring.
#pragma once

#include <optional>

#include "engine/MusicAnalyzer/DaxMusicStructure.h"

namespace tessaro {

// The melody section that opens at this beat when sections are laid every eight bars.
std::optional<MelodyCode> gridSectionAt(int32_t bar, int32_t beat);

// Appends accented 4/4 beats, with their sections, from 0 to just below `duration` milliseconds.
void layGrid(int32_t duration, float bpm, DaxMusicStructure& structure);

}  // namespace tessaro
