#pragma once

#include <span>
#include <vector>

#include "base/ByteReader.h"
#include "tessaro/Gruva.h"

// The rules of a time-gap clustering, as tessaro/Gruva.h describes them.
struct GruvaTecParam {
 public:
  _nib_Result SetLayerParams(uint32_t count, const _GruvaTecLayerParam* layers);
  const _GruvaTecLayerParam* GetLayerParam(uint32_t index) const;
  uint32_t GetNumOfLayers() const { return static_cast<uint32_t>(layers_.size()); }
  std::span<const _GruvaTecLayerParam> layers() const { return layers_; }

  void SetClusteringMode(_GruvaTecClusteringMode mode) { clusteringMode_ = mode; }
  _GruvaTecClusteringMode GetClusteringMode() const { return clusteringMode_; }
  void SetLocalDataMode(_GruvaTecLocalDataMode mode) { localDataMode_ = mode; }
  _GruvaTecLocalDataMode GetLocalDataMode() const { return localDataMode_; }

  // Changes nothing when its allocation fails.
  void CopyParam(const GruvaTecParam& other) { *this = GruvaTecParam(other); }

  // The parameter block of saved state; there is none without layers. Serialize and Parse return
  // its size, or 0 when it does not fit. Parse takes the layers as they come, valid or not.
  uint32_t GetSerializedSize() const;
  uint32_t Serialize(std::span<uint8_t> buffer) const;
  uint32_t Parse(tessaro::ByteSpan buffer);

 private:
  bool checkParamValid() const;

  std::vector<_GruvaTecLayerParam> layers_;
  _GruvaTecClusteringMode clusteringMode_ = kGruvaTecBatch;
  _GruvaTecLocalDataMode localDataMode_ = kGruvaTecKeepLatestEvent;
};
