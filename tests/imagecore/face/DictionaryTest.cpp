/*
 * Builds dictionary files in memory, word by word, and checks what the parser takes from them,
 * what it refuses and what a failed load leaves behind. One small valid file, kWords, serves most
 * tests: it is read whole, cut short, altered one word at a time or padded to the size limit.
 * Parsing from memory shows whether a file is accepted, while loading from a path also shows the
 * message on stderr. The remaining tests cover the mirroring of pixel indices, the dictionary that
 * is compiled in and the binary file class.
 */
#include <gmock/gmock.h>

#include "faces/DictionaryWriter.h"
#include "imagecore/face/DictionaryFile.h"
#include "imagecore/face/PixDifTreeDetector.h"
#include "imagecore/face/SBinaryFile.h"
#include "support/AllocationFailure.h"
#include "support/Capture.h"
#include "support/Files.h"

namespace kvintcore_VA {
namespace {

using tessaro::Bytes;
using tessaro::faces::DictionaryDraft;
using tessaro::test::TempDir;
using testing::ElementsAre;
using testing::FieldsAre;

// Packs two 16-bit values into one word, the first in the low half, as they lie in a little-endian
// file. Going through uint16_t keeps the sign of a negative first value from filling the upper
// half: halves(-100, 300) is 0x012CFF9C.
constexpr uint32_t halves(int16_t first, int16_t second) {
  return static_cast<uint16_t>(first) | uint32_t{static_cast<uint16_t>(second)} << 16;
}

// A root with two leaves that share two learners, on windows of 3 x 2 pixels.
// clang-format off
const std::vector<int64_t> kWords = {
    3, 8192, 4096, 0,                     //  0 header
    0, 1, -1, 2, 1, 2, -5, 6, 0,          //  4 root
    1, 2, 0, 0, 1,                        // 13 first leaf
    2, 3, 0, 0, 1,                        // 18 second leaf
    8, 2, 3, 0, 7,                        // 23 the root's tree
    11, 2, 3, 2, 1000,                    // 28 the first leaf's
    halves(0, 1), halves(3, 5),           // 33 pixels
    halves(10, 20), halves(-100, 300),    // 35 votes
    halves(0, 50), halves(-9, 9),         // 37 thresholds
    -1, -200,                             // 39 rejection
    12, 2, 3, 1, 2000, 2};                // 41 the second leaf's
// clang-format on

Bytes fileOf(const std::vector<int64_t>& words) {
  // The words are 64 bits wide so that the table can hold both -1 and packed halves above
  // INT32_MAX; the cast keeps the low 32 bits of either.
  tessaro::ByteWriter out;
  out.text("PD30");
  for (const int64_t word : words) out.write(static_cast<uint32_t>(word), std::endian::little);
  return out.take();
}

// Starts from 0, so the result is the sum of the votes plus the tree's end threshold.
int32_t scoreOf(const PixDifTree& tree, const std::array<uint8_t, 6>& window) {
  return tree.learners->EvalPixDif(tree.learnerCount, tree.endThreshold, window.data(), 0);
}

// Returns what a refused load prints. The capture has to be in place before the load starts.
std::string refusalOf(const std::string& path) {
  PixDifTreeData data;
  tessaro::test::Capture errors(stderr);
  EXPECT_FALSE(PixDifTreeData_LoadFromFile(&data, path.c_str()));
  return errors.take();
}

TEST(DictionaryFile, IsReadFieldByField) {
  const TempDir dir;
  PixDifTreeData data;
  ASSERT_TRUE(PixDifTreeData_LoadFromFile(&data, dir.write("d", fileOf(kWords)).c_str()));
  EXPECT_EQ(data.scoreScale, 8192);
  EXPECT_EQ(data.defaultBias, 4096);
  // In the file a node's child indices come first and their margins after them, 1, 2, -5, 6; in
  // memory each child is paired with its margin.
  EXPECT_THAT(
      data.nodes,
      ElementsAre(FieldsAre(0, 1, -1, ElementsAre(FieldsAre(1, -5), FieldsAre(2, 6)), false),
                  FieldsAre(1, 2, 0, ElementsAre(), true),
                  FieldsAre(2, 3, 0, ElementsAre(), true)));
  // The first learner sees 90 - 30 = 60, above both 0 and 50, and adds 10 and 20. The second sees
  // 0 - 0, above -9 but not above 9, and adds -100. Mirrored, the first sees 40 - 30 = 10 and adds
  // 10 alone.
  const std::array<uint8_t, 6> window = {90, 30, 40, 0, 0, 0};
  EXPECT_EQ(scoreOf(data.trees[0], window), 7);
  EXPECT_EQ(scoreOf(data.trees[1], window), 10 + 20 - 100 + 1000);
  // Only the first learner, on pixels 2 and 1.
  EXPECT_EQ(scoreOf(data.trees[2], window), 10 + 2000);
  // The mirror tree uses one learner but refers to the shared records, so the second one's
  // threshold can be read through it.
  EXPECT_EQ(data.trees[2].learners->GetRT(1), -200);
}

// Each shorter length is tried, so the file breaks off once inside or after each field, the
// signature included.
TEST(DictionaryFile, IsRefusedWhenItEndsEarly) {
  const Bytes file = fileOf(kWords);
  for (size_t size = 0; size < file.size(); ++size) {
    EXPECT_FALSE(parseDictionary(std::span(file).first(size))) << size;
  }
}

TEST(DictionaryFile, IsRefusedWhenInconsistent) {
  // Each case replaces one word of the valid file; word is the position in kWords, numbered in the
  // comments there. Mirror sources count from 1: 2 names the first leaf, 1 the root and 3 the
  // mirror tree itself. A window of 3 x 2 has pixels 0 to 5, so 6 is the first outside.
  const struct {
    const char* fault;
    size_t word;
    int64_t value;
  } cases[] = {
      {"no nodes", 0, 0},
      {"negative node count", 0, -1},
      {"block of 8 pixels in a window of 3", 3, 1},
      {"id that is not the index", 13, 2},
      {"label 0", 14, 0},
      {"label 76", 14, 76},
      {"huge child count", 7, INT32_MAX},
      {"negative child count", 7, -1},
      {"child out of range", 8, 3},
      {"negative child", 8, -1},
      {"root as a child", 8, 0},
      {"child twice", 8, 2},
      {"unknown type", 23, 9},
      {"unequal height", 29, 3},
      {"unequal width", 43, 4},
      {"huge learner count", 31, INT32_MAX},
      {"negative learner count", 44, -1},
      {"pixel outside the window", 34, halves(3, 6)},
      {"more learners than are shared", 44, 3},
      {"mirror of tree 0", 46, 0},
      {"mirror of a plain tree", 46, 1},
      {"mirror of itself", 46, 3},
  };
  for (const auto& c : cases) {
    std::vector<int64_t> words = kWords;
    words[c.word] = c.value;
    EXPECT_FALSE(parseDictionary(fileOf(words))) << c.fault;
  }
}

TEST(DictionaryFile, HoldsOneTreeOfAtMost91Nodes) {
  const auto parses = [](const DictionaryDraft& draft) {
    return parseDictionary(dictionaryFileOf(draft)).has_value();
  };
  // The smallest window there is, with a root and then 90 children directly below it.
  DictionaryDraft draft{.windowWidth = 1, .windowHeight = 1, .nodes = {{}}};
  draft.nodes.resize(91, {.parent = 0});
  EXPECT_TRUE(parses(draft));
  draft.nodes.push_back({.parent = 0});
  EXPECT_FALSE(parses(draft));

  // Nodes 1 and 2 are each other's parent. Both have one, yet neither can be reached from the
  // root.
  draft.nodes = {{}, {.parent = 2}, {.parent = 1}};
  EXPECT_FALSE(parses(draft)) << "a cycle beside the root";
  EXPECT_FALSE(parses({.windowWidth = 0, .windowHeight = 1, .nodes = {{}}}));
}

TEST(DictionaryFile, RefusalsSayWhy) {
  const TempDir dir;
  const auto message = [](const std::string& path, const char* reason) {
    return "PixDifTreeData::LoadFromFile(" + path + ") " + reason + ".\n";
  };
  // A directory stands in for a file that cannot be read.
  EXPECT_EQ(refusalOf(dir.path()), message(dir.path(), "failed"));
  const std::string old = dir.write("old", "PD20 and more");
  EXPECT_EQ(refusalOf(old), message(old, "wrong dictionary version"));
  const std::string cut = dir.write("cut", "PD30");
  EXPECT_EQ(refusalOf(cut), message(cut, "failed"));
}

// The bound itself is still allowed; one byte more is not.
TEST(DictionaryFile, BeyondItsBoundIsRefusedAsUnreadable) {
  const TempDir dir;
  // What follows the dictionary is not looked at.
  const std::string atBound = dir.writePadded("d", fileOf(kWords), kMaxDictionaryFileSize);
  PixDifTreeData data;
  ASSERT_TRUE(PixDifTreeData_LoadFromFile(&data, atBound.c_str()));
  EXPECT_EQ(data.nodes.size(), 3u);

  const std::string beyond = dir.writePadded("e", fileOf(kWords), kMaxDictionaryFileSize + 1);
  EXPECT_EQ(refusalOf(beyond), "PixDifTreeData::LoadFromFile(" + beyond + ") failed.\n");
  // The signature is read first, so another kind of file is named as such however large it is.
  const std::string other = dir.writePadded("f", "PD20", kMaxDictionaryFileSize + 1);
  EXPECT_EQ(refusalOf(other),
            "PixDifTreeData::LoadFromFile(" + other + ") wrong dictionary version.\n");
}

// The nodes and the bias have to change together or not at all: 3 nodes with 4096 after a load, 22
// nodes with 45056 when memory ran out at any point.
TEST(DictionaryFile, AFailedLoadKeepsThePreviousDictionary) {
  const TempDir dir;
  const std::string path = dir.write("d", fileOf(kWords));
  PixDifTreeDetector detector;
  detector.AttachData(&KD07_R2T_Z5);
  tessaro::test::failEachAllocation([&] { return detector.LoadData(path.c_str()); },
                                    [&](bool loaded, bool outOfMemory) {
                                      EXPECT_EQ(loaded, !outOfMemory);
                                      EXPECT_EQ(detector.data()->nodes.size(), loaded ? 3u : 22u);
                                      EXPECT_EQ(detector.endThresholdBias(), loaded ? 4096 : 45056);
                                    });
}

// A block keeps its row and level, and its left column becomes width - side - column. Index 13 is
// column 3 at level 1, so 20 - 2 - 3 = 15 and 4 * 15 + 1 = 61. Index 83 is the start of row 1 at
// level 3, and 20 - 8 - 0 = 12 gives pixel 32.
TEST(Mirroring, MapsPixelsAndBlocksToTheOtherSide) {
  EXPECT_EQ(MirrorIndex(0, 20), 19);
  EXPECT_EQ(MirrorIndex(21, 20), 38);
  EXPECT_EQ(MirrorIndexMS(13, 20), 61);
  EXPECT_EQ(MirrorIndexMS(4 * 20 + 3, 20), 4 * 32 + 3);

  PixDifTreeData data = dictionaryOf(DictionaryDraft{
      .windowWidth = 3, .windowHeight = 2, .nodes = {{.records = {{{0, 4}, {}}, {{5, 2}, {}}}}}});
  // Null is accepted and ignored.
  PixDifTreeData_MirrorPP(nullptr);
  PixDifTreeData_MirrorPP(&data);
  EXPECT_THAT(*data.trees[0].learners->GetPPPointer(0), FieldsAre(2, 4));
  EXPECT_THAT(*data.trees[0].learners->GetPPPointer(1), FieldsAre(3, 0));
  PixDifTreeData_Delete(&data);
  EXPECT_TRUE(data.nodes.empty() && data.trees.empty());
}

TEST(BuiltInDictionary, HasNinePosesWhoseMirrorImagesShareRecords) {
  const PixDifTreeData& data = KD07_R2T_Z5;
  ASSERT_EQ(data.nodes.size(), 22u);
  EXPECT_EQ(data.scoreScale, 8192);
  EXPECT_TRUE(data.multiScale);
  // mirrorOf is the node whose records a leaf uses; a leaf that names itself has its own. Leaf 15,
  // for instance, mirrors 14 and so has the same 1777 learners.
  const struct {
    int32_t label, learners, mirrorOf;
  } leaves[] = {{1, 1828, 13},  {16, 1777, 14}, {31, 1777, 14}, {2, 1547, 16}, {17, 1463, 17},
                {32, 1547, 18}, {3, 1547, 16},  {18, 1547, 18}, {33, 1463, 17}};
  // The leaves are the last nine nodes, 13 to 21, and each hangs below the node nine places before
  // it, which has the same label.
  int32_t id = 13;
  for (const auto& leaf : leaves) {
    EXPECT_THAT(data.nodes[id], FieldsAre(id, leaf.label, id - 9, ElementsAre(), true));
    EXPECT_EQ(data.nodes[id - 9].label, leaf.label);
    EXPECT_EQ(data.trees[id].learnerCount, leaf.learners);
    EXPECT_EQ(data.trees[id].type == PixDifTreeType::MirrorOn, leaf.mirrorOf != id);
    EXPECT_EQ(data.trees[id].endThreshold, data.trees[leaf.mirrorOf].endThreshold);
    // Compares addresses, not contents: a mirrored leaf must refer to the same records and not to
    // a copy.
    EXPECT_EQ(data.trees[id].learners->GetPPPointer(0),
              data.trees[leaf.mirrorOf].learners->GetPPPointer(0));
    ++id;
  }
}

TEST(BinaryFile, ReadsBackWhatItWroteAndCountsWholeValues) {
  const TempDir dir;
  const std::string path = dir.pathOf("numbers");
  SBinaryFile file(path.c_str(), "wb");
  const int16_t shorts[] = {-2, 3};
  EXPECT_EQ(file.Write32(-7), 1u);
  EXPECT_EQ(file.WriteDouble(0.1), 1u);
  EXPECT_EQ(file.Write16(shorts, 2), 2u);
  EXPECT_EQ(file.Write8(200), 1u);
  EXPECT_TRUE(file.Close());
  // A second close reports failure, and a write to the closed file counts 0 values.
  EXPECT_FALSE(file.Close());
  EXPECT_EQ(file.Write8(1), 0u);

  ASSERT_TRUE(file.Open(path.c_str(), "rb"));
  EXPECT_EQ(file.Read32(), -7);
  EXPECT_EQ(file.ReadDouble(), 0.1);
  EXPECT_FALSE(file.Eof());
  uint16_t read[3] = {};
  // Five bytes are left, two shorts and one single byte, so two of the three values asked for are
  // whole. The value -2 reads back unsigned as 0xFFFE.
  EXPECT_EQ(file.Read16(read, 3), 2u);
  EXPECT_EQ(read[0], 0xFFFE);
  // With nothing left the read gives 0; running out counts as the end of the file, not as an
  // error.
  EXPECT_EQ(file.ReadFloat(), 0);
  EXPECT_TRUE(file.Eof());
  EXPECT_FALSE(file.GetError());
}

}  // namespace
}  // namespace kvintcore_VA
