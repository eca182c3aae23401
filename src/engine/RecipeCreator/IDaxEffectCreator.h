#pragma once

#include <vector>

#include "tessaro/Tessaro.h"

namespace tessaro {

class DaxImageStructure;
class DaxMusicStructure;
class DaxRecipeExporter;

// A theme, as the recipe creator sees it. One object serves one recipe.
class IDaxEffectCreator {
 public:
  virtual ~IDaxEffectCreator() = default;

  // Hands the theme, the patterns with their textures and the milestones to `exporter`, which then
  // refers to the photos of `images` but not to this object. Appends the index of each photo shown
  // to `usedPhotoIndices`, in order of first use. Does not throw.
  virtual int CreateEffectPattern(_jov_slideshow_type_t type, const DaxImageStructure* images,
                                  const DaxMusicStructure* music, DaxRecipeExporter& exporter,
                                  std::vector<int>& usedPhotoIndices, int& lastImageIndex) = 0;
};

}  // namespace tessaro
