/*
 * Supplies one theme's steps of the pipeline: marking the beats, choosing patterns, dealing photos
 * and setting times. Patterns are chosen from the marks alone, before the photos of a block are
 * known. allocateImages therefore gathers candidates first, then swaps patterns that do not suit
 * them, and only then draws the photos to show. It ends by adding background blocks behind the
 * others, so the list is no longer in time order when adjustEffectTiming sets the times by
 * pattern.
 */
#include "engine/RecipeCreator/themes/DaxEffectCreatorActive3D.h"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/RecipeCreator/BeatMarker.h"
#include "engine/RecipeCreator/DaxEffectCreatorUtil.h"
#include "engine/RecipeCreator/themes/PhotoDealing.h"
#include "engine/common/RandomDraw.h"

namespace tessaro {
namespace {

using enum Pattern;
using Theme = DaxEffectCreatorActive3D;

// A block's variant is the bar of the cycle at which it begins.
constexpr SectionPlan kSections{.typeOf = verseOrChorus,
                                .regular = kBarPairs,
                                .verse = {0, 0, 2, 2, 2, 5, 5, 7},
                                .chorus = {0, 0, 2, 2, 4, 4, 4, 7}};

bool isIntroOrEnd(Pattern id) { return id == Active3DIntro || id == Active3DEnd; }

Pattern chooseRegular(const EffectBlock& block) {
  switch (block.firstBeat().variant) {
    case 0: return drawOneOf({Active3D2A, Active3D2C});
    case 4: return drawOneOf({Active3D3A, Active3D2C});
    default: return drawOneOf({Active3D2B, Active3D2D});
  }
}

Pattern chooseVerse(const EffectBlock& block) {
  switch (block.firstBeat().variant) {
    case 0: return drawOneOf({Active3D2A, Active3D2C});
    case 2:
      // In the verse plan, the block that begins at bar 2 covers bars 2 to 4. One that was cut
      // below three bars takes the other pair.
      return block.isShorterThanBars(3) ? drawOneOf({Active3D2B, Active3D2D})
                                        : drawOneOf({Active3D3C, Active3D3D});
    default: return drawOneOf({Active3D3A, Active3D2B});
  }
}

Pattern chooseChorus(const EffectBlock& block) {
  switch (block.firstBeat().variant) {
    case 0: return drawOneOf({Active3D2A, Active3D2C});
    case 2: return drawOneOf({Active3D3A, Active3D2B});
    // Variants 4 and 7 arrive here. In the chorus plan, the block at bar 4 has three bars and the
    // one at bar 7 a single bar.
    default: return block.isShorterThanBars(3) ? Active3D3D : Active3D3E;
  }
}

// The predecessor is ignored at this point. repairedPattern takes it into account once the photos
// are known.
Pattern choosePattern(const EffectBlock& block, Pattern) {
  const auto unlessShort = [&](Pattern (*choose)(const EffectBlock&)) {
    // A block under two bars bypasses the choice by variant altogether.
    return block.isShorterThanBars(2) ? drawOneOf({Active3D1B, Active3D2D}) : choose(block);
  };
  switch (block.firstBeat().effectType) {
    case EffectType::Intro: return Active3DIntro;
    case EffectType::End: return Active3DEnd;
    case EffectType::Regular: return unlessShort(chooseRegular);
    case EffectType::Verse: return unlessShort(chooseVerse);
    case EffectType::Chorus: return unlessShort(chooseChorus);
    // Any other mark makes choosePatterns fail, and with it the recipe.
    default: return None;
  }
}

// The close of a verse and the opening of a chorus.
bool invitesFaceZoom(const EffectBlock& block) {
  const BeatBlock& beat = block.firstBeat();
  if (block.isShorterThanBars(2)) return false;
  if (beat.effectType == EffectType::Verse) return beat.variant == 5 || beat.variant == 7;
  return beat.effectType == EffectType::Chorus && beat.variant == 0;
}

SelectRule selectRuleOf(Pattern id) {
  if (id == Active3D1AFace) return SelectRule::ByFace;
  // Covers the rows in between as well, so it depends on the order of the pattern table.
  if (isAmongRows(id, Active3D3B, Active3D3E)) return SelectRule::BySimilarity;
  return isIntroOrEnd(id) ? SelectRule::Random : SelectRule::ByOrder;
}

// The pattern that stands in for a three-photo one that has too few candidates, or None.
Pattern twoPhotoFormOf(Pattern id) {
  switch (id) {
    case Active3D3A: return Active3D2A;
    case Active3D3C: return Active3D2C;
    case Active3D3D: return Active3D2D;
    default: return None;
  }
}

// Until photos are dealt, `subjectPerUse` is the block's request for a face zoom.
bool grantFaceZoom(EffectBlock& block) {
  // The request is spent on the first try, granted or not. Only the group dealt first to a block
  // can therefore win it a zoom.
  if (!std::exchange(block.subjectPerUse, false)) return false;
  if (std::ranges::none_of(block.candidates, Theme::faceZoomAvailable)) return false;
  // Only photos with faces stay, to match the ByFace rule by which this pattern draws its photo.
  block.candidates = DaxEffectCreatorUtil::photosWithFaces(block.candidates);
  block.patternId = Active3D1AFace;
  return true;
}

// Adds whole groups until the pattern has enough candidates. It also stops when a zoom is granted
// or when the cursor is back at its start, even if photos are still lacking. Where patterns may
// change, repairedPattern then looks for a smaller one.
void dealWholeGroups(EffectBlock& block, GroupCursor& groups, bool mayZoom, int& lastImageIndex) {
  while (block.candidates.size() < block.numTextures()) {
    // Noted before dealing moves the cursor on, for comparison with the event of the group that
    // follows.
    const DaxImageNode* event = eventOf(groups.group());
    groups.deal(block.candidates, lastImageIndex);
    if ((mayZoom && grantFaceZoom(block)) || groups.isAtStart()) return;

    // Rather show two photos than mix events for the sake of a third.
    const bool hasEnoughForTwo =
        twoPhotoFormOf(block.patternId) != None && block.candidates.size() >= 2;
    // Take Active3D3A with two candidates while the next group belongs to another event. Dealing
    // stops here, and the block later becomes Active3D2A.
    if (hasEnoughForTwo && eventOf(groups.group()) != event) return;
  }
}

void dealInOrder(const PhotoList& photos, std::span<EffectBlock> blocks, bool mayZoom,
                 int& lastImageIndex) {
  GroupCursor groups(photos);
  for (EffectBlock& block : blocks) {
    if (block.patternId == Active3DIntro) {
      // The intro and the end look around the cursor's current group without dealing it, so that
      // group still goes to the next ordinary block.
      Theme::selectIntroImages(photos, groups.group(), block.numTextures(), block.candidates);
    } else if (block.patternId == Active3DEnd) {
      Theme::selectEndImages(photos, groups.group(), block.numTextures(), block.candidates);
    } else {
      dealWholeGroups(block, groups, mayZoom, lastImageIndex);
    }
  }
}

void dealDigest(const PhotoList& photos, std::span<EffectBlock> blocks) {
  for (EffectBlock& block : blocks) {
    if (!isIntroOrEnd(block.patternId)) continue;
    // The intro and the end draw from the whole list, whereas the other blocks get their share by
    // time below.
    Theme::selectImages(photos, SelectRule::Random, block.numTextures(), block.candidates);
  }
  dealTimeSlices(photos, blocks, isIntroOrEnd);
}

// The block's pattern, or another if that does not suit its candidates or its predecessor.
Pattern repairedPattern(const EffectBlock& block, Pattern previous) {
  const Pattern id = block.patternId;
  const auto offers = [&](SelectRule rule) {
    return Theme::isSelectAvailable(block.candidates, rule, block.numTextures());
  };
  switch (id) {
    // Two face zooms never follow each other. Of three such blocks in a row, all with faces, the
    // second becomes Active3D1B and the third keeps its zoom, because `previous` is the repaired
    // pattern.
    case Active3D1AFace: return offers(SelectRule::ByFace) && previous != id ? id : Active3D1B;
    case Active3D1B: return previous == Active3D3E ? Active3D2D : id;
    case Active3D3A:
    case Active3D3C:
    case Active3D3D: return offers(SelectRule::ByOrder) ? id : twoPhotoFormOf(id);
    case Active3D3E:
      // Steps down twice: without enough similar photos it becomes Active3D3B, and with too few
      // photos of any kind Active3D2C.
      if (offers(SelectRule::BySimilarity)) return id;
      return offers(SelectRule::ByOrder) ? Active3D3B : Active3D2C;
    default: return id;
  }
}

// Gives each block other than intro and end a companion over the same beats.
void appendBackgrounds(std::vector<EffectBlock>& blocks) {
  // Gathered in a separate list, because growing `blocks` inside the loop would invalidate the
  // iterators it runs on.
  std::vector<EffectBlock> backgrounds;
  for (const EffectBlock& block : blocks) {
    if (isIntroOrEnd(block.patternId)) continue;
    EffectBlock& background = backgrounds.emplace_back(block.beatBlocks);
    background.patternId = Active3DBG;
    // The first candidate, which need not be among the photos the block itself shows.
    if (!block.candidates.empty()) background.candidates = {block.candidates.front()};
    // Set directly, since the loop that draws photos for the blocks has already run.
    background.chosenImages = background.candidates;
  }
  blocks.insert(blocks.end(), backgrounds.begin(), backgrounds.end());
}

// `neighbours` is the side of the group on which to look when its event is too small.
void selectNearGroup(const PhotoList& photos, const DaxImageGroup* group, uint32_t count,
                     PhotoList (*neighbours)(const DaxImageMeta*, size_t, const PhotoList&),
                     PhotoList& out) {
  if (!group) return;
  PhotoList pool = photosInEventOf(group, photos);
  // The event is too small, so its photos are dropped from the pool. The group's first listed
  // photo takes their place, along with up to twice `count` neighbours: for three photos, six are
  // asked for.
  if (pool.size() < count) {
    const DaxImageMeta* first = listedFirstPhotoOf(group, photos);
    if (!first) return;
    pool = {first};
    appendPhotos(neighbours(first, size_t{2} * count, photos), pool);
  }
  Theme::selectImages(pool, SelectRule::ByFace, count, out);
}

}  // namespace

// The order matters: the intro and the end claim their bars before the section plan fills what
// remains, and short blocks are merged once all marks are set.
int DaxEffectCreatorActive3D::prepareEffectPattern(_jov_slideshow_type_t) {
  if (beatBlocks.empty()) return kStatusFailed;
  BeatMarker marks(beatBlocks);
  marks.reset();
  marks.markTwoBarIntro();
  marks.markTwoBarEnd();
  marks.fillRemaining(kSections);
  marks.mergeShortBlocks();
  return kStatusOk;
}

int DaxEffectCreatorActive3D::allocateEffect() {
  // Based on the marks alone. Whether the block has a face to zoom in on is settled when photos
  // are dealt.
  for (EffectBlock& block : effectBlocks) block.subjectPerUse = invitesFaceZoom(block);
  return choosePatterns(choosePattern);
}

int DaxEffectCreatorActive3D::allocateImages(_jov_slideshow_type_t type, const PhotoList& photos,
                                             int& lastImageIndex) {
  if (photos.empty()) return kStatusFailed;
  // Configured patterns are shown as given, so they switch off both the face zoom and the repair.
  const bool mayChangePatterns = configuredPatterns().empty();

  if (type == kJovSlideshowInOrder) {
    dealInOrder(photos, effectBlocks, mayChangePatterns, lastImageIndex);
  } else if (type == kJovSlideshowDigest) {
    dealDigest(photos, effectBlocks);
    lastImageIndex = photos.back()->index;
  }

  Pattern previous = None;
  for (EffectBlock& block : effectBlocks) {
    // Has to precede the draw, since both the rule and the number of photos follow from the final
    // pattern.
    if (mayChangePatterns) block.patternId = repairedPattern(block, previous);
    previous = block.patternId;
    selectImages(block.candidates, selectRuleOf(block.patternId), block.numTextures(),
                 block.chosenImages);
  }
  // Added after the loop, so backgrounds are neither repaired nor counted as anyone's predecessor.
  appendBackgrounds(effectBlocks);
  noteLastImages(effectBlocks, Active3D1AFace, Active3D3E);
  return kStatusOk;
}

// Starts from the block's plain beat times and moves them by pattern. With beats of 500 ms, an
// ordinary block from 4000 to 8000 appears at 3500, starts at 4000, ends at 7500 and is gone at
// 8000. An ordinary block after it appears at 7500, just as this effect ends.
int DaxEffectCreatorActive3D::adjustEffectTiming() {
  if (effectBlocks.empty()) return kStatusFailed;
  for (EffectBlock& block : effectBlocks) {
    block.showTime = block.startTime;
    block.hideTime = block.endTime;
    switch (block.patternId) {
      case Active3DIntro:
        block.showTime -= block.beatLength();
        // The key time lies one bar before the end. With four beats of 500 ms to the bar and an
        // end at 4000, that is 2000.
        block.keyTimes.push_back(static_cast<float>(block.endTime) -
                                 static_cast<float>(block.barLength()));
        break;
      case Active3DEnd: block.endTime -= block.beatLength(); break;
      // Backgrounds overlap for half a bar. With bars of 2000 ms, one from 4000 to 8000 starts at
      // 5000 and is gone at 9000, while a background that follows directly appears at 8000 and
      // starts at 9000.
      case Active3DBG:
        block.startTime += block.barLength() / 2;
        block.hideTime += block.barLength() / 2;
        break;
      default:
        block.showTime -= block.beatLength();
        block.endTime -= block.beatLength();
        break;
    }
  }
  return kStatusOk;
}

bool DaxEffectCreatorActive3D::faceZoomAvailable(const DaxImageMeta* photo) {
  return DaxEffectCreatorUtil::hasFace(photo);
}

void DaxEffectCreatorActive3D::selectIntroImages(const PhotoList& photos,
                                                 const DaxImageGroup* group, uint32_t count,
                                                 PhotoList& out) {
  selectNearGroup(photos, group, count, photosAfter, out);
}

void DaxEffectCreatorActive3D::selectEndImages(const PhotoList& photos, const DaxImageGroup* group,
                                               uint32_t count, PhotoList& out) {
  selectNearGroup(photos, group, count, photosBefore, out);
}

}  // namespace tessaro
