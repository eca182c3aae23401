/*
 * Marks intro, end, motion, chords and sections on the beats, then picks a pattern for each block
 * from its effect type, its length in bars and, for the longer regular and chorus effects, the
 * pattern before it. Timing widens each block's visible span and places the key times that its
 * pattern calls for. Patterns therefore have to be chosen before the timing runs.
 */
#include "engine/RecipeCreator/themes/DaxEffectCreatorLightBox.h"

#include <span>

#include "engine/RecipeCreator/BeatMarker.h"
#include "engine/common/RandomDraw.h"

namespace tessaro {
namespace {

using enum Pattern;

constexpr SectionPlan kSections{.typeOf = preludeChorusOrPostlude,
                                .regular = {0, 0, 2, 3, 4, 4, 6, 7},
                                .chorus = {0, 0, 2, 3, 4, 4, 4, 4},
                                .joinsSections = true};

// Key times, in beats from the start.
constexpr double kKeysOf2A[] = {3, 5};
constexpr double kKeysOf2D[] = {2.7, 4.3};
constexpr double kKeysOf4A[] = {1, 3, 4, 6, 7, 9};
constexpr double kKeysOf4D[] = {1, 2.6, 4, 5.6, 7, 8.6};

// A pattern without a table gets an empty span, and so no key times from adjustEffectTiming.
std::span<const double> keyBeatsOf(Pattern id) {
  switch (id) {
    case LightBox2A: return kKeysOf2A;
    case LightBox2D: return kKeysOf2D;
    case LightBox4A: return kKeysOf4A;
    case LightBox4D: return kKeysOf4D;
    default: return {};
  }
}

// The A and D forms of the longer effects take turns.
Pattern alternate(Pattern previous, Pattern formA, Pattern formD) {
  // Only the form of the previous pattern counts, not its length: LightBox2A may be followed by
  // LightBox4D. After any other pattern the form is drawn at random.
  if (previous == LightBox2A || previous == LightBox4A) return formD;
  if (previous == LightBox2D || previous == LightBox4D) return formA;
  return drawOneOf({formA, formD});
}

Pattern chooseRegular(const EffectBlock& block, Pattern previous) {
  if (block.isShorterThanBars(1)) return LightBox1E;
  if (block.isShorterThanBars(2)) return drawOneOf({LightBox1B, LightBox2F});
  return alternate(previous, LightBox2A, LightBox2D);
}

Pattern chooseChorus(const EffectBlock& block, Pattern previous) {
  // Up to two bars a chorus is treated like a regular section. Beyond that, three bars give
  // LightBox4A or LightBox4D, and four or more give LightBox4C.
  if (!block.isLongerThanBars(2)) return chooseRegular(block, previous);
  return block.isShorterThanBars(4) ? alternate(previous, LightBox4A, LightBox4D) : LightBox4C;
}

// Unlike the regular and chorus choices, this ignores the previous pattern, so the same form can
// come twice running.
Pattern chooseMotion(const EffectBlock& block) {
  if (block.isShorterThanBars(1)) return LightBox1E;
  if (block.isShorterThanBars(2)) return LightBox2F;
  return block.isExactlyBars(2) ? drawOneOf({LightBox2A, LightBox2D})
                                : drawOneOf({LightBox4A, LightBox4D});
}

Pattern choosePattern(const EffectBlock& block, Pattern previous) {
  switch (block.firstBeat().effectType) {
    case EffectType::Intro: return LightBoxIntro;
    case EffectType::End: return LightBoxEnd;
    case EffectType::Regular: return chooseRegular(block, previous);
    case EffectType::Prelude:
    case EffectType::Postlude:
    case EffectType::ChordMark: return block.isShorterThanBars(1) ? LightBox1E : LightBox1B;
    case EffectType::Chorus: return chooseChorus(block, previous);
    case EffectType::Motion: return chooseMotion(block);
    default: return None;
  }
}

}  // namespace

int DaxEffectCreatorLightBox::prepareEffectPattern(_jov_slideshow_type_t) {
  if (beatBlocks.empty()) return kStatusFailed;
  BeatMarker marks(beatBlocks);
  marks.reset();
  marks.markTwoBarIntro();
  marks.markTwoBarEnd();
  marks.markMotionAreas(indiviAreas);
  // Has to follow markMotionAreas, since it takes back marks made there.
  marks.clearMotionUnderResolutions(indiviAreas);
  marks.markOneChordPerSection(indiviAreas, BeatMarker::ChordBlocks::PerChord);
  marks.fillRemaining(kSections);
  marks.mergeSingleBeats();
  return kStatusOk;
}

int DaxEffectCreatorLightBox::allocateEffect() { return choosePatterns(choosePattern); }

int DaxEffectCreatorLightBox::adjustEffectTiming() {
  if (effectBlocks.empty()) return kStatusFailed;
  for (EffectBlock& block : effectBlocks) {
    // startTime and endTime keep their places; only the visible span grows, and the key times
    // below are still counted from startTime.
    block.showTime = block.startTime - block.beatLength();
    block.hideTime = block.endTime + block.beatLength();
    for (const double beats : keyBeatsOf(block.patternId)) {
      // For LightBox2A starting at 8000 with 500 ms beats, the keys are 8000 + 3 * 500 = 9500 and
      // 8000 + 5 * 500 = 10500. Keys are appended, so a second run would add them again.
      block.keyTimes.push_back(static_cast<float>(static_cast<double>(block.startTime) +
                                                  static_cast<double>(block.beatLength()) * beats));
    }
  }
  return kStatusOk;
}

uint32_t DaxEffectCreatorLightBox::getNumUsedImages(Pattern id) {
  return isAmongRows(id, LightBox1B, LightBox2F) ? patternInfo(id).numTextures : 0;
}

}  // namespace tessaro
