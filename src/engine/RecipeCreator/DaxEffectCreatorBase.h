#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/RecipeCreator/BeatBlocks.h"
#include "engine/RecipeCreator/EffectBlock.h"
#include "engine/RecipeCreator/IDaxEffectCreator.h"
#include "engine/RecipeCreator/PhotoList.h"
#include "engine/RecipeExporter/RecipeRecords.h"
#include "engine/common/Status.h"

namespace tessaro {

// The rules of DaxEffectCreatorUtil::SelectImagesBy...
enum class SelectRule : int32_t { ByOrder = 0, ByFace = 1, BySimilarity = 2, Random = 3 };

// The pipeline that all themes run, with the steps left open in which they differ:
//
//   photos and beats in flat lists -> the theme marks the beats -> effect blocks
//   -> the theme gives each block a pattern, photos and times -> patterns in the exporter
class DaxEffectCreatorBase : public IDaxEffectCreator {
 public:
  using _beat_block_t = BeatBlock;
  using _indivi_area_t = IndiviArea;
  using _effect_block_t = EffectBlock;
  using _effect_type_t = EffectType;
  using _image_select_type_t = SelectRule;

  DaxEffectCreatorBase() = default;
  DaxEffectCreatorBase(const DaxEffectCreatorBase&) = delete;
  DaxEffectCreatorBase& operator=(const DaxEffectCreatorBase&) = delete;

  int CreateEffectPattern(_jov_slideshow_type_t type, const DaxImageStructure* imageStructure,
                          const DaxMusicStructure* music, DaxRecipeExporter& exporter,
                          std::vector<int>& usedPhotoIndices, int& lastImageIndex) final;

  // A theme's steps, in the order in which they run. The first failure ends the recipe.

  // Marks every beat block, which decides where the effect blocks begin.
  virtual int prepareEffectPattern(_jov_slideshow_type_t) { return kStatusFailed; }
  virtual DaxRecipeThemeId getThemeId() const { return DaxRecipeThemeId::None; }
  // Gives every effect block a pattern. The configuration may then replace it by any other.
  virtual int allocateEffect() { return kStatusFailed; }
  // Gives every effect block as many chosen photos as its pattern shows, out of all photos in tree
  // order, and reports the index of the photo that the slideshow gets to.
  virtual int allocateImages(_jov_slideshow_type_t, const PhotoList&, int& /*lastImageIndex*/) {
    return kStatusFailed;
  }
  // Moves the blocks' times off the bar lines and gives them their key times.
  virtual int adjustEffectTiming() { return kStatusFailed; }

  // The photos of time slice `blockIndex` of `blockCount`; see TimeSlices.
  static void selectCandidates(const PhotoList& photos, uint32_t blockIndex, uint32_t blockCount,
                               PhotoList& out);
  // Appends `count` photos, drawn without regard to what `out` holds.
  static void selectImages(const PhotoList& photos, SelectRule rule, uint32_t count,
                           PhotoList& out);
  // Whether `rule` finds `count` photos of the kind it looks for, without repeating any.
  static bool isSelectAvailable(const PhotoList& photos, SelectRule rule, uint32_t count);

 protected:
  // Fills the lists below; a failure leaves them empty.
  int prepare(_jov_slideshow_type_t type, const DaxImageStructure* imageStructure,
              const DaxMusicStructure* music);
  // kStatusFailed unless the tree is complete.
  int prepareImage(const DaxImageStructure* imageStructure);
  int prepareMusic(const DaxMusicStructure* music);
  int createEffectBlock();
  void cleanup();

  // As BeatMarker::seed.
  void setEffectSeed(uint32_t first, uint32_t last, EffectType expected, EffectType effectType,
                     int32_t variant);

  // Asks `choose` for each block's pattern in turn; `previous` is None for the first. Fails without
  // blocks, and at the first one that gets None.
  int choosePatterns(Pattern (*choose)(const EffectBlock& block, Pattern previous));

  // The list of pattern numbers that replace the theme's choice, as it is configured.
  static std::string configuredPatterns();

  int createPattern(_jov_slideshow_type_t type, int& lastImageIndex);
  static int setTheme(DaxRecipeTheme theme, DaxRecipeExporter& exporter);
  int setPattern(DaxRecipeExporter& exporter, std::vector<int>& usedPhotoIndices) const;
  // The face that a slot aims at, or -1.
  int getSubjectIndex(uint32_t blockIndex, uint32_t slot) const;
  int setMilestone(DaxRecipeExporter& exporter) const;
  int setAmbientColors(DaxRecipeExporter& exporter) const;

  // Dumps for debugging, logged at the level PRINT.
  void printPrepareImage() const;
  void printPrepareMusic() const;
  void printPrepareEffect() const;
  void printEffectPattern() const;

  const DaxImageGroup* rootGroup = nullptr;
  PhotoList images;  // every photo, in tree order
  std::vector<BeatBlock> beatBlocks;
  std::vector<IndiviArea> indiviAreas;
  std::vector<AddBeat> addBeats;          // no theme asks for them, so it stays empty
  std::vector<EffectBlock> effectBlocks;  // they point into `beatBlocks`

 private:
  void overridePatterns();
};

}  // namespace tessaro
