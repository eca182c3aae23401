// DaxEffectCreatorBase: from the event tree and the timeline to effect blocks.
#include <algorithm>
#include <span>
#include <utility>

#include "engine/ImageAnalyzer/DaxImageStructure.h"
#include "engine/RecipeCreator/BeatMarker.h"
#include "engine/RecipeCreator/CreatorLog.h"
#include "engine/RecipeCreator/DaxEffectCreatorBase.h"
#include "engine/RecipeCreator/DaxEffectCreatorUtil.h"
#include "engine/RecipeCreator/TimeSlices.h"

namespace tessaro {
namespace {

using creator::runStep;
using Util = DaxEffectCreatorUtil;

// The enumerator's value doubles as the number of steps from the root down to a photo, so the
// numbering of NodeType has to match the levels of the tree.
constexpr int kPhotoDepth = static_cast<int>(DaxImageNode::NodeType::Photo);

// Appends the photos below `group`; false unless every path down from it takes `depth` steps and
// ends in one.
bool collectComplete(const DaxImageGroup& group, int depth, PhotoList& out) {
  for (const auto& child : group.children) {
    if (!child || !child->parent) return false;
    if (depth == 1) {
      if (!child->asPhoto()) return false;
      out.push_back(child->asPhoto());
    } else if (!child->asGroup() || !collectComplete(*child->asGroup(), depth - 1, out)) {
      return false;
    }
  }
  // A group without children leads to no photo and makes the tree incomplete, the root included.
  return !group.children.empty();
}

}  // namespace

// Each stage works on the result of the one before: prepareEffectPattern marks the beats that
// prepareMusic has read, and createEffectBlock cuts them at those marks. The lists are cleared
// first because photos and blocks are appended to them, and again after a failure so that no
// half-built state remains.
int DaxEffectCreatorBase::prepare(_jov_slideshow_type_t type,
                                  const DaxImageStructure* imageStructure,
                                  const DaxMusicStructure* music) {
  if (!imageStructure || !music) return kStatusFailed;
  cleanup();

  int status = runStep("prepareImage", [&] { return prepareImage(imageStructure); });
  if (status == kStatusOk) status = runStep("prepareMusic", [&] { return prepareMusic(music); });
  if (status == kStatusOk) {
    status = runStep("prepareEffectPattern", [&] { return prepareEffectPattern(type); });
  }
  if (status == kStatusOk) {
    status = runStep("createEffectBlock", [&] { return createEffectBlock(); });
  }
  if (status != kStatusOk) cleanup();
  return status;
}

int DaxEffectCreatorBase::prepareImage(const DaxImageStructure* imageStructure) {
  rootGroup = imageStructure ? imageStructure->GetRootNode() : nullptr;
  return rootGroup && collectComplete(*rootGroup, kPhotoDepth, images) ? kStatusOk : kStatusFailed;
}

int DaxEffectCreatorBase::prepareMusic(const DaxMusicStructure* music) {
  if (!music) return kStatusFailed;
  BeatsAndAreas found = readTimeline(*music);
  beatBlocks = std::move(found.beats);
  indiviAreas = std::move(found.areas);
  return kStatusOk;
}

// Cuts the beats wherever a block starts, and each block runs up to the next start or the end of
// the music. Starts at beats 0, 8 and 12 of 16 give blocks of 8, 4 and 4 beats. Beats before the
// first start belong to no block.
int DaxEffectCreatorBase::createEffectBlock() {
  const auto nextStart = [&](std::vector<BeatBlock>::iterator from) {
    return std::ranges::find_if(from, beatBlocks.end(), &BeatBlock::blockStart);
  };
  for (auto first = nextStart(beatBlocks.begin()); first != beatBlocks.end();) {
    // Searches from the following beat, as `first` would otherwise find itself and the loop would
    // never advance.
    const auto end = nextStart(first + 1);
    // Partial runs are left out and get no pattern. A block keeps a span into `beatBlocks`, so
    // that vector must not grow or be replaced while blocks exist.
    if (first->effectType != EffectType::Partial) effectBlocks.emplace_back(std::span(first, end));
    first = end;
  }
  // Having no blocks is not an error yet. choosePatterns refuses an empty list later.
  return kStatusOk;
}

void DaxEffectCreatorBase::cleanup() {
  rootGroup = nullptr;
  images.clear();
  // Cleared before `beatBlocks`, into which the spans of the blocks point.
  effectBlocks.clear();
  beatBlocks.clear();
  indiviAreas.clear();
  addBeats.clear();
}

void DaxEffectCreatorBase::setEffectSeed(uint32_t first, uint32_t last, EffectType expected,
                                         EffectType effectType, int32_t variant) {
  BeatMarker(beatBlocks).seed(first, last, expected, effectType, variant);
}

// Walks all of `photos` again on each call. To fill many blocks from one list, keep a single
// TimeSlices object instead.
void DaxEffectCreatorBase::selectCandidates(const PhotoList& photos, uint32_t blockIndex,
                                            uint32_t blockCount, PhotoList& out) {
  TimeSlices(photos, blockCount).appendSlice(blockIndex, out);
}

void DaxEffectCreatorBase::selectImages(const PhotoList& photos, SelectRule rule, uint32_t count,
                                        PhotoList& out) {
  // Drawn into a list of its own and then appended, so photos already in `out` stay there.
  PhotoList drawn;
  switch (rule) {
    case SelectRule::ByOrder: Util::SelectImagesByOrder(photos, count, drawn); break;
    case SelectRule::ByFace: Util::SelectImagesByFace(photos, count, drawn); break;
    case SelectRule::BySimilarity: Util::SelectImagesBySimilarity(photos, count, drawn); break;
    case SelectRule::Random: Util::SelectImagesByRandom(photos, count, drawn); break;
  }
  appendPhotos(drawn, out);
}

// Tells beforehand whether `rule` can supply `count` photos. Of five photos, two of them with
// faces, ByFace can supply two but not three, while ByOrder and Random can supply up to five. A
// count of zero is refused.
bool DaxEffectCreatorBase::isSelectAvailable(const PhotoList& photos, SelectRule rule,
                                             uint32_t count) {
  if (count == 0 || count > photos.size()) return false;
  switch (rule) {
    case SelectRule::ByOrder:
    case SelectRule::Random: return true;
    case SelectRule::ByFace: return Util::photosWithFaces(photos).size() >= count;
    case SelectRule::BySimilarity: {
      PhotoList run;
      Util::GetMaxSimilarityGroup(photos, run);
      return run.size() >= count;
    }
  }
  return false;
}

}  // namespace tessaro
