#pragma once

#include "engine/ImageAnalyzer/DaxImageStructure.h"

namespace tessaro {

// Builds the event tree of a set of photos.
class DaxImageAnalyzer {
 public:
  // Logs the version of the blob reader. The parsed blobs go into `recordMemory`, which must
  // outlive the trees.
  explicit DaxImageAnalyzer(
      std::pmr::memory_resource* recordMemory = std::pmr::new_delete_resource());

  // Replaces the tree of `structure` by a complete one with its times resolved, in which a leaf's
  // index is its position in `photos`. Without time clustering all photos form one scene in the
  // order given; without the similarity layer each is a similar-shot group of its own.
  //
  // A failure, be it one unreadable blob, leaves no tree. Does not throw.
  int Analyze(int count, const _jov_photo_info_t* photos, DaxImageStructure* structure,
              bool useTimeClustering, bool useSimilarityLayer);

 private:
  std::pmr::memory_resource* recordMemory_;
};

}  // namespace tessaro
