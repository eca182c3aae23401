#pragma once

#include "engine/RecipeCreator/DaxEffectCreatorBase.h"

namespace tessaro {

// Zooms on single photos, and in choruses and before a change of section four-bar grids that show
// a photo among others of its event.
class DaxEffectCreatorGrid : public DaxEffectCreatorBase {
 public:
  DaxRecipeThemeId getThemeId() const override { return DaxRecipeThemeId::Grid; }
  int prepareEffectPattern(_jov_slideshow_type_t type) override;
  int allocateEffect() override;
  int allocateImages(_jov_slideshow_type_t type, const PhotoList& photos,
                     int& lastImageIndex) override;
  int adjustEffectTiming() override;

  static bool isZoomOutEffect(Pattern id);
  static bool isGridEffect(Pattern id);

  // Appends `count` photos to surround `centre`: from its event if that has enough, and otherwise
  // from the photos on both sides of it.
  static void selectGridImages(const PhotoList& photos, const DaxImageMeta* centre, uint32_t count,
                               PhotoList& out);
};

}  // namespace tessaro
