/*
 * Marks intro, end, motion, resolutions, chords and sections on the beats, then draws a pattern
 * for each block from its effect type and length. Regular and chorus blocks of exactly one bar
 * also depend on their place in a four-bar phrase, which comes from the variant given by the
 * section plan. Timing shows each block for just its own span, with no overlap.
 */
#include "engine/RecipeCreator/themes/DaxEffectCreatorNeon.h"

#include <array>

#include "engine/RecipeCreator/BeatMarker.h"
#include "engine/common/RandomDraw.h"

namespace tessaro {
namespace {

using enum Pattern;

// A block's variant is the bar of the cycle at which it begins.
constexpr SectionPlan kSections{.typeOf = preludeChorusOrPostlude,
                                .regular = {0, 1, 2, 3, 4, 5, 6, 6},
                                .chorus = {0, 1, 2, 3, 4, 4, 6, 7},
                                .joinsSections = true};

// The two patterns that a one-bar block draws from, for each bar of a four-bar phrase.
using PhraseTable = std::array<std::array<Pattern, 2>, 4>;
constexpr PhraseTable kRegularPhrase{
    {{Neon1A, Neon3A}, {Neon2A, Neon1B}, {Neon4A, Neon1C}, {Neon4A, Neon4B}}};
constexpr PhraseTable kChorusPhrase{
    {{Neon3B, Neon3C}, {Neon1A, Neon2A}, {NeonStar, Neon1C}, {Neon1B, Neon4B}}};

// Callers pass blocks of one bar at most. Shorter ones skip the phrase table and draw from two
// patterns of their own.
Pattern chooseUpToOneBar(const EffectBlock& block, const PhraseTable& phrase) {
  if (block.isShorterThanBars(1)) return drawOneOf({Neon2A, Neon3A});
  // The variant counts bars over a longer cycle than the phrase, hence the remainder: variant 6
  // gives 6 % 4 = 2, the third pair, which for a regular section is Neon4A or Neon1C.
  const auto& choices = phrase[static_cast<size_t>(block.firstBeat().variant) % phrase.size()];
  return choices[drawBelow(choices.size())];
}

// The previous pattern goes unused, so neighbouring blocks may draw the same one.
Pattern choosePattern(const EffectBlock& block, Pattern) {
  const bool isShort = block.isShorterThanBars(1);
  const bool isLong = block.isLongerThanBars(1);
  switch (block.firstBeat().effectType) {
    case EffectType::Intro: return NeonIntro;
    case EffectType::End: return NeonEnd;
    case EffectType::Regular: return isLong ? Neon4A : chooseUpToOneBar(block, kRegularPhrase);
    case EffectType::Prelude:
    case EffectType::Postlude: return isShort ? Neon2A : drawOneOf({Neon3B, Neon3C});
    case EffectType::Chorus:
      if (!isLong) return chooseUpToOneBar(block, kChorusPhrase);
      // A chorus block of two whole bars gets Neon2B, while one of a bar and a half draws Neon4A
      // or Neon4B.
      return block.isWholeBars() ? Neon2B : drawOneOf({Neon4A, Neon4B});
    case EffectType::ChordMark: return isShort ? NeonStar : drawOneOf({Neon1A, Neon1B});
    case EffectType::Resolution:
      if (isShort) return Neon2A;
      return block.isWholeBars() ? drawOneOf({Neon1B, Neon3A}) : Neon3A;
    case EffectType::Motion:
      if (isShort) return Neon3C;
      return block.isWholeBars() ? drawOneOf({Neon1C, Neon3B}) : Neon4A;
    default: return None;
  }
}

}  // namespace

int DaxEffectCreatorNeon::prepareEffectPattern(_jov_slideshow_type_t) {
  if (beatBlocks.empty()) return kStatusFailed;
  BeatMarker marks(beatBlocks);
  marks.reset();
  marks.markTwoBarIntro();
  marks.markTwoBarEnd();
  marks.markMotionAreas(indiviAreas);
  marks.clearMotionUnderResolutions(indiviAreas);
  // Comes after motion has been cleared under the resolutions. The LightBox theme stops at the
  // clearing; here resolutions get marks of their own, for which choosePattern has a case.
  marks.markResolutions(indiviAreas, EffectType::Motion);
  marks.markOneChordPerSection(indiviAreas, BeatMarker::ChordBlocks::PerChord);
  marks.fillRemaining(kSections);
  marks.mergeSingleBeats();
  return kStatusOk;
}

int DaxEffectCreatorNeon::allocateEffect() { return choosePatterns(choosePattern); }

int DaxEffectCreatorNeon::adjustEffectTiming() {
  if (effectBlocks.empty()) return kStatusFailed;
  for (EffectBlock& block : effectBlocks) {
    block.showTime = block.startTime;
    block.hideTime = block.endTime;
  }
  return kStatusOk;
}

uint32_t DaxEffectCreatorNeon::getNumUsedImages(Pattern id) {
  return isAmongRows(id, Neon1A, Neon4B) ? patternInfo(id).numTextures : 0;
}

}  // namespace tessaro
