// The two calls that make a recipe.

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <span>
#include <vector>

#include "base/Allocation.h"
#include "base/Arena.h"
#include "base/Nullable.h"
#include "engine/EngineCycle.h"
#include "engine/ImageAnalyzer/DaxImageAnalyzer.h"
#include "engine/MusicAnalyzer/DaxMusicAnalyzer.h"
#include "engine/PhotoRecords.h"
#include "engine/RecipeCreator/DaxRecipeCreator.h"
#include "engine/common/DaxLog.h"
#include "engine/common/Status.h"

using namespace tessaro;

namespace {

constexpr char kLogTag[] = "Tessaro";

using Photos = std::span<const _jov_photo_info_t>;

bool checkInitialized() {
  if (!isEngineInitialized()) DAX_ERROR("error. not initialized.\n");
  return isEngineInitialized();
}

// A negative theme gets as far as the recipe creator, which refuses it.
bool isThemeAccepted(_jov_theme_id_t theme) {
  return theme != kJovThemeAuto && theme <= kJovThemeKenBurns;
}

bool isMusicAccepted(const _jov_music_info_t* music) {
  return !music || (music->pZelkaBuffer && music->nZelkaBufferSize != 0) || music->nDuration != 0;
}

void seedRandomChoices() {
  const int seed = DaxConfig::GetValueInt(kModuleName, "Tessaro", "RandomSeed", -1);
  srand48(seed >= 0 ? seed : static_cast<long>(std::time(nullptr)));
}

int reported(const char* stage, int status) {
  if (status != kStatusOk) DAX_ERROR("%s failed. status=%d\n", stage, status);
  return status;
}

int analyzePhotos(DaxImageAnalyzer& analyzer, Photos photos, DaxImageStructure& tree) {
  return reported("DaxImageAnalyzer::Analyze()",
                  analyzer.Analyze(static_cast<int>(photos.size()), photos.data(), &tree,
                                   /*useTimeClustering=*/true,
                                   /*useSimilarityLayer=*/true));
}

void shiftIndices(DaxImageNode& node, int32_t offset) {
  if (DaxImageMeta* photo = node.asPhoto()) {
    photo->index += offset;
    return;
  }
  for (const auto& child : node.asGroup()->children) shiftIndices(*child, offset);
}

void appendEvents(std::unique_ptr<DaxImageGroup> runRoot, DaxImageStructure& tree) {
  if (DaxImageGroup* root = tree.GetRootNode()) {
    for (auto& event : runRoot->children) root->AddChild(std::move(event));
  } else {
    tree.SetRootNode(std::move(runRoot));
  }
}

// Each run of photos whose times do not fall is grouped on its own. One that fails is left out, and
// the last one's status is that of the whole.
int analyzeTimeRuns(DaxImageAnalyzer& analyzer, Photos photos, DaxImageStructure& tree) {
  const auto isEarlier = [](const auto& one, const auto& other) { return one.nTime < other.nTime; };
  int status = kStatusOk;
  for (auto first = photos.begin(); first != photos.end();) {
    const auto last = std::is_sorted_until(first, photos.end(), isEarlier);
    DaxImageStructure run;
    status = analyzePhotos(analyzer, {first, last}, run);
    if (status == kStatusOk) {
      shiftIndices(*run.GetRootNode(), static_cast<int32_t>(first - photos.begin()));
      appendEvents(run.SetRootNode(nullptr), tree);
    }
    first = last;
  }
  return status;
}

int analyzeShapedPhotos(Photos photos, Arena& arena, DaxImageStructure& tree) {
  std::vector<_jov_photo_info_t> kept;
  kept.reserve(photos.size());
  std::copy_if(photos.begin(), photos.end(), std::back_inserter(kept),
               [](const _jov_photo_info_t& photo) { return photo.dAspectRatio > 0; });
  if (kept.empty()) return kStatusInvalidArgument;
  DaxImageAnalyzer analyzer(&arena);
  return analyzeTimeRuns(analyzer, kept, tree);
}

int analyzeMusic(const _jov_music_info_t* music, _jov_theme_id_t theme,
                 DaxMusicStructure& structure) {
  DaxMusicAnalyzer analyzer;
  if (!music || !music->pZelkaBuffer || music->nZelkaBufferSize < 1) {
    return reported("DaxMusicAnalyzer::AnalyzeDummy()",
                    analyzer.AnalyzeDummy(music, DaxMusicAnalyzer::gridTempo(theme), &structure));
  }
  const int status = analyzer.Analyze(music, &structure);
  if (status != kStatusOk) {
    DAX_ERROR("DaxMusicAnalyzer::Analyze() failed. status=%d, path=%s\n", status,
              orEmpty(music->pMusicFilePath));
  }
  return status;
}

// What both calls do once their arguments have passed. `analyze` fills the two structures.
template <typename Analyze>
int createRecipe(_jov_theme_id_t theme, _jov_slideshow_type_t type, _jov_recipe_t* recipe,
                 Analyze analyze) {
  *recipe = {};
  const int status = guarded(kStatusOutOfMemory, [&] {
    seedRandomChoices();
    Arena arena;  // for the parsed blobs, which are half of the tree's memory
    DaxImageStructure tree;
    DaxMusicStructure structure;
    if (const int analyzed = analyze(arena, tree, structure)) {
      return analyzed;
    }
    return reported("DaxRecipeCreator::CreateRecipe()",
                    DaxRecipeCreator::CreateRecipe(&tree, &structure, theme, type, recipe));
  });
  if (status != kStatusOk) JovDisposeRecipe(recipe);
  return status;
}

}  // namespace

int JovCreateSlideshowRecipeByPath(int count, const _jov_photo_info_t* photos,
                                   uint32_t /*reserved1*/, uint32_t /*reserved2*/,
                                   const _jov_music_info_t* music, _jov_theme_id_t theme,
                                   _jov_slideshow_type_t type, _jov_recipe_t* recipe) {
  if (!checkInitialized()) return kStatusFailed;
  if (!arePhotoRecordsValid(count, photos, ZeroAspect::Accepted) || !isMusicAccepted(music) ||
      !isThemeAccepted(theme) || type > kJovSlideshowDigest || !recipe) {
    return kStatusInvalidArgument;
  }
  return createRecipe(
      theme, type, recipe,
      [&](Arena& arena, DaxImageStructure& tree, DaxMusicStructure& structure) {
        const int status = analyzeShapedPhotos({photos, photos + count}, arena, tree);
        return status == kStatusOk ? analyzeMusic(music, theme, structure) : status;
      });
}

int JovCreateSlideshowRecipe(int count, const _jov_photo_info_t* photos, uint32_t /*reserved1*/,
                             uint32_t /*reserved2*/, const char* musicId, _jov_theme_id_t theme,
                             const uint32_t* pContext, _jov_recipe_t* recipe) {
  if (!checkInitialized()) return kStatusFailed;
  if (!arePhotoRecordsValid(count, photos, ZeroAspect::Refused) || !musicId ||
      !isThemeAccepted(theme) || !pContext || pContext[0] == 0 || pContext[1] == 0 || !recipe) {
    return kStatusInvalidArgument;
  }
  const auto analyze = [&](Arena& arena, DaxImageStructure& tree, DaxMusicStructure& structure) {
    DaxImageAnalyzer analyzer(&arena);
    const int status = analyzePhotos(analyzer, {photos, photos + count}, tree);
    if (status != kStatusOk) return status;
    return reported("DaxMusicAnalyzer::Analyze()", DaxMusicAnalyzer().Analyze(musicId, &structure));
  };
  return createRecipe(theme, kJovSlideshowDigest, recipe, analyze);
}
