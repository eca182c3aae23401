// How much of a palette goes by a colour's name. Colours are 8-bit Lab.
#pragma once

#include <cstdint>
#include <vector>

namespace tessaro {

struct ColorCompornent {
  int l = 0;
  int a = 0;
  int b = 0;
  uint32_t count = 0;
};

class ColorHistogram {
 public:
  explicit ColorHistogram(uint32_t colors) : components_(colors) {}

  ColorCompornent& GetCompornent(uint32_t index) { return components_[index]; }
  const ColorCompornent& GetCompornent(uint32_t index) const { return components_[index]; }
  uint32_t GetTotalColors() const { return static_cast<uint32_t>(components_.size()); }

 private:
  std::vector<ColorCompornent> components_;
};

// The part of the colour space that has one name.
class ColorLabelingModule {
 public:
  virtual ~ColorLabelingModule() = default;

  // 1 for a colour that belongs, else 0.
  virtual int JudgeColor(int l, int a, int b) const = 0;
};

struct achromaticModuleParam {
  int lightnessRadius;
  int chromaRadius;
  int lightnessCentre;
};

// An ellipsoid around a gray.
class ColorLabelingModuleAchromatic final : public ColorLabelingModule {
 public:
  explicit ColorLabelingModuleAchromatic(const achromaticModuleParam* param) : param_(*param) {}

  int JudgeColor(int l, int a, int b) const override;

 private:
  achromaticModuleParam param_;
};

struct chromaticModuleParam {
  int maxLightness;
  int minLightness;
  int minChroma;
  int hueFrom;  // degrees, counter-clockwise from +a
  int hueTo;    // less than half a turn further
};

// A wedge of hues without its dull middle.
class ColorLabelingModuleChromatic final : public ColorLabelingModule {
 public:
  explicit ColorLabelingModuleChromatic(const chromaticModuleParam* param);

  int JudgeColor(int l, int a, int b) const override;

 private:
  // The line of one hue through the neutral point. `sign` tells which side lies outside.
  struct Boundary {
    int sign;
    double slope;

    bool excludes(int a, int b) const { return sign * (b - a * slope) > 0; }
  };

  // `side` is 1 when the wedge begins at the hue and -1 when it ends there.
  static Boundary SetParam(int hue, int side);

  chromaticModuleParam param_;
  Boundary from_;
  Boundary to_;
};

class ColorLabeling {
 public:
  // The module stays the caller's.
  void SetModule(const ColorLabelingModule* module) { module_ = module; }

  // The percentage of the pixels that the module accepts; 0 without a module or pixels.
  int JudgeImage(const ColorHistogram* histogram) const;

 private:
  const ColorLabelingModule* module_ = nullptr;
};

}  // namespace tessaro
