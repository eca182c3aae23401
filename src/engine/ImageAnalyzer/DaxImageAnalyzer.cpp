/*
 * Turns a flat array of photos into a tree of events, sub-events, scenes, similar-shot groups and
 * photos. A first pass builds the levels down to the scenes, hangs the photos directly below them
 * and lists the scenes. A second pass takes the photos out of each scene and puts them back inside
 * similar-shot groups. Either pass can do without clustering and still gives a tree of the same
 * depth. The first failure ends the work, and Analyze() hands over the root only after both passes
 * have succeeded.
 */
#include "engine/ImageAnalyzer/DaxImageAnalyzer.h"

#include <algorithm>
#include <span>
#include <utility>

#include "base/Allocation.h"
#include "engine/ImageAnalyzer/PhotoClustering.h"
#include "engine/common/DaxLog.h"
#include "engine/common/Status.h"
#include "tessaro/Vemo.h"

namespace tessaro {
namespace {

constexpr char kLogTag[] = "DaxImageAnalyzer";

using NodeType = DaxImageNode::NodeType;
using Scenes = std::vector<DaxImageGroup*>;
// Leaves that were taken out of their scene and wait for a similar-shot group.
using Leaves = std::span<std::unique_ptr<DaxImageNode>>;

// What the leaves are made from.
struct Photos {
  std::span<const _jov_photo_info_t> infos;
  std::pmr::memory_resource* recordMemory;
};

// Passes the status through unchanged, so it can wrap a call in a return statement. Nested uses
// log one line per level, which shows the path of a failure.
int reported(const char* step, int status) {
  if (status != kStatusOk) DAX_ERROR_AT("%s(): failed\n", step);
  return status;
}

// A new last child one level below `parent`, or null when memory runs out.
DaxImageGroup* addGroup(DaxImageGroup& parent) {
  // The level follows from the parent: below a Scene (3) comes a SimilarShots group (4). `parent`
  // must not be a SimilarShots group itself, or the new group would get the type Photo and
  // asGroup() would return null for it.
  auto group = make<DaxImageGroup>(static_cast<NodeType>(static_cast<int>(parent.type) + 1));
  if (!group) {
    DAX_ERROR_AT("DAX_NEW DaxImageGroup(): failed\n");
    return nullptr;
  }
  parent.AddChild(std::move(group));
  // The tree owns the group by now. The pointer stays valid when `children` grows, since only the
  // owning pointers move, not the nodes.
  return parent.children.back()->asGroup();
}

// `position` both selects the record and becomes the leaf's index, which ties the leaf to the
// caller's array.
int addPhoto(DaxImageGroup& scene, Photos photos, size_t position) {
  auto photo = make<DaxImageMeta>(&photos.infos[position], static_cast<int32_t>(position));
  if (!photo) return reported("DAX_NEW DaxImageMeta", kStatusOutOfMemory);
  // Parsing comes before the leaf joins the scene, so a leaf with an unreadable blob is never
  // added. A photo without a blob passes with kStatusOk.
  const int status = reported("pImageMeta->ParseMeta", photo->ParseMeta(photos.recordMemory));
  if (status == kStatusOk) scene.AddChild(std::move(photo));
  return status;
}

// Gives `group` the children that `cluster` has.
int createEventTreeFromClusterTree(const _GruvaCluster& cluster, Photos photos,
                                   DaxImageGroup& group, Scenes& scenes) {
  // Scenes are listed on the way down, in tree order, for the second pass.
  if (group.type == NodeType::Scene) scenes.push_back(&group);
  for (const _GruvaCluster* child = cluster.firstChild; child; child = child->nextSibling) {
    // This value remains when addGroup() returns null below.
    int status = kStatusOutOfMemory;
    // The type of the group, not the cluster, decides where the recursion ends. Below the root
    // come events, sub-events and scenes, and what a scene's cluster holds is taken as photos, so
    // the clustering must deliver exactly three layers above its contents.
    if (group.type == NodeType::Scene) {
      status = addPhoto(group, photos, child->contentId);
    } else if (DaxImageGroup* subgroup = addGroup(group)) {
      status = createEventTreeFromClusterTree(*child, photos, *subgroup, scenes);
    }
    if (status != kStatusOk) return status;
  }
  return kStatusOk;
}

int createEventTree(Photos photos, DaxImageGroup& root, Scenes& scenes) {
  // The clusters exist only while the callback runs, so the whole first pass happens inside it.
  // Their content ids are positions in `photos.infos`.
  return clusterByTime(photos.infos, [&](const _GruvaCluster& result) {
    return reported("createEventTreeFromClusterTree",
                    createEventTreeFromClusterTree(result, photos, root, scenes));
  });
}

int createEventTreeWithoutClustering(Photos photos, DaxImageGroup& root, Scenes& scenes) {
  DaxImageGroup* group = &root;
  // Adds a single event, a single sub-event and a single scene, one below the other.
  while (group->type != NodeType::Scene) {
    group = addGroup(*group);
    if (!group) return kStatusOutOfMemory;
  }
  scenes.push_back(group);
  for (size_t position = 0; position < photos.infos.size(); ++position) {
    // The short form of the test relies on kStatusOk being zero.
    if (const int status = addPhoto(*group, photos, position)) return status;
  }
  return kStatusOk;
}

// Wraps one leaf in a similar-shot group of its own, so that scenes hold groups only, even where
// nothing was compared.
int addLoneShot(DaxImageGroup& scene, std::unique_ptr<DaxImageNode> leaf) {
  DaxImageGroup* group = addGroup(scene);
  if (!group) return kStatusOutOfMemory;
  group->AddChild(std::move(leaf));
  return kStatusOk;
}

// The result has one layer: each child of its root is a group, and the children of that are
// leaves. Content ids count from the start of `run`, not of the scene: in a run that starts at the
// scene's leaf 4, id 1 means leaf 5. Each id may occur only once, since its leaf is moved out.
int createSimilarityLayerFromClusterTree(const _GruvaCluster& result, Leaves run,
                                         DaxImageGroup& scene) {
  for (const _GruvaCluster* cluster = result.firstChild; cluster; cluster = cluster->nextSibling) {
    DaxImageGroup* group = addGroup(scene);
    if (!group) return kStatusOutOfMemory;
    for (const _GruvaCluster* leaf = cluster->firstChild; leaf; leaf = leaf->nextSibling) {
      group->AddChild(std::move(run[leaf->contentId]));
    }
  }
  return kStatusOk;
}

int addSimilarShots(DaxImageGroup& scene, Leaves run) {
  std::vector<const _ZymMetaSimilarity*> features;
  features.reserve(run.size());
  // Every leaf must yield an entry, because the content ids index `features` and `run` alike. A
  // leaf without a record therefore fails the run instead of being skipped. The collected pointers
  // lead into records that the leaves keep alive.
  for (const auto& leaf : run) {
    const _VemoMeta* meta = leaf->asPhoto()->GetVemoMeta();
    if (!meta) {
      DAX_ERROR_AT("pImageMeta->GetVemoMeta() == NULL\n");
      return kStatusFailed;
    }
    features.push_back(&meta->similarity);
  }
  return clusterBySimilarity(features, [&](const _GruvaCluster& result) {
    return reported("createSimilarityLayerFromClusterTree",
                    createSimilarityLayerFromClusterTree(result, run, scene));
  });
}

// Only neighbours that both have a blob can be compared.
int insertSimilarityLayer(DaxImageGroup& scene) {
  const auto hasBlob = [](const auto& leaf) { return leaf->asPhoto()->hasPhotoMeta; };
  // Empties the scene first, so the new groups can be appended to it while the old leaves are
  // walked. After a failure the leaves not yet moved are destroyed with this vector.
  auto leaves = std::exchange(scene.children, {});
  for (auto first = leaves.begin(); first != leaves.end();) {
    // With blobs at A, B and D but not at C, the runs are A-B, C and D. A leaf without a blob
    // makes find_if_not() return `first` itself; the lower bound of one leaf keeps the loop
    // moving.
    const auto last = std::max(first + 1, std::find_if_not(first, leaves.end(), hasBlob));
    const int status = last == first + 1 ? addLoneShot(scene, std::move(*first))
                                         : addSimilarShots(scene, {first, last});
    if (status != kStatusOk) return status;
    first = last;
  }
  return kStatusOk;
}

int createSimilarityLayerWithoutClustering(DaxImageGroup& scene) {
  for (auto& leaf : std::exchange(scene.children, {})) {
    if (const int status = addLoneShot(scene, std::move(leaf))) return status;
  }
  return kStatusOk;
}

int buildTree(Photos photos, DaxImageGroup& root, bool useTimeClustering, bool useSimilarityLayer) {
  Scenes scenes;
  int status = useTimeClustering
                   ? reported("createEventTree", createEventTree(photos, root, scenes))
                   : reported("createEventTreeWithoutClustering",
                              createEventTreeWithoutClustering(photos, root, scenes));
  for (DaxImageGroup* scene : scenes) {
    // Also catches a failure of the first pass, which may have listed scenes already.
    if (status != kStatusOk) break;
    status = useSimilarityLayer ? reported("insertSimilarityLayer", insertSimilarityLayer(*scene))
                                : reported("createSimilarityLayerWithoutClustering",
                                           createSimilarityLayerWithoutClustering(*scene));
  }
  return status;
}

}  // namespace

DaxImageAnalyzer::DaxImageAnalyzer(std::pmr::memory_resource* recordMemory)
    : recordMemory_(recordMemory) {
  const _VemoVersion* version = VemoGetVersion();
  DAX_PRINT("Vemo %d.%d.%08x, metaVersion = %d, flags = %d\n", version->major, version->minor,
            version->build, version->metaVersion, version->flags);
}

int DaxImageAnalyzer::Analyze(int count, const _jov_photo_info_t* photos,
                              DaxImageStructure* structure, bool useTimeClustering,
                              bool useSimilarityLayer) {
  if (count < 1 || !photos || !structure) {
    DAX_ERROR_AT("Analyze(): invalid args\n");
    return kStatusFailed;
  }
  // The old tree goes before the new one is built, so a later failure leaves the structure empty.
  structure->SetRootNode(nullptr);

  auto root = make<DaxImageGroup>(NodeType::Root);
  if (!root) {
    DAX_ERROR_AT("DAX_NEW failed\n");
    return kStatusOutOfMemory;
  }
  const Photos source{{photos, photos + count}, recordMemory_};
  const int status = guarded(kStatusOutOfMemory, [&] {
    return buildTree(source, *root, useTimeClustering, useSimilarityLayer);
  });
  if (status != kStatusOk) return status;

  // AddChild() does not touch times, so the ranges are worked out once, when all photos are in
  // place.
  root->ResolveBoundTimesRecursive();
  structure->SetRootNode(std::move(root));
  return kStatusOk;
}

}  // namespace tessaro
