// The search, the scan and the stabilising, on dictionaries small enough to work out by hand.

#include <gmock/gmock.h>

#include <cmath>
#include <set>

#include "faces/DictionaryWriter.h"
#include "faces/GrayPicture.h"
#include "imagecore/face/PixDifTreeDetector.h"
#include "support/AllocationFailure.h"
#include "support/Random.h"

namespace kvintcore_VA {
namespace {

using tessaro::faces::DictionaryDraft;
using tessaro::faces::GrayPicture;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::FloatNear;
using Node = DictionaryDraft::Node;
using Faces = std::vector<FaceDetectionResult>;

// Windows are 8 x 8 pixels throughout, so pixel (x, y) has index 8 * y + x, and a picture of 8 x 8
// holds exactly one window at full scale.
constexpr int32_t kSide = 8;
// Used as a rejection threshold that the running score cannot fall below: the votes in
// fingerprint() are positive, so the sum stays above it and each learner is reached.
constexpr int32_t kNever = -1000000;
// Under this mode value overlapping detections come back as the scan found them, which the tests
// that count or compare single windows rely on.
constexpr auto kUnstabilized = static_cast<StabilizeMode>(3);
// Both indices of the pair are 0, so the difference is 0 and no vote can lift the sum to
// INT32_MAX; the window is rejected whatever it shows.
const LearnerRecord kRejectAll{.pair = {}, .vote = {.reject = INT32_MAX}};

DictionaryDraft draftWith(std::vector<Node> nodes, bool multiScale = false) {
  return {8192, 0, multiScale, kSide, kSide, std::move(nodes)};
}

// Ties a detector to the dictionary it reads. The detector is given the address of dictionary_, so
// a Rig has to stay in place and outlive each search made with it.
class Rig {
 public:
  explicit Rig(const DictionaryDraft& draft, StabilizeMode mode = kUnstabilized)
      : dictionary_(dictionaryOf(draft)) {
    detector.AttachData(&dictionary_);
    detector.setStabilizeMode(mode);
    // Room for the largest picture used here, 64 x 48, and for so many detections that an
    // unstabilised scan does not run out of them. Tests about these limits allocate again with
    // their own numbers.
    EXPECT_TRUE(detector.AllocateMemory(64, 48, kSide, 10000));
  }

  // With the defaults minScale equals start, so a single layer at full size is scanned. The result
  // is copied out of the pooled list, which then dies and gives its room back before the next
  // call.
  Faces find(const GrayPicture& picture, float minScale = 1, float factor = 0.8f, float start = 1) {
    FaceList faces = detector.CreateEmptyResultHolder();
    detector.EvalPixDifTreeMultiLayer(picture.row(0), picture.width, picture.height, picture.width,
                                      start, factor, minScale, faces);
    return {faces.begin(), faces.end()};
  }

  PixDifTreeDetector detector;

