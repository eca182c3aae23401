#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "jni/RecipeInputs.h"
#include "jni/StoredPath.h"

namespace slideshow {

// The native side of one Java Tessaro object: its two paths and the music for its next recipe.
// Calls on one wrapper must not overlap; recipe calls on different wrappers take turns.
class TessaroWrapper {
 public:
  void setJovConfigFile(const char* path) { mJovConfigFile.set(path); }
  void setRecipeFilePath(const char* path) { recipeFilePath.set(path); }

  // Replaces the pending music by `description` and the structure file at `zelkaPath`; either may
  // be null. While `withMusic` is false, recipes are made without music.
  void setMusicInfo(const MusicInfo* description, const char* zelkaPath, bool withMusic);

  // Runs one engine cycle and returns the path of the recipe file that it wrote, or null after a
  // log line. A call that reaches the engine uses up the pending music.
  const char* createSlideshowRecipe(int theme, std::vector<PhotoInfo> photos);

  int getLastPhotoIndex() const { return lastPhotoIndex; }

 private:
  static bool check_music_info(const MusicInfo& description, bool withMusic);
  // Also takes the locations off the photos.
  static bool check_photo_info(std::vector<PhotoInfo>& photos);
  static void dispose_music_info(MusicInfo& description) { description = {}; }
  static void dispose_photo_info_array(std::vector<PhotoInfo>& photos) { photos.clear(); }
  // The largest structure file that is read; a larger one, such as a video chosen by mistake, is
  // refused as one that cannot be read (docs/music-structure.md). A real song's takes a few KiB to
  // a few hundred.
  static constexpr size_t kMaxStructureFileSize = size_t{16} << 20;
  // Reads the whole file. Otherwise the bytes stay as they were, and a file that was opened logs
  // why.
  static void load_zelka(const char* path, std::vector<int8_t>* bytes);

  bool makeRecipeFile(_jov_theme_id_t theme, const std::vector<_jov_photo_info_t>& photos);
  bool writeRecipeFile(const _jov_recipe_t& recipe);

  StoredPath mJovConfigFile;
  StoredPath recipeFilePath;
  MusicInfo music;
  bool hasMusic = true;
  int lastPhotoIndex = 0;
};

}  // namespace slideshow
