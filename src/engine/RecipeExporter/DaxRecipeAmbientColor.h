#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ImageAnalyzer/DaxImageNode.h"

namespace tessaro {

// The colour of the slideshow's surroundings from a given time on.
class DaxRecipeAmbientColor {
 public:
  struct Rgb {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
  };

  DaxRecipeAmbientColor(float time, uint8_t red, uint8_t green, uint8_t blue);

  // The dominant colour of the photos' palettes. Without any the record is invalid.
  DaxRecipeAmbientColor(float time, const std::vector<const DaxImageMeta*>& photos);

  // kStatusFailed for an invalid record.
  int Serialize(std::string& out, int level) const;

 private:
  float time_;
  std::optional<Rgb> color_;
};

}  // namespace tessaro
