/*
 * Checks and stores the rules for each layer, and offers the same object to C callers through
 * plain functions. A configuration is checked in full before any of it is stored, so a refused one
 * leaves the previous one in force. Until one is set, built-in rows take its place.
 */
#include "clustering/IDC/GruvaIdcParam.h"

#include <algorithm>

#include "base/Allocation.h"

namespace {

// The weights of each row add up to 1, so a mixed distance stays on the scale of the three scaled
// ones, whose mean is 100000.
constexpr _GruvaIdcSimParam kBuiltInRows[] = {{0.466585338f, 0.258262336f, 0.275152326f, 91224},
                                              {0.29401958f, 0.23262465f, 0.47335577f, 88887}};

// A NaN fails the comparisons and is refused, as are three zeros.
bool areWeights(float a, float b, float c) { return a >= 0 && b >= 0 && c >= 0 && a + b + c > 0; }

bool areValid(std::span<const _GruvaIdcSimParam> rows, _GruvaIdcGroupingMode mode) {
  uint32_t minGroups = 1;
  for (const _GruvaIdcSimParam& row : rows) {
    if (!areWeights(row.wCEMD, row.wTexture, row.wEdge)) return false;
    // Here the threshold is a number of groups, which must be at least 1 and must not fall from
    // one layer to the next: 2, 5, 5 passes, but 5, 2 does not. Lower layers can only split
    // further.
    if (mode == kGruvaIdcByGroupNumber && row.threshold < minGroups) return false;
    minGroups = row.threshold;
  }
  return true;
}

bool areValid(std::span<const _GruvaIdcRepParam> rows) {
  return std::all_of(rows.begin(), rows.end(), [](const _GruvaIdcRepParam& row) {
    return areWeights(row.r0, row.r1, row.r2);
  });
}

}  // namespace

_nib_Result GruvaIdcParam::SetConfig(uint32_t numLayer, _GruvaIdcGroupingMode groupingMode,
                                     const _GruvaIdcSimParam* sim,
                                     _GruvaIdcSelectingMode selectingMode,
                                     const _GruvaIdcRepParam* rep) {
  const bool needsRep = selectingMode == kGruvaIdcSelectByImage;
  // No layers is refused, because empty rows stand for the built-in ones.
  if (numLayer == 0 || !sim || !areValid({sim, numLayer}, groupingMode)) return kNibInvalidArgument;
  if (needsRep && (!rep || !areValid({rep, numLayer}))) return kNibInvalidArgument;

  return tessaro::guarded(kNibOutOfMemory, [&] {
    // Both copies exist before a member changes, so running out of memory changes nothing, and
    // `sim` and `rep` may even point into this object's own rows.
    std::vector simCopy(sim, sim + numLayer);
    repRows_ = std::vector(rep, needsRep ? rep + numLayer : rep);
    simRows_ = std::move(simCopy);
    groupingMode_ = groupingMode;
    selectingMode_ = selectingMode;
    return kNibOk;
  });
}

_nib_Result GruvaIdcParam::CheckSimParams(size_t contentCount) const {
  const bool tooManyGroups =
      groupingMode_ == kGruvaIdcByGroupNumber && simRows().back().threshold > contentCount;
  return tooManyGroups ? kNibInvalidArgument : kNibOk;
}

std::span<const _GruvaIdcSimParam> GruvaIdcParam::simRows() const {
  if (simRows_.empty()) return kBuiltInRows;
  return simRows_;
}

_nib_Result GruvaIdcParamSetClusteringMode(GruvaIdcParam* param, _GruvaIdcClusteringMode mode) {
  // The sequential mode is accepted here and refused only when clustering starts.
  param->SetClusteringMode(mode);
  return kNibOk;
}

_nib_Result GruvaIdcParamSetConfig(GruvaIdcParam* param, uint32_t numLayer,
                                   _GruvaIdcGroupingMode groupingMode, const _GruvaIdcSimParam* sim,
                                   _GruvaIdcSelectingMode selectingMode,
                                   const _GruvaIdcRepParam* rep) {
  return param->SetConfig(numLayer, groupingMode, sim, selectingMode, rep);
}

_GruvaIdcClusteringMode GruvaIdcParamGetClusteringMode(const GruvaIdcParam* param) {
  return param->clusteringMode();
}

_GruvaIdcGroupingMode GruvaIdcParamGetGroupingMode(const GruvaIdcParam* param) {
  return param->groupingMode();
}

_GruvaIdcSelectingMode GruvaIdcParamGetSelectingMode(const GruvaIdcParam* param) {
  return param->selectingMode();
}

uint32_t GruvaIdcParamGetNumLayer(const GruvaIdcParam* param) { return param->numLayer(); }

const _GruvaIdcSimParam* GruvaIdcParamGetSimParams(const GruvaIdcParam* param) {
  return param->simRows().data();
}

const _GruvaIdcRepParam* GruvaIdcParamGetRepParams(const GruvaIdcParam* param) {
  // data() of an empty vector need not be null, so null is returned explicitly.
  return param->repRows().empty() ? nullptr : param->repRows().data();
}
