#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "composition/FramingSearch.h"

namespace tessaro {

// The optimisers of the framing search. Each takes a new crop and leaves the best that it finds in
// its place, in pixels and inside the photo. They return kNibOk or kNibOutOfMemory.
class Opt {
 public:
  // Tries twenty sizes on a lattice of four cells, then single cells around the best of them.
  static int Coarse2Fine(const FramingSearch& search, const VAMarge& subject, CropRegion& result,
                         SearchRegion region, const ObjectFunction& weights);

  // The best of fifteen runs of a particle swarm. It reseeds lrand48 and draws from it, so nothing
  // else may use that sequence meanwhile.
  static int PSO(const FramingSearch& search, const VAMarge& subject, CropRegion& result,
                 SearchRegion region, const ObjectFunction& weights);

  // Evaluates one crop and stores its energy and terms in it.
  static void CheckPoint(const FramingSearch& search, const VAMarge& subject, CropRegion& crop,
                         const ObjectFunction& weights);

  // One draw from lrand48, spread over low..high inclusive.
  static double alea(double low, double high);
  static int alea_integer(int low, int high);

  // Makes a crop in pixels fit inside the photo, unless it does already: its longer side by the
  // aspect, which must not be negative, takes the greatest length below its own at which the crop
  // fits, and the other side follows from it. When none fits, the longer side becomes -1.
  static void shrinkIntoPhoto(const FramingSearch& search, CropRegion& crop);

 private:
  // Empty, after the failure line, when memory runs out.
  static std::vector<CropRegion> copiesOf(const CropRegion& crop, size_t count);
  static void convertToPixels(CropRegion& crop);
};

// The longest side from 0 to `longest` at which `fits` holds, or -1 when there is none. `fits` must
// hold at every side shorter than one at which it holds; it is asked at most 32 times.
template <typename Fits>
int32_t longestFitting(int32_t longest, Fits fits) {
  // Halves the sides between the longest known to fit (or -1) and the shortest known not to.
  int64_t fitting = -1;
  int64_t tooLong = std::max(longest, -1) + int64_t{1};
  while (tooLong - fitting > 1) {
    const int64_t side = fitting + (tooLong - fitting) / 2;
    (fits(static_cast<int32_t>(side)) ? fitting : tooLong) = side;
  }
  return static_cast<int32_t>(fitting);
}

}  // namespace tessaro
