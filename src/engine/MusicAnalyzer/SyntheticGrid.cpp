#include "engine/MusicAnalyzer/SyntheticGrid.h"

#include <algorithm>
#include <array>

#include "base/Numeric.h"

namespace tessaro {
namespace {

constexpr int32_t kBarsPerSection = 8;
constexpr int32_t kBeatsPerBar = 4;
constexpr int32_t kQuarterNote = 4;
constexpr int32_t kKeyWord = 1;
constexpr float kMillisecondsPerMinute = 60000.0f;

// What follows the intro, over and over.
constexpr std::array kSectionCycle{MelodyCode::Verse, MelodyCode::PreChorus, MelodyCode::Chorus,
                                   MelodyCode::Chorus};

}  // namespace

std::optional<MelodyCode> gridSectionAt(int32_t bar, int32_t beat) {
  if (bar % kBarsPerSection != 1 || beat != 1) return std::nullopt;
  const auto section = static_cast<size_t>(bar / kBarsPerSection);
  return section == 0 ? MelodyCode::Intro : kSectionCycle[(section - 1) % kSectionCycle.size()];
}

void layGrid(int32_t duration, float bpm, DaxMusicStructure& structure) {
  if (duration <= 0) return;
  if (structure.timeline.empty()) {
    structure.AddTimeLineInfo(DaxTimeLineInfo::zone(0, kBeatsPerBar, kQuarterNote, kKeyWord, bpm));
  }

  const int32_t step = std::max(truncateTo<int32_t>(kMillisecondsPerMinute / bpm), 1);
  const int32_t beatCount = (duration - 1) / step + 1;
  for (int32_t index = 0; index < beatCount; ++index) {
    const int32_t pos = index * step;
    const int32_t bar = index / kBeatsPerBar + 1;
    const int32_t beat = index % kBeatsPerBar + 1;
    if (const auto section = gridSectionAt(bar, beat)) {
      structure.AddTimeLineInfo(DaxTimeLineInfo::melodySection(pos, *section));
    }
    structure.AddTimeLineInfo(DaxTimeLineInfo::beat(pos, bar, beat, true));
  }
}

}  // namespace tessaro