 private:
  PixDifTreeData dictionary_;
};

GrayPicture noise(int32_t width, int32_t height) {
  GrayPicture picture(width, height);
  picture.pixels = tessaro::test::noise(picture.pixels.size());
  return picture;
}

TEST(Cascade, AddsTwoVotesAndRejectsOnlyBelowTheThreshold) {
  const PixDifWL_2Th_Reject learners(
      {{{0, 1}, {.a1 = 10, .a2 = 5, .t1 = -3, .t2 = 4, .reject = 110}}});
  // The difference is first - 200 and the sum starts at 100. At 197 it is -3, not above t1, so the
  // sum stays at 100, below 110. At 198 it passes t1 and 100 + 10 just reaches 110; the end
  // threshold makes that 1110. At 204 it equals t2, which is not enough, and at 205 the second
  // vote adds 5 more.
  const auto scoreOf = [&](uint8_t first) {
    const uint8_t window[] = {first, 200};
    return learners.EvalPixDif(1, 1000, window, 100);
  };
  EXPECT_EQ(scoreOf(197), kRejected);
  EXPECT_EQ(scoreOf(198), 1110);
  EXPECT_EQ(scoreOf(204), 1110);
  EXPECT_EQ(scoreOf(205), 1115);
  // Without learners the window is not read, so null will do. The sum INT32_MAX + 1 has to stop at
  // the maximum instead of wrapping around.
  EXPECT_EQ(learners.EvalPixDif(0, INT32_MAX, nullptr, 1), INT32_MAX);
  // The lowest score that a window can earn must remain distinct from the mark for a rejected one.
  EXPECT_NE(learners.EvalPixDif(0, INT32_MIN, nullptr, 0), kRejected);
}

// A child adds its own score to its parent's, so under the root's 1000 the two children get 1100
// and 1090. A child is beaten when its score less its margin is below a sibling's score: 1090 + 10
// ties with 1100 and stays, 1090 + 9 does not. Unbeaten children are tried from the lowest score
// up, and the search ends at the first leaf that accepts.
TEST(TreeSearch, FollowsUnbeatenChildrenLowestFirst) {
  // A node without learners scores its end threshold.
  const Node root{.endThreshold = 1000};
  const Node high{.label = 2, .parent = 0, .endThreshold = 100};
  const auto low = [](int32_t margin, int32_t score = 90) {
    return Node{.label = 3, .parent = 0, .margin = margin, .endThreshold = score};
  };
  // Parents are given as positions in the list, so the order of the nodes matters: high is node 1
  // and low is node 2 where both appear. In the two cases with a dead end, the fourth node hangs
  // below one of them and rejects, which forces the search back up.
  const struct {
    const char* what;
    std::vector<Node> nodes;
    int32_t score, label;
  } cases[] = {
      {"the root rejects", {{.records = {kRejectAll}}, high}, kRejected, -1},
      {"the better child wins", {root, high, low(0)}, 1100, 2},
      {"a margin keeps the weaker, which goes first", {root, high, low(-10)}, 1090, 3},
      {"a margin too small", {root, high, low(-9)}, 1100, 2},
      {"of equals the earlier goes first", {root, high, low(0, 100)}, 1100, 2},
      {"a rejected sibling beats nobody",
       {root, {.parent = 0, .records = {kRejectAll}}, low(INT32_MAX)},
       1090,
       3},
      {"a dead end falls back",
       {root, high, low(-10), {.parent = 2, .records = {kRejectAll}}},
       1100,
       2},
      {"but not to a beaten sibling",
       {root, high, low(0), {.parent = 1, .records = {kRejectAll}}},
       kRejected,
       -1},
      {"a fresh start",
       {root, {.label = 4, .parent = 0, .startFresh = true, .endThreshold = 7}},
       7,
       4},
  };
  const GrayPicture window(kSide, kSide);
  for (const auto& c : cases) {
    EXPECT_THAT(Rig(draftWith(c.nodes)).detector.EvalPixDifTree(window.row(0)),
                FieldsAre(c.score, c.label))
        << c.what;
  }
}

// The one bright pixel sits in the last corner, so its share shrinks with each doubling of the
// block: 255, then 255 / 4 = 63, 63 / 4 = 15 and 15 / 4 = 3, truncated each time. The 4 x 4 block
// at (3, 4) ends at column 6 and misses it.
TEST(MultiScaleWindow, BlocksAreMeansOfTheirFourQuarters) {
  GrayPicture window(kSide, kSide);
  window.row(7)[7] = 255;
  // Four entries per pixel, one for each block size; level n is the block of side 2^n whose top
  // left corner is that pixel.
  const auto index = [](int32_t x, int32_t y, int32_t level) {
    return static_cast<uint16_t>(4 * (y * kSide + x) + level);
  };
  const struct {
    uint16_t block;
    int16_t mean;
  } cases[] = {{index(7, 7, 0), 255},
               {index(6, 6, 1), 63},
               {index(4, 4, 2), 15},
               {index(0, 0, 3), 3},
               {index(3, 4, 2), 0}};
  for (const auto& c : cases) {
    // Gives 1 for a difference of exactly the mean: a smaller one earns no vote, a larger one
    // earns both and gives 2. Block 0 is the black pixel (0, 0), so the difference is the block's
    // own value.
    const TwoThresholdVote isMean{1, 1, static_cast<int16_t>(c.mean - 1), c.mean, 0};
    const Rig rig(draftWith({{.records = {{{c.block, 0}, isMean}}}}, true));
    EXPECT_EQ(rig.detector.EvalPixDifTreeVector(window.row(0)).score, 1) << c.block;
  }
}

// A score that changes with nearly any pixel or block of the window.
DictionaryDraft fingerprint(bool multiScale) {
  // Each learner compares one index with index 0 and votes with its own index as weight, plus 1
  // above a difference of 30, so that a swap of two pixels tends to show in the sum.
  Node node;
  const int32_t levels = multiScale ? 4 : 1;
  for (int32_t index = 1; index < kSide * kSide * levels; ++index) {
    const int32_t pixel = index / levels;
    // Leaves out blocks that would stick out of the window: index 29 is pixel 7 at level 1, and 7
    // + 2 > 8. With one level the side is 1 and nothing is left out.
    if (std::max(pixel % kSide, pixel / kSide) + (1 << index % levels) > kSide) continue;
    node.records.push_back(
        {{static_cast<uint16_t>(index), 0}, {static_cast<int16_t>(index), 1, 0, 30, kNever}});
  }
  return draftWith({node}, multiScale);
}

TEST(Scan, TheSlidingStripShowsEachWindowAsIfCutOut) {
  const GrayPicture picture = noise(31, 17);
  for (const bool multiScale : {false, true}) {
    // The last step is wider than the window, so neighbouring windows share no column and nothing
    // of the strip can be reused. The steps give 24, 12, 5 and 3 columns of windows, each on the
    // four rows 0, 3, 6 and 9.
    for (const int32_t step : {1, 2, 5, 11}) {
      Rig rig(fingerprint(multiScale));
      rig.detector.setSteps(step, 3);
      const Faces faces = rig.find(picture);
      ASSERT_EQ(std::ssize(faces), ((31 - kSide) / step + 1) * 4);
      for (const FaceDetectionResult& face : faces) {
        // Boxes are fractions of the picture, so they are multiplied back and rounded to find the
        // window's pixel. Scoring the same pixels cut out on their own has to give the same sum.
        const GrayPicture window =
            picture.cropped(std::lround(face.x * 31), std::lround(face.y * 17), kSide, kSide);
        ASSERT_EQ(face.score, rig.detector.EvalPixDifTreeVector(window.row(0)).score)
            << "multi-scale " << multiScale << ", step " << step << ", x " << face.x * 31;
      }
    }
  }
}

// A bare node accepts each window, so the boxes reveal the layers: a box is 8 / layer width wide.
// At a factor of 0.8 the widths are truncated, 40.96 to 40. The layer after 10 would be 8 wide but
// only 6 high, so the height ends the series.
TEST(Scan, ScalesFallByTheFactorWhileAWindowFits) {
  Rig rig(draftWith({{}}));
  const auto widthsScanned = [&](float minScale, float factor, float start) {
    std::set<long> widths;
    for (const auto& face : rig.find(GrayPicture(64, 48), minScale, factor, start)) {
      widths.insert(std::lround(kSide / face.width));
    }
    return widths;
  };
  EXPECT_THAT(widthsScanned(0, 0.8f, 1), ElementsAre(10, 13, 16, 20, 26, 32, 40, 51, 64));
  // A start above 1 does not enlarge the picture. The next scale after 0.5 would be 0.25, below
  // the minimum of 0.3.
  EXPECT_THAT(widthsScanned(0.3f, 0.5f, 2), ElementsAre(32, 64));
  EXPECT_THAT(widthsScanned(0, 0.4997f, 0.5f), ElementsAre(16, 32)) << "0.2498 counts as an octave";
  EXPECT_THAT(widthsScanned(0, 0.8f, 0.1f), ElementsAre());
}

// The scales are 0.75, 0.375 and 0.1875. Each is expected to come from the picture halved as often
// as possible while still larger than the layer, then reduced by 0.75, with the results in order
// of falling scale.
TEST(Scan, EachLayerIsResampledFromItsOctave) {
  const GrayPicture picture = noise(64, 48);
  Rig rig(fingerprint(true));
  const auto scoresOf = [](const Faces& faces) {
    std::vector<int32_t> scores;
    for (const FaceDetectionResult& face : faces) scores.push_back(face.score);
    return scores;
  };
  const GrayPicture half = picture.scaled(0.5f);
  // Halved from the half, not reduced to a quarter in one go, since the two ways need not give the
  // same pixels.
  const GrayPicture quarter = half.scaled(0.5f);
  Faces expected;
  for (const GrayPicture& layer :
       {picture.scaled(0.75f), half.scaled(0.75f), quarter.scaled(0.75f)}) {
    const Faces faces = rig.find(layer);
    expected.insert(expected.end(), faces.begin(), faces.end());
  }
  EXPECT_EQ(scoresOf(rig.find(picture, 0, 0.5f, 0.75f)), scoresOf(expected));
}

// The table is in degrees and the detector reports radians. The picture is as large as the window,
// so the single box covers it fully, from 0 to 1 on both axes.
TEST(Scan, ADetectionCarriesTheDirectionOfItsLabel) {
  constexpr float kDegree = 3.14159265f / 180;
  const struct {
    int32_t label;
    float roll, pitch, yaw;
  } cases[] = {{1, 0, 0, 0},
               {17, 20, 0, 36.2425f},
               {37, -20, -61.05f, -36.2425f},
               {75, -40, 96.25f, -77.5f}};
  for (const auto& c : cases) {
    const Faces faces =
        Rig(draftWith({{.label = c.label, .endThreshold = 9}})).find(GrayPicture(kSide, kSide));
    EXPECT_THAT(faces, ElementsAre(FieldsAre(0, 0, 1, 1, FloatNear(c.roll * kDegree, 1e-5f),
                                             FloatNear(c.pitch * kDegree, 1e-5f),
                                             FloatNear(c.yaw * kDegree, 1e-5f), 9, c.label, 9, 1)));
  }
}

// Accepts a window whose pixel (4, 4) is brighter than its corner: 100 above 50, 300 above 200.
DictionaryDraft spotFinder() {
  // A difference of 50 or less earns nothing and 0 is below the rejection threshold of 100, so
  // other windows are dropped. The votes add up: above 200 the score is 100 + 200.
  return draftWith({{.records = {{{4 * kSide + 4, 0}, {100, 200, 50, 200, 100}}}}});
}

// A spot at (x, y) is accepted by the window that starts at (x - 4, y - 4), so at full scale the
// three spots give windows at columns 8, 10 and 40. The first two share six of their eight
// columns.
GrayPicture spots() {
  GrayPicture picture(64, 32);
  picture.row(12)[12] = 255;
  picture.row(12)[14] = 60;
  picture.row(20)[44] = 60;
  return picture;
}

// The left edge in pixels, the score and the count.
auto isFace(float x, int32_t score, int32_t count) {
  return testing::AllOf(testing::Field(&FaceDetectionResult::x, FloatNear(x / 64, 1e-4f)),
                        testing::Field(&FaceDetectionResult::score, score),
                        testing::Field(&FaceDetectionResult::count, count));
}

TEST(Stabilizing, KeepsOrMergesTheBestOfOverlappingWindows) {
  EXPECT_THAT(Rig(spotFinder()).find(spots()),
              ElementsAre(isFace(8, 300, 1), isFace(10, 100, 1), isFace(40, 100, 1)));
  EXPECT_THAT(Rig(spotFinder(), StabilizeMode::None).find(spots()),
              ElementsAre(isFace(8, 300, 1), isFace(40, 100, 1)));
  // Each survivor meets its own copy too: (300 * 8 + 300 * 8 + 100 * 10) / 700.
  EXPECT_THAT(Rig(spotFinder(), StabilizeMode::MergeResult).find(spots()),
              ElementsAre(isFace(5800.0f / 700, 300, 3), isFace(40, 100, 2)));
}

// Column 33 is the brighter spot, but its window starts at 29, which the scan steps over; it meets
// only the window at 28. The local search starts from that one and has to reach the score of 300,
// with the box centred near (33, 12).
TEST(Stabilizing, TheLocalSearchFindsABetterWindowBetweenTheGridLines) {
  GrayPicture picture(64, 32);
  picture.row(12)[32] = 60;
  picture.row(12)[33] = 255;
  EXPECT_THAT(Rig(spotFinder(), StabilizeMode::None).find(picture),
              ElementsAre(isFace(28, 100, 1)));

  const Faces faces = Rig(spotFinder(), StabilizeMode::LocalSearchMerge).find(picture);
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_EQ(faces[0].score, 300);
  EXPECT_GT(faces[0].count, 3) << "itself twice, its neighbour, and a smaller scale";
  EXPECT_NEAR((faces[0].x + faces[0].width / 2) * 64, 33, 0.75);
  EXPECT_NEAR((faces[0].y + faces[0].height / 2) * 32, 12, 0.75);
}

TEST(Stabilizing, TheBiasCountsFromTheLeastThatALeafAccepts) {
  DictionaryDraft draft = spotFinder();
  draft.nodes[0].endThreshold = 5000;
  draft.scoreScale = 400;
  Rig rig(draft, StabilizeMode::None);
  rig.detector.SetEndThresholdBias(0.5f);
  EXPECT_THAT(rig.find(spots()), ElementsAre(isFace(8, 5300, 1)));
  rig.detector.SetEndThresholdBias(0.502f);
  EXPECT_THAT(rig.find(spots()), ElementsAre());
}

// Three windows match but there is room for two, so the one at 40, last in scan order, is lost.
// The second run finds the same two, which shows that the first gave its room back.
TEST(Detector, AFullPoolDropsLaterDetections) {
  Rig rig(spotFinder());
  ASSERT_TRUE(rig.detector.AllocateMemory(64, 32, kSide, 2));
  for (int run = 0; run < 2; ++run) {
    EXPECT_THAT(rig.find(spots()), ElementsAre(isFace(8, 300, 1), isFace(10, 100, 1)));
  }
}

TEST(Detector, FindsNothingWhenMisused) {
  const GrayPicture picture(16, 16);
  // Applies one change to a detector that would otherwise find something, so an empty result can
  // be put down to that change.
  const auto findsAfter = [&](void (*change)(PixDifTreeDetector&)) {
    Rig rig(draftWith({{}}), StabilizeMode::LocalSearchMerge);
    change(rig.detector);
    return !rig.find(picture).empty();
  };
  EXPECT_TRUE(findsAfter([](auto& detector) { detector.AllocateMemory(16, 16, kSide, 99); }));
  EXPECT_FALSE(findsAfter([](auto& detector) { detector.AllocateMemory(15, 16, kSide, 99); }));
  EXPECT_FALSE(findsAfter([](auto& detector) { detector.AllocateMemory(16, 15, kSide, 99); }));
  EXPECT_FALSE(findsAfter([](auto& detector) { detector.AllocateMemory(16, 16, kSide - 1, 99); }));
  EXPECT_FALSE(
      findsAfter([](auto& detector) { detector.AllocateMemory(INT32_MAX, INT32_MAX, kSide, 99); }));
  EXPECT_FALSE(findsAfter([](auto& detector) { detector.DeallocateMemory(); }));
  EXPECT_FALSE(findsAfter([](auto& detector) { detector.AttachData(nullptr); }));
  EXPECT_FALSE(findsAfter([](auto& detector) { detector.setSteps(0, 2); }));
  EXPECT_FALSE(findsAfter([](auto& detector) { detector.setSteps(2, -1); }));

  Rig rig(draftWith({{}}));
  // A usable factor lies strictly between 0 and 1. With the others the scale would not shrink step
  // by step, and the minimum scale of 0 would not stop it.
  for (const float factor : {0.0f, 1.0f, 1.5f, -0.5f, NAN}) {
    EXPECT_THAT(rig.find(picture, 0, factor), ElementsAre()) << factor;
  }
}

// The Rig already has buffers when the new request fails. They must be gone afterwards, so that a
// search finds nothing instead of running on buffers of the earlier size.
TEST(Detector, IsLeftWithoutBuffersWhenMemoryRunsOut) {
  Rig rig(spotFinder());
  tessaro::test::failEachAllocation([&] { return rig.detector.AllocateMemory(64, 32, kSide, 9); },
                                    [&](bool allocated, bool outOfMemory) {
                                      EXPECT_EQ(allocated, !outOfMemory);
                                      EXPECT_EQ(rig.find(spots()).empty(), outOfMemory);
                                    });
}

}  // namespace
}  // namespace kvintcore_VA
