// From the tables of a song to the timeline of a DaxMusicStructure.
#pragma once

#include <optional>

#include "engine/MusicAnalyzer/DaxMetadata.h"

namespace tessaro {

// A stretch of a song in milliseconds. Both its ends belong to it.
struct AnalysisWindow {
  int32_t start;
  int32_t length;
};

// Whether the song's own melody sections are too few or too uneven to cut a slideshow by.
bool isInvalidMelodyStructure(const DaxMetadata& song);

// Appends the entries of each beat in the window, or in the whole song, with positions that count
// from the window's start. kStatusOutOfMemory is its only failure.
int _setDaxMusicStructure(DaxMusicStructure& structure, const DaxMetadata& song,
                          std::optional<AnalysisWindow> window);

}  // namespace tessaro
