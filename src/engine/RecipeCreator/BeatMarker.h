#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/RecipeCreator/BeatBlocks.h"

namespace tessaro {

// The variant of each bar in a section's cycle of eight. Equal neighbours share an effect block.
using VariantTable = std::array<int32_t, 8>;

inline constexpr VariantTable kBarPairs{0, 0, 2, 2, 4, 4, 6, 6};

// The ways in which themes tell sections apart.
EffectType alwaysRegular(MelodyCode melody);
EffectType verseOrChorus(MelodyCode melody);
EffectType preludeChorusOrPostlude(MelodyCode melody);

// How a theme cuts the bars that nothing special has claimed. Preludes and postludes go in pairs.
struct SectionPlan {
  EffectType (*typeOf)(MelodyCode) = alwaysRegular;
  VariantTable regular = kBarPairs;
  VariantTable verse = kBarPairs;
  VariantTable chorus = kBarPairs;
  bool joinsSections = false;  // a block may run on into the next section when its marks agree
};

// The steps from which every theme puts together its marking of the beats: first it claims special
// spans, of which the earlier claim wins, then it fills the rest, then it tidies up short blocks.
// Only `seed` may be called on an empty list.
class BeatMarker {
 public:
  using Areas = std::span<const IndiviArea>;

  explicit BeatMarker(std::span<BeatBlock> beats) : beats_(beats) {}

  // Makes one block of the beats `first` to `last`, provided that all of them exist and are of the
  // `expected` type. Partial beats each get a start of their own.
  void seed(size_t first, size_t last, EffectType expected, EffectType type, int32_t variant = 0);

  void reset();

  void dropLeadingPartialBar();
  void dropPartialBars();  // leading and trailing
  void markTwoBarIntro();
  void markFourBarIntro();
  void markTwoBarEnd();

  // An area's parameter becomes the variant of its block.
  void markMotionAreas(Areas areas);
  void markResolutions(Areas areas, EffectType expected);
  void clearMotionUnderResolutions(Areas areas);

  // Draws one of the chords from outside the key in each section that has any.
  enum class ChordBlocks { PerChord, PerBeat };
  void markOneChordPerSection(Areas areas, ChordBlocks blocks);

  // The two unclaimed bars before each chorus.
  void markChorusLeadIns();
  // The last four bars of every regular section that another one follows.
  void markSectionLeadIns();

  void fillRemaining(const SectionPlan& plan);

  // A song that closes with a four-bar chorus block closes with two two-bar blocks instead.
  void splitClosingChorus();

  // Blocks of one beat join the block before them, unless they are of the `spared` type.
  void mergeSingleBeats(EffectType spared = EffectType::Unseeded);
  void dropSingleBeats();
  // Blocks shorter than a bar join the block before them; the last block is left as it is.
  void mergeShortBlocks();
  void enforceTwoBarMinimum();

 private:
  void claim(size_t first, size_t last, EffectType type);
  void markIntroThroughBarOf(std::span<BeatBlock>::iterator beat);
  void markAreas(Areas areas, AreaKind kind, EffectType expected, EffectType type);
  void markLeadIns(int32_t bars, EffectType expected,
                   bool (*isChange)(const BeatBlock& before, const BeatBlock& after));
  bool isSingleBeatBlock(size_t i) const;
  size_t lastBeat() const { return beats_.size() - 1; }

  std::span<BeatBlock> beats_;
};

}  // namespace tessaro
