#pragma once

#include <cstddef>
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

 private:
  // Empty, after the failure line, when memory runs out.
  static std::vector<CropRegion> copiesOf(const CropRegion& crop, size_t count);
  static void convertToPixels(CropRegion& crop);
  static void shrinkIntoPhoto(const FramingSearch& search, CropRegion& crop);
};

}  // namespace tessaro
