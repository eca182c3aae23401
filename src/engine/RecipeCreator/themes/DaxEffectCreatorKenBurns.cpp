/*
 * Marks the beats in pairs of bars and alternates zooming in and out by the bar at which a block
 * begins. Photos and timing come from the same cross-fade helpers as in the Fade theme, so only
 * the marking and the choice of pattern differ.
 */
#include "engine/RecipeCreator/themes/DaxEffectCreatorKenBurns.h"

#include "engine/RecipeCreator/BeatMarker.h"
#include "engine/RecipeCreator/themes/CrossFade.h"
#include "engine/RecipeCreator/themes/PhotoDealing.h"

namespace tessaro {
namespace {

// A zoom in and a zoom out. The variant of a pair of bars is the number of its first bar.
constexpr int32_t kBarsPerZoomCycle = 4;

// Blocks beginning at bars 0, 2, 4 and 6 zoom in, out, in and out. The previous pattern is
// ignored, so the direction depends on position alone.
Pattern choosePattern(const EffectBlock& block, Pattern) {
  return block.firstBeat().variant % kBarsPerZoomCycle == 0 ? Pattern::KenBurnsZoomIn
                                                            : Pattern::KenBurnsZoomOut;
}

}  // namespace

int DaxEffectCreatorKenBurns::prepareEffectPattern(_jov_slideshow_type_t) {
  if (beatBlocks.empty()) return kStatusFailed;
  BeatMarker marks(beatBlocks);
  marks.reset();
  marks.dropPartialBars();
  marks.fillRemaining({.regular = kBarPairs});
  // Takes the place of the mergeSingleBeats step of the Fade theme, as a zoom here should last two
  // bars or more.
  marks.enforceTwoBarMinimum();
  return kStatusOk;
}

int DaxEffectCreatorKenBurns::allocateEffect() { return choosePatterns(choosePattern); }

int DaxEffectCreatorKenBurns::allocateImages(_jov_slideshow_type_t type, const PhotoList& photos,
                                             int& lastImageIndex) {
  if (photos.empty()) return kStatusFailed;
  chooseCrossFadePhotos(type, photos, effectBlocks, lastImageIndex);
  noteLastImages(effectBlocks, Pattern::KenBurnsZoomIn, Pattern::KenBurnsZoomOut);
  return kStatusOk;
}

int DaxEffectCreatorKenBurns::adjustEffectTiming() {
  timeCrossFades(effectBlocks);
  return kStatusOk;
}

}  // namespace tessaro
