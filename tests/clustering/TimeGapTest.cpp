/*
 * Pins down how contents are clustered by the gaps between their times, from the tree of gaps up
 * to the saved state. The GapTree tests build a GruvaTecBtree through treeOf and inspect its
 * nodes. Most others fill a Clusterer with times, run it and compare the result with a string of
 * nested brackets. The numbers in such a string give the order in which contents were added, not
 * their times, and "none" stands for no result. Contents and their numbers outlast a run, so the
 * order of add, run, remove and save matters.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "clustering/TEC/GruvaTecBtree.h"
#include "support/Clusterer.h"

namespace tessaro::clustering {
namespace {

using namespace test;
using testing::ElementsAre;

// In the expected shapes 4000 is content 3: it shares the outer clusters of 0, 60 and 120, but the
// gap of 3880 before it puts it into another innermost one.
const Times kHoliday{0, 60, 120, 4000, 4060, 90000, 90030, 200000, 200100, 200200, 500000};
// The fields are the least and greatest interval, the factor k, the most leaves in a cluster and
// the most clusters under one parent. With just the greatest interval set, a gap of 100 still
// joins and one of 101 cuts.
const TimeLayers kCutAbove100{{0, 100, 0, 0, 0}};

// A failed run is recorded but does not end the helper, since the ASSERT macros need a function
// that returns void.
std::string runShape(const Clusterer& clusterer) {
  EXPECT_EQ(clusterer.run(), kNibOk);
  return shapeOf(clusterer.result());
}

std::string clustered(const TimeLayers& layers, const Times& times) {
  Clusterer clusterer = Clusterer::byTime(layers);
  clusterer.add(times);
  return runShape(clusterer);
}

// The links between leaves cross from one cluster into the next, so this yields the times of the
// whole result in order.
Times leafTimes(_GruvaCluster* root) {
  Times times;
  for (auto* leaf = GruvaClusterUtilGetFirstLeaf(root); leaf;
       leaf = GruvaClusterUtilGetNextOverTree(leaf)) {
    times.push_back(*static_cast<const uint32_t*>(leaf->data));
  }
  return times;
}

// Callers pass ascending times. expectSplitAtWidestGap subtracts neighbours as unsigned numbers,
// so a descending pair would look like a huge gap.
GruvaTecBtree treeOf(const Times& times) {
  std::vector<GruvaTecLeaf> leaves;
  for (const uint32_t time : times) leaves.push_back({0, time});
  GruvaTecBtree tree;
  tree.insertLeaves(leaves);
  return tree;
}

// Equal gaps leave the split open, and this fixes the choice. At the root the last one wins: 0,
// 10, 20 against 30. Below it the first one wins: after the root has split off 0, the node 10, 15,
// 20 splits into 10 against 15, 20.
TEST(GapTree, ChainsEqualGapsToTheLeftAtTheRootAndToTheRightBelowIt) {
  EXPECT_EQ(treeOf({0, 10, 20, 30}).root().left().n(), 3u);
  const GruvaTecBtree tree = treeOf({0, 10, 15, 20});
  EXPECT_EQ(tree.root().right().n(), 3u);
  EXPECT_TRUE(tree.root().right().left().isLeaf());
}

TEST(GapTree, StepsFromLeafToLeafAcrossItsBranches) {
  // The root splits at the gap of 95, so the step from 5 to 100 has to climb out of one branch and
  // down into the other.
  const GruvaTecBtree tree = treeOf({0, 5, 100, 101});
  Times times;
  for (const auto* leaf = &tree.root().getLeftMost(); leaf; leaf = tree.getNextLeaf(*leaf)) {
    times.push_back(leaf->time);
  }
  EXPECT_THAT(times, ElementsAre(0, 5, 100, 101));
}

// Checks every node against its gaps, and that a time in its gap finds it.
void expectSplitAtWidestGap(const GruvaTecNode& root, const GruvaTecNode& node) {
  if (node.isLeaf()) return;
  uint32_t widest = 0;
  uint64_t squares = 0;
  for (uint32_t i = 1; i < node.n(); ++i) {
    const uint32_t gap = node.leaves()[i].time - node.leaves()[i - 1].time;
    widest = std::max(widest, gap);
    // Widened before multiplying, because the square of a gap of 65,536 or more no longer fits 32
    // bits.
    squares += uint64_t{gap} * gap;
  }
  ASSERT_EQ(node.left().n() + node.right().n(), node.n());
  EXPECT_EQ(node.diameter(), widest);
  EXPECT_EQ(node.getSqsum(), squares);
  // The time looked up must lie strictly between the two halves. For a gap from 10 to 15 it is 14;
  // with a gap of 1 it would be the last time of the left half itself.
  if (widest > 1) {
    const auto found = GruvaTecBtree::find_branch_node(root, node.right().getLeftMost().time - 1);
    // The node found is compared by its first leaf and its number of leaves, which together fix
    // the run it covers, rather than by its own address.
    EXPECT_EQ(&found.getLeftMost(), &node.getLeftMost());
    EXPECT_EQ(found.n(), node.n());
  }
  expectSplitAtWidestGap(root, node.left());
  expectSplitAtWidestGap(root, node.right());
}

TEST(GapTree, SplitsEveryRunAtItsWidestGap) {
  Random random;
  // The limit of 4 produces many equal and zero gaps. The largest limit is as high as the times
  // allow: 199 gaps of 20,000,000 add up to 3.98 billion, just within 32 bits.
  for (const uint32_t gapLimit : {4, 1000, 20'000'000}) {
    Times times{5};
    while (times.size() < 200) times.push_back(times.back() + random.below(gapLimit));
    const GruvaTecBtree tree = treeOf(times);
    expectSplitAtWidestGap(tree.root(), tree.root());
    // Time 0 comes before the first content, at 5, so the lookup has to end at the first leaf
    // alone.
    EXPECT_EQ(&GruvaTecBtree::find_branch_node(tree.root(), 0).getRightMost(), &tree.leaves()[0]);
  }
}

// The score is the widest gap less the mean of the others, divided by their deviation. In the
// first case the others are five of 100 and two of 10: the mean 74.3 is cut to 74, the deviation
// 43.9, taken over 7 - 1, to 43, and (4680 - 74) / 43 is 107.1. A single other gap, or others that
// are all equal, give 0.
TEST(GapTree, ScoresTheWidestGapWithATruncatedMeanAndDeviation) {
  const struct {
    Times times;
    double score;
  } cases[] = {
      {{0, 100, 200, 300, 310, 320, 5000, 5100, 5200}, 4606.0 / 43},
      {{0, 10, 5000}, 0},
      {{0, 60, 120, 180, 5000}, 0},
      // The gaps 0 and g deviate by g / sqrt(2), of which fewer digits stay as g grows.
      {{0, 0, 90'000, 290'000}, 155'000.0 / 63'639},
      {{0, 0, 100'000, 300'000}, 150'000.0 / 70'710},
      {{0, 0, 1'000'000, 3'000'000}, 1'500'000.0 / 707'100},
      {{0, 0, 10'000'000, 30'000'000}, 15'000'000.0 / 7'071'000},
      {{0, 0, 100'000'000, 300'000'000}, 150'000'000.0 / 70'710'000},
      {{0, 0, 110'000'000, 310'000'000}, 145'000'000.0 / 77'780'000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(treeOf(c.times).root().calcStdDeviation(), static_cast<float>(c.score))
        << c.times.back();
  }
}

TEST(TimeGaps, CutLayerByLayer) {
  const Times outlier{0, 100, 200, 300, 310, 320, 5000, 5100, 5200};  // scores 107.1
  // In the innermost layer, gaps under 60 s form a burst, which is filled in order up to the leaf
  // limit. Other runs are cut at their widest gap instead. With a limit of 2, the times 0, 59, 60
  // give (0 1) (2), but 0, 60, 61 give (0) (1 2).
  const struct {
    const char* rule;
    // The first layer is the outermost. In the last case it forms two clusters, and the second
    // layer's limit of 2 then holds inside each of them, which makes four in all.
    TimeLayers layers;
    // Where a layer has too many clusters, the closest neighbours are merged again, the earliest
    // first among equals. The gaps 30, 50, 10 and 20 with a limit of 2 keep just the cut at 50.
    Times times;
    // Contents with equal times keep the order in which they were added, as in (3 1 4) for the
    // times 0, 7, 7.
    const char* shape;
  } cases[] = {
      {"engine", kEventLayers, kHoliday, "(((0 1 2) (3 4))) (((5 6))) (((7 8 9))) (((10)))"},
      {"one content", kEventLayers, {7}, "(((0)))"},
      {"any order", kCutAbove100, {500, 7, 500, 0, 7}, "(3 1 4) (0 2)"},
      {"maxInterval", kCutAbove100, {0, 100, 201}, "(0 1) (2)"},
      {"widest gap", kCutAbove100, {0, UINT32_MAX}, "(0) (1)"},
      {"k below", {{0, 0, 107, 0, 0}}, outlier, "(0 1 2 3 4 5) (6 7 8)"},
      {"k above", {{0, 0, 108, 0, 0}}, outlier, "(0 1 2 3 4 5 6 7 8)"},
      {"minInterval met", {{4680, 9000, 1, 0, 0}}, outlier, "(0 1 2 3 4 5) (6 7 8)"},
      {"minInterval missed", {{4681, 9000, 1, 0, 0}}, outlier, "(0 1 2 3 4 5 6 7 8)"},
      {"leaves beat minInterval", {{1000, 1000, 0, 2, 0}}, {0, 999, 1000}, "(0) (1 2)"},
      {"burst", {{}, {0, 0, 0, 3, 0}}, {0, 10, 20, 30, 40, 1000}, "((0 1 2) (3 4) (5))"},
      {"burst of 59 s", {{0, 0, 0, 2, 0}}, {0, 59, 60}, "(0 1) (2)"},
      {"no burst of 60 s", {{0, 0, 0, 2, 0}}, {0, 60, 61}, "(0) (1 2)"},
      {"no burst higher up", {{0, 0, 0, 2, 0}, {}}, {0, 59, 60}, "((0)) ((1 2))"},
      {"closest merge", {{0, 9, 0, 0, 2}}, {0, 30, 80, 90, 110}, "(0 1) (2 3 4)"},
      {"earliest merge", {{0, 9, 0, 0, 3}}, {0, 20, 40, 60, 80}, "(0 1 2) (3) (4)"},
      {"limit per parent",
       {{0, 100, 0, 0, 2}, {0, 9, 0, 0, 2}},
       {0, 20, 200, 1000, 1010, 1030},
       "((0 1) (2)) ((3 4) (5))"},
  };
  for (const auto& c : cases) EXPECT_EQ(clustered(c.layers, c.times), c.shape) << c.rule;
}

// Equal gaps make the tree a chain as deep as there are contents, so 200,000 of them show that the
// depth is coped with. Gaps of 0 stay one cluster, while gaps of 2000 exceed the 1200 allowed and
// leave each content alone.
TEST(TimeGaps, HandleChainsOfEqualGapsAndEqualTimes) {
  for (const uint32_t step : {0, 2000}) {
    Times times(200'000);
    for (uint32_t i = 0; i < times.size(); ++i) times[i] = i * step;
    Clusterer clusterer = Clusterer::byTime({{0, 1200, 2.6f, 0, 0}});
    clusterer.add(times);
    ASSERT_EQ(clusterer.run(), kNibOk);
    EXPECT_EQ(clusterer.result()->numChildren, step == 0 ? 1 : times.size());
    EXPECT_TRUE(leafTimes(clusterer.result()) == times);
  }
}

// Errors come innermost first. The last case cannot be met: two clusters of at most two leaves
// hold four contents, and there are five.
TEST(TimeGaps, FailWithoutAResult) {
  const struct {
    TimeLayers layers;
    Times times;
    _nib_Result status;
    const char* message;
  } cases[] = {
      {kEventLayers, {}, kNibNoData, "no contents\n"},
      {{}, {1}, kNibInvalidArgument, "GruvTecParam GetNumOfLayers() failed\n"},
      {{{0, 9, 0, 2, 2}},
       {0, 100, 200, 300, 400},
       kNibFailed,
       "check binded cluster by maximum_leaf_num\n"},
  };
  for (const auto& c : cases) {
    Clusterer clusterer = Clusterer::byTime(c.layers);
    clusterer.add(c.times);
    EXPECT_EQ(clusterer.run(), c.status);
    EXPECT_THAT(clusterer.errors(), ElementsAre(c.message, "doClustering() failed.\n"));
    EXPECT_EQ(clusterer.result(), nullptr);
  }
}

// The run itself still succeeds; it is the result that stays empty.
TEST(TimeGaps, GiveNoResultInAnUnknownMode) {
  Clusterer clusterer = Clusterer::byTime(kEventLayers, static_cast<_GruvaTecClusteringMode>(2));
  clusterer.add(kHoliday);
  EXPECT_EQ(runShape(clusterer), "none");
}

TEST(TimeGaps, KeepEveryContentFromOneBatchToTheNext) {
  Clusterer clusterer = Clusterer::byTime(kCutAbove100);
  clusterer.add({500, 510, 1000});
  EXPECT_EQ(runShape(clusterer), "(0 1) (2)");
  clusterer.add({1000, 2000});
  EXPECT_EQ(runShape(clusterer), "(0 1) (2 3) (4)");
  clusterer.add({500, 0});
  EXPECT_EQ(runShape(clusterer), "(6) (0 5 1) (2 3) (4)");
}

// Once a run has taken a content, removing it reports no data, and removing all drops just the 3
// and 4 added since.
TEST(TimeGaps, RemoveOnlyContentsThatNoRunHasTaken) {
  Clusterer clusterer = Clusterer::byTime(kCutAbove100);
  clusterer.add({0, 1, 2});
  EXPECT_EQ(GruvaRemoveContent(clusterer.handle(), 1), kNibOk);
  EXPECT_EQ(runShape(clusterer), "(0 2)");
  clusterer.add({3, 4});
  EXPECT_EQ(GruvaRemoveContent(clusterer.handle(), 0), kNibNoData);
  EXPECT_EQ(GruvaRemoveAllContents(clusterer.handle()), kNibOk);
  EXPECT_EQ(runShape(clusterer), "(0 2)");
}

// The newest event may still grow, so it is held back until a later content lies beyond the gap.
// That is why 3000 and 3010 wait for 4000, and the late 2990 can still join them.
TEST(IncrementalTimeGaps, ReportEachEventOnceItIsOver) {
  Clusterer clusterer = Clusterer::byTime(kCutAbove100, kGruvaTecIncremental);
  clusterer.add({1000, 1010});
  EXPECT_EQ(runShape(clusterer), "none");
  clusterer.add({1020, 2000, 3000, 3010});
  EXPECT_EQ(runShape(clusterer), "(0 1 2) (3)");
  EXPECT_THAT(leafTimes(clusterer.result()), ElementsAre(1000, 1010, 1020, 2000));
  clusterer.add({2990, 4000});
  EXPECT_EQ(runShape(clusterer), "(6 4 5)");
  EXPECT_THAT(leafTimes(clusterer.result()), ElementsAre(2990, 3000, 3010));
}

// The late 10 joins an event already reported, which therefore comes out again as (0 2).
TEST(IncrementalTimeGaps, ReportOldEventsAgainWhenAllAreKept) {
  Clusterer clusterer = Clusterer::byTime(kCutAbove100, kGruvaTecIncremental, kGruvaTecKeepAll);
  clusterer.add({0, 1000});
  EXPECT_EQ(runShape(clusterer), "(0)");
  clusterer.add({10, 2000});
  EXPECT_EQ(runShape(clusterer), "(0 2) (1)");
}

TEST(TimeLayers, AreRefusedAndForgottenWhenInvalid) {
  const _GruvaTecLayerParam good{300, 1200, 2.6f, 0, 0};
  const TimeLayers invalid[] = {{{1000, 0, 0, 0, 0}},
                                {{0, 0, -1, 0, 0}},
                                {{0, 0, NAN, 0, 0}},
                                {{0, 0, 0, 1, 0}},
                                {good, {0, 0, 0, 0, 1}},
                                {good, {301, 1200, 2.6f, 0, 0}},
                                {good, {300, 1201, 2.6f, 0, 0}},
                                {good, {300, 1200, 2.7f, 0, 0}}};
  GruvaTecParam* param = GruvaTecParamCreate();
  EXPECT_EQ(GruvaTecParamGetClusteringMode(param), kGruvaTecBatch);
  EXPECT_EQ(GruvaTecParamGetLocalDataMode(param), kGruvaTecKeepLatestEvent);
  // A valid layer is set first in each round, so that there is something to lose. A count of zero
  // is refused and leaves it in place, whereas invalid layers are refused and clear it too.
  for (const TimeLayers& layers : invalid) {
    ASSERT_EQ(GruvaTecParamSetLayerParams(param, 1, &good), kNibOk);
    EXPECT_EQ(GruvaTecParamSetLayerParams(param, 0, &good), kNibInvalidArgument);
    EXPECT_EQ(GruvaTecParamGetLayerParam(param, 0)->maxInterval, 1200u);
    EXPECT_EQ(GruvaTecParamSetLayerParams(param, layers.size(), layers.data()),
              kNibInvalidArgument);
    EXPECT_EQ(GruvaTecParamGetNumOfLayers(param), 0u);
    EXPECT_EQ(GruvaTecParamGetLayerParam(param, 0), nullptr);
  }
  GruvaTecParamDispose(&param);
  EXPECT_EQ(param, nullptr);
}

// Offsets into smallState: the header takes 52 bytes and two single bytes follow, so the layer
// count is at 54. That count and one layer of five words take 24 bytes, which puts the content
// count at 78 and the end at 98.
constexpr size_t kSizeOffset = 4;
constexpr size_t kLayerCountOffset = 54;
constexpr size_t kContentCountOffset = 78;

// One layer and two contents.
Bytes smallState() {
  ByteWriter out;
  const auto words = [&](std::initializer_list<uint32_t> values) {
    for (const uint32_t value : values) out.write(value, std::endian::native);
  };
  out.u8(std::endian::native == std::endian::little).u8(1).zeros(2);
  words({98});
  out.text("gruva-tec").zeros(3).text("2.3.11108.11000").zeros(1).text("2.2.11107.12101").zeros(1);
  out.u8(0).u8(1);
  // A layer is stored in another order than in its struct: the cluster limit comes before the leaf
  // limit, and k is last, as the bits of a float.
  words({1, 300, 1200, 5, 4, std::bit_cast<uint32_t>(2.6f)});
  words({2, 0, 100, 1, 50});
  return out.take();
}

TEST(SavedState, HasTheDocumentedLayout) {
  Clusterer clusterer = Clusterer::byTime({{300, 1200, 2.6f, 4, 5}});
  clusterer.add({100, 50});
  EXPECT_EQ(clusterer.save(), smallState());
}

// The second handle starts with other layers and in another mode. Its result shows that the state
// brings along the layers, the mode, the numbering and the contents 1 and 2 still held back.
TEST(SavedState, ResumesInAnotherHandle) {
  Clusterer first = Clusterer::byTime(kCutAbove100, kGruvaTecIncremental);
  first.add({0, 1010, 1000});
  EXPECT_EQ(runShape(first), "(0)");
  first.add({5000, 1020});

  const Clusterer second = Clusterer::byTime(kEventLayers);
  ASSERT_EQ(second.restore(first.save()), kNibOk);
  EXPECT_EQ(second.save(), first.save());
  EXPECT_EQ(runShape(second), "(2 1 4)");
}

TEST(SavedState, IsNotWrittenWithoutRoomOrLayers) {
  // Each of the first three sizes is one byte short of the end of a section, at 52, 78 and 98. The
  // last has ample room but no layers to write.
  const struct {
    uint32_t size;
    TimeLayers layers;
    const char* message;
  } cases[] = {{51, kCutAbove100, "invaild buffer size\n"},
               {77, kCutAbove100, "m_pParam->Serialize() failed\n"},
               {97, kCutAbove100, "serializeContentVec() failed\n"},
               {200, {}, "m_pParam->Serialize() failed\n"}};
  for (const auto& c : cases) {
    Clusterer clusterer = Clusterer::byTime(c.layers);
    clusterer.add({100, 50});
    Bytes buffer(c.size);
    EXPECT_EQ(GruvaSerializeLocalData(clusterer.handle(), buffer.data(), c.size), kNibFailed);
    EXPECT_EQ(clusterer.errors().front(), c.message);
  }
}

TEST(SavedState, IsRefusedWhenDamaged) {
  // On a little-endian host the last two rows set the top byte of a count. Multiplied in 32 bits,
  // 0x40000001 layers of 20 bytes come to 20 again, and 0x20000002 contents of 8 bytes to 16, so
  // the counts must be checked without such a product.
  const struct {
    size_t offset;
    uint8_t byte;
    const char* message;
  } cases[] = {{1, 2, "parseLocalData() failed.\n"},
               {kSizeOffset + 1, 1, "invalid buffer size\n"},
               {kLayerCountOffset + 3, 0x40, "m_pParam->Parse() failed\n"},
               {kContentCountOffset + 3, 0x20, "parseContentVec() failed\n"}};
  for (const auto& c : cases) {
    Bytes state = smallState();
    state[c.offset] = c.byte;
    const Clusterer clusterer = Clusterer::byTime(kEventLayers);
    EXPECT_EQ(clusterer.restore(state), kNibFailed);
    EXPECT_EQ(clusterer.errors().front(), c.message);
    EXPECT_EQ(clusterer.run(), kNibNoData);
  }
}

TEST(SavedState, IsRefusedFromAHostOfTheOtherByteOrder) {
  Bytes state = smallState();
  // Flips the byte order mark and turns the size round with it, so that the header looks as the
  // other host would have written it.
  state[0] ^= 1;
  std::reverse(&state[kSizeOffset], &state[kSizeOffset + 4]);
  const Clusterer clusterer = Clusterer::byTime({});
  EXPECT_EQ(clusterer.restore(state), kNibFailed);
  EXPECT_THAT(clusterer.errors(), ElementsAre("parseLocalData() failed.\n"));
}

TEST(SavedState, IsRefusedWhenCutShortWhateverItsHeaderSays) {
  Bytes state = smallState();
  std::fill_n(&state[kSizeOffset], 4, 0);
  // Tries each length from 97 bytes down to 1.
  while (state.size() > 1) {
    state.pop_back();
    EXPECT_EQ(Clusterer::byTime({}).restore(Bytes(state)), kNibFailed) << state.size();
  }
}

}  // namespace
}  // namespace tessaro::clustering
