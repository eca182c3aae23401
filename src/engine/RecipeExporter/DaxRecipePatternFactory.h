#pragma once

#include <memory>

#include "engine/RecipeExporter/DaxRecipePattern.h"

namespace tessaro {

class DaxRecipePatternFactory {
 public:
  DaxRecipePatternFactory() = delete;

  // Makes the pattern of row `id`, without textures or key times. `pattern` is null after a
  // failure: kStatusFailed for an invalid id, or kStatusOutOfMemory.
  static int CreatePattern(Pattern id, std::unique_ptr<DaxRecipePattern>& pattern, float show,
                           float start, float end, float hide);
};

}  // namespace tessaro
