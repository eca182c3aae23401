/*
 * Turns analysed photos and music into the XML recipe that goes back to the caller. The public
 * entry checks its pointers and then works under a guard. Inside it, the theme's effect creator
 * fills an exporter with textures, patterns and milestones, the music record is added, and the
 * exporter is serialized to a string. The recipe is written after the last step that can report a
 * failure status, so those early returns leave it untouched.
 */
#include "engine/RecipeCreator/DaxRecipeCreator.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/MusicAnalyzer/DaxMusicStructure.h"
#include "engine/RecipeCreator/CreatorLog.h"
#include "engine/RecipeCreator/DaxEffectCreatorFactory.h"
#include "engine/RecipeExporter/DaxRecipeExporter.h"

namespace tessaro {
namespace {

using creator::kLogTag;
using creator::runStep;

const char* versionText(uint16_t version) {
  switch (version) {
    case kMetadataVersion1: return "0x0100";
    case kMetadataVersion2: return "0x0200";
    default: return "0x0000";
  }
}

std::unique_ptr<DaxRecipeMusic> makeMusicRecord(const DaxMusicInfo& music) {
  // The duration fills the last two of the five times, and the first three stay zero.
  const auto duration = static_cast<float>(music.duration);
  const DaxRecipeMusic::Info info{.title = music.title,
                                  .artist = music.artist,
                                  .album = music.album,
                                  .version = versionText(music.version),
                                  .times = {0, 0, 0, duration, duration}};
  // A URL wins over an id. With neither, the record keeps the duration alone, and title, artist,
  // album and version are dropped.
  if (!music.url.empty()) return std::make_unique<DaxRecipeMusic>(music.url, music.jacket, info);
  if (!music.id.empty()) return std::make_unique<DaxRecipeMusic>(music.id, info);
  return std::make_unique<DaxRecipeMusic>(duration);
}

// An array for JovDisposeRecipe to release.
template <typename T>
T* newCopy(const T* values, size_t count) {
  T* copy = new T[count];
  std::copy_n(values, count, copy);
  return copy;
}

int createRecipe(const DaxImageStructure& images, const DaxMusicStructure& music,
                 _jov_theme_id_t theme, _jov_slideshow_type_t type, _jov_recipe_t& recipe) {
  auto effectCreator = DaxEffectCreatorFactory::CreateInstance(theme);
  if (!effectCreator) {
    // A missing creator for a known theme is reported as lack of memory, for an unknown one as a
    // plain failure.
    return DaxEffectCreatorFactory::isTheme(theme) ? kStatusOutOfMemory : kStatusFailed;
  }

  DaxRecipeExporter exporter;
  std::vector<int> usedPhotoIndices;
  int lastImageIndex = 0;
  int status = runStep("IDaxEffectCreator::CreateEffectPattern", [&] {
    return effectCreator->CreateEffectPattern(type, &images, &music, exporter, usedPhotoIndices,
                                              lastImageIndex);
  });
  if (status != kStatusOk) return status;
  if (usedPhotoIndices.empty()) {
    DAX_ERROR("IDaxEffectCreator::CreateEffectPattern() failed. usedPhotoCount=0\n");
    return kStatusFailed;
  }
  // The exporter does not refer to the creator, so its beats and blocks can be freed before the
  // XML is built.
  effectCreator.reset();

  exporter.AddMusic(makeMusicRecord(music.musicInfo));
  std::string xml;
  status = runStep("DaxRecipeExporter.Serialize", [&] { return exporter.Serialize(xml); });
  if (status != kStatusOk) return status;

  // Counts the terminating zero, so ten characters of XML give a size of 11.
  recipe.nXmlSize = static_cast<uint32_t>(xml.size() + 1);
  // Each array is stored in the recipe as soon as it exists. If the second allocation throws, the
  // first is already where JovDisposeRecipe finds it.
  recipe.pXml = newCopy(xml.c_str(), recipe.nXmlSize);
  recipe.usedPhotoCount = static_cast<uint32_t>(usedPhotoIndices.size());
  recipe.pUsedPhotoIndices = newCopy(usedPhotoIndices.data(), recipe.usedPhotoCount);
  recipe.nLastImageIndex = lastImageIndex;
  return kStatusOk;
}

}  // namespace

int DaxRecipeCreator::CreateRecipe(const DaxImageStructure* images, const DaxMusicStructure* music,
                                   _jov_theme_id_t theme, _jov_slideshow_type_t type,
                                   _jov_recipe_t* recipe) {
  if (!images || !music || !recipe) return kStatusFailed;
  return guarded(kStatusOutOfMemory,
                 [&] { return createRecipe(*images, *music, theme, type, *recipe); });
}

}  // namespace tessaro
