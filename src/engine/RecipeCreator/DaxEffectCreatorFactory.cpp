/*
 * Maps a theme id to a newly made creator of the matching class, which the caller then owns
 * through the returned pointer.
 */
#include "engine/RecipeCreator/DaxEffectCreatorFactory.h"

#include "base/Allocation.h"
#include "engine/RecipeCreator/CreatorLog.h"
#include "engine/RecipeCreator/themes/DaxEffectCreatorActive3D.h"
#include "engine/RecipeCreator/themes/DaxEffectCreatorBasic.h"
#include "engine/RecipeCreator/themes/DaxEffectCreatorFade.h"
#include "engine/RecipeCreator/themes/DaxEffectCreatorGrid.h"
#include "engine/RecipeCreator/themes/DaxEffectCreatorKenBurns.h"
#include "engine/RecipeCreator/themes/DaxEffectCreatorLightBox.h"
#include "engine/RecipeCreator/themes/DaxEffectCreatorMonochrome.h"
#include "engine/RecipeCreator/themes/DaxEffectCreatorNeon.h"
#include "engine/RecipeCreator/themes/DaxEffectCreatorPeople.h"
#include "engine/RecipeCreator/themes/DaxEffectCreatorSimple.h"

namespace tessaro {

using creator::kLogTag;

std::unique_ptr<IDaxEffectCreator> DaxEffectCreatorFactory::CreateInstance(_jov_theme_id_t theme) {
  switch (theme) {
    // A null from `make` goes straight to the caller, without the message below, which is about
    // invalid ids alone.
    case kJovThemeBasic: return make<DaxEffectCreatorBasic>();
    case kJovThemeFade: return make<DaxEffectCreatorFade>();
    case kJovThemeSimple: return make<DaxEffectCreatorSimple>();
    case kJovThemeMonochrome: return make<DaxEffectCreatorMonochrome>();
    case kJovThemeLightBox: return make<DaxEffectCreatorLightBox>();
    case kJovThemeActive3D: return make<DaxEffectCreatorActive3D>();
    case kJovThemePeople: return make<DaxEffectCreatorPeople>();
    case kJovThemeNeon: return make<DaxEffectCreatorNeon>();
    case kJovThemeGrid: return make<DaxEffectCreatorGrid>();
    case kJovThemeKenBurns: return make<DaxEffectCreatorKenBurns>();
    // Auto names no creator, so the real theme must be settled before this call. It shares the
    // error path with values outside the enumeration. Listing it instead of writing a default lets
    // compilers that check switches over enumerations point out a theme that was added without a
    // case.
    case kJovThemeAuto: break;
  }
  DAX_ERROR("error. themeId is invalid. themeId=%d\n", theme);
  return nullptr;
}

}  // namespace tessaro
