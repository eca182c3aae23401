/*
 * Chooses the class that serializes a pattern from its id and sets the framing flags that the id
 * implies. CreatePattern rejects an invalid id before makePattern picks among the plain, repeating
 * and Ken Burns classes. The caller still has to add textures and key times to the result.
 */
#include "engine/RecipeExporter/DaxRecipePatternFactory.h"

#include "base/Allocation.h"
#include "engine/RecipeExporter/DaxRecipePatternKenburns.h"
#include "engine/RecipeExporter/DaxRecipePatternOveruse.h"
#include "engine/common/DaxLog.h"
#include "engine/common/Status.h"

namespace tessaro {
namespace {

constexpr char kLogTag[] = "DaxRecipeEffectPatternFactory";

// Empty for a pattern that shows each texture once.
std::span<const size_t> indexMapOf(Pattern id) {
  // Static storage keeps the returned spans valid after the call. Entries are slot numbers:
  // kLightBox4A fills twelve places from the eight textures of its row, showing slot 0 five times.
  static constexpr size_t kLightBox1B[] = {2, 0, 1, 0, 1, 2, 1, 2, 0};
  static constexpr size_t kLightBox4A[] = {0, 1, 2, 0, 0, 0, 3, 4, 5, 6, 7, 0};
  static constexpr size_t kLightBox2F[] = {0, 1, 2, 1, 2, 0};
  switch (id) {
    case Pattern::LightBox1B: return kLightBox1B;
    case Pattern::LightBox4A: return kLightBox4A;
    case Pattern::LightBox2F: return kLightBox2F;
    default: return {};
  }
}

std::unique_ptr<DaxRecipePattern> makePattern(Pattern id, PatternTiming timing) {
  if (const auto map = indexMapOf(id); !map.empty()) {
    return make<DaxRecipePatternOveruse>(id, timing, map);
  }
  if (id == Pattern::KenBurnsZoomIn || id == Pattern::KenBurnsZoomOut) {
    return make<DaxRecipePatternKenburns>(id, timing, id == Pattern::KenBurnsZoomIn);
  }
  return make<DaxRecipePattern>(id, timing);
}

}  // namespace

int DaxRecipePatternFactory::CreatePattern(Pattern id, std::unique_ptr<DaxRecipePattern>& pattern,
                                           float show, float start, float end, float hide) {
  // An object from an earlier call is dropped first, so it cannot outlast a failure.
  pattern.reset();
  if (!isValidPattern(id)) {
    DAX_ERROR_AT("CreatePattern(): invalid patternClass\n");
    return kStatusFailed;
  }
  pattern = makePattern(id, {show, start, end, hide});
  if (!pattern) {
    DAX_ERROR_AT("DAX_NEW DaxRecipePattern%s(): failed\n", indexMapOf(id).empty() ? "" : "Overuse");
    return kStatusOutOfMemory;
  }
  pattern->faceRect = id == Pattern::Active3D1AFace;
  // This relies on the enum's order: an id placed between these two gets people framing.
  pattern->peopleFraming = id >= Pattern::PeopleIntro && id <= Pattern::PeopleEnd;
  pattern->singleSubject = id == Pattern::People4B;
  return kStatusOk;
}

}  // namespace tessaro
