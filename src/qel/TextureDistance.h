// The earth mover's distance between the frequency histograms of two pictures.
#pragma once

#include "tessaro/Qel.h"

namespace tessaro::qel {

// The cost per pixel of whichever direction, a or b, differs more. All four histograms are read
// with nbins1 bins; more than eight give -1. kQelNotComparable when a picture or a histogram is
// empty.
int texture_distance(int width1, int height1, int nbins1, const uint32_t* hist1a,
                     const uint32_t* hist1b, int width2, int height2, int nbins2,
                     const uint32_t* hist2a, const uint32_t* hist2b);
int texture_distance(const texture_s* a, const texture_s* b);

// The smaller of the distances to b and to b turned on its side.
int texture_distance_rotatable(const texture_s* a, const texture_s* b);

}  // namespace tessaro::qel
