/*
 * Deals photos to effect blocks either group by group, with a cursor that wraps round, or as time
 * slices, and finds the photos near a given one by event or by place in the list. The searches
 * compare pointers, so a photo counts as listed only if the very same object is in the list.
 */
#include "engine/RecipeCreator/themes/PhotoDealing.h"

#include <algorithm>
#include <iterator>

#include "engine/ImageAnalyzer/DaxImageUtil.h"
#include "engine/RecipeCreator/TimeSlices.h"

namespace tessaro {
namespace {

using NodeType = DaxImageNode::NodeType;

// Serves both directions: reverse iterators make it collect the photos before `photo`. In a list
// A, B, C, D, asking for five before C gives B, A, since the count is cut off at the end of the
// range.
template <typename Iterator>
PhotoList photosPast(const DaxImageMeta* photo, size_t count, Iterator first, Iterator end) {
  first = std::find(first, end, photo);
  if (first == end) return {};
  ++first;
  return {first, std::ranges::next(first, static_cast<ptrdiff_t>(count), end)};
}

}  // namespace

// At least one group must come out of this, because advance() divides by their number and group()
// reads one unchecked.
GroupCursor::GroupCursor(const PhotoList& photos) {
  DaxImageUtil::CollectImageGroup(photos, NodeType::SimilarShots, groups_);
}

PhotoList GroupCursor::photos() const {
  PhotoList found;
  DaxImageUtil::CollectImageMeta(group(), found);
  return found;
}

void GroupCursor::deal(PhotoList& out, int& lastImageIndex) {
  DaxImageUtil::CollectImageMeta(group(), out);
  lastImageIndex = out.back()->index;
  advance();
}

void dealTimeSlices(const PhotoList& photos, std::span<EffectBlock> blocks,
                    bool (*isExempt)(Pattern)) {
  const auto takesSlice = [&](const EffectBlock& block) {
    return !isExempt || !isExempt(block.patternId);
  };
  // There are as many slices as blocks that take one: five blocks with two exempt make three
  // slices. The slice number is counted apart from the block's position, so exempt blocks leave no
  // gap.
  const TimeSlices slices(photos, static_cast<uint32_t>(std::ranges::count_if(blocks, takesSlice)));
  uint32_t slice = 0;
  for (EffectBlock& block : blocks) {
    if (takesSlice(block)) slices.appendSlice(slice++, block.candidates);
  }
}

void noteLastImages(std::span<EffectBlock> blocks, Pattern first, Pattern last) {
  for (EffectBlock& block : blocks) {
    if (isAmongRows(block.patternId, first, last) && !block.chosenImages.empty()) {
      block.lastImage = block.chosenImages.back();
    }
  }
}

// A node that is itself an event is returned as it is; null means that neither it nor a node above
// it is one.
const DaxImageNode* eventOf(const DaxImageNode* node) {
  while (node && node->type != NodeType::Event) node = node->parent;
  return node;
}

PhotoList photosInEventOf(const DaxImageNode* node, const PhotoList& photos) {
  const DaxImageNode* event = eventOf(node);
  PhotoList found;
  std::ranges::copy_if(photos, std::back_inserter(found),
                       [&](const DaxImageMeta* photo) { return eventOf(photo) == event; });
  return found;
}

PhotoList photosAfter(const DaxImageMeta* photo, size_t count, const PhotoList& photos) {
  return photosPast(photo, count, photos.begin(), photos.end());
}

PhotoList photosBefore(const DaxImageMeta* photo, size_t count, const PhotoList& photos) {
  return photosPast(photo, count, photos.rbegin(), photos.rend());
}

PhotoList photosAround(const DaxImageMeta* photo, size_t count, const PhotoList& photos) {
  PhotoList found = photosAfter(photo, count, photos);
  appendPhotos(photosBefore(photo, count, photos), found);
  return found;
}

// The check matters to callers that go on to look for neighbours, which an unlisted photo does not
// have.
const DaxImageMeta* listedFirstPhotoOf(const DaxImageGroup* group, const PhotoList& photos) {
  const DaxImageMeta* first = DaxImageUtil::GetImageMeta(group, 0);
  return std::ranges::find(photos, first) != photos.end() ? first : nullptr;
}

}  // namespace tessaro
