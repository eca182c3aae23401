#pragma once

#include "engine/RecipeExporter/DaxRecipePattern.h"

namespace tessaro {

// A pattern that shows a few photos in many places, each always with the same crop.
class DaxRecipePatternOveruse final : public DaxRecipePattern {
 public:
  // `map` names the texture of each place. One that is missing, or names a texture that the row
  // does not have, is logged and leaves the pattern without places.
  DaxRecipePatternOveruse(Pattern id, PatternTiming timing, std::span<const size_t> map);

 private:
  int serializeResources(std::string& out, int level) const override;

  std::vector<size_t> indexMap;
};

}  // namespace tessaro
