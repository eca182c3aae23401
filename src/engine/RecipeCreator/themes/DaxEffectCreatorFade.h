#pragma once

#include "engine/RecipeCreator/DaxEffectCreatorBase.h"

namespace tessaro {

// One photo to every two bars, each fading into the next.
class DaxEffectCreatorFade : public DaxEffectCreatorBase {
 public:
  DaxRecipeThemeId getThemeId() const override { return DaxRecipeThemeId::Fade; }
  int prepareEffectPattern(_jov_slideshow_type_t type) override;
  int allocateEffect() override;
  int allocateImages(_jov_slideshow_type_t type, const PhotoList& photos,
                     int& lastImageIndex) override;
  int adjustEffectTiming() override;
};

}  // namespace tessaro
