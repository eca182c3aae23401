/*
 * Marks the beats in pairs of bars, gives every block the pattern FadeA, and leaves both photos
 * and timing to the cross-fade helpers, which the KenBurns theme shares. A change to those helpers
 * therefore shows in both themes.
 */
#include "engine/RecipeCreator/themes/DaxEffectCreatorFade.h"

#include "engine/RecipeCreator/BeatMarker.h"
#include "engine/RecipeCreator/themes/CrossFade.h"
#include "engine/RecipeCreator/themes/PhotoDealing.h"

namespace tessaro {

int DaxEffectCreatorFade::prepareEffectPattern(_jov_slideshow_type_t) {
  if (beatBlocks.empty()) return kStatusFailed;
  BeatMarker marks(beatBlocks);
  marks.reset();
  marks.dropPartialBars();
  marks.fillRemaining({.regular = kBarPairs});
  marks.mergeSingleBeats();
  return kStatusOk;
}

int DaxEffectCreatorFade::allocateEffect() {
  return choosePatterns([](const EffectBlock&, Pattern) { return Pattern::FadeA; });
}

int DaxEffectCreatorFade::allocateImages(_jov_slideshow_type_t type, const PhotoList& photos,
                                         int& lastImageIndex) {
  if (photos.empty()) return kStatusFailed;
  chooseCrossFadePhotos(type, photos, effectBlocks, lastImageIndex);
  // First and last pattern of the range are the same because allocateEffect gives out nothing but
  // FadeA; a second pattern here would need a wider range.
  noteLastImages(effectBlocks, Pattern::FadeA, Pattern::FadeA);
  return kStatusOk;
}

int DaxEffectCreatorFade::adjustEffectTiming() {
  timeCrossFades(effectBlocks);
  return kStatusOk;
}

}  // namespace tessaro
