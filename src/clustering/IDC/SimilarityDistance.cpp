/*
 * Converts similarity records to the feature types of qel and runs its distance functions on them.
 * Colour and texture distances pass through compare(), which replaces qel's marker for features
 * that cannot be compared with kNotComparable. Edge and main colour distances are returned without
 * such a marker. No state is kept, so each call converts both records again.
 */
#include "clustering/IDC/SimilarityDistance.h"

#include <bit>

#include "qel/Color.h"
#include "qel/Metric.h"
#include "qel/PaletteDistance.h"
#include "qel/TextureDistance.h"

namespace tessaro::clustering {
namespace {

using Record = _ZymMetaSimilarity;

// The copies below fill qel's arrays from the record's, which works only while both have the same
// sizes.
static_assert(int{kZymPaletteSize} == kQelPaletteSize && int{kZymTextureBins} == kQelTextureBins);

qel::Color colorOf(const _ZymLab& lab) { return {lab.l, lab.a, lab.b}; }

// Here and below, a size or count that no photo has turns negative and is not comparable.
cemd_s paletteOf(const Record& record) {
  cemd_s palette{static_cast<int32_t>(record.width),
                 static_cast<int32_t>(record.height),
                 {},
                 static_cast<int32_t>(record.ncol32)};
  // Bounded by the size of the array, whatever count the record claims.
  for (uint32_t i = 0; i < std::min<uint32_t>(record.ncol32, kZymPaletteSize); ++i) {
    const _ZymColHist& entry = record.colHist32[i];
    palette.hist[i] = {qel::packColor(colorOf(entry.color)), entry.count};
  }
  return palette;
}

texture_s textureOf(const Record& record) {
  texture_s texture{static_cast<int32_t>(record.width),
                    static_cast<int32_t>(record.height),
                    kQelTextureBins,
                    {},
                    {}};
  std::copy_n(record.verHist, kQelTextureBins, texture.hist1);
  std::copy_n(record.horHist, kQelTextureBins, texture.hist2);
  return texture;
}

// The features are temporaries of the callers that live until the call is over, so `distance` can
// be given their addresses.
template <typename Feature>
int compare(const Feature& a, const Feature& b, int (*distance)(const Feature*, const Feature*)) {
  const int result = distance(&a, &b);
  return result == kQelNotComparable ? kNotComparable : result;
}

}  // namespace

int CalcSimilarityDistanceCEMD(const Record* a, const Record* b) {
  return compare(paletteOf(*a), paletteOf(*b), qel::cemd_distance_cemd);
}

int CalcSimilarityDistanceEMD(const Record* a, const Record* b) {
  return compare(paletteOf(*a), paletteOf(*b), qel::cemd_distance_emd);
}

int CalcSimilarityDistanceSCEMD(const Record* a, const Record* b) {
  return compare(paletteOf(*a), paletteOf(*b), qel::cemd_distance_scemd);
}

int CalcSimilarityDistanceTexture(const Record* a, const Record* b) {
  return compare(textureOf(*a), textureOf(*b), qel::texture_distance);
}

int CalcSimilarityDistanceRTexture(const Record* a, const Record* b) {
  return compare(textureOf(*a), textureOf(*b), qel::texture_distance_rotatable);
}

int CalcSimilarityDistanceEdge(const Record* a, const Record* b) {
  // bit_cast compiles only if both types have the same size, but it does not compare their fields:
  // a change to the order in one must be made in the other.
  const auto edgesA = std::bit_cast<edge_s>(a->edge);
  const auto edgesB = std::bit_cast<edge_s>(b->edge);
  return static_cast<int>(qel::edge_distance(&edgesA, &edgesB));
}

int CalcSimilarityDistanceMainColor(const Record* a, const Record* b) {
  // A whole number: a squared distance of 25 gives 5.
  return static_cast<int>(
      isqrt(qel::squaredDistance(colorOf(a->mainColor), colorOf(b->mainColor))));
}

}  // namespace tessaro::clustering
