// Which part of a photo a slot shows.
#pragma once

#include "engine/ImageAnalyzer/DaxImageNode.h"
#include "engine/RecipeExporter/XmlText.h"

namespace tessaro {

// The duplicate index of a photo that a pattern shows in no other slot of the same shape.
inline constexpr int kNoDuplicate = -1;

struct FramingRequest {
  float aspect;                  // height over width; 0 or less for the whole photo
  int duplicate = kNoDuplicate;  // each index frames the same photo differently
  int subject = -1;              // the attention area to aim at, when not negative
  bool people = false;           // zoom in on the subjects, up to the limits below
  bool singleSubject = false;    // with `people`: show one face only
  float faceMagnificationLimit = 1;
  float noFaceMagnificationLimit = 1;
};

// The largest crop of `slotAspect` in the middle of a photo. Both aspects are height over width.
DaxRecipeFloatRect centreCrop(double photoAspect, float slotAspect);

// The crop that the composition search finds for the photo's attention areas, or the centre crop
// when there is nothing to search by. Draws a random number when it picks one of several areas.
int searchFraming(const DaxImageMeta& photo, const FramingRequest& request,
                  DaxRecipeFloatRect& crop);

}  // namespace tessaro
