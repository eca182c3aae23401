#pragma once

#include "engine/RecipeCreator/DaxEffectCreatorBase.h"

namespace tessaro {

// Two or three faces at a time, and ten at the end and before each chorus. A photo of several
// people may fill several slots, each aimed at another face.
class DaxEffectCreatorPeople : public DaxEffectCreatorBase {
 public:
  DaxRecipeThemeId getThemeId() const override { return DaxRecipeThemeId::People; }
  int prepareEffectPattern(_jov_slideshow_type_t type) override;
  int allocateEffect() override;
  int allocateImages(_jov_slideshow_type_t type, const PhotoList& photos,
                     int& lastImageIndex) override;
  int adjustEffectTiming() override;

  // Appends `count` photos, preferring faces: from the event of `group` if that has enough, and
  // otherwise from the photos on both sides of it.
  static void selectIntroEndImages(const PhotoList& photos, const DaxImageGroup* group,
                                   uint32_t count, PhotoList& out);
};

}  // namespace tessaro
