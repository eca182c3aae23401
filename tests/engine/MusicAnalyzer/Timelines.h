// Ways to look at a music timeline in a test.
#pragma once

#include <ostream>
#include <vector>

#include "engine/MusicAnalyzer/DaxMusicStructure.h"

namespace tessaro {

// GoogleTest finds this overload by argument-dependent lookup and prints entries with it when an
// expectation fails, so it has to share their namespace.
inline void PrintTo(const DaxTimeLineInfo& entry, std::ostream* out) {
  *out << "{at " << entry.pos << " type " << static_cast<int>(entry.type) << ": " << entry.value1
       << ", " << entry.value2 << ", " << entry.value3 << ", " << entry.value4 << '}';
}

inline std::vector<DaxTimeLineInfo> entriesOf(const DaxMusicStructure& music, TimeLineType type) {
  // Filters a copy, so the caller's timeline stays whole and the result keeps its order.
  std::vector<DaxTimeLineInfo> entries = music.timeline;
  std::erase_if(entries, [&](const DaxTimeLineInfo& entry) { return entry.type != type; });
  return entries;
}

inline std::vector<int32_t> sectionCodesOf(const DaxMusicStructure& music) {
  std::vector<int32_t> codes;
  for (const auto& entry : entriesOf(music, TimeLineType::MelodySection)) {
    // In a section entry the first value holds the section code.
    codes.push_back(entry.value1);
  }
  return codes;
}

}  // namespace tessaro
