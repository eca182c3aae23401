#pragma once

#include "engine/RecipeCreator/DaxEffectCreatorBase.h"

namespace tessaro {

// A theme without patterns: each of its steps fails, and it makes no recipe.
class DaxEffectCreatorMonochrome : public DaxEffectCreatorBase {
 public:
  DaxRecipeThemeId getThemeId() const override { return DaxRecipeThemeId::Monochrome; }
};

}  // namespace tessaro
