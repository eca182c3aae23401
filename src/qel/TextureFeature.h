// The texture of an image: which frequencies dominate its blocks of 16 x 16 pixels.
// Every function returns 0.
#pragma once

#include "tessaro/Qel.h"

namespace tessaro::qel {

int texture_init(texture_s* texture);
int texture_clear(texture_s* texture);

// Each row and each column of each whole block counts once, for its strongest frequency, or in bin
// 0 when it is nearly flat. An image too small for a block counts as one flat row and column.
int texture_histogram_t2(texture_s* texture, const image_s* image);

// The same with one count for all the rows of a block and one for all its columns.
int texture_histogram_t(texture_s* texture, const image_s* image);

int texture_print(FILE* file, const texture_s* texture);

}  // namespace tessaro::qel
