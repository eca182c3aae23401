// The bridge's own copies of the Java objects that describe a recipe's photos and music, and the
// engine's records that point into them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tessaro/Tessaro.h"

namespace slideshow {

struct PhotoInfo {
  std::string urlSmall;  // a null URL is empty
  std::string urlMedium;
  std::string urlLarge;
  int32_t priority = 0;
  int64_t time = 0;
  double latitude = 0;
  double longitude = 0;
  double aspectRatio = 0;
  std::vector<int8_t> blob;
  std::unique_ptr<_jov_photo_meta_t> meta;  // describes `blob`; null when that is empty

  _jov_photo_info_t record() {
    return {urlSmall.data(), urlMedium.data(), urlLarge.data(), priority,   time,
            latitude,        longitude,        meta.get(),      aspectRatio};
  }
};

struct MusicInfo {
  std::optional<std::string> filePath;
  std::string albumArtPath;  // any other null text is empty
  std::string title;
  std::string artist;
  std::string genre;
  std::string album;
  int64_t duration = 0;
  std::vector<int8_t> structure;

  _jov_music_info_t record() {
    return {filePath ? filePath->data() : nullptr,
            albumArtPath.data(),
            title.data(),
            artist.data(),
            genre.data(),
            album.data(),
            duration,
            structure.empty() ? nullptr : structure.data(),
            static_cast<int32_t>(structure.size())};
  }
};

}  // namespace slideshow
