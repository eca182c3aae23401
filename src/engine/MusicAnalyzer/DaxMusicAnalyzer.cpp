#include "engine/MusicAnalyzer/DaxMusicAnalyzer.h"

#include <utility>

#include "base/Allocation.h"
#include "engine/MusicAnalyzer/SyntheticGrid.h"
#include "engine/common/DaxConfig.h"

namespace tessaro {
namespace {

constexpr int32_t kDurationWithoutMusic = 5 * 60 * 1000;

float themeTempo(_jov_theme_id_t theme) {
  switch (theme) {
    case kJovThemeBasic: return 80;
    case kJovThemePeople: return 112;
    case kJovThemeKenBurns: return 138;
    default: return 120;
  }
}

const char* orEmpty(const char* text) { return text != nullptr ? text : ""; }

DaxMusicInfo textsOf(const _jov_music_info_t& music) {
  DaxMusicInfo info;
  info.title = orEmpty(music.pTrackTitle);
  info.artist = orEmpty(music.pArtistName);
  info.album = orEmpty(music.pAlbumName);
  info.url = orEmpty(music.pMusicFilePath);
  info.jacket = orEmpty(music.pAlbumArtPath);
  return info;
}

}  // namespace

float DaxMusicAnalyzer::gridTempo(_jov_theme_id_t theme) {
  const int configured = DaxConfig::GetValueInt(kModuleName, "DaxMusicAnalyzer", "DefaultBpm", -1);
  return configured >= 1 ? static_cast<float>(configured) : themeTempo(theme);
}

int DaxMusicAnalyzer::AnalyzeDummy(const _jov_music_info_t* music, float bpm,
                                   DaxMusicStructure* structure) {
  if (structure == nullptr) return kStatusFailed;
  if (music != nullptr && !std::in_range<int32_t>(music->nDuration)) return kStatusInvalidArgument;

  return guarded(kStatusOutOfMemory, [&] {
    DaxMusicInfo info = music != nullptr ? textsOf(*music) : DaxMusicInfo{};
    info.duration =
        music != nullptr ? static_cast<int32_t>(music->nDuration) : kDurationWithoutMusic;
    info.bpm = bpm;
    structure->SetMusicInfo(info);
    layGrid(info.duration, bpm, *structure);
    return kStatusOk;
  });
}

}  // namespace tessaro
