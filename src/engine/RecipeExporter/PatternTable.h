// The effect patterns that a recipe can ask a player to run.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace tessaro {

// The rows of DAX_RECIPE_PATTERN_INFO. The configuration key "EffectPattern" lists these numbers.
enum class Pattern : int32_t {
  BasicA = 0,
  FadeA = 1,
  Simple1A = 2,
  Simple1B1 = 3,
  Simple1B2 = 4,
  Simple1B3 = 5,
  Simple1D = 6,
  Simple1E = 7,
  Simple1F = 8,
  Simple1G = 9,
  Simple2C1 = 10,
  Simple4L = 11,
  Simple11N = 12,
  SimpleIntro = 13,
  SimpleEnd = 14,
  LightBoxIntro = 15,
  LightBoxEnd = 16,
  LightBox1B = 17,
  LightBox2A = 18,
  LightBox2D = 19,
  LightBox4A = 20,
  LightBox4C = 21,
  LightBox4D = 22,
  LightBox1E = 23,
  LightBox2F = 24,
  Active3D1AFace = 25,
  Active3D1B = 26,
  Active3D2A = 27,
  Active3D2B = 28,
  Active3D2C = 29,
  Active3D2D = 30,
  Active3D3A = 31,
  Active3D3B = 32,
  Active3D3C = 33,
  Active3D3D = 34,
  Active3D3E = 35,
  Active3DIntro = 36,
  Active3DEnd = 37,
  Active3DBG = 38,
  PeopleIntro = 39,
  People2B = 40,
  People2C = 41,
  People3A = 42,
  People3B = 43,
  People3C = 44,
  People3D = 45,
  People3E = 46,
  People4A = 47,
  People4A02 = 48,
  People4B = 49,
  PeopleEnd = 50,
  NeonIntro = 51,
  NeonEnd = 52,
  NeonStar = 53,
  Neon1A = 54,
  Neon1B = 55,
  Neon1C = 56,
  Neon2A = 57,
  Neon2B = 58,
  Neon2C = 59,
  Neon3A = 60,
  Neon3B = 61,
  Neon3C = 62,
  Neon4A = 63,
  Neon4B = 64,
  Grid1A = 65,
  Grid1B = 66,
  Grid1C = 67,
  Grid10E = 68,
  Grid10E02 = 69,
  Grid8F = 70,
  Grid8F02 = 71,
  Grid5G = 72,
  Grid5G02 = 73,
  KenBurnsZoomIn = 74,
  KenBurnsZoomOut = 75,
  None = 76,
};
using DaxRecipePatternId = Pattern;

inline constexpr size_t kPatternCount = static_cast<size_t>(Pattern::None);

// The shapes of a pattern's photo slots, as height over width: one for all or one for each. A shape
// of 0 or less stands for the whole photo.
class SlotAspects {
 public:
  constexpr SlotAspects(float all) : all_(all) {}
  template <size_t N>
  constexpr SlotAspects(const float (&each)[N]) : each_(each) {}

  constexpr float operator[](size_t slot) const { return each_.empty() ? all_ : each_[slot]; }

 private:
  float all_ = 1;
  std::span<const float> each_;
};

struct DaxRecipePatternInfo {
  const char* name;  // the pattern's type in the recipe
  uint32_t numTextures;
  uint32_t numKeyTimes;
  SlotAspects aspects;
  std::optional<SlotAspects> aspects2 = std::nullopt;  // of each slot's second crop

  bool hasSecondRect() const { return aspects2.has_value(); }
};

extern const std::array<DaxRecipePatternInfo, kPatternCount> DAX_RECIPE_PATTERN_INFO;

constexpr bool isValidPattern(Pattern id) { return static_cast<uint32_t>(id) < kPatternCount; }

// The row of a valid pattern.
inline const DaxRecipePatternInfo& patternInfo(Pattern id) {
  return DAX_RECIPE_PATTERN_INFO[static_cast<size_t>(id)];
}

}  // namespace tessaro
