#pragma once

#include "composition/VAMarge.h"

namespace tessaro {

// Finds the crop of one photo whose composition energy is lowest, on a grid laid over the photo.
class FramingSearch {
 public:
  FramingSearch(int photoWidth, int photoHeight, int columns, int rows)
      : imageWidth(photoWidth), imageHeight(photoHeight), gridW(columns), gridH(rows) {}
  virtual ~FramingSearch() = default;

  // A search with kGridSide cells on the photo's longer side.
  static FramingSearch forPhoto(int width, int height);

  // Returns kNibOk, kNibOutOfMemory, or kVogResultOutOfRange with the crop in `result`.
  int Search(const _VogParam& param, const VAMarge& subject, _VogResult& result) const;

  // The share that the largest crop of `aspect` takes of the side that it does not fill.
  static float calculateMaximumRegionMin(int width, int height, float aspect);

  // Gives a crop exactly `aspect`: it grows about its centre as far as the photo allows, and its
  // other side gives up the rest. Returns kNibOk.
  int correct(float aspect, _VogResult& result) const;

  int32_t imageWidth;
  int32_t imageHeight;
  int32_t gridW;
  int32_t gridH;
  bool useCoarse2Fine = true;  // otherwise the particle swarm
};

// The cells that a crop may cover, and the sizes that it may have.
struct SearchRegion {
  SearchRegion(const FramingSearch& search, float leastScale);

  int32_t left = 0;
  int32_t right;
  int32_t top = 0;
  int32_t bottom;
  int32_t minWidth;
  int32_t maxWidth;
  int32_t minHeight;
  int32_t maxHeight;
  float minScale;
};

// A candidate: in cells during the search, in pixels at its end. A new one is the whole grid.
struct CropRegion {
  // Higher than the energy of any crop.
  static constexpr double kNotEvaluated = 100.0;

  CropRegion() = default;
  CropRegion(const FramingSearch& search, float aspectRatio);

  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  float angle = 0;  // crops are never rotated

  // The last evaluation and its four terms.
  double energy = kNotEvaluated;
  float comp = 0;
  float cons = 0;
  float penCI = 0;
  float penMC = 0;

  float cellWidth = 0;  // pixels
  float cellHeight = 0;
  float aspect = 0;  // the height / width asked for
};

// The weights of the energy's four terms.
struct ObjectFunction {
  explicit ObjectFunction(float coef) : coefMin(coef) {}

  float wComp = 1;
  float wCons = 1;
  float wPenCI = 1;
  float wPenMC = 1;
  // The range of wCons.
  float coefMin;
  float coefMax = 1;
};

}  // namespace tessaro
