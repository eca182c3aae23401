/*
 * Turns a song's beats and a list of photos into effect blocks that favour faces. The beats are
 * first marked by section, then each block gets a pattern, then candidate photos are dealt to it
 * and the final ones picked by face, and last its times are shifted and its key times set. The
 * steps share beatBlocks and effectBlocks and depend on that order: the pattern of a block decides
 * how many photos it takes, how they are dealt and which timing applies.
 */
#include "engine/RecipeCreator/themes/DaxEffectCreatorPeople.h"

#include <algorithm>
#include <span>

#include "engine/RecipeCreator/BeatMarker.h"
#include "engine/RecipeCreator/DaxEffectCreatorUtil.h"
#include "engine/RecipeCreator/themes/PhotoDealing.h"
#include "engine/common/RandomDraw.h"

namespace tessaro {
namespace {

using enum Pattern;
using Theme = DaxEffectCreatorPeople;

// A block's variant is the bar of the cycle at which it begins.
constexpr SectionPlan kSections{.typeOf = verseOrChorus, .chorus = {0, 0, 2, 3, 4, 4, 6, 6}};

// Caps the copies of one photo among a block's candidates: a photo with five faces is entered
// three times, one without a face still once.
constexpr uint32_t kMaxUsesPerPhoto = 3;
// With this many to each block, a digest is cut from the photos with faces alone.
constexpr size_t kFacePhotosPerBlock = 2;

// People4A and People4A02 are the two halves of one effect. Their key times are given in 120ths of
// the block's length.
constexpr int64_t kHalfEffectSteps = 120;
// In a block of 2400 ms a step is 20 ms, so these keys fall 140, 740 and 1240 ms after its start.
constexpr int64_t kFirstHalfKeys[] = {7, 37, 62};
constexpr int64_t kSecondHalfKeys[] = {6, 36, 62};

bool isIntroOrEnd(Pattern id) { return id == PeopleIntro || id == PeopleEnd; }

// Variant 2 repeats the pattern of the block before and draws only when there is none. A later
// variant takes the second half of the two-block effect when the first half has just been chosen.
Pattern chooseRegular(int32_t variant, Pattern previous) {
  switch (variant) {
    case 0: return drawOneOf({People3A, People3B});
    case 2: return previous != None ? previous : drawOneOf({People3A, People3B});
    case 4: return People4A;
    default: return previous == People4A ? People4A02 : drawOneOf({People2C, People3C});
  }
}

Pattern chooseVerse(int32_t variant, Pattern previous) {
  switch (variant) {
    case 0: return drawOneOf({People3A, People3B});
    case 2: return drawOneOf({People2B, People2C});
    case 4: return drawOneOf({People3B, People4A});
    default: return previous == People4A ? People4A02 : drawOneOf({People2B, People2C});
  }
}

// Variants 2, 3 and 6 of the chorus table have no case of their own and share the default.
Pattern chooseChorus(int32_t variant, Pattern previous) {
  switch (variant) {
    case 0: return drawOneOf({People3A, People3B});
    case 4: return drawOneOf({People3A, People4A});
    default: return previous == People4A ? People4A02 : drawOneOf({People2C, People3C});
  }
}

Pattern choosePattern(const EffectBlock& block, Pattern previous) {
  // A block under two bars gets a pattern of two photos whatever its section and variant. This can
  // part the two halves of the People4A effect, which pairHalves then mends.
  const auto unlessShort = [&](Pattern (*choose)(int32_t, Pattern)) {
    return block.isShorterThanBars(2) ? drawOneOf({People2B, People2C})
                                      : choose(block.firstBeat().variant, previous);
  };
  switch (block.firstBeat().effectType) {
    case EffectType::Intro: return PeopleIntro;
    case EffectType::End: return PeopleEnd;
    case EffectType::LeadIn: return drawOneOf({PeopleIntro, PeopleEnd});
    case EffectType::Regular: return unlessShort(chooseRegular);
    case EffectType::Verse: return unlessShort(chooseVerse);
    case EffectType::Chorus: return unlessShort(chooseChorus);
    default: return None;
  }
}

// Replaces the halves of the two-block effect that stand alone.
void pairHalves(std::span<EffectBlock> blocks) {
  // Changes take effect at once, so a block is compared with the corrected pattern of the one
  // before it but with the still unchecked pattern of the one after it.
  for (size_t i = 0; i < blocks.size(); ++i) {
    Pattern& id = blocks[i].patternId;
    const Pattern previous = i > 0 ? blocks[i - 1].patternId : None;
    const Pattern next = i + 1 < blocks.size() ? blocks[i + 1].patternId : None;
    if (id == People4A) {
      if (previous == People4A) {
        id = People4A02;
      } else if (next != People4A02) {
        // A first half without its second half becomes an effect that is complete in itself:
        // People4A followed by People2B turns into People3A.
        id = People3A;
      }
    } else if (id == People4A02 && i > 0) {
      if (previous == People4A02) {
        blocks[i - 1].patternId = People4A;
      } else if (previous != People4A) {
        // The same for a second half that follows something else: People3B and People4A02 become
        // People3B and People3C.
        id = People3C;
      }
    }
  }
}

// A photo becomes a candidate once for each of its first faces.
void dealWholeGroups(EffectBlock& block, GroupCursor& groups, int& lastImageIndex) {
  // Groups are taken whole, so a block can end up with more candidates than it has slots. With
  // three slots and groups of two photos with one face each, it takes two groups and holds four
  // candidates.
  while (block.candidates.size() < block.numTextures()) {
    for (const DaxImageMeta* photo : groups.photos()) {
      const uint32_t uses =
          std::clamp(DaxEffectCreatorUtil::GetFaceCount(photo), 1U, kMaxUsesPerPhoto);
      block.candidates.insert(block.candidates.end(), uses, photo);
      lastImageIndex = photo->index;
    }
    groups.advance();
    // Back at the first group the block makes do with what it has. Without this a short list would
    // be dealt to the same block over and over; the next block starts again from the first group.
    if (groups.isAtStart()) return;
  }
}

// One cursor serves all blocks, so each regular block goes on where the last one stopped. An intro
// or end block picks around the cursor's group without advancing it, so those photos remain for
// the next regular block, and lastImageIndex stays as it was.
void dealInOrder(const PhotoList& photos, std::span<EffectBlock> blocks, int& lastImageIndex) {
  GroupCursor groups(photos);
  for (EffectBlock& block : blocks) {
    if (isIntroOrEnd(block.patternId)) {
      Theme::selectIntroEndImages(photos, groups.group(), block.numTextures(), block.candidates);
    } else {
      dealWholeGroups(block, groups, lastImageIndex);
    }
  }
}

// Intro and end blocks pick from the whole list, while the others share it out by time.
void dealDigest(const PhotoList& photos, std::span<EffectBlock> blocks) {
  for (EffectBlock& block : blocks) {
    if (!isIntroOrEnd(block.patternId)) continue;
    Theme::selectImages(photos, SelectRule::ByFace, block.numTextures(), block.candidates);
  }
  const PhotoList faces = DaxEffectCreatorUtil::photosWithFaces(photos);
  // All blocks count here, intro and end included: ten blocks need at least twenty photos with
  // faces, or else the slices are cut from the full list.
  const bool enoughFaces = faces.size() >= kFacePhotosPerBlock * blocks.size();
  dealTimeSlices(enoughFaces ? faces : photos, blocks, isIntroOrEnd);
}

// Moves the times of one block and sets its key times. Distances are fractions of its first beat,
// each truncated to whole milliseconds on its own.
class BlockTimer {
 public:
  BlockTimer(EffectBlock& block, bool isFirst, bool isLast)
      : block_(block), isFirst_(isFirst), isLast_(isLast) {}

