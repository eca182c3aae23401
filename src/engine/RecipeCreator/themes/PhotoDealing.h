// What the themes have in common when they hand photos to their effect blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/RecipeCreator/EffectBlock.h"

namespace tessaro {

// Goes round the similar-shot groups of a list of photos, which is not empty.
class GroupCursor {
 public:
  explicit GroupCursor(const PhotoList& photos);

  const DaxImageGroup* group() const { return groups_[position_]; }
  PhotoList photos() const;

  void advance() { position_ = (position_ + 1) % groups_.size(); }
  bool isAtStart() const { return position_ == 0; }

  // Appends the group's photos, notes the index of the last one and advances.
  void deal(PhotoList& out, int& lastImageIndex);

 private:
  std::vector<const DaxImageGroup*> groups_;
  size_t position_ = 0;
};

// Spreads `photos` over the blocks as their candidates, one time slice each. Blocks whose pattern
// `isExempt` are passed over.
void dealTimeSlices(const PhotoList& photos, std::span<EffectBlock> blocks,
                    bool (*isExempt)(Pattern) = nullptr);

// Makes the last chosen photo the milestone of the blocks with the patterns `first` to `last`.
void noteLastImages(std::span<EffectBlock> blocks, Pattern first, Pattern last);

// The top-level event that holds `node`.
const DaxImageNode* eventOf(const DaxImageNode* node);
PhotoList photosInEventOf(const DaxImageNode* node, const PhotoList& photos);

// Up to `count` photos on one side of `photo` in the list, nearest first; none if it is not listed.
PhotoList photosAfter(const DaxImageMeta* photo, size_t count, const PhotoList& photos);
PhotoList photosBefore(const DaxImageMeta* photo, size_t count, const PhotoList& photos);
// Those after it, then those before it.
PhotoList photosAround(const DaxImageMeta* photo, size_t count, const PhotoList& photos);

// The first photo of `group`; null if that is not in the list.
const DaxImageMeta* listedFirstPhotoOf(const DaxImageGroup* group, const PhotoList& photos);

}  // namespace tessaro
