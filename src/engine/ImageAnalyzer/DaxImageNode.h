// The nodes of the event tree, which is how the engine sees the photos of one recipe.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <memory_resource>
#include <string>
#include <vector>

#include "tessaro/Tessaro.h"

struct _VemoMeta;

namespace tessaro {

class DaxImageGroup;
class DaxImageMeta;

class DaxImageNode {
 public:
  // The levels of the tree. In a complete tree every group holds nodes of the next level only, and
  // at least one.
  enum class NodeType : int32_t {
    Root = 0,
    Event = 1,  // this and the next two: photos close in time, from coarse to fine
    SubEvent = 2,
    Scene = 3,
    SimilarShots = 4,
    Photo = 5,
  };

  virtual ~DaxImageNode() = default;
  DaxImageNode& operator=(const DaxImageNode&) = delete;

  virtual void Dump(FILE* stream, int indent) const = 0;

  // This node as what it is; null when it is of the other kind.
  DaxImageGroup* asGroup();
  const DaxImageGroup* asGroup() const;
  DaxImageMeta* asPhoto();
  const DaxImageMeta* asPhoto() const;

  const NodeType type;
  DaxImageGroup* parent = nullptr;

 protected:
  explicit DaxImageNode(NodeType level) : type(level) {}
  // A copy belongs to no group.
  DaxImageNode(const DaxImageNode& other) : type(other.type) {}
};

// An inner node: of any type but Photo.
class DaxImageGroup final : public DaxImageNode {
 public:
  explicit DaxImageGroup(NodeType level) : DaxImageNode(level) {}

  // Appends `child`, which must not be null.
  void AddChild(std::unique_ptr<DaxImageNode> child);

  // Hands `child` back with its `parent` left as it was, and keeps the time range up to date. Null
  // when it is no child of this group.
  std::unique_ptr<DaxImageNode> RemoveChild(const DaxImageNode* child);

  void GetBoundTimes(int32_t& start, int32_t& end) const;

  // Gives this group and those below it the range of their photos' times. The range of a group
  // without photos is empty: it ends before it starts.
  void ResolveBoundTimesRecursive();

  void Dump(FILE* stream, int indent) const override;

  std::vector<std::unique_ptr<DaxImageNode>> children;
  int32_t startTime = 0;  // seconds
  int32_t endTime = 0;
};

// A leaf: one photo. Its copies share the parsed blob.
class DaxImageMeta final : public DaxImageNode {
 public:
  DaxImageMeta(const _jov_photo_info_t* info, int32_t position);

  // Parses the photo's blob, if it has one and that has not been done, into `memory`, which must
  // outlive the leaf and its copies. After a failure the leaf is still usable, without a record.
  int ParseMeta(std::pmr::memory_resource* memory = std::pmr::new_delete_resource());

  // Null for a photo without a parsed blob.
  const _VemoMeta* GetVemoMeta() const { return vemoMeta.get(); }

  void Dump(FILE* stream, int indent) const override;

  bool hasPhotoMeta;
  int32_t index;  // position among the photos of the request
  std::string urlS;
  std::string urlM;
  std::string urlL;
  int32_t priority;
  int32_t time;  // seconds
  double latitude;
  double longitude;
  const _jov_photo_meta_t* photoMetaRef;  // the caller's blob, until it is parsed
  double inverseAspect;                   // height / width
  std::shared_ptr<const _VemoMeta> vemoMeta;
};

inline DaxImageGroup* DaxImageNode::asGroup() {
  return type == NodeType::Photo ? nullptr : static_cast<DaxImageGroup*>(this);
}

inline const DaxImageGroup* DaxImageNode::asGroup() const {
  return type == NodeType::Photo ? nullptr : static_cast<const DaxImageGroup*>(this);
}

inline DaxImageMeta* DaxImageNode::asPhoto() {
  return type == NodeType::Photo ? static_cast<DaxImageMeta*>(this) : nullptr;
}

inline const DaxImageMeta* DaxImageNode::asPhoto() const {
  return type == NodeType::Photo ? static_cast<const DaxImageMeta*>(this) : nullptr;
}

}  // namespace tessaro