  void apply() {
    switch (block_.patternId) {
      case PeopleIntro:
      case PeopleEnd: timeIntroOrEnd(); break;
      case People2B:
      // With a beat of 500 ms, a block from 10000 to 14000 that is not the first starts at 9500
      // and gets key times at 10125 and 13000.
      case People2C: timeInAndOut(beats(1), beats(5, 4), beats(2), 0); break;
      case People3A: timeInAndOut(beats(1, 2), beats(8, 3), beats(2), beats(1, 2)); break;
      case People3B: timeInAndOut(beats(1), beats(2), beats(5, 2), beats(1, 2)); break;
      case People3C: timeInAndOut(beats(1), beats(2), beats(2), beats(1, 4)); break;
      case People3D:
      case People3E: timeThreeWithTwoCrops(); break;
      case People4A: timeHalfEffect(kFirstHalfKeys); break;
      case People4A02: timeHalfEffect(kSecondHalfKeys); break;
      case People4B: timeFourPhotos(); break;
      default: break;
    }
    // Must follow the switch, so that the block is visible for exactly its shifted span.
    block_.showTime = block_.startTime;
    block_.hideTime = block_.endTime;
  }

 private:
  // Multiplies before it divides, so that fractions survive integer arithmetic: 8/3 of a 500 ms
  // beat is 1333, not 1000.
  int64_t beats(int64_t numerator, int64_t denominator = 1) const {
    return numerator * block_.beatLength() / denominator;
  }

  // Nothing starts before the first block does.
  void startEarly(int64_t lead) {
    if (!isFirst_) block_.startTime -= lead;
  }

  // The key times are where the way in is over and where the way out begins.
  void timeInAndOut(int64_t startLead, int64_t wayIn, int64_t wayOut, int64_t endLead) {
    // Both ends are moved before the key times are taken, which are therefore measured from the
    // new ends. For People3A with a beat of 500 ms, 10000 to 14000 becomes 9750 to 13750, with
    // keys at 11083 and 12750.
    startEarly(startLead);
    block_.endTime -= endLead;
    block_.addKeyTime(block_.startTime + wayIn);
    block_.addKeyTime(block_.endTime - wayOut);
  }

