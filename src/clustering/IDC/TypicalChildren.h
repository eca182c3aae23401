// Ways to pick the child that represents a group.
#pragma once

#include "tessaro/Gruva.h"

namespace tessaro::clustering {

_GruvaCluster* randomChild(const _GruvaCluster& group);

// The first of the children with the best scores, or null when none has a score that is a number.
// Children that are groups must have their own typical child, whose data they take over.
_GruvaCluster* bestLookingChild(const _GruvaCluster& group, const _GruvaIdcRepParam& weights);

}  // namespace tessaro::clustering
