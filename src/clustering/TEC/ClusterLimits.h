#pragma once

#include "tessaro/Gruva.h"

namespace tessaro::clustering {

// Merges the children of `parent` that are closest in time, the earlier of equally close ones
// first, until it has no more than the layer's num_cluster. False when that makes a cluster of more
// than the layer's maximum_leaf_num leaves.
bool limitClusterCount(_GruvaCluster& parent, const _GruvaTecLayerParam& layer);

}  // namespace tessaro::clustering
