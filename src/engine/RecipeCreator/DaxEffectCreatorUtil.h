#pragma once

#include <cstdint>

#include "engine/RecipeCreator/PhotoList.h"

namespace tessaro {

// The ways of picking photos out of a list. Each appends to `out`, and leaves it alone when the
// request cannot be served: an empty list or a count of 0. Those that fill `out` up to `count`
// include what it held, so callers pass an empty one.
class DaxEffectCreatorUtil {
 public:
  DaxEffectCreatorUtil() = delete;

  // Both are 0 for null and for a photo without a parsed blob.
  static uint32_t GetFaceCount(const DaxImageMeta* photo);
  static uint32_t getMaxFaceSize(const DaxImageMeta* photo);  // in square pixels

  static bool hasFace(const DaxImageMeta* photo) { return GetFaceCount(photo) > 0; }
  static PhotoList photosWithFaces(const PhotoList& photos);

  // One of `sliceCount` time slices. TimeSlices serves all of them for the price of one.
  static void SelectCandidates(const PhotoList& photos, uint32_t slice, uint32_t sliceCount,
                               DaxImageNode::NodeType level, PhotoList& out);

  // These four repeat photos when the list has too few.

  // One photo from each of `count` equal parts of the list.
  static void SelectImagesByOrder(const PhotoList& photos, uint32_t count, PhotoList& out);
  // Photos with faces before any other, in the order of the album.
  static void SelectImagesByFace(const PhotoList& photos, uint32_t count, PhotoList& out);
  // Consecutive photos, from the longest run of similar shots if that has enough.
  static void SelectImagesBySimilarity(const PhotoList& photos, uint32_t count, PhotoList& out);
  static void SelectImagesByRandom(const PhotoList& photos, uint32_t count, PhotoList& out);

  // The first longest run of photos of one similar-shot group. It replaces a shorter `out`.
  static void GetMaxSimilarityGroup(const PhotoList& photos, PhotoList& out);

  // The list, filled up to `count` with repetitions that stand next to their originals. No photo
  // comes a third time before all have come twice.
  static void prepareImages(const PhotoList& photos, uint32_t count, PhotoList& out);

  // These four do nothing when the list has too few.
  static void selectContinuousImages(const PhotoList& photos, uint32_t count, PhotoList& out);
  static void selectRandomImages(const PhotoList& photos, uint32_t count, PhotoList& out);
  static void selectOrderedImages(const PhotoList& photos, uint32_t count, PhotoList& out);
  // At random among twice as many photos: those with the largest faces.
  static void selectFaceImages(const PhotoList& photos, uint32_t count, PhotoList& out);
};

}  // namespace tessaro
