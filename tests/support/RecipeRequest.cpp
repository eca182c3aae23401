/*
 * Turns plain test values into the engine's argument records, calls one of the two recipe
 * functions and brings the result back as an owned value. Album and Music hold the strings and
 * bytes their records point into, so they must outlive the call. Both creation functions end in
 * Recipe::from, which copies the result and then disposes of the engine's.
 */
#include "support/RecipeRequest.h"

#include <utility>

namespace tessaro::test {
namespace {

// The engine's records have no const in them, but it writes through none of their pointers.
char* textOf(const std::string& text) { return const_cast<char*>(text.c_str()); }

}  // namespace

// The records point into photos_ and blobs_. Moving an Album hands over the vectors' storage, so
// those pointers stay good.
Album::Album(std::vector<Photo> photos) : photos_(std::move(photos)) {
  // Room for all blobs up front: records_ keeps the address of blobs_.back(), and a vector that
  // grew would move the earlier ones.
  blobs_.reserve(photos_.size());
  records_.reserve(photos_.size());
  for (Photo& photo : photos_) {
    blobs_.push_back(
        {static_cast<int32_t>(photo.blob.size()), reinterpret_cast<int8_t*>(photo.blob.data())});
    records_.push_back({textOf(photo.urlS), textOf(photo.urlM), textOf(photo.urlL), photo.priority,
                        photo.time, JOV_NO_LOCATION, JOV_NO_LOCATION,
                        photo.blob.empty() ? nullptr : &blobs_.back(), photo.aspectRatio});
  }
}

_jov_music_info_t Music::record() const {
  return {textOf(path),
          textOf(albumArt),
          textOf(title),
          textOf(artist),
          textOf(genre),
          textOf(album),
          duration,
          container.empty() ? nullptr : reinterpret_cast<const int8_t*>(container.data()),
          static_cast<int32_t>(container.size())};
}

MusicFolder::MusicFolder(ByteSpan container, const std::string& listed) {
  const std::string id = kId;
  dir_.write(id + ".zelka", container);
  // With the default text the row reads song,Title,Artist,Album,2000, and its id is also the name
  // of the container's file.
  dir_.write("list.csv", "id,title,artist,album,start\n" + id + ',' + listed + ",2000\n");
}

std::string MusicFolder::configuration() const {
  return "[DaxMusicAccessor]\nUseDummyMusic=1\nDummyMusicDir=\"" + dir_.path() + "\"\n";
}

Recipe Recipe::from(int status, _jov_recipe_t& recipe) {
  // A null pXml becomes an empty string; otherwise the last of the nXmlSize bytes is left out.
  Recipe result{status,
                recipe.pXml ? std::string(recipe.pXml, recipe.nXmlSize - 1) : "",
                {recipe.pUsedPhotoIndices, recipe.pUsedPhotoIndices + recipe.usedPhotoCount},
                recipe.nLastImageIndex};
  // Must follow the copies above, which read through the recipe's pointers.
  JovDisposeRecipe(&recipe);
  return result;
}

Recipe createRecipe(const Album& album, const Music& music, _jov_theme_id_t theme,
                    _jov_slideshow_type_t type) {
  const _jov_music_info_t record = music.record();
  _jov_recipe_t recipe{};
  const int status = JovCreateSlideshowRecipeByPath(album.count(), album.records(), 0, 0, &record,
                                                    theme, type, &recipe);
  return Recipe::from(status, recipe);
}

Recipe createRecipeById(const Album& album, const std::string& musicId, _jov_theme_id_t theme) {
  constexpr uint32_t kContext[] = {1, 1};
  _jov_recipe_t recipe{};
  const int status = JovCreateSlideshowRecipe(album.count(), album.records(), 0, 0, musicId.c_str(),
                                              theme, kContext, &recipe);
  return Recipe::from(status, recipe);
}

}  // namespace tessaro::test