  // When PeopleEnd closes the show it has no way out, and its second key time is the end itself.
  // Otherwise a quarter beat is cut off after the key time is set, which leaves 1.75 beats for the
  // way out.
  void timeIntroOrEnd() {
    const bool closesShow = isLast_ && block_.patternId == PeopleEnd;
    timeInAndOut(beats(1), beats(4), closesShow ? 0 : beats(2), 0);
    if (!closesShow) block_.endTime -= beats(1, 4);
  }

  void timeThreeWithTwoCrops() {
    startEarly(beats(1));
    block_.endTime -= beats(1);
    // A short first block skips the way in, but its key time is still added, so the pattern has
    // two in either case.
    const int64_t wayIn = isFirst_ && block_.isShorterThanBars(2) ? 0 : beats(3, 2);
    block_.keyTimes.push_back(static_cast<float>(block_.startTime) + static_cast<float>(wayIn));
    block_.addKeyTime(block_.endTime - beats(3, 2));
  }

  // Leaves both ends of the block alone and only places the keys in proportion to its length.
  void timeHalfEffect(std::span<const int64_t> keys) {
    const int64_t length = block_.endTime - block_.startTime;
    for (const int64_t step : keys) {
      block_.addKeyTime(block_.startTime + step * length / kHalfEffectSteps);
    }
  }

  void timeFourPhotos() {
    // The quarters are measured on the unshifted block, so this has to come before the ends move.
    // With a beat of 500 ms, 10000 to 14000 gives keys at 11400, 12400 and 13400, and then the new
    // end, 13500.
    const int64_t quarter = (block_.endTime - block_.startTime) / 4;
    const auto first = static_cast<float>(block_.startTime + quarter + beats(4, 5));
    const float second = first + static_cast<float>(quarter);
    const float third = second + static_cast<float>(quarter);
    startEarly(beats(1, 2));
    block_.endTime -= beats(1);
    block_.keyTimes = {first, second, third, static_cast<float>(block_.endTime)};
  }

  EffectBlock& block_;
  bool isFirst_;
  bool isLast_;
};

}  // namespace

int DaxEffectCreatorPeople::prepareEffectPattern(_jov_slideshow_type_t type) {
  if (beatBlocks.empty()) return kStatusFailed;
  BeatMarker marks(beatBlocks);
  marks.reset();
  if (type == kJovSlideshowDigest) {
    marks.markTwoBarIntro();
  } else {
    marks.dropLeadingPartialBar();
  }
  marks.markTwoBarEnd();
  marks.markChorusLeadIns();
  // Comes after the intro, end and lead-in marks, as it is meant for the beats they leave over.
  marks.fillRemaining(kSections);
  marks.mergeShortBlocks();
  return kStatusOk;
}

int DaxEffectCreatorPeople::allocateEffect() {
  const int status = choosePatterns(choosePattern);
  // Pairing looks at the block after as well as the one before, so it has to wait until every
  // block has its pattern.
  if (status == kStatusOk) pairHalves(effectBlocks);
  return status;
}

int DaxEffectCreatorPeople::allocateImages(_jov_slideshow_type_t type, const PhotoList& photos,
                                           int& lastImageIndex) {
  // GroupCursor and photos.back() both need at least one photo.
  if (photos.empty()) return kStatusFailed;
  if (type == kJovSlideshowInOrder) {
    dealInOrder(photos, effectBlocks, lastImageIndex);
  } else if (type == kJovSlideshowDigest) {
    dealDigest(photos, effectBlocks);
    lastImageIndex = photos.back()->index;
  }

  for (EffectBlock& block : effectBlocks) {
    // Candidates of these blocks may hold the same photo up to three times, once for each face it
    // can be aimed at.
    block.subjectPerUse = !isIntroOrEnd(block.patternId);
    selectImages(block.candidates, SelectRule::ByFace, block.numTextures(), block.chosenImages);
  }
  // Reads chosenImages, so it must follow the selection above.
  noteLastImages(effectBlocks, People2B, People4B);
  return kStatusOk;
}

int DaxEffectCreatorPeople::adjustEffectTiming() {
  if (effectBlocks.empty()) return kStatusFailed;
  for (size_t i = 0; i < effectBlocks.size(); ++i) {
    // A lone block counts as both first and last: it is not started early, and as PeopleEnd it
    // closes the show.
    BlockTimer(effectBlocks[i], i == 0, i + 1 == effectBlocks.size()).apply();
  }
  return kStatusOk;
}

void DaxEffectCreatorPeople::selectIntroEndImages(const PhotoList& photos,
                                                  const DaxImageGroup* group, uint32_t count,
                                                  PhotoList& out) {
  if (!group) return;
  PhotoList pool = photosInEventOf(group, photos);
  // When the event is too small, the pool is up to `count` photos on each side of the group's
  // first photo and that photo itself: at most 21 for a count of 10. If the first photo is not
  // listed, `out` is left as it was.
  if (pool.size() < count) {
    const DaxImageMeta* first = listedFirstPhotoOf(group, photos);
    if (!first) return;
    pool = photosAround(first, count, photos);
    // photosAround leaves out the photo it starts from.
    pool.push_back(first);
  }
  selectImages(pool, SelectRule::ByFace, count, out);
}

}  // namespace tessaro
