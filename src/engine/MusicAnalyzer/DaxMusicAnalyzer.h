#pragma once

#include <memory>

#include "engine/MusicAnalyzer/DaxMusicStructure.h"
#include "tessaro/Tessaro.h"

namespace tessaro {

class DaxMetadata;

// Turns the music of one recipe into a DaxMusicStructure. Each analysis appends to the structure's
// timeline and replaces its music description. None throws: running out of memory is
// kStatusOutOfMemory, and a null structure is kStatusFailed.
class DaxMusicAnalyzer {
 public:
  DaxMusicAnalyzer();
  ~DaxMusicAnalyzer();

  // The tempo of the synthetic grid: "DefaultBpm" of the configuration, or the theme's own.
  static float gridTempo(_jov_theme_id_t theme);

  // Lays a 4/4 grid with a melody section every eight bars over the music's duration, or over five
  // minutes when `music` is null. kStatusInvalidArgument for a duration beyond 32 bits.
  int AnalyzeDummy(const _jov_music_info_t* music, float bpm, DaxMusicStructure* structure);

  // Reads the music-structure container of `music`. kStatusFailed when there is no usable one.
  int Analyze(const _jov_music_info_t* music, DaxMusicStructure* structure);

  // The same for the listed stretch of a song of the dummy-music folder.
  int Analyze(const char* musicId, DaxMusicStructure* structure);

 private:
  // The two readings exist only between these.
  int initialize();
  int uninitialize();
  static void _unsetMetadata(DaxMetadata* metadata);

  template <typename Analysis>
  int withMetadata(Analysis analysis);

  int analyzeContainer(const _jov_music_info_t& music, DaxMusicStructure& structure);
  int analyzeTrack(const char* musicId, DaxMusicStructure& structure);

  std::unique_ptr<DaxMetadata> version2_;
  std::unique_ptr<DaxMetadata> version1_;
};

}  // namespace tessaro
