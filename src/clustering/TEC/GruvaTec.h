#pragma once

#include "clustering/GruvaAlgo.h"
#include "clustering/TEC/GruvaTecBtree.h"
#include "clustering/TEC/GruvaTecParam.h"

namespace tessaro::clustering {

// Groups contents into events by the gaps between their capture times.
class GruvaTec final : public GruvaAlgo {
 protected:
  void setLibInfo(_GruvaLibInfo& info) const override;
  _nib_Result initialize() override;
  _nib_Result finalize() override;
  _nib_Result setParam(const void* param) override;
  const void* getParam() const override { return &param_; }
  _nib_Result prepareInsert(uint32_t count) override;
  _nib_Result insertContent(const _GruvaContent& content, GruvaProgressObserver&) override;
  _nib_Result removeContent(uint32_t contentId) override;
  _nib_Result removeAllContents() override;
  _nib_Result doClustering(GruvaProgressObserver&) override;

  // In GruvaTecState.cpp.
  uint32_t getLocalDataSize() const override;
  _nib_Result serializeLocalData(std::span<uint8_t> buffer) override;
  _nib_Result parseLocalData(ByteSpan buffer) override;

 private:
  _nib_Result movePendingIntoTree();
  _nib_Result finishBatch();
  _nib_Result finishIncrement();
  _nib_Result applyClusterLimits(_GruvaCluster& root);
  void keepOnlyLatest(uint32_t count);

  size_t contentCount() const { return tree_.leaves().size() + pending_.size(); }
  bool serializeContentVec(std::span<uint8_t> buffer) const;
  bool parseContentVec(ByteSpan buffer);

  GruvaTecParam param_;
  std::vector<GruvaTecLeaf> pending_;  // inserted, but not yet taken into the tree by a run
  GruvaTecBtree tree_;
  // The tree that the result was cut from and points into, once a run has replaced it.
  GruvaTecBtree reported_;
};

}  // namespace tessaro::clustering
