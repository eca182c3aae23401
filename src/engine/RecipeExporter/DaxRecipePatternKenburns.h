#pragma once

#include "engine/RecipeExporter/DaxRecipePattern.h"

namespace tessaro {

// A pattern that moves between each crop and a slightly smaller rectangle at the photo's subject.
class DaxRecipePatternKenburns final : public DaxRecipePattern {
 public:
  DaxRecipePatternKenburns(Pattern id, PatternTiming timing, bool zoomsIn)
      : DaxRecipePattern(id, timing), zoomIn(zoomsIn) {}

 private:
  int serializeResourceOptions(std::string& out, int level, const DaxRecipeTexture& texture,
                               const DaxRecipeFloatRect& crop) const override;

  bool zoomIn;
};

}  // namespace tessaro
