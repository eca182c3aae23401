/*
 * Marks beats by section, picks a zoom or a four-bar grid for each block, deals photos to suit the
 * pattern, and works out overlapping times. Pattern choice comes first, since both the dealing of
 * photos and the timing branch on patternId. Timing then runs forward through the blocks, because
 * a block that follows a grid starts at a key time which the grid's own timing has just set. Grids
 * get one centre photo and fill up from the whole photo list, while zooms use only their block's
 * candidates.
 */
#include "engine/RecipeCreator/themes/DaxEffectCreatorGrid.h"

#include <span>

#include "engine/RecipeCreator/BeatMarker.h"
#include "engine/RecipeCreator/themes/PhotoDealing.h"
#include "engine/common/RandomDraw.h"

namespace tessaro {
namespace {

using enum Pattern;
using Theme = DaxEffectCreatorGrid;

// Chorus bars are numbered in fours to give blocks of kGridBars, the one length for which
// choosePattern picks a grid.
constexpr SectionPlan kSections{.typeOf = preludeChorusOrPostlude,
                                .chorus = {0, 0, 0, 0, 4, 4, 4, 4}};
constexpr int32_t kGridBars = 4;

// A Grid1A lasts one beat, and the transitions into it and out of it are quick.
constexpr int64_t kQuickTransitionMs = 100;
constexpr int64_t kQuickMsBeforeBeat = 80;
// 100 - 80 = 20 ms, so the parts before and after the beat add up to the whole transition.
constexpr int64_t kQuickMsAfterBeat = kQuickTransitionMs - kQuickMsBeforeBeat;
// Any other transition takes one beat.
constexpr float kBeatsBeforeBarLine = 0.8f;
constexpr float kBeatsAfterBarLine = 0.2f;
// The next effect begins while a grid is still there.
constexpr int64_t kGridOverlapBars = 2;

// Only Chorus and LeadIn blocks can become grids, and only at exactly four bars; at any other
// length they fall back to a single-photo zoom. None makes allocateEffect fail.
Pattern choosePattern(const EffectBlock& block) {
  const bool fitsGrid = block.isExactlyBars(kGridBars);
  switch (block.firstBeat().effectType) {
    case EffectType::Prelude:
    case EffectType::Postlude: return Grid1B;
    case EffectType::ChordMark: return Grid1A;
    case EffectType::Regular: return drawOneOf({Grid1B, Grid1C});
    case EffectType::Chorus:
      return fitsGrid ? drawOneOf({Grid8F, Grid8F02, Grid5G, Grid5G02})
                      : drawOneOf({Grid1B, Grid1C});
    case EffectType::LeadIn:
      return fitsGrid ? drawOneOf({Grid10E, Grid10E02}) : drawOneOf({Grid1B, Grid1C});
    default: return None;
  }
}

// The same effect zooming in; None for a pattern that does not zoom out.
Pattern zoomInFormOf(Pattern id) {
  switch (id) {
    case Grid1C: return Grid1B;
    case Grid10E02: return Grid10E;
    case Grid8F02: return Grid8F;
    case Grid5G02: return Grid5G;
    default: return None;
  }
}

// Works forward in place, so each block is compared with its neighbour's corrected pattern:
// Grid1C, Grid1C, Grid1C becomes Grid1C, Grid1B, Grid1C. A zoom out straight after a Grid1A is
// turned round too.
void avoidRepeatedZoomOuts(std::span<EffectBlock> blocks) {
  for (size_t i = 1; i < blocks.size(); ++i) {
    const Pattern previous = blocks[i - 1].patternId;
    Pattern& id = blocks[i].patternId;
    if (Theme::isZoomOutEffect(id) && (Theme::isZoomOutEffect(previous) || previous == Grid1A)) {
      id = zoomInFormOf(id);
    }
  }
}

// One-beat blocks step through a group photo by photo; the next other block leaves that group with
// one more.
void dealInOrder(const PhotoList& photos, std::span<EffectBlock> blocks, int& lastImageIndex) {
  GroupCursor groups(photos);
  size_t taken = 0;  // of the current group
  for (EffectBlock& block : blocks) {
    const bool steps = block.patternId == Grid1A;
    if (!steps && taken == 0) {
      groups.deal(block.candidates, lastImageIndex);
      continue;
    }
    // With a group of three, two Grid1A blocks take photos 0 and 1, and the zoom after them takes
    // photo 2 and moves on to the next group. With a group of two, the Grid1A blocks use it up,
    // and the zoom is dealt from the next group as usual.
    const PhotoList shots = groups.photos();
    block.candidates = {shots[taken]};
    lastImageIndex = shots[taken]->index;
    ++taken;
    if (!steps || taken == shots.size()) {
      // Reset together with the advance, so that taken stays a valid index into the current group.
      taken = 0;
      groups.advance();
    }
  }
}

int64_t partOfBeat(const EffectBlock& block, float fraction) {
  return static_cast<int64_t>(static_cast<float>(block.beatLength()) * fraction);
}

// The order of the cases matters: a preceding grid decides the start whatever this block's pattern
// is. The first key time is where the transition in ends, or the start itself after a grid.
void timeStart(EffectBlock& block, const EffectBlock* previous) {
  if (previous && Theme::isGridEffect(previous->patternId) && previous->keyTimes.size() >= 2) {
    // Key 0 of a grid comes from timeStart and key 1 from timeEnd, two bars before its end. With
    // 2000 ms bars, a grid ending at 10000 lets this block start at 6000.
    block.startTime = static_cast<int64_t>(previous->keyTimes[1]);
    block.addKeyTime(block.startTime);
  } else if ((previous && previous->patternId == Grid1A) || block.patternId == Grid1A) {
    // For a beat at 5000 the block starts at 4920 with its key at 5020; timeEnd gives the block
    // before it the same two times, so both sides of the transition agree.
    block.startTime -= kQuickMsBeforeBeat;
    block.addKeyTime(block.startTime + kQuickTransitionMs);
  } else if (isAmongRows(block.patternId, Grid1B, Grid5G02)) {
    // With 500 ms beats and a bar line at 5000, this starts at 4600 with a key at 5100, matching
    // the key and end of a zoom before it.
    block.startTime -= partOfBeat(block, kBeatsBeforeBarLine);
    block.addKeyTime(block.startTime + block.beatLength());
  }
  block.showTime = block.startTime;
}

void timeEnd(EffectBlock& block, const EffectBlock* next) {
  const bool isZoom = isAmongRows(block.patternId, Grid1B, Grid1C);
  if (block.patternId == Grid1A || (isZoom && next && next->patternId == Grid1A)) {
    block.endTime += kQuickMsAfterBeat;
    block.addKeyTime(block.endTime - kQuickTransitionMs);
  } else if (isZoom) {
    // The last block has nothing to overlap, so its end stays where it is and its closing key lies
    // one beat earlier.
    if (next) block.endTime += partOfBeat(block, kBeatsAfterBarLine);
    block.addKeyTime(block.endTime - block.beatLength());
  } else if (Theme::isGridEffect(block.patternId)) {
    block.addKeyTime(block.endTime - kGridOverlapBars * block.barLength());
  }
  block.hideTime = block.endTime;
}

}  // namespace

int DaxEffectCreatorGrid::prepareEffectPattern(_jov_slideshow_type_t) {
  if (beatBlocks.empty()) return kStatusFailed;
  BeatMarker marks(beatBlocks);
  marks.reset();
  marks.dropPartialBars();
  // PerBeat gives the one-beat blocks that Grid1A and the stepping in dealInOrder are made for.
  marks.markOneChordPerSection(indiviAreas, BeatMarker::ChordBlocks::PerBeat);
  marks.fillRemaining(kSections);
  marks.splitClosingChorus();
  marks.markSectionLeadIns();
  marks.mergeSingleBeats(EffectType::ChordMark);
  return kStatusOk;
}

int DaxEffectCreatorGrid::allocateEffect() {
  int status = effectBlocks.empty() ? kStatusFailed : kStatusOk;
  for (EffectBlock& block : effectBlocks) {
    block.patternId = choosePattern(block);
    if (block.patternId == None) status = kStatusFailed;
  }
  // Runs only once every block has a pattern; a single None fails the whole step, though the
  // remaining blocks are still filled in.
  if (status == kStatusOk) avoidRepeatedZoomOuts(effectBlocks);
  return status;
}

int DaxEffectCreatorGrid::allocateImages(_jov_slideshow_type_t type, const PhotoList& photos,
                                         int& lastImageIndex) {
  if (photos.empty()) return kStatusFailed;
  if (type == kJovSlideshowInOrder) {
    dealInOrder(photos, effectBlocks, lastImageIndex);
  } else if (type == kJovSlideshowDigest) {
    dealTimeSlices(photos, effectBlocks);
    lastImageIndex = photos.back()->index;
  }

  for (EffectBlock& block : effectBlocks) {
    const bool isGrid = isGridEffect(block.patternId);
    // A grid draws just its centre here; the photos around it are added below.
    selectImages(block.candidates, SelectRule::Random, isGrid ? 1 : block.numTextures(),
                 block.chosenImages);
    if (isGrid && !block.chosenImages.empty()) {
      const DaxImageMeta* centre = block.chosenImages.front();
      // Appends behind the centre, which stays at the front: a pattern with 8 textures asks for 7
      // more.
      selectGridImages(photos, centre, block.numTextures() - 1, block.chosenImages);
      // Set here because the range given to noteLastImages below covers only the single-photo
      // patterns.
      block.lastImage = centre;
    }
  }
  noteLastImages(effectBlocks, Grid1A, Grid1C);
  return kStatusOk;
}

int DaxEffectCreatorGrid::adjustEffectTiming() {
  if (effectBlocks.empty()) return kStatusFailed;
  // Must go from first to last, as timeStart reads the previous block's finished key times.
  for (size_t i = 0; i < effectBlocks.size(); ++i) {
    timeStart(effectBlocks[i], i > 0 ? &effectBlocks[i - 1] : nullptr);
    timeEnd(effectBlocks[i], i + 1 < effectBlocks.size() ? &effectBlocks[i + 1] : nullptr);
  }
  return kStatusOk;
}

bool DaxEffectCreatorGrid::isZoomOutEffect(Pattern id) { return zoomInFormOf(id) != None; }

// Relies on the grid patterns standing together in the order of the pattern rows, from Grid10E to
// Grid5G02.
bool DaxEffectCreatorGrid::isGridEffect(Pattern id) { return isAmongRows(id, Grid10E, Grid5G02); }

void DaxEffectCreatorGrid::selectGridImages(const PhotoList& photos, const DaxImageMeta* centre,
                                            uint32_t count, PhotoList& out) {
  if (photos.empty() || !centre) return;
  PhotoList pool = photosInEventOf(centre, photos);
  std::erase(pool, centre);
  if (pool.size() < count) pool = photosAround(centre, count, photos);
  // With no other photo to be had, the centre serves as its own surroundings.
  if (pool.empty()) pool = {centre};
  selectImages(pool, SelectRule::Random, count, out);
}

}  // namespace tessaro
