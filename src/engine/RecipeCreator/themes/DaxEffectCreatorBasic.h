/*
 * Declares a theme that overrides every step from marking beats to timing; the steps work on state
 * held in the base class, so their order matters.
 */
#pragma once

#include "engine/RecipeCreator/DaxEffectCreatorBase.h"

namespace tessaro {

// One whole photo to each bar.
class DaxEffectCreatorBasic : public DaxEffectCreatorBase {
 public:
  DaxRecipeThemeId getThemeId() const override { return DaxRecipeThemeId::Basic; }
  int prepareEffectPattern(_jov_slideshow_type_t type) override;
  int allocateEffect() override;
  int allocateImages(_jov_slideshow_type_t type, const PhotoList& photos,
                     int& lastImageIndex) override;
  int adjustEffectTiming() override;
};

}  // namespace tessaro
