#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "base/ByteWriter.h"

namespace tessaro {

// Reads songs by their id from the dummy-music folder, which the configuration switches on and
// names ("UseDummyMusic", "DummyMusicDir"). The folder holds "<id>.zelka" for each song and
// "list.csv": a heading line, then lines of id, title, artist, album and start, without quoting.
//
// Both readers are thread-safe. They return kStatusFailed for whatever they cannot find, and then
// leave their output alone.
class DaxMusicAccessor {
 public:
  // What the readers take of their files (docs/music-structure.md, docs/configuration.md). A
  // larger container is refused as one that cannot be read; a real song's takes a few KiB to a few
  // hundred, ten bytes for each beat, chord or section. The list is read no further: a line that
  // ends beyond it is not found. It has about a hundred bytes for each song, and no folder holds
  // the 150,000 songs that would fill it.
  static constexpr size_t kMaxZelkaSize = size_t{16} << 20;
  static constexpr size_t kMaxListSize = size_t{16} << 20;

  // A song and the stretch of it to use, in milliseconds.
  struct _track_info_t {
    std::string title;
    std::string artist;
    std::string album;
    int32_t start = 0;
    int32_t duration = 0;
  };

  DaxMusicAccessor() = delete;

  // Create and delete the mutex that serialises access to the folder. Neither counts its calls.
  static int Initialize();
  static void Finalize();

  // The song's music-structure container. An id with a path separator names no song.
  static int GetZelka(const char* musicId, Bytes* container);
  static int GetTrackInfo(const char* musicId, _track_info_t* track);

  // The length of the next line without its line end, or -1 when no complete line is left. The
  // list's own search reads with the counted form of DaxConfig::ReadLine, within kMaxListSize.
  static int readLine(FILE* file, std::string& line);

  // Appends the comma-separated fields; an empty last one is left out.
  static void parseLine(const std::string& line, std::vector<std::string>& fields);
};

}  // namespace tessaro
