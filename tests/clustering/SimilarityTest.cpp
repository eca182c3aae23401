/*
 * Checks clustering by similarity from the bottom up: distances between two feature records, their
 * mix by the weights of a layer, the cuts between neighbouring photos, and whole runs on a handle.
 * Photos made by greys have known colour distances, so the expected groups can be worked out by
 * hand. Config and clustererFor turn a row of a table into a clusterer ready to run. The later
 * tests cover the choice of a typical photo, progress and cancelling, error reasons and refused
 * configurations.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "clustering/IDC/LayerCuts.h"
#include "clustering/IDC/SimilarityDistance.h"
#include "support/Clusterer.h"

namespace tessaro::clustering {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::FieldsAre;
using testing::Optional;

using Photos = std::vector<_GruvaIdcImageData>;
using SimRows = std::vector<_GruvaIdcSimParam>;
using RepRows = std::vector<_GruvaIdcRepParam>;

// The three weights add up to 1, so three equal distances mix to that same distance.
constexpr _GruvaIdcSimParam kEngineRow{0.29401958f, 0.23262465f, 0.47335577f, 88887};

// With all the weight on the first distance, the threshold is compared directly with the colour
// distances given below.
constexpr _GruvaIdcSimParam byColor(uint32_t threshold) { return {1, 0, 0, threshold}; }

// Photos that differ in nothing but their one grey. A step of 10 is a colour distance of 87322 on
// the common scale, one of 50 is 118184.
Photos greys(std::initializer_list<uint8_t> lightnesses) {
  // A new Random starts the same way in each call, so photos from separate calls also share all
  // their other features. The distance tests rely on this when they compare greys({50}) with
  // greys({60}).
  Random random;
  _ZymMetaSimilarity features = randomFeatures(random);
  features.ncol32 = 1;
  Photos photos;
  for (const uint8_t lightness : lightnesses) {
    // The single colour gets the count of all pixels, so its share of the photo is the whole.
    features.colHist32[0] = {{0, lightness, 128, 128}, features.width * features.height};
    photos.push_back({features, {}});
  }
  return photos;
}

// The defaults form a valid single-layer configuration, so a case names only what it changes. The
// library receives one row count, that of sim; rep therefore needs as many rows whenever it is
// used.
struct Config {
  SimRows sim{kEngineRow};
  _GruvaIdcGroupingMode grouping = kGruvaIdcByThreshold;
  _GruvaIdcSelectingMode selecting = kGruvaIdcSelectFirst;
  RepRows rep{};
  _GruvaIdcClusteringMode clustering = kGruvaIdcBatch;

  _nib_Result applyTo(GruvaIdcParam* param) const {
    GruvaIdcParamSetClusteringMode(param, clustering);
    return GruvaIdcParamSetConfig(param, sim.size(), grouping, sim.data(), selecting, rep.data());
  }
};

// The contents refer to the caller's photos, so these must outlive the clusterer; passing a
// temporary would leave it with dangling pointers.
Clusterer clustererFor(const Config& config, const Photos& photos) {
  Clusterer clusterer = Clusterer::bySimilarity();
  GruvaIdcParam* param = GruvaIdcParamCreate();
  EXPECT_EQ(config.applyTo(param), kNibOk);
  EXPECT_EQ(GruvaSetParam(clusterer.handle(), param), kNibOk);
  GruvaIdcParamDispose(&param);
  clusterer.addPhotos(photos);
  return clusterer;
}

// Runs with a callback that refuses one report, and keeps them all.
struct Progress {
  // -1 is a value that no run reports, so by default nothing is refused. Reports are appended to
  // the list, so each run needs a Progress of its own.
  float refused = -1;
  std::vector<float> seen{};

  _nib_Result run(const Clusterer& clusterer) {
    const auto callback = [](float progress, void* user) {
      auto* self = static_cast<Progress*>(user);
      self->seen.push_back(progress);
      return progress == self->refused ? 0 : 1;
    };
    return GruvaDoClustering(clusterer.handle(), callback, this);
  }
};

TEST(RecordDistances, ReadTheirOwnFields) {
  _ZymMetaSimilarity a = greys({50})[0].similarity;
  _ZymMetaSimilarity b = greys({60})[0].similarity;
  EXPECT_EQ(CalcSimilarityDistanceEMD(&a, &b), 28 * 1024);
  EXPECT_EQ(CalcSimilarityDistanceCEMD(&a, &b), 28 * 1024);
  EXPECT_EQ(CalcSimilarityDistanceSCEMD(&a, &b), 5 * 1024);  // 8 of the 10 are forgiven

  // The first components differ by 99 and must not count; the result of 13 comes from the
  // differences 3, 4 and 13 of the others.
  a.mainColor = {0, 10, 20, 30};
  b.mainColor = {99, 13, 24, 43};
  EXPECT_EQ(CalcSimilarityDistanceMainColor(&a, &b), 13);

  // Swapping the two histograms is like turning the photo by a quarter. One texture distance
  // notices it, the other takes it for the same texture.
  std::swap(b.verHist, b.horHist);
  EXPECT_GT(CalcSimilarityDistanceTexture(&a, &b), 0);
  EXPECT_EQ(CalcSimilarityDistanceRTexture(&a, &b), 0);

  EXPECT_EQ(CalcSimilarityDistanceEdge(&a, &b), 0);
  b.edge = {};
  EXPECT_GT(CalcSimilarityDistanceEdge(&a, &b), 0);
}

TEST(RecordDistances, RefuseRecordsThatNoPhotoHas) {
  const _ZymMetaSimilarity good = greys({50})[0].similarity;
  // 0 and 33 lie just outside the 1 to 32 colours a record can hold, and the largest value would
  // lead far beyond its histogram.
  for (const uint32_t colors : {0u, 33u, UINT32_MAX}) {
    _ZymMetaSimilarity bad = good;
    bad.ncol32 = colors;
    EXPECT_EQ(CalcSimilarityDistanceCEMD(&good, &bad), -1) << colors;
  }
  for (const uint32_t width : {0u, UINT32_MAX}) {
    _ZymMetaSimilarity bad = good;
    bad.width = width;
    // The bad record now comes first, where it came second above, so both arguments are covered.
    EXPECT_EQ(CalcSimilarityDistanceCEMD(&bad, &good), -1) << width;
    EXPECT_EQ(CalcSimilarityDistanceTexture(&bad, &good), -1) << width;
  }
}

TEST(PairDistances, AreScaledAndMixed) {
  const _ZymMetaSimilarity photo = greys({50})[0].similarity;
  // On the common scale a photo is not at distance 0 from itself: these three values are where the
  // scales start for equal features.
  EXPECT_THAT(CalcSimilarity(photo, photo), Optional(FieldsAre(79674, 82463, 67387)));
  // 79674 * 0.29401958 + 82463 * 0.23262465 + 67387 * 0.47335577 is about 74506.67, and the
  // fraction is cut off, not rounded.
  EXPECT_EQ((PairDistances{79674, 82463, 67387}.mixedBy(kEngineRow)), 74506u);
  EXPECT_EQ((PairDistances{90000, 95000, 85000}.mixedBy(kEngineRow)), 88796u);
  EXPECT_EQ((PairDistances{100000, 100000, 100000}.mixedBy(kEngineRow)), 100000u);
}

TEST(LayerCuts, OfAnUpperLayerAreAmongThoseOfTheLayerBelow) {
  // Entry i of the result is the topmost layer that cuts between photos i and i + 1, or 2, the
  // number of layers, for no cut. The lower layer cuts at its largest second distances, 50 and 40,
  // entries 1 and 2. Of these the upper layer takes entry 2, where the first distance is 9. Entry
  // 3 also has a 9, but its 20 makes no cut below, so it stays uncut in both methods.
  const PairDistances pairs[] = {{5, 10, 0}, {1, 50, 0}, {9, 40, 0}, {9, 20, 0}};
  const _GruvaIdcSimParam groups[] = {{1, 0, 0, 2}, {0, 1, 0, 3}};
  EXPECT_THAT(calculateDevidingPointGroupNumBased(pairs, groups), ElementsAre(2, 1, 0, 2));
  const _GruvaIdcSimParam thresholds[] = {{1, 0, 0, 9}, {0, 1, 0, 40}};
  EXPECT_THAT(determineNodeDepthSimilarityBased(pairs, thresholds), ElementsAre(2, 1, 0, 2));
}

TEST(Similarity, GroupsNeighboursThatLookAlike) {
  // The steps are 0, 10, 50, 0 and 10, which gives two equal small distances around one large one.
  const Photos walk = greys({0, 0, 10, 60, 60, 70});
  // A distance equal to the threshold cuts: 87322 joins below 87323 but separates at 87322. By
  // group number, two groups cut at the step of 50; a third has to choose between the two steps of
  // 10, and the earlier one wins. A single photo has no pair to compare, so even an empty record
  // can be grouped.
  const struct {
    Config config;
    Photos photos;
    const char* shape;
  } cases[] = {
      {{}, greys({0, 0, 99, 99, 0}), "(0 1) (2 3) (4)"},
      {{{kEngineRow, kEngineRow}}, {_GruvaIdcImageData{}}, "((0))"},
      {{{byColor(87323)}}, walk, "(0 1 2) (3 4 5)"},
      {{{byColor(100000), byColor(87322)}}, walk, "((0 1) (2)) ((3 4) (5))"},
      {{{byColor(2), byColor(3)}, kGruvaIdcByGroupNumber}, walk, "((0 1) (2)) ((3 4 5))"},
      {{{byColor(1), byColor(6)}, kGruvaIdcByGroupNumber}, walk, "((0) (1) (2) (3) (4) (5))"},
  };
  for (const auto& c : cases) {
    const Clusterer clusterer = clustererFor(c.config, c.photos);
    EXPECT_EQ(clusterer.run(), kNibOk);
    EXPECT_EQ(shapeOf(clusterer.result()), c.shape);
  }
}

TEST(Similarity, KeepsItsContentsUntilTheyAreRemoved) {
  const Photos photos = greys({0, 99, 0});
  Clusterer clusterer = Clusterer::bySimilarity();
  // The photos are passed by reference, and the check of the tail leaf below shows that its data
  // still points to the caller's own object.
  clusterer.addPhotos(photos);
  EXPECT_EQ(clusterer.run(), kNibOk);
  EXPECT_EQ(shapeOf(clusterer.result()), "((0)) ((1)) ((2))");
  EXPECT_EQ(GruvaClusterGetTailLeaf(clusterer.result())->data, &photos[2]);

  EXPECT_EQ(GruvaRemoveContent(clusterer.handle(), 1), kNibOk);
  // Removing an id that is already gone succeeds too. Without photo 1, the equal photos 0 and 2
  // become neighbours and share a group.
  EXPECT_EQ(GruvaRemoveContent(clusterer.handle(), 1), kNibOk);
  EXPECT_EQ(clusterer.run(), kNibOk);
  EXPECT_EQ(shapeOf(clusterer.result()), "((0 2))");

  EXPECT_EQ(GruvaRemoveAllContents(clusterer.handle()), kNibOk);
  // A run without contents fails and must also drop the result of the run before.
  EXPECT_EQ(clusterer.run(), kNibFailed);
  EXPECT_EQ(clusterer.result(), nullptr);
}

// The content ids of the groups of ((0 1 2) (3 4)) ((5 6)), level by level from the bottom.
std::vector<uint32_t> typicalIds(_GruvaIdcSelectingMode mode, const RepRows& rep = {}) {
  // The step of 10 has distance 87322 and cuts only at the lower threshold of 85000; the step of
  // 50 has 118184 and cuts at 100000 as well.
  Photos photos = greys({0, 0, 0, 10, 10, 60, 60});
  const uint8_t scores[][3] = {{9, 1, 0}, {0, 5, 1}, {9, 5, 0}, {0, 0, 0},
                               {1, 2, 3}, {0, 0, 0}, {0, 0, 0}};
  for (size_t i = 0; i < photos.size(); ++i) {
    photos[i].representative = {scores[i][0], scores[i][1], scores[i][2], {}};
  }
  const Clusterer clusterer =
      clustererFor({{byColor(100000), byColor(85000)}, kGruvaIdcByThreshold, mode, rep}, photos);
  EXPECT_EQ(clusterer.run(), kNibOk);
  std::vector<uint32_t> ids;
  // Starts at the group of the first leaf, walks along its level and then climbs to the parent.
  // Three groups, two groups and the root give six ids.
  for (auto* first = GruvaClusterGetHeadLeaf(clusterer.result())->parent; first;
       first = first->parent) {
    for (auto* group = first; group; group = GruvaClusterUtilGetNextOverTree(group)) {
      ids.push_back(group->contentId);
    }
  }
  return ids;
}

TEST(TypicalChild, IsTheFirstOrTheBestByTheWeightsOfItsLayer) {
  EXPECT_THAT(typicalIds(kGruvaIdcSelectFirst), ElementsAre(0, 3, 5, 0, 5, 0));
  // The first row weighs the upper layer and the second the one below. In the bottom group of
  // photos 0 to 2 the second scores are 1, 5, 5, and the tie goes to the earlier photo, 1. One
  // level up, photos 1 and 4 compete by their third scores, 1 against 3, so 4 wins.
  EXPECT_THAT(typicalIds(kGruvaIdcSelectByImage, {{0, 0, 1}, {0, 1, 0}}),
              ElementsAre(1, 4, 5, 4, 5, 4));
  // Now the bottom group compares sums of two scores, 10, 5 and 14, and picks photo 2. The level
  // above weighs the first score alone, 9 against 1, and keeps it.
  EXPECT_THAT(typicalIds(kGruvaIdcSelectByImage, {{1, 0, 0}, {1, 1, 0}}),
              ElementsAre(2, 4, 5, 2, 5, 2));
}

TEST(TypicalChild, IsDrawnOncePerGroupFromTheBottomLevelUp) {
  for (long seed = 0; seed < 8; ++seed) {
    srand48(seed);
    // Mirrors the expected use of the generator: one number per group, reduced by the count of
    // children. Even a group with a single child takes a number, as the draw from ids[2] shows, or
    // later draws would shift.
    const auto draw = [](std::vector<uint32_t> ids) { return ids[lrand48() % ids.size()]; };
    std::vector<uint32_t> ids{draw({0, 1, 2}), draw({3, 4}), draw({5, 6})};
    ids.push_back(draw({ids[0], ids[1]}));
    ids.push_back(draw({ids[2]}));
    ids.push_back(draw({ids[3], ids[4]}));
    // Seeding again lets the run see the same sequence that the expected ids were drawn from.
    srand48(seed);
    EXPECT_EQ(typicalIds(kGruvaIdcSelectRandom), ids);
  }
}

TEST(Similarity, ReportsProgressAndCanBeCancelledAtEveryStage) {
  const Photos photos = greys({0, 50});
  const Clusterer clusterer = clustererFor({}, photos);
  // The outer 0 and 1 frame every run, and refusing that first 0 has no effect by itself. The
  // second 0 and the tens are answers that count: a refusal at 10 still brings the closing 20 of
  // its stage, then nothing but the final 1. At 100 the work is done, so a refusal comes too late
  // to cancel.
  const struct {
    float refused;
    _nib_Result status;
    std::vector<float> seen;
  } cases[] = {
      {0, kNibCancelled, {0, 0, 1}},
      {10, kNibCancelled, {0, 0, 10, 20, 1}},
      {30, kNibCancelled, {0, 0, 10, 30, 40, 1}},
      {50, kNibCancelled, {0, 0, 10, 30, 50, 60, 1}},
      {70, kNibCancelled, {0, 0, 10, 30, 50, 70, 80, 1}},
      {90, kNibCancelled, {0, 0, 10, 30, 50, 70, 90, 100, 1}},
      {100, kNibOk, {0, 0, 10, 30, 50, 70, 90, 100, 1}},
  };
  for (const auto& c : cases) {
    // An ordinary run first provides a result, so that its absence afterwards shows that
    // cancelling has dropped it.
    ASSERT_EQ(clusterer.run(), kNibOk);
    Progress progress{c.refused};
    EXPECT_EQ(progress.run(clusterer), c.status);
    EXPECT_EQ(progress.seen, c.seen);
    EXPECT_EQ(clusterer.result() != nullptr, c.status == kNibOk);
  }
}

TEST(Similarity, FailsWithItsReasonsAndWithoutAResult) {
  const Photos two = greys({0, 50});
  const char* const notStarted = "initializeClutering() failed.\n";
  const char* const notSelected = "selectTypicalContentAll() failed.\n";
  // Reasons are listed from the innermost function outwards. Two photos cannot form three groups,
  // and an empty record fails as soon as it is half of a pair. An infinite weight passes the
  // configuration but turns scores of 0 into NAN, which beats nothing, so no typical child is
  // found.
  const struct {
    Config config;
    Photos photos;
    _nib_Result status;
    std::vector<std::string> reasons;
  } cases[] = {
      {{.clustering = kGruvaIdcSequential},
       two,
       kNibNotImplemented,
       {"not implement sequential mode\n", notStarted}},
      {{}, {}, kNibFailed, {"no contents.\n", notStarted}},
      {{{byColor(3)}, kGruvaIdcByGroupNumber},
       two,
       kNibInvalidArgument,
       {"CheckSimParams() failed.\n", notStarted}},
      {{},
       {two[0], {}},
       kNibFailed,
       {"CalcSimilarity() failed\n", "CalcLayerDistances() failed.\n"}},
      {{.grouping = static_cast<_GruvaIdcGroupingMode>(2)}, two, kNibUnsupported, {}},
      {{.selecting = static_cast<_GruvaIdcSelectingMode>(3)}, two, kNibUnsupported, {notSelected}},
      {{.selecting = kGruvaIdcSelectByImage, .rep = {{INFINITY, 0, 0}}},
       two,
       kNibUnsupported,
       {"(pTypicalChild == NULL)\n", notSelected}},
  };
  // Each case is copied because the reason that ends every list is appended to it here.
  for (auto c : cases) {
    const Clusterer clusterer = clustererFor(c.config, c.photos);
    EXPECT_EQ(clusterer.run(), c.status);
    c.reasons.emplace_back("doClustering() failed.\n");
    EXPECT_THAT(clusterer.errors(), ElementsAreArray(c.reasons));
    EXPECT_EQ(clusterer.result(), nullptr);
  }
}

TEST(SimilarityConfig, IsLeftAloneByInvalidRows) {
  // Weights must be finite, not negative and not all zero: 2 and -1 are refused although they add
  // up to 1. Group numbers start at 1 and may not shrink towards the lower layers. Selecting by
  // image needs weights of its own.
  const Config invalid[] = {
      {SimRows{}},
      {{kEngineRow, {0, 0, 0, 1}}},
      {{{2, -1, 0, 1}}},
      {{{1, 1, NAN, 1}}},
      {{byColor(0)}, kGruvaIdcByGroupNumber},
      {{byColor(3), byColor(2)}, kGruvaIdcByGroupNumber},
      {.selecting = kGruvaIdcSelectByImage},
      {.selecting = kGruvaIdcSelectByImage, .rep = {{0, 0, 0}}},
  };
  GruvaIdcParam* param = GruvaIdcParamCreate();
  // The same parameter takes all the refused rows, so the checks after the loop would notice a
  // value that any of them left behind in place of a default.
  for (const Config& config : invalid) EXPECT_EQ(config.applyTo(param), kNibInvalidArgument);
  ASSERT_EQ(GruvaIdcParamGetNumLayer(param), 2u);
  EXPECT_EQ(GruvaIdcParamGetGroupingMode(param), kGruvaIdcByThreshold);
  EXPECT_EQ(GruvaIdcParamGetSelectingMode(param), kGruvaIdcSelectFirst);
  EXPECT_EQ(GruvaIdcParamGetSimParams(param)[0].threshold, 91224u);
  EXPECT_EQ(GruvaIdcParamGetRepParams(param), nullptr);
  GruvaIdcParamDispose(&param);
}

}  // namespace
}  // namespace tessaro::clustering
