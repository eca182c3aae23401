// Small albums, scores and themes with their insides open.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ImageAnalyzer/DaxImageStructure.h"
#include "engine/MusicAnalyzer/DaxMusicStructure.h"
#include "engine/RecipeCreator/themes/DaxEffectCreatorActive3D.h"
#include "engine/RecipeCreator/themes/DaxEffectCreatorBasic.h"
#include "engine/RecipeCreator/themes/DaxEffectCreatorFade.h"
#include "engine/RecipeCreator/themes/DaxEffectCreatorGrid.h"
#include "engine/RecipeCreator/themes/DaxEffectCreatorKenBurns.h"
#include "engine/RecipeCreator/themes/DaxEffectCreatorLightBox.h"
#include "engine/RecipeCreator/themes/DaxEffectCreatorNeon.h"
#include "engine/RecipeCreator/themes/DaxEffectCreatorPeople.h"
#include "engine/RecipeCreator/themes/DaxEffectCreatorSimple.h"
#include "tessaro/Vemo.h"

namespace tessaro::test {

using Indices = std::vector<int>;

inline constexpr int32_t kBeatMs = 500;

// An event tree from a sketch such as "..2 .,1|..". A dot is a photo without a blob and a digit one
// with that many faces, each larger than the one before. A blank begins another similar-shot group,
// a comma another scene and a bar another event. The photos are numbered from 0.
class Tree {
 public:
  explicit Tree(std::string_view sketch);

  PhotoList pick(const Indices& indices) const;

  DaxImageStructure structure;
  PhotoList photos;

 private:
  void addPhoto(DaxImageGroup& group, char symbol);

  std::deque<std::vector<_FaceRegion>> faces_;
};

Indices indicesOf(const PhotoList& photos);

// Music in beats of kBeatMs, in 4/4 until told otherwise.
class Score {
 public:
  Score() { meter(4); }

  Score& meter(int32_t beatsPerBar);
  Score& section(int32_t melody, int32_t bars = 0);
  Score& beats(int32_t count);
  // Moves on in the bar without sounding the beats.
  Score& skip(int32_t count);
  Score& area(AreaKind kind, int32_t firstBeat, int32_t beats, int32_t param);

  DaxMusicStructure music;

 private:
  int32_t beatsPerBar_ = 0;
  int32_t bar_ = 0;
  int32_t beat_ = 1;
};

// While it lives, lrand48 always returns `value`.
class FixedDraws {
 public:
  explicit FixedDraws(uint16_t value);
  ~FixedDraws();

  // How many there were. It ends the fixing.
  static int count();
};

// Each block as "type.variant:first beat+beats", as in "1.0:0+8 3.2:8+4".
std::string cutsOf(const std::vector<EffectBlock>& blocks);

template <typename Theme>
class Open : public Theme {
 public:
  using Theme::beatBlocks;
  using Theme::createEffectBlock;
  using Theme::effectBlocks;
  using Theme::getSubjectIndex;
  using Theme::images;
  using Theme::indiviAreas;
  using Theme::prepare;
  using Theme::prepareImage;
  using Theme::prepareMusic;
  using Theme::printPrepareEffect;
  using Theme::printPrepareImage;
  using Theme::printPrepareMusic;
  using Theme::setAmbientColors;
  using Theme::setEffectSeed;
  using Theme::setMilestone;
  using Theme::setPattern;

  struct Block {
    EffectType type;
    int32_t variant;
    int32_t beats;
  };

  // Lays effect blocks end to end in 4/4 from time 0.
  void lay(const std::vector<Block>& blocks, int32_t beatMs = kBeatMs) {
    for (const Block& block : blocks) {
      for (int32_t i = 0; i < block.beats; ++i) {
        const auto n = static_cast<int32_t>(beatBlocks.size());
        beatBlocks.push_back({.start = n * beatMs,
                              .end = (n + 1) * beatMs,
                              .bar = n / 4,
                              .beat = n % 4 + 1,
                              .beatsPerBar = 4,
                              .effectType = block.type,
                              .variant = block.variant,
                              .blockStart = i == 0});
      }
    }
    createEffectBlock();
  }

  void layPatterns(const Indices& patterns, int32_t beatsEach = 8, int32_t beatMs = kBeatMs) {
    lay(std::vector<Block>(patterns.size(), {EffectType::Regular, 0, beatsEach}), beatMs);
    for (size_t i = 0; i < patterns.size(); ++i) effectBlocks[i].patternId = Pattern{patterns[i]};
  }

  Indices patterns() const {
    Indices ids;
    for (const EffectBlock& block : effectBlocks) ids.push_back(static_cast<int>(block.patternId));
    return ids;
  }
};

using Active3D = Open<DaxEffectCreatorActive3D>;
using Basic = Open<DaxEffectCreatorBasic>;
using Fade = Open<DaxEffectCreatorFade>;
using Grid = Open<DaxEffectCreatorGrid>;
using KenBurns = Open<DaxEffectCreatorKenBurns>;
using LightBox = Open<DaxEffectCreatorLightBox>;
using Neon = Open<DaxEffectCreatorNeon>;
using People = Open<DaxEffectCreatorPeople>;
using Simple = Open<DaxEffectCreatorSimple>;

}  // namespace tessaro::test
