// The plain parts of a recipe. Each Serialize appends its element, indented by `level` tabs.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/ImageAnalyzer/DaxImageNode.h"

namespace tessaro {

enum class DaxRecipeThemeId : int32_t {
  Basic,
  Fade,
  Simple,
  Monochrome,
  LightBox,
  Active3D,
  People,
  Neon,
  Grid,
  KenBurns,
  None,
};

struct DaxRecipeTheme {
  explicit DaxRecipeTheme(DaxRecipeThemeId themeId) : id(themeId) {}
  // kStatusFailed for None.
  int Serialize(std::string& out, int level) const;

  DaxRecipeThemeId id;
};

// A photo of the recipe, which patterns refer to by its id.
struct DaxRecipeTexture {
  DaxRecipeTexture(uint32_t textureId, const DaxImageMeta* photo) : id(textureId), meta(photo) {}
  // kStatusFailed without a photo.
  int Serialize(std::string& out, int level) const;

  uint32_t id;
  const DaxImageMeta* meta;  // outlives the texture
};

// Says that by `time` the slideshow has come as far as the photo with `index`.
struct DaxRecipeLastImageIndexBlock {
  DaxRecipeLastImageIndexBlock(float when, uint32_t photoIndex) : time(when), index(photoIndex) {}
  int Serialize(std::string& out, int level) const;

  float time;
  uint32_t index;
};

class DaxRecipeMusic {
 public:
  struct Info {
    std::string title;
    std::string artist;
    std::string album;
    // These two are kept with the music and not written.
    std::string version;
    std::array<float, 5> times;
  };

  // Silence of `duration` milliseconds.
  explicit DaxRecipeMusic(float duration);
  DaxRecipeMusic(std::string id, Info info);
  DaxRecipeMusic(std::string url, std::string jacket, Info info);

  int Serialize(std::string& out, int level) const;

 private:
  enum class Kind { ById, ByUrl, Dummy };

  Kind kind_;
  std::string id_;
  std::string url_;
  std::string jacket_;
  Info info_{};
  float dummyDuration_ = 0;
};

}  // namespace tessaro
