// DaxEffectCreatorBase: its lists as text, for debugging a theme.
#include <array>
#include <cinttypes>

#include "engine/RecipeCreator/CreatorLog.h"
#include "engine/RecipeCreator/DaxEffectCreatorBase.h"

namespace tessaro {
namespace {

using creator::kLogTag;

constexpr char kRule[] =
    "# ---------------------------------------------------------------------\n";
constexpr int32_t kBarsPerLine = 8;

// By effect type. The variant follows a code of one letter.
constexpr std::array kMarkCodes{"--", "IN", "EN", "M",  "I",  "V",  "C",  "s", "B",
                                "S",  "E",  "AJ", "KT", "KM", "MT", "KR", "OT"};

// Prints a code on the beat that starts a block and "__" on those that continue it. Each beat
// fills two columns as long as variants have one digit: code M with variant 2 and three more beats
// gives "M2______".
void printMark(const BeatBlock& beat) {
  const auto type = static_cast<size_t>(beat.effectType);
  const char* code = type < kMarkCodes.size() ? kMarkCodes[type] : "??";
  if (!beat.blockStart) {
    DAX_PRINT("__");
  } else if (code[1] == '\0') {
    DAX_PRINT("%s%d", code, beat.variant);
  } else {
    DAX_PRINT("%s", code);
  }
}

// Walks the tree depth first and indents two columns per level. A photo shows its own index, a
// group its position among its siblings, counted from 0. A child that is not a photo must be a
// group, because it is dereferenced as one.
void printChildren(const DaxImageGroup& group, int indent) {
  int position = 0;
  for (const auto& child : group.children) {
    const DaxImageMeta* photo = child->asPhoto();
    // "%*s" pads the empty string to `indent` columns.
    DAX_PRINT("%*s|--- %d\n", indent, "", photo ? photo->index : position);
    if (!photo) printChildren(*child->asGroup(), indent + 2);
    ++position;
  }
}

}  // namespace

void DaxEffectCreatorBase::printPrepareImage() const {
  DAX_PRINT("# ----- image structure -----\n");
  if (rootGroup) printChildren(*rootGroup, 0);
}

void DaxEffectCreatorBase::printPrepareMusic() const {
  DAX_PRINT("# ----- beat block -----\n");
  for (size_t i = 0; i < beatBlocks.size(); ++i) {
    const BeatBlock& beat = beatBlocks[i];
    DAX_PRINT("[%02zu] pos=[%" PRId64 ",%" PRId64
              "], bar=%d, beat=%d, chord=%d, melody=%d, %d, %d, kime=%d\n",
              i, beat.start, beat.end, beat.bar, beat.beat, beat.chord,
              static_cast<int>(beat.melody), beat.occurrence, beat.barInSection, beat.kime);
  }
  DAX_PRINT("# ----- indivi area -----\n");
  for (size_t i = 0; i < indiviAreas.size(); ++i) {
    const IndiviArea& area = indiviAreas[i];
    DAX_PRINT("[%02zu] pos=[%" PRId64 ",%" PRId64 "] type=%d, param=%d, beat=%d\n", i, area.start,
              area.end, static_cast<int>(area.kind), area.param, area.beats);
  }
  DAX_PRINT("# ----- add beat -----\n");
  for (size_t i = 0; i < addBeats.size(); ++i) {
    const AddBeat& beat = addBeats[i];
    DAX_PRINT("[%02zu] pos=%" PRId64 ", strength=%d, kime=%d\n", i, beat.pos, beat.strength,
              beat.kime);
  }
}

// Draws the marks as a score, one per beat, with eight bars to a line.
void DaxEffectCreatorBase::printPrepareEffect() const {
  DAX_PRINT("%s", kRule);
  for (size_t i = 0; i < beatBlocks.size(); ++i) {
    const BeatBlock& beat = beatBlocks[i];
    if (i == 0) {
      // Music that sets in during a bar is indented so that its columns match the lines below.
      // Beats count from 1: a first beat 3 gets two gaps of two columns.
      for (int32_t missing = 1; missing < beat.beat; ++missing) DAX_PRINT("  ");
    } else if (beat.bar != beatBlocks[i - 1].bar) {
      // Bars are counted from the bar of the first beat. If that is bar 5, new lines begin at bars
      // 13 and 21, and a space marks the other bar lines.
      DAX_PRINT("%s", (beat.bar - beatBlocks.front().bar) % kBarsPerLine == 0 ? "\n" : " ");
    }
    printMark(beat);
  }
  DAX_PRINT("\n%s", kRule);
}

// Runs between createPattern and setPattern, so it shows the final patterns, photos and adjusted
// times just as they are about to be exported.
void DaxEffectCreatorBase::printEffectPattern() const {
  // This dump is on the way of every recipe, and asking the logger once is cheaper.
  if (!DaxLog::ShouldDisplay(kModuleName, kLogTag, DAXLOG_LEVEL::Print)) return;

  DAX_PRINT("# ----- effect block -----\n");
  for (size_t i = 0; i < effectBlocks.size(); ++i) {
    const EffectBlock& block = effectBlocks[i];
    DAX_PRINT("[%02zu] [%" PRId64 ",%" PRId64 ",%" PRId64 ",%" PRId64
              "] pattern=%d, beat=%zu, images=",
              i, block.showTime, block.startTime, block.endTime, block.hideTime,
              static_cast<int>(block.patternId), block.beatBlocks.size());
    for (const DaxImageMeta* photo : block.chosenImages) DAX_PRINT("%d,", photo->index);
    DAX_PRINT("\n");
  }
  DAX_PRINT("%s", kRule);
}

}  // namespace tessaro
