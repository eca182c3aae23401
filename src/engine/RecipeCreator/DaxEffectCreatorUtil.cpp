/*
 * Picks photos out of a list by position, faces, similarity or chance, handling only pointers to
 * them. The `Select...` methods for images first see to it that there are enough entries,
 * repeating photos where needed, and then hand over to a `select...` method, which uses each entry
 * at most once and gives up on a list that is too short. Every random choice comes from
 * `drawBelow`, so adding, dropping or reordering a draw changes what a seeded recipe gets.
 */
#include "engine/RecipeCreator/DaxEffectCreatorUtil.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <span>

#include "engine/RecipeCreator/TimeSlices.h"
#include "engine/common/RandomDraw.h"
#include "tessaro/Vemo.h"

namespace tessaro {
namespace {

// Guards the draws: a count above the size would wrap the subtraction in `selectContinuousImages`
// and empty the pool in `selectRandomImages`.
bool canDraw(const PhotoList& photos, uint32_t count) {
  return count > 0 && count <= photos.size();
}

// Needs a pool that is not empty. Removing the entry is what keeps a photo from being drawn twice.
const DaxImageMeta* drawAndRemove(PhotoList& pool) {
  const auto entry = pool.begin() + static_cast<ptrdiff_t>(drawBelow(pool.size()));
  const DaxImageMeta* photo = *entry;
  pool.erase(entry);
  return photo;
}

PhotoList padded(const PhotoList& photos, uint32_t count) {
  PhotoList result;
  DaxEffectCreatorUtil::prepareImages(photos, count, result);
  return result;
}

// `kept`, and behind it as many photos of `pool` as are missing to `count`.
PhotoList filledUp(PhotoList kept, const PhotoList& pool, uint32_t count) {
  PhotoList drawn;
  // `kept` must not hold more than `count` photos, or the unsigned difference wraps.
  DaxEffectCreatorUtil::SelectImagesByRandom(pool, count - static_cast<uint32_t>(kept.size()),
                                             drawn);
  appendPhotos(drawn, kept);
  return kept;
}

// Keeps `out` in ascending order of index, provided that it was so before. Repeated photos end up
// side by side.
void insertByIndex(const DaxImageMeta* photo, PhotoList& out) {
  const auto notEarlier = [&](const DaxImageMeta* other) { return other->index >= photo->index; };
  out.insert(std::ranges::find_if(out, notEarlier), photo);
}

}  // namespace

uint32_t DaxEffectCreatorUtil::GetFaceCount(const DaxImageMeta* photo) {
  const _VemoMeta* meta = photo ? photo->GetVemoMeta() : nullptr;
  return meta ? meta->faceMeta.faceNum : 0;
}

uint32_t DaxEffectCreatorUtil::getMaxFaceSize(const DaxImageMeta* photo) {
  // A photo with a face surely has a parsed blob, so the pointer below needs no check of its own.
  if (!hasFace(photo)) return 0;
  const _FaceMeta& meta = photo->GetVemoMeta()->faceMeta;
  uint32_t largest = 0;
  for (const _FaceRegion& face : std::span(meta.faces, meta.faceNum)) {
    largest = std::max(largest, face.width * face.height);
  }
  return largest;
}

PhotoList DaxEffectCreatorUtil::photosWithFaces(const PhotoList& photos) {
  PhotoList found = photos;
  std::erase_if(found, [](const DaxImageMeta* photo) { return !hasFace(photo); });
  return found;
}

void DaxEffectCreatorUtil::SelectCandidates(const PhotoList& photos, uint32_t slice,
                                            uint32_t sliceCount, DaxImageNode::NodeType level,
                                            PhotoList& out) {
  TimeSlices(photos, sliceCount, level).appendSlice(slice, out);
}

void DaxEffectCreatorUtil::SelectImagesByOrder(const PhotoList& photos, uint32_t count,
                                               PhotoList& out) {
  selectOrderedImages(padded(photos, count), count, out);
}

void DaxEffectCreatorUtil::SelectImagesByFace(const PhotoList& photos, uint32_t count,
                                              PhotoList& out) {
  // Keeps the order of the list, on which the ordered selection below relies to spread its picks.
  const PhotoList faces = photosWithFaces(photos);
  if (count <= faces.size()) {
    selectOrderedImages(faces, count, out);
    return;
  }
  PhotoList others = photos;
  std::erase_if(others, hasFace);
  // Of five photos, two with faces, a count of 4 takes both and draws two of the other three. A
  // count of 7 takes all five and draws two repetitions from the whole list, with no preference
  // for faces.
  const PhotoList chosen =
      count <= photos.size() ? filledUp(faces, others, count) : filledUp(photos, photos, count);
  for (const DaxImageMeta* photo : chosen) insertByIndex(photo, out);
}

void DaxEffectCreatorUtil::SelectImagesBySimilarity(const PhotoList& photos, uint32_t count,
                                                    PhotoList& out) {
  PhotoList run;
  GetMaxSimilarityGroup(photos, run);
  // A run that is too short is given up altogether. The padded list puts repetitions next to their
  // originals, so neighbours drawn from it may be the same photo.
  if (count > run.size()) run = padded(photos, count);
  selectContinuousImages(run, count, out);
}

void DaxEffectCreatorUtil::SelectImagesByRandom(const PhotoList& photos, uint32_t count,
                                                PhotoList& out) {
  selectRandomImages(padded(photos, count), count, out);
}

// Similar shots are neighbours in the list with the same parent. The strict comparison keeps the
// earlier of two runs of equal length.
void DaxEffectCreatorUtil::GetMaxSimilarityGroup(const PhotoList& photos, PhotoList& out) {
  for (auto first = photos.begin(); first != photos.end();) {
    const auto end = std::find_if(first, photos.end(), [&](const DaxImageMeta* photo) {
      return photo->parent != (*first)->parent;
    });
    if (end - first > std::ssize(out)) out.assign(first, end);
    first = end;
  }
}

void DaxEffectCreatorUtil::prepareImages(const PhotoList& photos, uint32_t count, PhotoList& out) {
  if (photos.empty() || count == 0) return;
  appendPhotos(photos, out);
  PhotoList pool;
  while (out.size() < count) {
    // The pool is refilled only when every photo has been drawn once. Three photos padded to eight
    // get one repetition each, which makes six, and then two more from a fresh pool.
    if (pool.empty()) pool = photos;
    const DaxImageMeta* photo = drawAndRemove(pool);
    out.insert(std::ranges::find(out, photo), photo);
  }
}

void DaxEffectCreatorUtil::selectContinuousImages(const PhotoList& photos, uint32_t count,
                                                  PhotoList& out) {
  if (!canDraw(photos, count)) return;
  // Any start that leaves room for the run is possible: for 4 out of 10 photos, one of the seven
  // positions 0 to 6.
  const auto run = std::span(photos).subspan(drawBelow(photos.size() - count + 1), count);
  out.insert(out.end(), run.begin(), run.end());
}

void DaxEffectCreatorUtil::selectRandomImages(const PhotoList& photos, uint32_t count,
                                              PhotoList& out) {
  if (!canDraw(photos, count)) return;
  // The result comes in the order of the draws, not in that of the list.
  PhotoList pool = photos;
  while (out.size() < count) out.push_back(drawAndRemove(pool));
}

void DaxEffectCreatorUtil::selectOrderedImages(const PhotoList& photos, uint32_t count,
                                               PhotoList& out) {
  if (!canDraw(photos, count)) return;
  // Single precision decides where the parts begin; seeded recipes depend on it.
  const float partSize = static_cast<float>(photos.size()) / static_cast<float>(count);
  // Ten photos in four parts of 2.5 are cut at 2, 5, 7 and 10, and one photo is drawn from each
  // part. The last part always ends with the list, whatever the rounding gives, and an empty part
  // is skipped because there is nothing to draw from.
  size_t first = 0;
  for (uint32_t part = 1; part <= count; ++part) {
    const auto cut = static_cast<size_t>(partSize * static_cast<float>(part));
    const size_t end = part == count ? photos.size() : std::min(cut, photos.size());
    if (end != first) out.push_back(photos[first + drawBelow(end - first)]);
    first = end;
  }
}

void DaxEffectCreatorUtil::selectFaceImages(const PhotoList& photos, uint32_t count,
                                            PhotoList& out) {
  PhotoList ranking = photos;
  // A stable sort leaves photos of equal size in list order; those without faces count as 0 and
  // come last.
  std::ranges::stable_sort(ranking, std::greater{}, getMaxFaceSize);
  // With nine photos, a count of 4 keeps the best eight, while a count of 5 keeps all nine.
  // Comparing with half the size needs no product that could overflow.
  if (count <= ranking.size() / 2) ranking.resize(size_t{2} * count);
  selectRandomImages(ranking, count, out);
}

}  // namespace tessaro
