#pragma once

#include <memory>

#include "engine/RecipeCreator/IDaxEffectCreator.h"

namespace tessaro {

class DaxEffectCreatorFactory {
 public:
  DaxEffectCreatorFactory() = delete;

  static bool isTheme(_jov_theme_id_t theme) {
    return theme >= kJovThemeBasic && theme <= kJovThemeKenBurns;
  }

  // Null for an id that is no theme, which is logged, and when memory runs out.
  static std::unique_ptr<IDaxEffectCreator> CreateInstance(_jov_theme_id_t theme);
};

}  // namespace tessaro
