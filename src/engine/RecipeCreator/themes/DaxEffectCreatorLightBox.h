#pragma once

#include "engine/RecipeCreator/DaxEffectCreatorBase.h"

namespace tessaro {

// Effects that overlap their neighbours by a beat on each side. It has no way of allocating photos,
// and so makes no recipe.
class DaxEffectCreatorLightBox : public DaxEffectCreatorBase {
 public:
  DaxRecipeThemeId getThemeId() const override { return DaxRecipeThemeId::LightBox; }
  int prepareEffectPattern(_jov_slideshow_type_t type) override;
  int allocateEffect() override;
  int adjustEffectTiming() override;

  // The photos that a pattern between the intro and the end shows; 0 for any other.
  static uint32_t getNumUsedImages(Pattern id);
};

}  // namespace tessaro
