/*
 * Turns the bytes of a trained dictionary into nodes and their trees of learners, and refuses
 * input whose counts, indices or links do not fit together. The parser makes a single forward pass
 * over header, nodes and trees, so the order of its reads is the file format. A tree either brings
 * its own learner records or refers to those of an earlier tree, which the parser remembers for
 * that purpose. Loading from a path checks the signature first, to tell a wrong version from other
 * failures, and then parses the whole content from memory.
 */
#include "imagecore/face/DictionaryFile.h"

#include <algorithm>
#include <array>

#include "base/Allocation.h"
#include "base/ByteWriter.h"
#include "base/CheckedShims.h"
#include "base/Nullable.h"
#include "imagecore/face/FaceLabel.h"
#include "imagecore/face/MultiScaleWindow.h"
#include "imagecore/face/SBinaryFile.h"

namespace kvintcore_VA {
namespace {

constexpr size_t kStoredChildSize = 8;
// Two 16-bit pixel indices, four 16-bit vote values and a 32-bit reject value: 4 + 8 + 4 bytes as
// stored, whatever the size of the record in memory.
constexpr size_t kStoredLearnerSize = 16;

bool isSignature(tessaro::ByteSpan bytes) {
  // The lengths are compared as well, so a signature that was cut short does not match.
  return std::ranges::equal(bytes, kDictionarySignature);
}

// Whether the root reaches every node on exactly one path.
bool formsTree(const std::vector<PixDifTreeNode>& nodes) {
  // Serves both as the queue of the breadth-first walk and as the list of nodes already seen.
  std::vector<int32_t> reached{kRootNode};
  for (size_t next = 0; next < reached.size(); ++next) {
    for (const PixDifTreeNode::Child& child : nodes[reached[next]].children) {
      if (child.id < 0 || child.id >= std::ssize(nodes)) return false;
      // A second path or a cycle ends the walk here, which also bounds it. With 0 leading to 1 and
      // 2, and 2 leading to 1, node 1 turns up twice and the file is refused.
      if (std::ranges::count(reached, child.id) > 0) return false;
      reached.push_back(child.id);
    }
  }
  return reached.size() == nodes.size();
}

class DictionaryParser {
 public:
  explicit DictionaryParser(tessaro::ByteSpan file) : in_(file) {}

  std::optional<PixDifTreeData> parse() {
    if (!isSignature(in_.bytes(kDictionarySignature.size()))) return std::nullopt;
    const auto nodeCount = next<int32_t>();
    data_.scoreScale = next<int32_t>();
    data_.defaultBias = next<int32_t>();
    data_.multiScale = next<int32_t>() != 0;
    // shareable_ has kMaxNodes entries and is indexed by node id, so a larger count must not get
    // past this point.
    if (nodeCount < 1 || nodeCount > kMaxNodes) return std::nullopt;

    for (int32_t id = 0; id < nodeCount; ++id) {
      if (!readNode(id)) return std::nullopt;
    }
    if (!formsTree(data_.nodes)) return std::nullopt;
    for (int32_t id = 0; id < nodeCount; ++id) {
      if (!readTree(id)) return std::nullopt;
    }
    if (!in_.ok()) return std::nullopt;
    // The result is moved out of the member, so a parser can be used for one parse only.
    return std::move(data_);
  }

 private:
  template <typename T>
  T next() {
    return in_.read<T>(std::endian::little);
  }

  bool readNode(int32_t id) {
    PixDifTreeNode& node = data_.nodes.emplace_back();
    node.id = next<int32_t>();
    node.label = next<int32_t>();
    node.parentId = next<int32_t>();
    const auto childCount = next<int32_t>();
    // The count is tested before it sizes anything: a negative one would turn into a huge size,
    // and one beyond the input would allocate for children that are not there.
    if (childCount < 0 || !in_.holds(childCount, kStoredChildSize)) return false;
    node.children.resize(childCount);
    // All ids come before all margins, so the two loops cannot be merged.
    for (PixDifTreeNode::Child& child : node.children) child.id = next<int32_t>();
    for (PixDifTreeNode::Child& child : node.children) child.margin = next<int32_t>();
    node.startFresh = next<int32_t>() != 0;
    // The stored id must equal the position in the list, because formsTree looks nodes up by id.
    return node.id == id && node.label >= kFirstLabel && node.label <= kLastLabel;
  }

  bool readTree(int32_t id) {
    PixDifTree& tree = data_.trees.emplace_back();
    tree.type = next<PixDifTreeType>();
    tree.windowHeight = next<int32_t>();
    tree.windowWidth = next<int32_t>();
    tree.learnerCount = next<int32_t>();
    tree.endThreshold = next<int32_t>();
    // Taken after emplace_back, which may move the trees. For id 0 this is the tree itself, so its
    // window sets the size that the later ones must repeat.
    const PixDifTree& root = data_.trees[kRootNode];
    if (tree.windowWidth != root.windowWidth || tree.windowHeight != root.windowHeight) {
      return false;
    }
    // inWindow divides by the width, so zero has to be refused before any learner is read.
    if (tree.windowWidth < 1 || tree.windowHeight < 1 || tree.learnerCount < 0) return false;

    switch (tree.type) {
      case PixDifTreeType::Plain: return readPlainLearners(tree);
      case PixDifTreeType::MirrorOff: return readShareableLearners(tree, id);
      case PixDifTreeType::MirrorOn: return readMirrorReference(tree, id);
    }
    // Reached when the stored type is none of the enumerators.
    return false;
  }

