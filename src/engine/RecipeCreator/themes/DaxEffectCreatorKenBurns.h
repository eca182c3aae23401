#pragma once

#include "engine/RecipeCreator/DaxEffectCreatorBase.h"

namespace tessaro {

// One photo to every two bars or more, zooming in and out by turns.
class DaxEffectCreatorKenBurns : public DaxEffectCreatorBase {
 public:
  DaxRecipeThemeId getThemeId() const override { return DaxRecipeThemeId::KenBurns; }
  int prepareEffectPattern(_jov_slideshow_type_t type) override;
  int allocateEffect() override;
  int allocateImages(_jov_slideshow_type_t type, const PhotoList& photos,
                     int& lastImageIndex) override;
  int adjustEffectTiming() override;
};

}  // namespace tessaro
