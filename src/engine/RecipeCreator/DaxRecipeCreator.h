#pragma once

#include "tessaro/Tessaro.h"

namespace tessaro {

class DaxImageStructure;
class DaxMusicStructure;

// The last stage of a creation call: the event tree and the music's structure become the recipe.
class DaxRecipeCreator {
 public:
  // Fills the zeroed `recipe`, whose arrays JovDisposeRecipe releases, also after a failure. Every
  // random choice draws from lrand48, which the caller has seeded.
  //
  // Returns kStatusOutOfMemory, or kStatusFailed for a null argument, a theme that is unknown or
  // makes no recipe, an incomplete tree or music without a usable bar. Does not throw.
  static int CreateRecipe(const DaxImageStructure* images, const DaxMusicStructure* music,
                          _jov_theme_id_t theme, _jov_slideshow_type_t type, _jov_recipe_t* recipe);
};

}  // namespace tessaro
