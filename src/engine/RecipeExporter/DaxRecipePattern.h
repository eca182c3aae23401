#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/RecipeExporter/PatternTable.h"
#include "engine/RecipeExporter/RecipeRecords.h"
#include "engine/RecipeExporter/SlotFraming.h"

namespace tessaro {

// Milliseconds of the music.
struct PatternTiming {
  float show;
  float start;
  float end;
  float hide;
};

// One effect of the slideshow: a row of the pattern table with its times, photos and key times.
// DaxRecipePatternFactory makes the right one for a row.
class DaxRecipePattern {
 public:
  static constexpr int kNoSubject = -1;

  // `id` is a valid pattern.
  DaxRecipePattern(Pattern id, PatternTiming timing);
  virtual ~DaxRecipePattern() = default;

  // Fills the next slot. `texture` outlives the pattern; `subjectIndex` is the attention area that
  // the slot's crop aims at, or kNoSubject.
  int AddTexture(const DaxRecipeTexture* texture, int subjectIndex);

  // Replaces the key times.
  void AddKeyTimes(const std::vector<float>& keyTimes);

  // Frames every slot, which may draw random numbers, and appends the <pattern> element.
  // kStatusFailed unless there are as many textures and key times as the row asks for.
  int Serialize(std::string& out, int level) const;

  bool faceRect = false;  // each crop names a face inside it
  bool peopleFraming = false;
  bool singleSubject = false;

 protected:
  static constexpr char kLogTag[] = "DaxRecipeEffectPattern";

  virtual int serializeResources(std::string& out, int level) const;
  virtual int serializeResourceOptions(std::string& out, int level, const DaxRecipeTexture& texture,
                                       const DaxRecipeFloatRect& crop) const;
  virtual int serializeOptions(std::string& out, int level) const;

  // Frames every slot and writes the resources of those listed, in that order.
  int serializeSlots(std::string& out, int level, std::span<const size_t> slots) const;

 private:
  using Rects = std::vector<DaxRecipeFloatRect>;

  int calcFrameRect(Rects& rects, Rects& secondRects) const;
  int frameSlots(const SlotAspects& aspects, int firstDuplicateIndex, Rects& rects) const;
  int serializeResource(std::string& out, int level, size_t slot,
                        const DaxRecipeFloatRect& crop) const;
  int serializeFaceRect(std::string& out, int level, const DaxRecipeTexture& texture,
                        const DaxRecipeFloatRect& crop) const;

  Pattern m_patternId;
  PatternTiming timing_;
  std::vector<const DaxRecipeTexture*> m_texturePtrVec;
  std::vector<int> subjectIndices;
  std::vector<float> m_keyTimeVec;
  float faceMagnificationLimit;
  float noFaceMagnificationLimit;
};

}  // namespace tessaro
