// Chooses the chorus that shows a song at its best, by weeding out those that do not.
#pragma once

#include <array>
#include <optional>

#include "engine/MusicAnalyzer/DaxMetadata.h"

namespace tessaro {

struct VocalSection : _MELODY_INFO {
  double vocal = 0;            // the mean probability that someone sings
  double normalizedVocal = 0;  // the same from 0 in the song's lowest section to 1 in its highest
  bool isWeededOut = false;

  bool isChorus() const { return code == MelodyCode::Chorus; }
};

// How much singing there is in each melody section.
struct VocalProfile {
  std::vector<VocalSection> sections;
  // By code: how often a section of it follows one of another code.
  std::array<int32_t, kMelodyCodeCount> appearances{};
  bool hasVocal = false;
  double averageVocal = 0;
  double chorusVocal = 0;
  double otherVocal = 0;
};

VocalProfile Preprocess(const DaxMetadata& song);

struct SabiChoice {
  int32_t position;
  int32_t offset;  // from there back to a quiet moment
};

// The best chorus for a clip of `length`, starting from the one that the song itself names. Marks
// the sections that it weeds out in `profile`.
std::optional<SabiChoice> ChoiceSabiPart(const DaxMetadata& song, VocalProfile& profile,
                                         int32_t storedSabi, int32_t length);

}  // namespace tessaro
