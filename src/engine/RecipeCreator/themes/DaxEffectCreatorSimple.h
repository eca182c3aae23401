#pragma once

#include "engine/RecipeCreator/DaxEffectCreatorBase.h"

namespace tessaro {

// Effects of one or two bars between an intro of four bars and an end of two. It has no way of
// allocating photos, and so makes no recipe.
class DaxEffectCreatorSimple : public DaxEffectCreatorBase {
 public:
  DaxRecipeThemeId getThemeId() const override { return DaxRecipeThemeId::Simple; }
  int prepareEffectPattern(_jov_slideshow_type_t type) override;
  int allocateEffect() override;
  int adjustEffectTiming() override;

  // The photos that one of the patterns Simple1A to Simple4L shows; 0 for any other.
  static uint32_t getNumUsedImages(Pattern id);
};

}  // namespace tessaro
