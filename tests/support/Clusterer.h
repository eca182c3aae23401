#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ByteWriter.h"
#include "support/Random.h"
#include "tessaro/Gruva.h"

namespace tessaro::test {

using Times = std::vector<uint32_t>;
using TimeLayers = std::vector<_GruvaTecLayerParam>;

// Events, sub-events and scenes, as the engine cuts them.
inline const TimeLayers kEventLayers{
    {58492, 345600, 2.6f, 0, 0}, {1800, 21600, 2.6f, 0, 0}, {300, 1200, 2.6f, 0, 0}};

// An initialised handle. Its contents get the ids 0, 1, 2 and so on.
class Clusterer {
 public:
  static Clusterer byTime(const TimeLayers& layers, _GruvaTecClusteringMode mode = kGruvaTecBatch,
                          _GruvaTecLocalDataMode keep = kGruvaTecKeepLatestEvent);
  static Clusterer bySimilarity();

  GruvaHandle* handle() const { return handle_.get(); }

  void add(const Times& times);
  // The photos must outlive the runs.
  void addPhotos(const std::vector<_GruvaIdcImageData>& photos);

  _nib_Result run() const { return GruvaDoClustering(handle(), nullptr, nullptr); }
  _GruvaCluster* result() const { return GruvaGetClusterData(handle()); }
  // Empty when the state cannot be saved.
  Bytes save() const;
  _nib_Result restore(ByteSpan state) const;
  // The messages of the error records, oldest first.
  std::vector<std::string> errors() const;

 private:
  using Disposer = void (*)(GruvaHandle*);

  Clusterer(GruvaHandle* handle, Disposer dispose);
  void insert(const void* data);

  std::unique_ptr<GruvaHandle, Disposer> handle_;
  uint32_t nextId_ = 0;
};

// What lies below `root`, as in "(0 1) (2)" for two groups of leaves; "none" for null. A node whose
// links or count disagree with its children is marked "broken".
std::string shapeOf(const _GruvaCluster* root);

// The features of a 640 x 480 picture with a full palette of colours from all over the gamut.
_ZymMetaSimilarity randomFeatures(Random& random);

}  // namespace tessaro::test
