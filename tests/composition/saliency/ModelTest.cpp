/*
 * Checks the saliency model from its settings down to single filters, against hand-computed values
 * or a second calculation. The Model fixture sets fields of `params`, calls init() to set up and
 * run() to go on to the map, then reads the map through the getters or the channel pictures from
 * dump files in a temporary folder. WeightLearningFlag chooses between two roads through the
 * model, and several tests take both. The plain tests at the end call conversions, reductions and
 * normalisations directly on small arrays, where truncation decides the expected digits. A model
 * computes once for each set-up, so another map needs another init().
 */
#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <numeric>

#include "composition/saliency/ParamIO.h"
#include "composition/saliency/VisualAttention.h"
#include "support/AllocationFailure.h"
#include "support/Capture.h"
#include "support/Files.h"
#include "support/Scene.h"

namespace tessaro {
namespace {

using test::Rgb;
using test::Scene;
using testing::Each;
using testing::ElementsAre;
using testing::FloatNear;
using testing::HasSubstr;
using Switch = bool ParamVA::*;

constexpr Rgb kGray{128, 128, 128};
// enableOnly() touches just the switches in this list. A channel that is not listed would keep its
// default and join tests meant for a single one.
constexpr Switch kChannels[] = {&ParamVA::FeatureIntensity, &ParamVA::FeatureIntensityY,
                                &ParamVA::FeatureColorRGB,  &ParamVA::FeatureColorCrCb,
                                &ParamVA::FeatureOriGabor,  &ParamVA::FeatureOriEdge,
                                &ParamVA::FeatureFace};

// Takes a copy, so that a map can still be compared after the model has run again.
Bytes bytesOf(const ImagePlane& map) { return {map.samples().begin(), map.samples().end()}; }

// The plane works on the vector's own memory, which is how tests see results in the vector. The
// vector must outlive the plane and must not reallocate; assigning as many elements as before
// keeps its storage.
template <typename Sample>
BasicImagePlane<Sample> planeOver(std::vector<Sample>& samples, int width) {
  const int height = samples.size() / width;
  BasicImagePlane<Sample> plane;
  plane.iInit(width, height, samples.data(), width, height, 0, 0);
  return plane;
}

// The map of this scene is 12 x 8, and the box covers its columns and rows 2 to 4.
Scene smallScene() { return Scene(96, 64, kGray).box({16, 16, 24, 24}, {250, 40, 40}).speckle(9); }

class Model : public testing::Test {
 protected:
  // With a null member pointer no channel matches, and all of them are switched off.
  void enableOnly(Switch channel) {
    for (const Switch other : kChannels) params.*other = other == channel;
  }

  // `picture` ends with this call although the map is computed later, so the tests rely on iInit
  // taking what it needs from it.
  int init(const Scene& scene) {
    const MIPlane picture = scene.picture();
    return model.iInit(&picture, &params);
  }

  // A failed set-up is returned as it is, so callers see one status for both steps.
  int run(const Scene& scene) {
    const int status = init(scene);
    return status != kSaliencyOk ? status : model.iCreateSaliency(&detector, &faces);
  }

  // Needs a successful run before it. The map belongs to the model.
  const ImagePlane& saliency() {
    const ImagePlane* map = nullptr;
    EXPECT_EQ(model.iGetSaliencyMap(&map), kSaliencyOk);
    return *map;
  }

  // Whether the brightest sample of the map of a scene that is 8 times its size touches `rect`.
  bool peaksAt(nib_Rect rect) {
    const Bytes map = bytesOf(saliency());
    const int peak = std::max_element(map.begin(), map.end()) - map.begin();
    // A sample stands for 8 x 8 pixels and may just touch the rectangle. For an object from 160 to
    // 202, columns 19 (pixels 152 to 160) to 25 (from 200) are accepted. This slack allows for the
    // coarse levels, which move a peak slightly.
    const int x = peak % saliency().width() * 8, y = peak / saliency().width() * 8;
    return x + 8 >= rect.x && x <= rect.x + rect.width && y + 8 >= rect.y &&
           y <= rect.y + rect.height;
  }

  void dumpEverything() {
    params.OutputDebugDump = true;
    params.outputPath = dir.pathOf("d");
  }

