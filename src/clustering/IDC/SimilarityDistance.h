// The distances between the similarity records of two photos: smaller is more alike.
#pragma once

#include "tessaro/Zym.h"

namespace tessaro::clustering {

// The colour and texture distances of a record without pixels, palette or texture.
inline constexpr int kNotComparable = -1;

int CalcSimilarityDistanceCEMD(const _ZymMetaSimilarity* a, const _ZymMetaSimilarity* b);
int CalcSimilarityDistanceEMD(const _ZymMetaSimilarity* a, const _ZymMetaSimilarity* b);
int CalcSimilarityDistanceSCEMD(const _ZymMetaSimilarity* a, const _ZymMetaSimilarity* b);
int CalcSimilarityDistanceTexture(const _ZymMetaSimilarity* a, const _ZymMetaSimilarity* b);
int CalcSimilarityDistanceRTexture(const _ZymMetaSimilarity* a, const _ZymMetaSimilarity* b);
int CalcSimilarityDistanceEdge(const _ZymMetaSimilarity* a, const _ZymMetaSimilarity* b);
int CalcSimilarityDistanceMainColor(const _ZymMetaSimilarity* a, const _ZymMetaSimilarity* b);

}  // namespace tessaro::clustering
