/*
 * Stores the layers and modes of a clustering, and writes and reads them as one block of saved
 * state. Layers set by a caller are checked as a whole, each by itself and against its neighbour,
 * and dropped if refused. Serialize and Parse share one field order and the size constants, so
 * these have to change together. The free functions at the end forward to the object: the setters
 * answer a null one with kNibInvalidArgument, while the getters need a real one.
 */
#include "clustering/TEC/GruvaTecParam.h"

#include "base/Allocation.h"
#include "clustering/TEC/HostOrder.h"

using namespace tessaro;
using namespace tessaro::clustering;

namespace {

// Two modes of one byte each and a 32-bit count.
constexpr uint32_t kSavedModesAndCountSize = 6;
// The fields that forEachSavedField visits, taken together. GetSerializedSize and the check in
// Parse rely on it.
constexpr uint32_t kSavedLayerSize = 20;

// Visits the fields of a layer in their saved order, which is not that of the record.
template <typename Layer, typename Visit>
void forEachSavedField(Layer& layer, Visit visit) {
  visit(layer.minInterval);
  visit(layer.maxInterval);
  visit(layer.num_cluster);
  visit(layer.maximum_leaf_num);
  visit(layer.k);
}

bool isValid(const _GruvaTecLayerParam& layer) {
  // For num_cluster and maximum_leaf_num, 0 means no limit, so a limit that is set has to be at
  // least 2.
  return layer.minInterval <= layer.maxInterval && layer.num_cluster != 1 &&
         layer.maximum_leaf_num != 1 && layer.k >= 0;
}

bool widens(const _GruvaTecLayerParam& upper, const _GruvaTecLayerParam& lower) {
  // Equal values pass. An upper minInterval of 3600 over a lower one of 7200 is refused.
  return lower.minInterval > upper.minInterval || lower.maxInterval > upper.maxInterval ||
         lower.k > upper.k;
}

}  // namespace

_nib_Result GruvaTecParam::SetLayerParams(uint32_t count, const _GruvaTecLayerParam* layers) {
  if (count == 0 || !layers) return kNibInvalidArgument;
  const _nib_Result status = guarded(kNibOutOfMemory, [&] {
    // Through a copy, because `layers` may be this object's own.
    layers_ = std::vector(layers, layers + count);
    return checkParamValid() ? kNibOk : kNibInvalidArgument;
  });
  // Layers that were refused must not stay, and those from before the call are gone as well.
  if (status != kNibOk) layers_.clear();
  return status;
}

const _GruvaTecLayerParam* GruvaTecParam::GetLayerParam(uint32_t index) const {
  return index < layers_.size() ? &layers_[index] : nullptr;
}

bool GruvaTecParam::checkParamValid() const {
  // Comparing neighbours is enough: if no layer exceeds the one above it, none exceeds a layer
  // further up.
  return !layers_.empty() && std::all_of(layers_.begin(), layers_.end(), isValid) &&
         std::adjacent_find(layers_.begin(), layers_.end(), widens) == layers_.end();
}

uint32_t GruvaTecParam::GetSerializedSize() const {
  // Two layers take 6 + 2 * 20 = 46 bytes.
  return layers_.empty() ? 0 : kSavedModesAndCountSize + kSavedLayerSize * GetNumOfLayers();
}

uint32_t GruvaTecParam::Serialize(std::span<uint8_t> buffer) const {
  // The size is checked once for the whole block, because put does not check for room. The span is
  // a copy, so the caller has to skip the block by the size returned.
  if (layers_.empty() || GetSerializedSize() > buffer.size()) return 0;
  // put writes as many bytes as the type of its argument has, so the casts keep each mode to one
  // byte.
  put(buffer, static_cast<uint8_t>(clusteringMode_));
  put(buffer, static_cast<uint8_t>(localDataMode_));
  put(buffer, GetNumOfLayers());
  for (const _GruvaTecLayerParam& layer : layers_) {
    forEachSavedField(layer, [&](auto field) { put(buffer, field); });
  }
  return GetSerializedSize();
}

uint32_t GruvaTecParam::Parse(ByteSpan buffer) {
  ByteReader in(buffer);
  clusteringMode_ = static_cast<_GruvaTecClusteringMode>(in.u8());
  localDataMode_ = static_cast<_GruvaTecLocalDataMode>(in.u8());
  const auto count = in.read<uint32_t>(std::endian::native);
  // Compares the count with the bytes that are left before making room, so a damaged count ends in
  // 0 and not in a huge allocation.
  if (!in.ok() || !in.holds(count, kSavedLayerSize)) return 0;
  layers_.resize(count);
  for (_GruvaTecLayerParam& layer : layers_) {
    forEachSavedField(layer, [&](auto& field) { readInto(in, field); });
  }
  // The caller finds the next block at this offset.
  return static_cast<uint32_t>(in.position());
}

_nib_Result GruvaTecParamSetLayerParams(GruvaTecParam* param, uint32_t count,
                                        const _GruvaTecLayerParam* layers) {
  return param ? param->SetLayerParams(count, layers) : kNibInvalidArgument;
}

const _GruvaTecLayerParam* GruvaTecParamGetLayerParam(const GruvaTecParam* param, uint32_t index) {
  return param->GetLayerParam(index);
}

uint32_t GruvaTecParamGetNumOfLayers(const GruvaTecParam* param) { return param->GetNumOfLayers(); }

_nib_Result GruvaTecParamSetClusteringMode(GruvaTecParam* param, _GruvaTecClusteringMode mode) {
  if (!param) return kNibInvalidArgument;
  param->SetClusteringMode(mode);
  return kNibOk;
}

_GruvaTecClusteringMode GruvaTecParamGetClusteringMode(const GruvaTecParam* param) {
  return param->GetClusteringMode();
}

_nib_Result GruvaTecParamSetLocalDataMode(GruvaTecParam* param, _GruvaTecLocalDataMode mode) {
  if (!param) return kNibInvalidArgument;
  param->SetLocalDataMode(mode);
  return kNibOk;
}

_GruvaTecLocalDataMode GruvaTecParamGetLocalDataMode(const GruvaTecParam* param) {
  return param->GetLocalDataMode();
}