  bool readPlainLearners(PixDifTree& tree) {
    std::vector<LearnerRecord> records;
    if (!readRecords(tree, records)) return false;
    tree.learners = std::make_unique<PixDifWL_2Th_Reject>(std::move(records));
    return true;
  }

  bool readShareableLearners(PixDifTree& tree, int32_t id) {
    const auto records = std::make_shared<std::vector<MirrorLearnerRecord>>();
    if (!readRecords(tree, *records)) return false;
    for (MirrorLearnerRecord& record : *records) {
      // Mirrored once at load time, after readRecords has established that both positions lie in
      // the window.
      record.mirroredPair = mirrorPair(record.pair, tree.windowWidth, data_.multiScale);
    }
    tree.learners = std::make_unique<PixDifWL_2Th_Reject_MirrorOff>(records);
    // The tree and this table share one list, so a later MirrorOn tree can use it without a copy.
    shareable_[id] = records;
    return true;
  }

  bool readMirrorReference(PixDifTree& tree, int32_t id) {
    const auto ordinal = next<int32_t>();
    // Ordinals count from 1 and must name an earlier tree: tree 3 may give 1 to 3, meaning entries
    // 0 to 2.
    if (ordinal < 1 || ordinal > id) return false;
    const MirrorRecords& records = shareable_[ordinal - 1];
    // The entry is null if that tree was not of type MirrorOff. A reference may declare fewer
    // learners than the list holds, but not more.
    if (!records || tree.learnerCount > std::ssize(*records)) return false;
    tree.learners = std::make_unique<PixDifWL_2Th_Reject_MirrorOn>(records);
    return true;
  }

  // Records are stored field by field, not one after another: for two learners, both pairs come
  // first, then both a1 and a2, both t1 and t2, and both reject values. Each loop therefore has to
  // finish before the next begins.
  template <typename Record>
  bool readRecords(const PixDifTree& tree, std::vector<Record>& records) {
    if (!in_.holds(tree.learnerCount, kStoredLearnerSize)) return false;
    records.resize(tree.learnerCount);
    for (Record& record : records) {
      record.pair.p1 = next<uint16_t>();
      record.pair.p2 = next<uint16_t>();
      if (!inWindow(record.pair.p1, tree) || !inWindow(record.pair.p2, tree)) return false;
    }
    for (Record& record : records) {
      record.vote.a1 = next<int16_t>();
      record.vote.a2 = next<int16_t>();
    }
    for (Record& record : records) {
      record.vote.t1 = next<int16_t>();
      record.vote.t2 = next<int16_t>();
    }
    for (Record& record : records) record.vote.reject = next<int32_t>();
    return true;
  }

  // A block counts only when all of it is inside: the others have no value and no mirror image.
  bool inWindow(uint16_t index, const PixDifTree& tree) const {
    // With multiScale, an index combines a pixel and a block level; otherwise it is the pixel
    // alone. In a 24 x 24 window, pixel 50 is column 2 of row 2, and a block of side 2 at pixel 23
    // is refused because 23 + 2 exceeds 24.
    const int32_t pixel = data_.multiScale ? index / kBlockLevels : index;
    const int32_t side = data_.multiScale ? blockSide(index % kBlockLevels) : 1;
    return pixel % tree.windowWidth + side <= tree.windowWidth &&
           pixel / tree.windowWidth + side <= tree.windowHeight;
  }

  tessaro::ByteReader in_;
  PixDifTreeData data_;
  std::array<MirrorRecords, kMaxNodes> shareable_;
};

enum class LoadOutcome { Loaded, Failed, WrongVersion };

LoadOutcome load(PixDifTreeData& data, const char* path) {
  SBinaryFile file(path, "rb");
  if (!file.IsOpened()) return LoadOutcome::Failed;
  tessaro::Bytes signature(kDictionarySignature.size());
  // Shrunk to what was read, so a file shorter than the signature counts as a wrong version.
  signature.resize(file.Read8(signature.data(), signature.size()));
  if (!isSignature(signature)) return LoadOutcome::WrongVersion;
  tessaro::Bytes bytes;
  // The signature is already read, so its size comes off the limit for the rest.
  if (file.ReadRest(bytes, kMaxDictionaryFileSize - signature.size()) !=
      tessaro::ReadOutcome::Read) {
    return LoadOutcome::Failed;
  }
  // parseDictionary expects a complete file and tests the signature itself, so it is put back in
  // front.
  bytes.insert(bytes.begin(), signature.begin(), signature.end());

  std::optional<PixDifTreeData> parsed = parseDictionary(bytes);
  if (!parsed) return LoadOutcome::Failed;
  // The caller's dictionary is replaced only after a full parse; until then a failure leaves the
  // old one in place.
  data = std::move(*parsed);
  return LoadOutcome::Loaded;
}

}  // namespace

std::optional<PixDifTreeData> parseDictionary(tessaro::ByteSpan file) {
  return DictionaryParser(file).parse();
}

// `data` must not be null. A failure is reported on stderr as well as by the result.
bool PixDifTreeData_LoadFromFile(PixDifTreeData* data, const char* path) {
  const LoadOutcome outcome =
      tessaro::guarded(LoadOutcome::Failed, [&] { return load(*data, path); });
  if (outcome == LoadOutcome::Loaded) return true;
  tessaro::fprintf_s(stderr, "PixDifTreeData::LoadFromFile(%s) %s.\n", tessaro::orEmpty(path),
                     outcome == LoadOutcome::WrongVersion ? "wrong dictionary version" : "failed");
  return false;
}

}  // namespace kvintcore_VA
