#include "engine/MusicAnalyzer/DaxMusicAnalyzer.h"

#include <array>
#include <utility>

#include "base/Allocation.h"
#include "base/Nullable.h"
#include "engine/MusicAnalyzer/BeatWalk.h"
#include "engine/MusicAnalyzer/DaxMetadataV2Int.h"
#include "engine/MusicAnalyzer/DaxMusicAccessor.h"
#include "engine/MusicAnalyzer/SyntheticGrid.h"
#include "engine/common/DaxLog.h"

namespace tessaro {
namespace {

constexpr char kLogTag[] = "DaxMusicAnalyzer";

constexpr int32_t kDurationWithoutMusic = 5 * 60 * 1000;

// By tagWobChannelID.
constexpr std::array kChannelNames{"Morning",   "Daytime", "Evening", "Night",  "Midnight",
                                   "Energetic", "Relaxed", "Mellow",  "Upbeat", "Emotional",
                                   "Lounge",    "Dance",   "Extreme"};

float themeTempo(_jov_theme_id_t theme) {
  switch (theme) {
    case kJovThemeBasic: return 80;
    case kJovThemePeople: return 112;
    case kJovThemeKenBurns: return 138;
    default: return 120;
  }
}

DaxMusicInfo textsOf(const _jov_music_info_t& music) {
  DaxMusicInfo info;
  info.title = orEmpty(music.pTrackTitle);
  info.artist = orEmpty(music.pArtistName);
  info.album = orEmpty(music.pAlbumName);
  info.url = orEmpty(music.pMusicFilePath);
  info.jacket = orEmpty(music.pAlbumArtPath);
  return info;
}

// None when the song cannot be classified, which does a recipe no harm.
std::vector<tagWobChannelID> channelsOf(const uint8_t* container, uint32_t size) {
  std::array<tagWobChannelID, kChannelNames.size()> ids{};
  uint32_t cluster = 0;
  const int count = wobGetChannelIDs(container, size, 0, ids.data(), ids.size(), &cluster);
  DAX_PRINT("numChannel=%d\n", count);
  if (count < 0) return {};

  std::vector<tagWobChannelID> channels(ids.begin(), ids.begin() + count);
  for (const tagWobChannelID channel : channels) DAX_PRINT("%s\n", kChannelNames[channel]);
  DAX_PRINT("clusterNum=%d\n", static_cast<int>(cluster));
  return channels;
}

int statusOfRefusal(int metadataStatus) {
  return metadataStatus == kMetadataOutOfMemory ? kStatusOutOfMemory : kStatusFailed;
}

}  // namespace

DaxMusicAnalyzer::DaxMusicAnalyzer() = default;
DaxMusicAnalyzer::~DaxMusicAnalyzer() = default;

float DaxMusicAnalyzer::gridTempo(_jov_theme_id_t theme) {
  const int configured = DaxConfig::GetValueInt(kModuleName, "DaxMusicAnalyzer", "DefaultBpm", -1);
  return configured >= 1 ? static_cast<float>(configured) : themeTempo(theme);
}

int DaxMusicAnalyzer::AnalyzeDummy(const _jov_music_info_t* music, float bpm,
                                   DaxMusicStructure* structure) {
  if (!structure) return kStatusFailed;
  if (music && !std::in_range<int32_t>(music->nDuration)) return kStatusInvalidArgument;

  return guarded(kStatusOutOfMemory, [&] {
    DaxMusicInfo info = music ? textsOf(*music) : DaxMusicInfo{};
    info.duration = music ? static_cast<int32_t>(music->nDuration) : kDurationWithoutMusic;
    info.bpm = bpm;
    structure->SetMusicInfo(info);
    layGrid(info.duration, bpm, *structure);
    return kStatusOk;
  });
}

int DaxMusicAnalyzer::initialize() {
  if (jyxInitialize() != kJyxOk) return kStatusFailed;
  version2_ = make<DaxMetadataV2Int>();
  version1_ = make<DaxMetadata>();
  if (version2_ && version1_) return kStatusOk;
  uninitialize();
  return kStatusOutOfMemory;
}

void DaxMusicAnalyzer::_unsetMetadata(DaxMetadata* metadata) {
  if (metadata) metadata->unsetMetadata();
}

int DaxMusicAnalyzer::uninitialize() {
  _unsetMetadata(version2_.get());
  _unsetMetadata(version1_.get());
  version2_.reset();
  version1_.reset();
  jyxFinalize();
  return kStatusOk;
}

template <typename Analysis>
int DaxMusicAnalyzer::withMetadata(Analysis analysis) {
  if (const int status = initialize()) return status;
  const int status = guarded(kStatusOutOfMemory, analysis);
  uninitialize();
  return status;
}

int DaxMusicAnalyzer::Analyze(const _jov_music_info_t* music, DaxMusicStructure* structure) {
  if (!music || !structure || !music->pZelkaBuffer || music->nZelkaBufferSize < 1) {
    return kStatusFailed;
  }
  return withMetadata([&] { return analyzeContainer(*music, *structure); });
}

int DaxMusicAnalyzer::Analyze(const char* musicId, DaxMusicStructure* structure) {
  if (!musicId || !structure) return kStatusFailed;
  return withMetadata([&] { return analyzeTrack(musicId, *structure); });
}

int DaxMusicAnalyzer::analyzeContainer(const _jov_music_info_t& music,
                                       DaxMusicStructure& structure) {
  const auto* container = reinterpret_cast<const uint8_t*>(music.pZelkaBuffer);
  const auto size = static_cast<uint32_t>(music.nZelkaBufferSize);

  DaxMetadata* song = version2_.get();
  uint16_t version = kMetadataVersion2;
  int status = song->setMetadata(container, size, version);
  // A want of memory must not pass for an older song and give a poorer recipe.
  if (status == kMetadataOutOfMemory) return kStatusOutOfMemory;
  if (status != kStatusOk) {
    song = version1_.get();
    version = kMetadataVersion1;
    status = song->setMetadata(container, size, version);
  }
  if (status != kStatusOk) {
    DAX_ERROR(
        "DaxMusicAnalyzer::setMetadata(V1) failed. pZelka=0x%p nZelkaSize=%d errcode = 0x%x\n",
        static_cast<const void*>(container), music.nZelkaBufferSize, static_cast<unsigned>(status));
    return statusOfRefusal(status);
  }

  status = _setDaxMusicStructure(structure, *song, std::nullopt);
  if (status != kStatusOk) return status;

  DaxMusicInfo info = textsOf(music);
  info.version = version;
  info.duration = song->getSongDuration();
  info.bpm = song->getSongBpm();
  info.channelIds = channelsOf(container, size);
  return structure.SetMusicInfo(info);
}

int DaxMusicAnalyzer::analyzeTrack(const char* musicId, DaxMusicStructure& structure) {
  Bytes container;
  if (const int status = DaxMusicAccessor::GetZelka(musicId, &container); status != kStatusOk) {
    DAX_ERROR("DaxMusicAccessor::GetZelka() failed. error=0x%x musicId=%s\n",
              static_cast<unsigned>(status), musicId);
    return status;
  }
  DaxMusicAccessor::_track_info_t track;
  if (const int status = DaxMusicAccessor::GetTrackInfo(musicId, &track); status != kStatusOk) {
    DAX_ERROR("DaxMusicAccessor::GetTrackInfo() failed. error=0x%x musicId=%s\n",
              static_cast<unsigned>(status), musicId);
    return status;
  }
  const auto size = static_cast<uint32_t>(container.size());
  if (const int status = version2_->setMetadata(container.data(), size, kMetadataVersion2);
      status != kStatusOk) {
    DAX_ERROR("DaxMusicAnalyzer::setMetadata() failed. pZelka=0x%p nZelkaSize=%d\n",
              static_cast<void*>(container.data()), static_cast<int>(size));
    return statusOfRefusal(status);
  }

  std::optional<AnalysisWindow> window;
  if (track.duration != 0) window = {track.start, track.duration};
  if (const int status = _setDaxMusicStructure(structure, *version2_, window);
      status != kStatusOk) {
    DAX_ERROR("DaxMusicAnalyzer::_setDaxMusicStructure() failed.error=%d\n", status);
    return status;
  }

  DaxMusicInfo info;
  info.version = kMetadataVersion2;
  info.id = musicId;
  info.duration = track.duration;
  info.bpm = version2_->getSongBpm();
  info.start = track.start;
  info.channelIds = channelsOf(container.data(), size);
  info.title = track.title;
  info.artist = track.artist;
  info.album = track.album;
  return structure.SetMusicInfo(info);
}

}  // namespace tessaro
