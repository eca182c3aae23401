#pragma once

#include "engine/RecipeCreator/DaxEffectCreatorBase.h"

namespace tessaro {

// Effects of mostly one bar that run exactly over their blocks. It has no way of allocating photos,
// and so makes no recipe.
class DaxEffectCreatorNeon : public DaxEffectCreatorBase {
 public:
  DaxRecipeThemeId getThemeId() const override { return DaxRecipeThemeId::Neon; }
  int prepareEffectPattern(_jov_slideshow_type_t type) override;
  int allocateEffect() override;
  int adjustEffectTiming() override;

  // The photos that a pattern between the intro and the end shows; 0 for any other.
  static uint32_t getNumUsedImages(Pattern id);
};

}  // namespace tessaro