  // The samples of a dumped PGM file.
  Bytes dumped(const std::string& name) {
    const std::string file = test::readFile(dir.pathOf("d_" + name + ".pgm"));
    // The samples begin right after the last header line of a PGM file, "255", found together with
    // both its line ends, 5 characters in all.
    return test::bytesOf(file.substr(file.find("\n255\n") + 5));
  }

  // Members are destroyed in reverse order, so the model goes before the settings, detector and
  // faces whose addresses it was given, and the folder goes last.
  test::TempDir dir;
  ParamMem params;
  VisualAttention::FaceDetector detector;
  VisualAttention::FaceList faces;
  VisualAttention model;
};

TEST_F(Model, EachChannelAloneAnswersToItsOwnContrast) {
  // Beside each object lies a decoy that stands out in another way only.
  constexpr nib_Rect kAll{0, 0, 256, 192}, kObject{160, 104, 42, 42}, kDecoy{48, 40, 42, 42};
  // The decoy (191, 115, 78) has a mean of exactly 128, the level of the ground, and a luma only
  // about 5 above it, so it stands out by colour while the object stands out by 32 levels of
  // brightness.
  const Scene bright =
      Scene(256, 192, kGray).box(kObject, {160, 160, 160}).box(kDecoy, {191, 115, 78});
  // Here the decoy is the brightest thing in the scene but has no colour, so it must not draw the
  // colour channels.
  const Scene red =
      Scene(256, 192, kGray).box(kObject, {191, 100, 100}).box(kDecoy, {255, 255, 255});
  const Scene turned = Scene(256, 192, kGray).stripes(kAll, false).stripes(kObject, true);
  const std::pair<Switch, const Scene*> cases[] = {
      {&ParamVA::FeatureIntensity, &bright}, {&ParamVA::FeatureIntensityY, &bright},
      {&ParamVA::FeatureColorRGB, &red},     {&ParamVA::FeatureColorCrCb, &red},
      {&ParamVA::FeatureOriGabor, &turned},  {&ParamVA::FeatureOriEdge, &turned}};
  for (const bool learned : {true, false}) {
    // The second round also takes the other choice of every filter.
    params.WeightLearningFlag = params.NormReductionFlag = learned;
    params.PyramidNumTap = learned ? 2 : 6;
    params.EdgeAlgo = learned ? kEdgeGaborReduction : kEdgeSobelRoberts;
    for (const auto& c : cases) {
      enableOnly(c.first);
      ASSERT_EQ(run(*c.second), kSaliencyOk);
      EXPECT_TRUE(peaksAt(kObject)) << "case " << &c - cases << ", learned " << learned;
    }
  }
}

// The second pixel gives (200 - 100) / 200 = 0.5 for red-green and (50 - 100) / 200 = -0.25 for
// blue-yellow, which around a middle of 127.5 become 191 and 95. The first has the same
// proportions at a tenth of the brightness, yet comes out neutral at 127: very dark pixels are
// given no colour. Intensity is the truncated mean, 35 / 3 = 11 and 350 / 3 = 116.
TEST_F(Model, ChannelPicturesFollowTheirFormulas) {
  dumpEverything();
  enableOnly(&ParamVA::FeatureColorRGB);
  params.FeatureIntensity = true;
  ASSERT_EQ(init(Scene(2, 1, {20, 10, 5}).box({1, 0, 1, 1}, {200, 100, 50})), kSaliencyOk);
  EXPECT_EQ(model.iCreateColorCrCb(), kNoColorSource);
  EXPECT_EQ(model.iCreateIntensityY(), kNoIntensitySource);
  EXPECT_EQ(model.iCreateOriGabor(), kNoOrientationSource);
  EXPECT_EQ(model.iCreateOriEdge(0), kNoOrientationSource);
  // The run ends without a result on such a tiny picture, but the channel pictures read below have
  // been written all the same.
  EXPECT_EQ(model.iCreateSaliency(), kNoGradientMap);
  EXPECT_THAT(dumped("intensity_in"), ElementsAre(11, 116));
  EXPECT_THAT(dumped("color_rg_in"), ElementsAre(127, 191));
  EXPECT_THAT(dumped("color_by_in"), ElementsAre(127, 95));
}

TEST_F(Model, OrientationsZeroAndTwoAreHorizontalAndVertical) {
  dumpEverything();
  params.FeatureOriGabor = true;
  const Scene scene =
      Scene(64, 32, kGray).stripes({0, 0, 32, 32}, false).stripes({32, 0, 32, 32}, true);
  // Each half has 32 x 32 = 1024 samples, so the result is the mean of the left half minus that of
  // the right. Dump names count from 1: orientation 0 is file 1 and orientation 2 is file 3.
  const auto leftOverRight = [&](const std::string& name) {
    const Bytes picture = dumped(name);
    int balance = 0;
    for (size_t i = 0; i < picture.size(); ++i) balance += i % 64 < 32 ? picture[i] : -picture[i];
    return balance / 1024;
  };
  for (const EdgeAlgorithm algorithm : {kEdgeSobelRoberts, kEdgeGaborReduction}) {
    params.EdgeAlgo = algorithm;
    ASSERT_EQ(run(scene), kSaliencyOk);
    for (const std::string channel : {"oriedge", "origabor"}) {
      EXPECT_GT(leftOverRight(channel + "1_in"), 50) << channel << algorithm;
      EXPECT_LT(leftOverRight(channel + "3_in"), -50) << channel << algorithm;
    }
  }
}

TEST_F(Model, PaintsTheGivenFacesByScoreAndOnlyInsideThePicture) {
  enableOnly(&ParamVA::FeatureFace);
  dumpEverything();
  params.SalRectFlag = false;
  detector.AllocateMemory(8, 1, 20, 8);
  faces = detector.CreateEmptyResultHolder();
  // In pixels the first face runs from -2 to 4 and is cut to 0 to 4. With a scale of 100 a score
  // counts 0.68 a point: 300 gives 204, 75 gives 51, and 9000 is held at 255. The second face
  // covers pixels 3 and 4, but pixel 3 keeps the stronger 204. The last has a width that no
  // integer can hold and must still end at the edge.
  faces.push_back({.x = -0.25f, .y = -1, .width = 0.75f, .height = 3, .score = 300});
  faces.push_back({.x = 0.375f, .y = 0, .width = 0.25f, .height = 1, .score = 75});
  faces.push_back({.x = 0.875f, .y = 0, .width = 1e30f, .height = 1, .score = 9000});
  // Faces alone are not enough: the detector has no dictionary attached yet, so there is no score
  // scale.
  EXPECT_EQ(run(Scene(8, 1, kGray)), kModelSetupFailed);

  kvintcore_VA::PixDifTreeData dictionary;
  dictionary.scoreScale = 100;
  detector.AttachData(&dictionary);
  test::Capture printed(stdout);
  EXPECT_EQ(run(Scene(8, 1, kGray)), kSaliencyOk);
  EXPECT_THAT(printed.take(), HasSubstr("Map X[   0-   4] Y[   0-   1] Score[ 204.000]\n"));
  EXPECT_THAT(dumped("facemap_in"), ElementsAre(204, 204, 204, 204, 51, 0, 0, 255));
}

// Three stages: no detector at all fails in the run, a data file that does not exist fails already
// in the set-up, and a proper file lets the model search by itself.
TEST_F(Model, LooksForFacesItselfOnlyWithADetectorOfItsOwn) {
  constexpr nib_Rect kSpot{60, 24, 16, 16};
  const Scene scene = Scene(96, 64, {0, 0, 0}).box(kSpot, kGray);
  enableOnly(&ParamVA::FeatureFace);
  ASSERT_EQ(init(scene), kSaliencyOk);
  EXPECT_EQ(model.iCreateSaliency(), kModelSetupFailed);

  params.FaceDetectionCallFlag = params.FaceLoadDataFlag = true;
  params.FaceDatafile = dir.pathOf("spots");
  EXPECT_EQ(init(scene), kModelSetupFailed);

  // One learner, to which a window is a face when its middle is brighter than its corner.
  ByteWriter file;
  file.text("PD30");
  for (const int32_t word : {1, 1000, 0, 0, 0, 1, -1, 0, 0, 8, 20, 20, 1, 0}) {
    // The file holds numbers in the byte order of the machine that reads it, hence native writes
    // throughout.
    file.write(word, std::endian::native);
  }
  for (const int half : {210, 0, 5000, 0, 100, 0}) file.write<int16_t>(half, std::endian::native);
  dir.write("spots", file.write(1, std::endian::native).data());
  params.OutputDebugInfo = true;
  params.FaceScale = 0.1f;
  // The set-up is repeated for each road, which also loads the file again.
  for (const bool learned : {true, false}) {
    params.WeightLearningFlag = learned;
    test::Capture printed(stdout);
    ASSERT_EQ(init(scene), kSaliencyOk);
    EXPECT_EQ(model.iCreateSaliency(), kSaliencyOk);
    EXPECT_THAT(
        printed.take(),
        HasSubstr("# step 2, scale 0.100000, thresh 3.000000, STABILIZE_LOCAL_SEARCH_MERGE\n"));
    EXPECT_TRUE(peaksAt(kSpot));
  }
}

// A picture of 1000 x 100 keeps its size, however wide. One of 101 x 1000 is halved twice,
// rounding up: 101, 51, 26 and 1000, 500, 250. Between the levels sizes round down instead, 26,
// 13, 6, 3, 1, but never below 1, so level 6 is 1 x 3.
TEST_F(Model, HalvesThePictureByItsHeightAlone) {
  params.OutputDebugInfo = true;
  const auto levelsOf = [&](int width, int height) {
    test::Capture printed(stdout);
    EXPECT_EQ(init(Scene(width, height, kGray)), kSaliencyOk);
    return printed.take();
  };
  EXPECT_THAT(levelsOf(1000, 100), HasSubstr("Pyramid Size:\nLevel0: W1000 x H100\n"));
  EXPECT_THAT(levelsOf(101, 1000),
              HasSubstr("Level0: W26 x H250\nLevel1: W13 x H125\nLevel2: W6 x"));
  EXPECT_THAT(levelsOf(101, 1000), HasSubstr("Level6: W1 x H3\n"));
  params.ImgFixFlag = true;
  EXPECT_THAT(levelsOf(30, 100), HasSubstr("Level0: W64 x H64\n"));
}

TEST_F(Model, RefusesSettingsThatItCannotFollow) {
  const std::pair<int32_t ParamVA::*, int32_t> cases[] = {
      {&ParamVA::NumPyramid, 6},         {&ParamVA::CSSaliencyMapLevel, 7},
      {&ParamVA::CSSaliencyMapLevel, 0}, {&ParamVA::CSCenterLevelFrom, -1},
      {&ParamVA::CSCenterLevelTo, 2},    {&ParamVA::CSDiffLevelFrom, INT32_MIN},
      {&ParamVA::NumCSMap, 6},           {&ParamVA::NumCSMap, -2},
      {&ParamVA::WeightNumCS, 4},        {&ParamVA::ImgMaxSize, 0},
      {&ParamVA::FaceImgMaxSize, 0}};
  for (const auto& c : cases) {
    // Starts from the defaults again, so that each case has a single bad value and cannot fail
    // because of an earlier one.
    params = ParamMem();
    params.*c.first = c.second;
    EXPECT_EQ(init(smallScene()), kModelSetupFailed) << "case " << &c - cases;
    // After a refused set-up the model must not compute with what an earlier one left behind.
    EXPECT_EQ(model.iCreateSaliency(&detector, &faces), kModelNotReady);
  }
  params = ParamMem();
  MIPlane subsampled;
  subsampled.iInit(64, 64, kChroma420);
  EXPECT_EQ(model.iInit(&subsampled, &params), kModelSetupFailed);
  params.PyramidNumTap = 4;
  EXPECT_EQ(run(smallScene()), kBadReduction);
  enableOnly(nullptr);
  // With every channel off there is nothing to compute, and the set-up says so.
  EXPECT_EQ(init(smallScene()), kModelSetupFailed);
}

TEST_F(Model, RunsOnceAndHandsOutTheMapsThatWereAskedFor) {
  std::span<const ImagePlane> features, conspicuity;
  std::span<const std::vector<ImagePlane>> cs;
  for (const Switch channel : kChannels) params.*channel = true;
  for (const bool learned : {true, false}) {
    params.WeightLearningFlag = learned;
    ASSERT_EQ(run(smallScene()), kSaliencyOk);
    // A second run without a new set-up is refused.
    EXPECT_EQ(model.iCreateSaliency(&detector, &faces), kModelNotReady);
    // The statuses are combined with a bitwise or, which is 0 only if both are kSaliencyOk.
    ASSERT_EQ(model.iGetFeatureMap(&features) | model.iGetConspicuityMap(&conspicuity), 0);
    // One each for intensity, luma and faces, two for each colour channel, and four orientations
    // for each of the two orientation channels: 3 + 4 + 8 = 15.
    ASSERT_EQ(features.size(), 15u);
    ASSERT_EQ(conspicuity.size(), 7u);
    // The red box, in the map of the red-green and blue-yellow channel.
    EXPECT_GT(conspicuity[2].row(3)[3], conspicuity[2].row(5)[9] + 100);
  }

  // The plain road works without these, though it reads weights and maps that they stand for.
  const Bytes expected = bytesOf(saliency());
  params.OutputCSMap = params.OutputFeatureMap = params.OutputConspicuityMap = false;
  params.SalRectFlag = false;
  params.WeightNumCS = 1;
  ASSERT_EQ(run(smallScene()), kSaliencyOk);
  EXPECT_EQ(bytesOf(saliency()), expected);
  const ImagePlane* map = nullptr;
  // A value that no count can have. With SalRectFlag off the getter succeeds without touching its
  // outputs, which is also why it can be given a null table.
  int count = -7;
  EXPECT_EQ(model.iGetCSMap(&cs), kNoCSMaps);
  EXPECT_EQ(model.iGetFeatureMap(&features), kNoFeatureMaps);
  EXPECT_EQ(model.iGetConspicuityMap(&conspicuity), kNoConspicuityMaps);
  EXPECT_EQ(model.iGetGradientSaliencyMap(&map), kNoGradientMap);
  EXPECT_EQ(model.iGetSaliencyRect(&count, nullptr), kSaliencyOk);
  EXPECT_EQ(count, -7);
  // Changed after the run and without another iInit, yet the getter notices. The model keeps
  // reading the caller's settings, which must therefore live as long as it is in use.
  params.SalRectThreshMode = kThresholdGiven;
  EXPECT_EQ(model.iGetSaliencyRect(&count, nullptr), kSegmentationFailed);
  model.vReset();
  EXPECT_EQ(model.iGetSaliencyMap(&map), kNoSaliencyMap);
}

// Repeats the calculation in double precision from the centre-surround maps that the model hands
// out. Each sample is weighted and squashed, the five results of a feature are summed, weighted
// and squashed again, and the sum over both features goes through a last sigmoid. Only the final
// stretch to 0 to 255 makes the two maps comparable.
TEST_F(Model, TheLearnedRoadIsTwoLayersOfSigmoids) {
  enableOnly(&ParamVA::FeatureColorCrCb);
  const double csWeights[][5] = {{0.200849, 0.180316, 0.177607, 0.277317, 0.38064},
                                 {0.168938, 0.132461, 0.147813, 0.187422, 0.27524}};
  const double mapWeights[] = {0.262262, 0.231684};
  const auto sigmoid = [](double x) { return 1.716 * std::tanh(2 * x / 3); };
  // Off the grid only the last truncation is left; the table rounds at every unit.
  for (const auto& [step, tolerance] : {std::pair{0, 1}, {128, 8}}) {
    params.SigmoidApxStep = step;
    ASSERT_EQ(run(smallScene()), kSaliencyOk);
    std::span<const std::vector<ImagePlane>> cs;
    ASSERT_EQ(model.iGetCSMap(&cs), kSaliencyOk);
    const Bytes map = bytesOf(saliency());
    std::vector<double> expected(map.size());
    for (size_t i = 0; i < map.size(); ++i) {
      for (int f = 0; f < 2; ++f) {
        double hidden = 0;
        // Indexes the whole map from its first row, which works because the rows follow each other
        // without gaps.
        for (int m = 0; m < 5; ++m) hidden += sigmoid(cs[f][m].row(0)[i] / 255.0 * csWeights[f][m]);
        expected[i] += sigmoid(hidden * mapWeights[f]);
      }
      expected[i] = sigmoid(expected[i] * 1.242401);
    }
    const auto [low, high] = std::ranges::minmax(expected);
    for (size_t i = 0; i < map.size(); ++i) {
      EXPECT_NEAR(map[i], (expected[i] - low) / (high - low) * 255, tolerance);
    }
  }
}

TEST_F(Model, FadesTheBorderAndTakesTheGradientOfTheMap) {
  dumpEverything();
  enableOnly(&ParamVA::FeatureIntensity);
  params.NumCSMap = 1;
  // Centre level 0 keeps the map at the full 60 x 10, so positions in the dumps are pixels of the
  // scene.
  params.CSCenterLevelFrom = params.CSSaliencyMapLevel = 0;
  // Level 3 is one row high, so its first sample, which is black, is the whole surround.
  ASSERT_EQ(run(Scene(60, 10, {200, 200, 200}).box({0, 0, 8, 10}, {0, 0, 0})), kSaliencyOk);
  const Bytes faded = dumped("CS1_1_4_bdr");
  const auto endOfRow = [&](int y) { return Bytes(&faded[y * 60 + 56], &faded[y * 60 + 59] + 1); };
  // The contrast is 200 everywhere here. Towards an edge the last samples are scaled by 3/4, 2/4
  // and 1/4, and both directions multiply. Row 5 is far enough from the top and bottom to show the
  // columns alone; row 0 has a further 1/4, giving 50, 37, 25, 12; row 8, one above the last, has
  // 2/4.
  EXPECT_THAT(endOfRow(0), ElementsAre(50, 37, 25, 12));
  EXPECT_THAT(endOfRow(5), ElementsAre(200, 150, 100, 50));
  EXPECT_THAT(endOfRow(8), ElementsAre(100, 75, 50, 25));

  const Bytes map = bytesOf(saliency()), across = dumped("gradcolumn"), down = dumped("gradline");
  // Inside the map the gradient is half the difference of the two neighbours. At an edge, where
  // one is missing, it is the full difference to the other. The operands are ordered to give a
  // positive number, since a gradient is stored without its sign.
  EXPECT_EQ(across[5 * 60 + 8], (map[5 * 60 + 9] - map[5 * 60 + 7]) / 2);
  EXPECT_EQ(across[5 * 60 + 59], map[5 * 60 + 58] - map[5 * 60 + 59]);
  EXPECT_EQ(down[30], map[60 + 30] - map[30]);
  Bytes sum(map.size());
  // Adding two bytes can pass 255, so the sum is held there before it is stretched; letting it
  // wrap would turn the strongest edges dark.
  std::transform(across.begin(), across.end(), down.begin(), sum.begin(),
                 [](int a, int b) { return std::min(a + b, 255); });
  model.iNormalizeLinearChar(sum.data(), sum.size());
  EXPECT_EQ(dumped("gradsalmap"), sum);
}

TEST_F(Model, RawDumpsAppendAndEndTheRunWhenTheyFail) {
  const std::string path = dir.pathOf("raw");
  const uint8_t bytes[] = {'a', 'b'};
  // Appending needs a file that already exists. The next two calls create it with "ab" and append
  // one byte, hence "aba".
  EXPECT_EQ(model.iDebugDump(path.c_str(), bytes, 2, true), kDumpNotWritten);
  EXPECT_EQ(model.iDebugDump(path.c_str(), bytes, 2, false), kSaliencyOk);
  EXPECT_EQ(model.iDebugDump(path.c_str(), bytes, 1, true), kSaliencyOk);
  EXPECT_EQ(test::readFile(path), "aba");
  // This Linux device opens normally and fails on writing, so the error shows only if the write
  // itself is checked.
  EXPECT_EQ(model.iDebugDump("/dev/full", bytes, 2, false), kDumpNotWritten);

  dumpEverything();
  // A picture dump that cannot be written is passed over and the run succeeds. A raw dump that
  // cannot be written, as for DOG1_inh below, ends the run.
  std::filesystem::create_directory(dir.pathOf("d_fmap1.pgm"));
  EXPECT_EQ(run(smallScene()), kSaliencyOk);
  std::filesystem::create_directory(dir.pathOf("d_DOG1_inh"));
  params.NormReductionFlag = false;
  EXPECT_EQ(run(smallScene()), kDumpNotWritten);
}

// The picture is made before the failures begin, so only allocations of iInit are made to fail.
// Each failure must surface as one of the three set-up statuses, and the one model is set up again
// after every failed attempt.
TEST_F(Model, SetUpReportsEveryAllocationThatFails) {
  params.FeatureOriGabor = true;
  const MIPlane picture = Scene(16, 16, kGray).picture();
  const auto check = [](int status, bool failed) {
    EXPECT_EQ(status != kSaliencyOk, failed);
    EXPECT_THAT(status,
                testing::AnyOf(0, kModelSetupFailed, kPlaneInitFailed, kSegmenterSetupFailed));
  };
  test::Capture printed(stdout);  // the filter bank complains there
  test::failEachAllocation([&] { return model.iInit(&picture, &params); }, check);
  printed.take();
}

TEST_F(Model, OverlayTurnsSalientPlacesRed) {
  const Scene scene(1, 1, {100, 100, 100});
  MIPlane picture = scene.picture();
  Bytes map{250}, packed(3);
  const ImagePlane plane = planeOver(map, 1);
  // The overlay needs a model that has been set up, even though picture and map are both given.
  EXPECT_EQ(model.iCreateOverlayImg(&picture, &plane, 3), kModelSetupFailed);
  ASSERT_EQ(init(scene), kSaliencyOk);
  EXPECT_EQ(model.iCreateOverlayImg(&picture, &plane, 3), kSaliencyOk);
  model.iRGB2Interleav(&picture, packed.data());
  EXPECT_THAT(packed, ElementsAre(212, 25, 25));
}

// Luma of (255, 255, 0) is (299 + 587) * 255 / 1000 = 225.93, kept as 225. Losses add up on the
// way back, so a round trip may be off by a level or two, as 200 turning into 198; `back` records
// this and is not expected to equal `rgb`.
TEST(ColorConversion, TruncatesInThousandths) {
  const struct {
    Rgb rgb, ycc, back;
  } cases[] = {{{255, 255, 255}, {255, 128, 128}, {255, 255, 255}},
               {{255, 0, 0}, {76, 85, 255}, {254, 0, 0}},
               {{255, 255, 0}, {225, 1, 148}, {253, 254, 0}},
               {{10, 200, 90}, {130, 106, 42}, {9, 198, 91}}};
  for (const auto& c : cases) {
    MIPlane rgb = Scene(1, 1, c.rgb).picture(), ycc;
    // The target has no size yet. The conversion does not allocate it, so the caller must do so
    // first.
    EXPECT_EQ(VisualAttention::iRGB2YCbCr(&rgb, &ycc), kPictureMismatch);
    ycc.iInit(1, 1, kChroma444);
    ASSERT_EQ(VisualAttention::iRGB2YCbCr(&rgb, &ycc), kSaliencyOk);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(*ycc.pGetImagePlane(i)->row(0), c.ycc[i]);
    ASSERT_EQ(VisualAttention::iYCbCr2RGB(&ycc, &rgb), kSaliencyOk);
    Rgb back;
    VisualAttention::iRGB2Interleav(&rgb, back.data());
    EXPECT_EQ(back, c.back);
  }
}

TEST(Reduction, HalvesRowsAndColumnsAlike) {
  const struct {
    Bytes line, twoTaps, sixTaps;
  } cases[] = {{{7}, {7}, {7}},
               {{5, 8}, {6}, {6}},
               {{0, 100, 0}, {33}, {50}},
               {{5, 6, 7, 8}, {5, 7}, {5, 7}},
               {{10, 20, 30, 40, 250}, {15, 106}, {18, 66}},
               {{0, 0, 0, 255, 0, 0, 0, 0}, {0, 127, 0, 0}, {9, 79, 39, 0}}};
  const VisualAttention model;
  for (const auto& c : cases) {
    // With two taps, a line of odd length puts its last three samples into one: (30 + 40 + 250) /
    // 3 = 106. The six taps are 1, 5, 10, 10, 5, 1, and at the ends the sum is divided by the taps
    // that fall inside. For the single 255 the first output is 255 / 26 = 9, the second 2550 / 32
    // = 79 and the third 1275 / 32 = 39.
    const int length = c.line.size(), half = c.twoTaps.size();
    Bytes x2(half), y2(half), x6(half), y6(half);
    // An output that is not half as long as the input is refused.
    EXPECT_EQ(model.iResizePyramidX2tap(x2.data(), half + 1, c.line.data(), length, 1),
              kBadReduction);
    // The same samples serve as one row for X and as one column for Y, so both directions must
    // give the same numbers.
    model.iResizePyramidX2tap(x2.data(), half, c.line.data(), length, 1);
    model.iResizePyramidY2tap(y2.data(), half, c.line.data(), 1, length);
    model.iResizePyramidX6tap(x6.data(), half, c.line.data(), length, 1);
    model.iResizePyramidY6tap(y6.data(), half, c.line.data(), 1, length);
    EXPECT_THAT((std::array{x2, y2, x6, y6}),
                ElementsAre(c.twoTaps, c.twoTaps, c.sixTaps, c.sixTaps));
  }
}

TEST(Normalization, StretchesToFullScaleAndMakesFlatMapsGray) {
  Bytes bytes{10, 20, 30}, flat{9, 9};
  std::vector<float> floats(3);
  ImagePlane bytePlane = planeOver(bytes, 3), flatPlane = planeOver(flat, 2);
  ImagePlaneFloat floatPlane = planeOver(floats, 3);
  // The planes hold 2 and 3 samples.
  EXPECT_EQ(VisualAttention::iConvertUC2Float(&flatPlane, &floatPlane, true), kMapSizeMismatch);
  VisualAttention::iConvertUC2Float(&bytePlane, &floatPlane, true);
  EXPECT_THAT(floats, ElementsAre(0, 127.5f, 255));
  VisualAttention::iNormalizeLinear(&bytePlane);
  EXPECT_THAT(bytes, ElementsAre(0, 127, 255));
  VisualAttention::iNormalizeLinear(&flatPlane);
  EXPECT_THAT(flat, Each(127));

  // The range is taken as -1 to 0, so -0.75 lies a quarter of the way up: 63.75, cut to 63.
  floats = {-1, -0.5f, -0.75f};
  VisualAttention::iConvertFloat2UC(&floatPlane, &bytePlane, true);
  EXPECT_THAT(bytes, ElementsAre(0, 127, 63)) << "the top of the range is never below 0";
  // Without stretching, samples are simply multiplied by 255.
  floats = {0.25f, 0.5f, 1};
  VisualAttention::iConvertFloat2UC(&floatPlane, &bytePlane, false);
  EXPECT_THAT(bytes, ElementsAre(63, 127, 255));
  // The range is taken as 255 to 435, so 300 lies 45 / 180 of the way up, which is 63.75.
  floats = {300, 345, 435};
  VisualAttention::iNormalizeLinearFloat(floats.data(), 3);
  EXPECT_THAT(floats, ElementsAre(63.75f, 127.5f, 255)) << "the bottom is never above 255";
}

TEST(Normalization, InhibitsByTheSurroundings) {
  VisualAttention model;
  // Sigma is 1 and the radius 1, so the taps add up to 1.5 (1 + 2 exp(-1/2)) / 2.5066 = 1.3243.
  Bytes samples(16, 16);
  samples[5] = 240;
  ImagePlane map = planeOver(samples, 4);
  model.iNormalizeDoGReduction(&map);
  // 30 is the mean of the sixteen samples, (15 * 16 + 240) / 16. For the others 16 minus the same
  // amounts is negative and held at 0, which is why the total below is this one sample.
  EXPECT_EQ(samples[5], 195);  // 240 - 30 * 1.3243 - 5.1
  EXPECT_EQ(std::accumulate(samples.begin(), samples.end(), 0), 195);

  samples.assign(16, 10);
  std::vector<float> blurred(16);
  // The filter passes over rows and columns, so its gain counts twice: 10 * 1.3243 * 1.3243 =
  // 17.539.
  model.iConvGaussianFilter(&map, blurred.data(), 0.25f, 1.5f);
  EXPECT_THAT(blurred, Each(FloatNear(17.539f, 0.001f))) << "no darker at the edges";
  // The excitation is the one tap 0.5 / (0.08 * 2.5066) = 2.4934, taken twice.
  model.iNormalizeDoG(&map);
  EXPECT_THAT(samples, Each(49));  // 10 + 62.17 - 17.54 - 5.1
}

TEST(SigmoidGrid, TruncatesAfterAddingHalfAStep) {
  // 0.3 * 128 + 0.5 = 38.9 is cut to 38, and 38 / 128 = 0.296875. For -0.3 the sum is -37.9, cut
  // towards zero to -37, so the two signs do not mirror each other.
  EXPECT_EQ(VisualAttention::fApproximate(0.3f, 128), 0.296875f);
  EXPECT_EQ(VisualAttention::fApproximate(-0.3f, 128), -0.2890625f);
  EXPECT_EQ(VisualAttention::fApproximate(0.3f, 0), 0.3f);
  EXPECT_EQ(VisualAttention::fApproximateRange(3.7f, 128, -2, 2), 2);
  // With a lower bound of 0 the value comes back unclamped, although it lies above the upper
  // bound.
  EXPECT_EQ(VisualAttention::fApproximateRange(3.5f, 128, 0, 2), 3.5f);
}

}  // namespace
}  // namespace tessaro
