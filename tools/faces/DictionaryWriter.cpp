/*
 * Lays a draft out as the bytes of a dictionary file and can read them back through the library's
 * own parser. The signature and the common settings come first, then the links of every node, then
 * every node's tree in the same order. Node ids are places in the draft's list, so parents and
 * mirrored nodes must refer to those.
 */
#include "faces/DictionaryWriter.h"

#include <stdexcept>

#include "imagecore/face/DictionaryFile.h"

namespace tessaro::faces {
namespace {

// Values go out in the order of the arguments, each with its own type, so callers widen a bool to
// int32_t first.
template <typename... Values>
void put(ByteWriter& out, Values... values) {
  (out.write(values, std::endian::little), ...);
}

template <typename T>
int32_t countOf(const std::vector<T>& items) {
  return static_cast<int32_t>(items.size());
}

void putNode(ByteWriter& out, const DictionaryDraft& draft, int32_t id) {
  std::vector<int32_t> children;
  for (int32_t other = 0; other < countOf(draft.nodes); ++other) {
    if (draft.nodes[other].parent == id) children.push_back(other);
  }
  const DictionaryDraft::Node& node = draft.nodes[id];
  put(out, id, node.label, node.parent, countOf(children));
  // Both loops must run in the same order, since a margin is matched to its child by place alone.
  for (const int32_t child : children) put(out, child);
  for (const int32_t child : children) put(out, draft.nodes[child].margin);
  put(out, int32_t{node.startFresh});
}

void putTree(ByteWriter& out, const DictionaryDraft& draft, const DictionaryDraft::Node& node) {
  put(out, node.type, draft.windowHeight, draft.windowWidth, countOf(node.records),
      node.endThreshold);
  // A mirroring tree gives its record count but no records, only the node it mirrors, numbered
  // from one.
  if (node.type == kvintcore_VA::PixDifTreeType::MirrorOn) {
    put(out, node.mirrorOf + 1);
    return;
  }
  // Records are stored by column: the pairs of all learners, then all their votes, thresholds and
  // rejections.
  for (const auto& record : node.records) put(out, record.pair.p1, record.pair.p2);
  for (const auto& record : node.records) put(out, record.vote.a1, record.vote.a2);
  for (const auto& record : node.records) put(out, record.vote.t1, record.vote.t2);
  for (const auto& record : node.records) put(out, record.vote.reject);
}

}  // namespace

Bytes dictionaryFileOf(const DictionaryDraft& draft) {
  ByteWriter out;
  out.text(kvintcore_VA::kDictionarySignature);
  put(out, countOf(draft.nodes), draft.scoreScale, draft.defaultBias, int32_t{draft.multiScale});
  for (int32_t id = 0; id < countOf(draft.nodes); ++id) putNode(out, draft, id);
  for (const DictionaryDraft::Node& node : draft.nodes) putTree(out, draft, node);
  return out.take();
}

kvintcore_VA::PixDifTreeData dictionaryOf(const DictionaryDraft& draft) {
  auto dictionary = kvintcore_VA::parseDictionary(dictionaryFileOf(draft));
  if (!dictionary) throw std::runtime_error("the library refuses the dictionary");
  return std::move(*dictionary);
}

}  // namespace tessaro::faces
