// DaxEffectCreatorBase: the pipeline, and from effect blocks to the exporter's records.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/RecipeCreator/CreatorLog.h"
#include "engine/RecipeCreator/DaxEffectCreatorBase.h"
#include "engine/RecipeCreator/DaxEffectCreatorUtil.h"
#include "engine/RecipeExporter/DaxRecipeExporter.h"
#include "engine/RecipeExporter/DaxRecipePatternFactory.h"
#include "engine/common/DaxConfig.h"
#include "engine/common/RandomDraw.h"

namespace tessaro {
namespace {

using creator::kLogTag;
using creator::runStep;

// The numbers that `text` begins with, between commas or white space. They need not name rows.
std::vector<Pattern> parsePatternList(std::string text) {
  // With the commas turned into blanks, strtoll itself skips whatever separates two numbers. "12,
  // 7 x 9" gives 12 and 7 and ends at the x.
  std::ranges::replace(text, ',', ' ');
  std::vector<Pattern> patterns;
  char* end = nullptr;
  for (const char* next = text.c_str();; next = end) {
    const long long number = std::strtoll(next, &end, 10);
    // `end` equals `next` when no number could be read, which is also how the end of the text
    // shows. A number too large for int32_t ends the list as well, and those before it are kept.
    if (end == next || !std::in_range<int32_t>(number)) return patterns;
    patterns.push_back(static_cast<Pattern>(number));
  }
}

// Gives each photo one texture, however often it is shown.
class TextureRegistry {
 public:
  // Keeps references only, so the exporter and the list must outlive the registry.
  TextureRegistry(DaxRecipeExporter& exporter, std::vector<int>& usedPhotoIndices)
      : exporter_(exporter), usedPhotoIndices_(usedPhotoIndices) {}

  // The exporter owns the texture, and the map remembers a plain pointer to it for later uses. Ids
  // run from 0 in order of first use, the same order in which photos enter the list of used
  // indices.
  const DaxRecipeTexture* textureOf(const DaxImageMeta* photo) {
    // Has to be read before operator[] inserts the photo. Afterwards the size would already
    // include it, and the ids would start at 1.
    const auto nextId = static_cast<uint32_t>(byPhotoIndex_.size());
    const DaxRecipeTexture*& known = byPhotoIndex_[photo->index];
    if (!known) {
      auto texture = std::make_unique<DaxRecipeTexture>(nextId, photo);
      // Taken before the move below leaves `texture` empty.
      known = texture.get();
      exporter_.AddTexture(std::move(texture));
      usedPhotoIndices_.push_back(photo->index);
    }
    return known;
  }

