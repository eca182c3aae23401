/*
 * Plugs the segmentation of a sequence into the frame of GruvaAlgo, which calls the overrides;
 * doClustering() then starts the private steps, which run in the order of their declaration.
 */
#pragma once

#include "clustering/GruvaAlgo.h"
#include "clustering/IDC/GruvaIdcParam.h"
#include "clustering/IDC/LayerCuts.h"

namespace tessaro::clustering {

// Cuts a sequence of photos into runs of neighbours that look alike.
class GruvaIdc final : public GruvaAlgo {
 protected:
  void setLibInfo(_GruvaLibInfo& info) const override;
  _nib_Result initialize() override;
  _nib_Result finalize() override { return initialize(); }
  _nib_Result setParam(const void* param) override;
  // Leads to the live parameters, not to a copy.
  const void* getParam() const override { return &param_; }
  _nib_Result insertContent(const _GruvaContent& content, GruvaProgressObserver&) override;
  _nib_Result removeContent(uint32_t contentId) override;
  _nib_Result removeAllContents() override;
  _nib_Result doClustering(GruvaProgressObserver& observer) override;

 private:
  // `reported` hands the last progress back even when a stage fails.
  _nib_Result runStages(GruvaProgressObserver& observer, float& reported);
  _nib_Result initializeClutering();
  _nib_Result CalcLayerDistances(std::vector<PairDistances>& pairs);
  _nib_Result findCuts(std::span<const PairDistances> pairs, Depths& depths);
  _nib_Result createTree(const Depths& depths);
  _nib_Result selectTypicalContentAll();
  _nib_Result selectTypicalContent(_GruvaCluster& group, uint32_t depth);

  GruvaIdcParam param_;
  // The order is the sequence to be cut. What `data` points to must still exist when a run reads
  // it.
  std::vector<_GruvaContent> contents_;
};

}  // namespace tessaro::clustering
