#pragma once

#include <array>
#include <cstdint>

#include "tessaro/Vog.h"

namespace tessaro {

// The attention areas of one photo in the cells of a grid laid over it, one slot for each.
class VA {
 public:
  template <typename T>
  using Slots = std::array<T, kVogMaxAreas>;

  // The saliency of a face, and the highest there is.
  static constexpr int32_t kFullSaliency = 255;

  virtual ~VA() = default;

  // Takes the first kVogMaxAreas areas. Returns kNibOk.
  int SetAttentionAreaArray(int gridW, int gridH, const _VogAttentionAreaArray& array);

  // Returns kNibOk or kNibOutOfMemory. VogDisposeAttentionAreaArray frees the areas.
  int CreateAttentionAreaArray(int gridW, int gridH, _VogAttentionAreaArray* out) const;

  void DebugPrint() const;

  // A table holds either faces or salient regions, and its first slot tells which.
  bool holdsFaces() const { return faceFlag[0] != 0; }

  void swapSlots(int first, int second);

  int32_t num = 0;
  Slots<int32_t> x{};
  Slots<int32_t> y{};
  Slots<int32_t> width{};
  Slots<int32_t> height{};
  Slots<int32_t> val{};  // saliency
  Slots<uint8_t> faceFlag{};
  Slots<int32_t> direction{};  // a _VogFaceDirection
};

}  // namespace tessaro
