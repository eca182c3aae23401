/*
 * Writes resources by a fixed list of places instead of once per texture, so that one framing
 * serves repeated photos. The constructor checks the list, and serializeResources hands it to
 * serializeSlots.
 */
#include "engine/RecipeExporter/DaxRecipePatternOveruse.h"

#include <algorithm>

#include "engine/common/DaxLog.h"

namespace tessaro {

DaxRecipePatternOveruse::DaxRecipePatternOveruse(Pattern id, PatternTiming timing,
                                                 std::span<const size_t> map)
    : DaxRecipePattern(id, timing) {
  // Must come first: the maximum of an empty range cannot be dereferenced.
  if (map.empty()) {
    DAX_ERROR_AT("pIndexMappingArray == NULL || arraySize < (int)m_texturePtrVec.size()\n");
  } else if (*std::max_element(map.begin(), map.end()) >= patternInfo(id).numTextures) {
    DAX_ERROR_AT(
        "pIndexMappingArray[i] >= (int)DAX_RECIPE_PATTERN_INFO[m_patternId].numTextures\n");
  } else {
    indexMap.assign(map.begin(), map.end());
  }
}

int DaxRecipePatternOveruse::serializeResources(std::string& out, int level) const {
  return serializeSlots(out, level, indexMap);
}

}  // namespace tessaro
