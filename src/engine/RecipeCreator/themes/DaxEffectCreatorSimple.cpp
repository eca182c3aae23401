/*
 * Plans a slideshow whose patterns follow the harmony and sections of the music. Beats are marked
 * as intro, end, motion areas and resolutions, the rest is filled by section, and each block then
 * draws its pattern from its effect type, its variant or its length. Timing comes last and runs
 * from front to back, because a block after the intro is shown at a moment taken from the intro's
 * moved start.
 */
#include "engine/RecipeCreator/themes/DaxEffectCreatorSimple.h"

#include <span>

#include "engine/RecipeCreator/BeatMarker.h"
#include "engine/common/RandomDraw.h"

namespace tessaro {
namespace {

using enum Pattern;

constexpr SectionPlan kSections{.typeOf = preludeChorusOrPostlude,
                                .regular = {0, 0, 2, 2, 4, 4, 6, 7},
                                .chorus = {0, 0, 2, 3, 4, 4, 4, 4},
                                .joinsSections = true};

constexpr int64_t kBeatsShownEarly = 2;
// With a beat of 500 ms and an end at 14000, the way out begins at 13250.
constexpr float kBeatsOfWayOut = 1.5f;

Pattern drawSimple1B() { return drawOneOf({Simple1B1, Simple1B2, Simple1B3}); }

// The variant of a block that an area has claimed is the area's parameter.
ResolutionType resolutionOf(const EffectBlock& block) {
  return ResolutionType{block.firstBeat().variant};
}

// Only a Nonscale block looks at its length: over three bars it takes the long Simple4L, otherwise
// Simple1A.
Pattern chooseResolution(const EffectBlock& block) {
  switch (resolutionOf(block)) {
    case ResolutionType::Deceptive: return drawSimple1B();
    case ResolutionType::SixFiveOne:
    case ResolutionType::TwoFiveOne: return Simple1D;
    case ResolutionType::AtSectionStart: return Simple1A;
    case ResolutionType::Nonscale: return block.isLongerThanBars(3) ? Simple4L : Simple1A;
    default: return None;
  }
}

Pattern chooseMotion(const EffectBlock& block) {
  switch (resolutionOf(block)) {
    case ResolutionType::Deceptive: return drawOneOf({Simple1D, Simple1F});
    case ResolutionType::SixFiveOne:
    case ResolutionType::TwoFiveOne:
    case ResolutionType::AtSectionStart: return Simple1F;
    case ResolutionType::Nonscale: return Simple1G;
    default: return None;
  }
}

// The previous pattern plays no part here; allocateEffect makes the one adjustment that depends on
// a neighbour.
Pattern choosePattern(const EffectBlock& block, Pattern) {
  switch (block.firstBeat().effectType) {
    case EffectType::Intro: return SimpleIntro;
    case EffectType::End: return SimpleEnd;
    case EffectType::Regular: return block.isLongerThanBars(3) ? Simple4L : drawSimple1B();
    case EffectType::Prelude:
    case EffectType::Postlude: return Simple1A;
    case EffectType::Chorus: return drawOneOf({Simple1A, Simple1D, Simple1E, Simple1F, Simple1G});
    case EffectType::Resolution: return chooseResolution(block);
    case EffectType::Motion: return chooseMotion(block);
    default: return None;
  }
}

// The intro runs for eight thirds of its last bar.
void startIntro(EffectBlock& block) {
  const std::span<const BeatBlock> beats = block.beatBlocks;
  // Walks back to the last beat of the bar before, whose end is where the last bar begins. With a
  // last bar of 2000 ms the intro starts 5333 ms before its end, which may be a time below zero.
  // The block must hold at least one beat.
  size_t barEnd = beats.size() - 1;
  while (barEnd > 0 && beats[barEnd].bar == beats.back().bar) --barEnd;
  const auto lastBar = static_cast<float>(beats.back().end - beats[barEnd].end);
  block.startTime = block.endTime - static_cast<int64_t>(lastBar * 8 / 3);
}

// The end effect is over with its first bar.
void cutEnd(EffectBlock& block) {
  const std::span<const BeatBlock> beats = block.beatBlocks;
  // Finds the first beat of the second bar: with two bars of four beats that is index 4, and the
  // block ends where that beat starts.
  size_t nextBar = 0;
  while (nextBar + 1 < beats.size() && beats[nextBar].bar == beats.front().bar) ++nextBar;
  block.endTime = beats[nextBar].start;
}

// The block after the intro appears when three quarters of the intro are over, at 6000 for an
// intro from 0 to 8000. Others appear two beats before their start.
int64_t showTimeOf(const EffectBlock& block, const EffectBlock* previous) {
  if (previous && previous->patternId == SimpleIntro) {
    return previous->startTime + 3 * (previous->endTime - previous->startTime) / 4;
  }
  return block.startTime - kBeatsShownEarly * block.beatLength();
}

void addKeyTimes(EffectBlock& block) {
  if (block.patternId == SimpleIntro) {
    // An intro that starts before time zero has its first key time at its very start, otherwise
    // two beats in. It then gets the second key time below as well.
    block.addKeyTime(block.startTime + (block.startTime < 0 ? 0 : 2 * block.beatLength()));
  } else if (!isAmongRows(block.patternId, Simple1A, Simple4L)) {
    return;
  }
  block.keyTimes.push_back(static_cast<float>(block.endTime) -
                           static_cast<float>(block.beatLength()) * kBeatsOfWayOut);
}

}  // namespace

// The type of slideshow is ignored, so all types are marked alike.
int DaxEffectCreatorSimple::prepareEffectPattern(_jov_slideshow_type_t) {
  if (beatBlocks.empty()) return kStatusFailed;
  BeatMarker marks(beatBlocks);
  marks.reset();
  marks.markFourBarIntro();
  marks.markTwoBarEnd();
  marks.markMotionAreas(indiviAreas);
  marks.markResolutions(indiviAreas, EffectType::Unseeded);
  // Has to follow the marks above, as it is meant for the beats that they have not claimed.
  marks.fillRemaining(kSections);
  marks.dropSingleBeats();
  return kStatusOk;
}

int DaxEffectCreatorSimple::allocateEffect() {
  // Takes kStatusOk to be zero; another status is passed on before any pattern is adjusted.
  if (const int status = choosePatterns(choosePattern)) return status;
  for (size_t i = 1; i < effectBlocks.size(); ++i) {
    Pattern& previous = effectBlocks[i - 1].patternId;
    // The block before the end gives up the pattern it drew for Simple1D, unless it is a Simple4L.
    if (effectBlocks[i].patternId == SimpleEnd && previous != Simple4L) previous = Simple1D;
  }
  return kStatusOk;
}

int DaxEffectCreatorSimple::adjustEffectTiming() {
  if (effectBlocks.empty()) return kStatusFailed;
  for (size_t i = 0; i < effectBlocks.size(); ++i) {
    EffectBlock& block = effectBlocks[i];
    // The start and end must be final before the show time and the key times are worked out from
    // them.
    if (block.patternId == SimpleIntro) startIntro(block);
    if (block.patternId == SimpleEnd) cutEnd(block);
    block.showTime = showTimeOf(block, i > 0 ? &effectBlocks[i - 1] : nullptr);
    // The block stays visible through the first beat of the next one, so the two overlap; the last
    // block stays until the music's last beat is over.
    block.hideTime =
        i + 1 < effectBlocks.size() ? effectBlocks[i + 1].firstBeat().end : beatBlocks.back().end;
    addKeyTimes(block);
  }
  return kStatusOk;
}

uint32_t DaxEffectCreatorSimple::getNumUsedImages(Pattern id) {
  return isAmongRows(id, Simple1A, Simple4L) ? patternInfo(id).numTextures : 0;
}

}  // namespace tessaro
