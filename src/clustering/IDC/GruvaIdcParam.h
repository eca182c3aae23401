#pragma once

#include <span>
#include <vector>

#include "tessaro/Gruva.h"

// The rules of a similarity segmentation, as tessaro/Gruva.h describes them. Always valid.
struct GruvaIdcParam {
 public:
  void SetClusteringMode(_GruvaIdcClusteringMode mode) { clusteringMode_ = mode; }
  _nib_Result SetConfig(uint32_t numLayer, _GruvaIdcGroupingMode groupingMode,
                        const _GruvaIdcSimParam* sim, _GruvaIdcSelectingMode selectingMode,
                        const _GruvaIdcRepParam* rep);

  // Changes nothing when an allocation fails.
  void CopyParam(const GruvaIdcParam& other) { *this = GruvaIdcParam(other); }

  // kNibInvalidArgument when a layer is to have more groups than there are contents.
  _nib_Result CheckSimParams(size_t contentCount) const;

  _GruvaIdcClusteringMode clusteringMode() const { return clusteringMode_; }
  _GruvaIdcGroupingMode groupingMode() const { return groupingMode_; }
  _GruvaIdcSelectingMode selectingMode() const { return selectingMode_; }
  uint32_t numLayer() const { return static_cast<uint32_t>(simRows().size()); }
  std::span<const _GruvaIdcSimParam> simRows() const;
  // One for each layer with kGruvaIdcSelectByImage, otherwise none.
  std::span<const _GruvaIdcRepParam> repRows() const { return repRows_; }

 private:
  _GruvaIdcClusteringMode clusteringMode_ = kGruvaIdcBatch;
  _GruvaIdcGroupingMode groupingMode_ = kGruvaIdcByThreshold;
  _GruvaIdcSelectingMode selectingMode_ = kGruvaIdcSelectFirst;
  std::vector<_GruvaIdcSimParam> simRows_;  // empty for the built-in ones
  std::vector<_GruvaIdcRepParam> repRows_;
};
