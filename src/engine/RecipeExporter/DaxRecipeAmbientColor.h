#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ImageAnalyzer/DaxImageNode.h"
#include "qel/Color.h"

namespace tessaro {

// The colour of the slideshow's surroundings from a given time on.
class DaxRecipeAmbientColor {
 public:
  DaxRecipeAmbientColor(float time, uint8_t red, uint8_t green, uint8_t blue);

  // The dominant colour of the photos' palettes. Without any the record is invalid.
  DaxRecipeAmbientColor(float time, const std::vector<const DaxImageMeta*>& photos);

  // kStatusFailed for an invalid record.
  int Serialize(std::string& out, int level) const;

 private:
  float time_;
  std::optional<qel::Color> color_;
};

}  // namespace tessaro