 private:
  DaxRecipeExporter& exporter_;
  std::vector<int>& usedPhotoIndices_;
  std::unordered_map<int32_t, const DaxRecipeTexture*> byPhotoIndex_;
};

// The block's pattern with its times, still without textures.
int makePattern(const EffectBlock& block, std::unique_ptr<DaxRecipePattern>& pattern) {
  if (!isValidPattern(block.patternId)) {
    DAX_ERROR("invalid effect pattern is set. patten=%d\n", static_cast<int>(block.patternId));
    return kStatusFailed;
  }
  // Each chosen photo fills one slot of the pattern, so the counts must agree. A three-photo
  // pattern with only two photos fails the whole recipe here.
  if (block.chosenImages.size() != block.numTextures()) {
    DAX_ERROR("allocated images are invalid. patten=%d\n", static_cast<int>(block.patternId));
    return kStatusFailed;
  }
  const int status = DaxRecipePatternFactory::CreatePattern(
      block.patternId, pattern, static_cast<float>(block.showTime),
      static_cast<float>(block.startTime), static_cast<float>(block.endTime),
      static_cast<float>(block.hideTime));
  if (status != kStatusOk) {
    DAX_ERROR("DaxRecipePatternFactory::CreatePattern() failed. 0x%x\n", status);
  }
  return status;
}

}  // namespace

// Runs the stages in a fixed order, each using what the one before left in the members: prepare
// makes the blocks, createPattern gives them patterns, photos and times, and the last two export
// them. The first failure ends the run, by which time `exporter` may already hold the theme and
// some of the patterns.
int DaxEffectCreatorBase::CreateEffectPattern(_jov_slideshow_type_t type,
                                              const DaxImageStructure* imageStructure,
                                              const DaxMusicStructure* music,
                                              DaxRecipeExporter& exporter,
                                              std::vector<int>& usedPhotoIndices,
                                              int& lastImageIndex) {
  if (!imageStructure || !music) return kStatusFailed;

  int status = runStep("prepare", [&] { return prepare(type, imageStructure, music); });
  if (status != kStatusOk) return status;
  status = runStep("setTheme", [&] { return setTheme(DaxRecipeTheme(getThemeId()), exporter); });
  if (status != kStatusOk) return status;
  status = runStep("createPattern", [&] { return createPattern(type, lastImageIndex); });
  if (status != kStatusOk) return status;

  printEffectPattern();

  status = runStep("setPattern", [&] { return setPattern(exporter, usedPhotoIndices); });
  if (status != kStatusOk) return status;
  return runStep("setMileStone", [&] { return setMilestone(exporter); });
}

int DaxEffectCreatorBase::createPattern(_jov_slideshow_type_t type, int& lastImageIndex) {
  int status = runStep("allocateEffect", [&] { return allocateEffect(); });
  if (status != kStatusOk) return status;

  // Comes after allocateEffect, whose choice it replaces, and before allocateImages, which needs
  // the pattern to know how many photos a block takes.
  overridePatterns();

  status = runStep("allocateImages", [&] { return allocateImages(type, images, lastImageIndex); });
  if (status != kStatusOk) return status;
  // Comes last because allocateImages may still change patterns or add blocks, and the times
  // depend on both.
  return runStep("adjustEffectTiming", [&] { return adjustEffectTiming(); });
}

// Passes each block the pattern of its predecessor, None for the first. None as an answer means
// that nothing fits and fails the recipe, as does a list without blocks.
int DaxEffectCreatorBase::choosePatterns(Pattern (*choose)(const EffectBlock&, Pattern)) {
  Pattern previous = Pattern::None;
  for (EffectBlock& block : effectBlocks) {
    block.patternId = choose(block, previous);
    if (block.patternId == Pattern::None) return kStatusFailed;
    previous = block.patternId;
  }
  return effectBlocks.empty() ? kStatusFailed : kStatusOk;
}

std::string DaxEffectCreatorBase::configuredPatterns() {
  return DaxConfig::GetValueString(kModuleName, "DaxRecipeCreator", "EffectPattern", "");
}

void DaxEffectCreatorBase::overridePatterns() {
  const std::vector<Pattern> patterns = parsePatternList(configuredPatterns());
  // An empty list keeps the theme's choice. It must not get past here, since the draw below picks
  // an index into it.
  if (patterns.empty()) return;
  for (EffectBlock& block : effectBlocks) {
    // One draw is made per block, whether or not its result can be used. A number that names no
    // row leaves the theme's pattern in place.
    const Pattern drawn = patterns[drawBelow(patterns.size())];
    if (isValidPattern(drawn)) block.patternId = drawn;
  }
}

int DaxEffectCreatorBase::setTheme(DaxRecipeTheme theme, DaxRecipeExporter& exporter) {
  auto record = make<DaxRecipeTheme>(theme);
  if (!record) return kStatusOutOfMemory;
  exporter.SetTheme(std::move(record));
  return kStatusOk;
}

// One registry serves all blocks, so a photo that returns in a later block gets the texture it
// already has.
int DaxEffectCreatorBase::setPattern(DaxRecipeExporter& exporter,
                                     std::vector<int>& usedPhotoIndices) const {
  TextureRegistry textures(exporter, usedPhotoIndices);
  for (uint32_t blockIndex = 0; blockIndex < effectBlocks.size(); ++blockIndex) {
    const EffectBlock& block = effectBlocks[blockIndex];
    std::unique_ptr<DaxRecipePattern> pattern;
    // This short form needs kStatusOk to be zero.
    if (const int status = makePattern(block, pattern)) return status;

    for (uint32_t slot = 0; slot < block.chosenImages.size(); ++slot) {
      const DaxRecipeTexture* texture = textures.textureOf(block.chosenImages[slot]);
      const int status = runStep("DaxRecipePattern::AddTexture", [&] {
        return pattern->AddTexture(texture, getSubjectIndex(blockIndex, slot));
      });
      if (status != kStatusOk) return status;
    }
    pattern->AddKeyTimes(block.keyTimes);
    // Handed over only when complete. After a failure above, the half-filled pattern is released
    // with its unique_ptr, while earlier blocks stay in the exporter.
    exporter.AddPattern(std::move(pattern));
  }
  return kStatusOk;
}

// Tells which face of its photo a slot aims at. A photo with three faces that fills slots 0 to 3
// of a block gets faces 0, 1, 2 and then 0 again.
int DaxEffectCreatorBase::getSubjectIndex(uint32_t blockIndex, uint32_t slot) const {
  constexpr int kNoSubject = DaxRecipePattern::kNoSubject;
  if (blockIndex >= effectBlocks.size()) return kNoSubject;
  const EffectBlock& block = effectBlocks[blockIndex];
  if (slot >= block.chosenImages.size() || !block.subjectPerUse) return kNoSubject;

  const DaxImageMeta* photo = block.chosenImages[slot];
  const uint32_t faces = DaxEffectCreatorUtil::GetFaceCount(photo);
  // Taking faces in turn needs at least two faces and two uses of the photo within this block.
  if (faces < 2 || std::ranges::count(block.chosenImages, photo) < 2) return kNoSubject;
  const auto earlierUses = std::ranges::count(std::span(block.chosenImages).first(slot), photo);
  return static_cast<int>(static_cast<uint32_t>(earlierUses) % faces);
}

// A failed allocation does not stop the loop. The remaining milestones are still added, and the
// failure is reported at the end.
int DaxEffectCreatorBase::setMilestone(DaxRecipeExporter& exporter) const {
  int status = kStatusOk;
  for (const EffectBlock& block : effectBlocks) {
    if (!block.lastImage) continue;
    auto milestone = make<DaxRecipeLastImageIndexBlock>(
        static_cast<float>(block.hideTime), static_cast<uint32_t>(block.lastImage->index));
    if (milestone) {
      exporter.AddLastImageIndexBlock(std::move(milestone));
    } else {
      status = kStatusOutOfMemory;
    }
  }
  return status;
}

// Takes `startTime` as it stands, so the colours follow the adjusted times only when this runs
// after adjustEffectTiming. Blocks without photos get no record.
int DaxEffectCreatorBase::setAmbientColors(DaxRecipeExporter& exporter) const {
  return guarded(kStatusOutOfMemory, [&] {
    for (const EffectBlock& block : effectBlocks) {
      if (block.chosenImages.empty()) continue;
      exporter.AddAmbientColor(std::make_unique<DaxRecipeAmbientColor>(
          static_cast<float>(block.startTime), block.chosenImages));
    }
    return kStatusOk;
  });
}

}  // namespace tessaro
