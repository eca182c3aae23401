// Approximate earth mover's distances between two Lab palettes: smaller is more alike.
//
// Each is the cost per pixel, times 1024, of repainting one picture in the colours of the other.
// It is kQelNotComparable when a picture has no pixels or a palette has not 1 to 32 entries.
#pragma once

#include "tessaro/Qel.h"

namespace tessaro::qel {

// Matches the closest colours first.
int cemd_distance_emd(int width1, int height1, int n1, const colhist_s* hist1, int width2,
                      int height2, int n2, const colhist_s* hist2);
int cemd_distance_emd(const cemd_s* a, const cemd_s* b);

// The same, except that colours may stretch to cover what would otherwise have to move far.
int cemd_distance_cemd(int width1, int height1, int n1, const colhist_s* hist1, int width2,
                       int height2, int n2, const colhist_s* hist2);
int cemd_distance_cemd(const cemd_s* a, const cemd_s* b);

// The same as that, and forgives most of a colour cast over the whole picture.
int cemd_distance_scemd(int width1, int height1, int n1, const colhist_s* hist1, int width2,
                        int height2, int n2, const colhist_s* hist2);
int cemd_distance_scemd(const cemd_s* a, const cemd_s* b);

}  // namespace tessaro::qel
