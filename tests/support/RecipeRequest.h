// A creation call's arguments and result as values.
#pragma once

#include <string>
#include <vector>

#include "base/ByteWriter.h"
#include "support/Files.h"
#include "tessaro/Tessaro.h"

namespace tessaro::test {

struct Photo {
  int64_t time = 0;  // milliseconds
  double aspectRatio = 4.0 / 3;
  Bytes blob = {};  // empty for a photo that has not been analysed
  std::string urlS = "s.jpg";
  std::string urlM = "m.jpg";
  std::string urlL = "l.jpg";
  int32_t priority = 0;
};

// Photos together with the engine's records of them.
class Album {
 public:
  explicit Album(std::vector<Photo> photos);
  Album(Album&&) = default;

  const std::vector<Photo>& photos() const { return photos_; }
  int count() const { return static_cast<int>(records_.size()); }
  const _jov_photo_info_t* records() const { return records_.data(); }

 private:
  std::vector<Photo> photos_;
  std::vector<_jov_photo_meta_t> blobs_;
  std::vector<_jov_photo_info_t> records_;
};

struct Music {
  int64_t duration = 0;  // milliseconds
  Bytes container = {};  // empty for a song that has not been analysed
  std::string path = "song.mp3";
  std::string albumArt = {};
  std::string title = {};
  std::string artist = {};
  std::string genre = {};
  std::string album = {};

  // Points into this object.
  _jov_music_info_t record() const;
};

// A dummy-music folder with one song, for createRecipeById.
class MusicFolder {
 public:
  static constexpr char kId[] = "song";

  // `listed` is the title, artist and album as the list gives them, with commas between.
  explicit MusicFolder(ByteSpan container, const std::string& listed = "Title,Artist,Album");

  // The lines that make an engine use this folder.
  std::string configuration() const;

 private:
  TempDir dir_;
};

struct Recipe {
  // Takes the result of a call and disposes of `recipe`.
  static Recipe from(int status, _jov_recipe_t& recipe);

  bool operator==(const Recipe&) const = default;

  int status;
  std::string xml;
  std::vector<int32_t> usedIndices;
  int32_t lastIndex;
};

inline constexpr _jov_theme_id_t kThemesWithRecipes[] = {kJovThemeBasic,    kJovThemeFade,
                                                         kJovThemeActive3D, kJovThemePeople,
                                                         kJovThemeGrid,     kJovThemeKenBurns};

// The two creation calls, inside an open cycle.
Recipe createRecipe(const Album& album, const Music& music, _jov_theme_id_t theme,
                    _jov_slideshow_type_t type = kJovSlideshowInOrder);
Recipe createRecipeById(const Album& album, const std::string& musicId, _jov_theme_id_t theme);

}  // namespace tessaro::test
