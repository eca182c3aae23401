#pragma once

#include "engine/common/Status.h"

namespace tessaro {

class DaxImageStructure;
class DaxMusicStructure;

// The automatic choice of a theme, which keeps the one it is given. The creation calls refuse
// kJovThemeAuto and so never ask.
class DaxThemeSelector {
 public:
  static int SelectTheme(const DaxImageStructure*, const DaxMusicStructure*, _jov_theme_id_t*) {
    return kStatusOk;
  }
};

}  // namespace tessaro
