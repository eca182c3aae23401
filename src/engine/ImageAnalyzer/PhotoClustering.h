// The engine's two uses of the clustering library. Each call has a handle of its own, logs what
// fails and returns an engine status.
#pragma once

#include <functional>
#include <span>

#include "tessaro/Gruva.h"
#include "tessaro/Tessaro.h"

namespace tessaro {

// Reads a result tree, which is gone afterwards, and returns a status. The contentId of a leaf is
// the position of its photo in the input.
using ClusterReader = std::function<int(const _GruvaCluster& root)>;

// Below the root: events, sub-events, scenes, photos.
int clusterByTime(std::span<const _jov_photo_info_t> photos, const ClusterReader& read);

// Below the root: groups of similar neighbours, photos.
int clusterBySimilarity(std::span<const _ZymMetaSimilarity* const> photos,
                        const ClusterReader& read);

}  // namespace tessaro
