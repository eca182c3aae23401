#pragma once

#include "engine/RecipeCreator/DaxEffectCreatorBase.h"

namespace tessaro {

// One to three photos at a time in front of a background photo, between an intro and an end of
// two bars each. It zooms in on a face where the music invites it and the photos allow it.
class DaxEffectCreatorActive3D : public DaxEffectCreatorBase {
 public:
  DaxRecipeThemeId getThemeId() const override { return DaxRecipeThemeId::Active3D; }
  int prepareEffectPattern(_jov_slideshow_type_t type) override;
  int allocateEffect() override;
  int allocateImages(_jov_slideshow_type_t type, const PhotoList& photos,
                     int& lastImageIndex) override;
  int adjustEffectTiming() override;

  static bool faceZoomAvailable(const DaxImageMeta* photo);

  // Append `count` photos, preferring faces: from the event of `group` if that has enough, and
  // otherwise from the photos that follow the group (intro) or lead up to it (end).
  static void selectIntroImages(const PhotoList& photos, const DaxImageGroup* group, uint32_t count,
                                PhotoList& out);
  static void selectEndImages(const PhotoList& photos, const DaxImageGroup* group, uint32_t count,
                              PhotoList& out);
};

}  // namespace tessaro
