// How areas are weighed and crops scored, on a grid of 40 x 30 cells.

#include <gmock/gmock.h>

#include <cmath>

#include "composition/Energies.h"
#include "composition/Opt.h"
#include "support/Capture.h"

namespace tessaro {
namespace {

using testing::ElementsAre;

constexpr bool kFaces = true;
constexpr double kTolerance = 1e-5;
// One cell is 100 x 100 pixels, which is the factor between expected cells and found pixels
// further down.
const FramingSearch kSearch(4000, 3000, 40, 30);

// An area or a crop in grid cells. The value is the saliency of an area or, when areas are faces,
// the direction a face looks in.
struct Cells {
  int x, y, width, height;
  uint32_t value = 255;
};

// Goes through the steps in the order they depend on: load the areas, weigh and sort them, then
// join those the mode cares for into the main region. The target counts in the sorted order, so 0
// is the heaviest area.
VAMarge subjectOf(int mode, const std::vector<Cells>& cells, bool faces = false,
                  int target = kVogNoTarget) {
  std::vector<_VogAttentionArea> areas;
  for (const Cells& c : cells) {
    areas.push_back({c.x / 40.0f, c.y / 30.0f, c.width / 40.0f, c.height / 30.0f, c.value});
  }
  const _VogParam param{mode, 1, 1, 0.1f, target};
  VAMarge subject(&param);
  subject.SetAttentionAreaArray(40, 30, {faces, static_cast<uint32_t>(areas.size()), areas.data()});
  subject.ReAdjust(40, 30, target);
  subject.Marge(40, 30);
  return subject;
}

// Puts cells where the search otherwise ends up with pixels; the energies are worked out on the
// grid.
CropRegion cropOf(const Cells& cells) {
  CropRegion crop(kSearch, 1);
  crop.x = cells.x, crop.y = cells.y, crop.width = cells.width, crop.height = cells.height;
  return crop;
}

TEST(AreaTable, RoundsAreasToCellsAndGivesThemBack) {
  for (const uint32_t faces : {0, 1}) {
    // 0.26 of 40 columns is 10.4 and becomes 10, 0.52 of 30 rows is 15.6 and becomes 16, and 0.49
    // of 40 is 19.6 and becomes 20. Of the 20 areas the table keeps 16. For faces the 5 turns into
    // a direction and the saliency becomes 255.
    std::vector<_VogAttentionArea> areas(20, {0.26f, 0.52f, 0.49f, 0.2f, 5});
    VA table;
    table.SetAttentionAreaArray(40, 30, {faces, 20, areas.data()});
    test::Capture printed(stdout);
    table.DebugPrint();
    EXPECT_THAT(printed.take(), testing::StartsWith(faces ? "num = 16\n10 16 20 6 255 1 5\n"
                                                          : "num = 16\n10 16 20 6 5 0 0\n"));

    _VogAttentionAreaArray out;
    ASSERT_EQ(table.CreateAttentionAreaArray(40, 30, &out), kNibOk);
    ASSERT_THAT(out, testing::FieldsAre(faces, 16, testing::NotNull()));
    // The values come back from whole cells, so 0.26 returns as 10 / 40.
    EXPECT_THAT(out.areas[15], testing::FieldsAre(0.25f, 16 / 30.0f, 0.5f, 0.2f, 5));
    EXPECT_EQ(VogDisposeAttentionAreaArray(&out), kNibOk);
    EXPECT_THAT(out, testing::FieldsAre(0, 0, nullptr));
  }
}

// The weight is a product of three factors. Saliency counts as a share of 255 and is capped there.
// Position falls with the distance from the grid's centre: 7 cells of 17.5 cost 7 / 17.5, and it
// stops at 0.1. Size counts in full from 18.75 cells, 1/64 of the grid, so 4 x 4 cells get 16 /
// 18.75.
TEST(MainRegion, WeighsAreasBySaliencyPositionAndSize) {
  const struct {
    Cells area;
    double weight;
  } cases[] = {
      {{17, 12, 6, 6}, 1},      {{18, 13, 4, 4}, 16 / 18.75},    {{17, 12, 6, 6, 51}, 0.2},
      {{17, 12, 6, 6, 999}, 1}, {{24, 12, 6, 6}, 1 - 7 / 17.5},  {{0, 0, 6, 6}, 0.1},
      {{17, 12, -6, 6}, 0},     {{17, 12, 6, 6, UINT32_MAX}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(subjectOf(kVogModeAllAreas, {c.area}).weight[0], c.weight, kTolerance)
        << &c - cases;
  }
}

// The first two areas mirror each other in the upper corners and weigh the same, so they keep
// their order behind the central one. The directions must move along with their areas.
TEST(MainRegion, SortsHeaviestFirstAndKeepsTheOrderOfEquals) {
  const VAMarge subject =
      subjectOf(kVogModeAllAreas, {{34, 0, 6, 6, 1}, {0, 0, 6, 6, 2}, {17, 12, 6, 6, 3}}, kFaces);
  EXPECT_THAT((std::array{subject.x[0], subject.x[1], subject.x[2]}), ElementsAre(17, 34, 0));
  EXPECT_THAT((std::array{subject.direction[0], subject.direction[1], subject.direction[2]}),
              ElementsAre(3, 1, 2));
}

// By weight the order is heavy, medium, light, faint, so target 2 is light although medium comes
// third in the list. In pair mode that target is joined with medium. The faint area weighs about
// 0.004 and does not count unless it is named as the target.
TEST(MainRegion, HoldsTheAreasThatTheModeCaresFor) {
  const Cells heavy{17, 12, 6, 6}, medium{24, 14, 6, 6}, light{2, 20, 6, 6}, faint{0, 0, 6, 6, 10};
  const struct {
    int mode;
    std::vector<Cells> areas;
    int target;
    // Left, top, right and bottom. A region that holds no area may stay at 40, 30, 0, 0, with its
    // edges the wrong way round, so that any area joined to it would set all four.
    std::array<int, 4> edges;
  } cases[] = {
      {kVogModeTarget, {light, heavy, medium}, kVogNoTarget, {17, 12, 23, 18}},
      {kVogModeTarget, {light, heavy, medium}, 2, {2, 20, 8, 26}},
      {kVogModeTarget, {faint}, kVogNoTarget, {0, 0, 0, 0}},
      {kVogModeTarget, {faint}, 0, {0, 0, 6, 6}},
      {kVogModePair, {light, heavy, medium}, kVogNoTarget, {17, 12, 30, 20}},
      {kVogModePair, {light, heavy, medium}, 2, {2, 14, 30, 26}},
      {kVogModePair, {faint}, kVogNoTarget, {40, 30, 0, 0}},
      {kVogModeDiagonal, {faint, heavy}, kVogNoTarget, {17, 12, 23, 18}},
      {kVogModeDiagonal, {faint, faint}, kVogNoTarget, {0, 0, 0, 0}},
      {kVogModeCentre, {light, faint, heavy, medium}, kVogNoTarget, {2, 12, 30, 26}},
      {-1, {light, heavy}, kVogNoTarget, {2, 12, 23, 26}},
      {kVogModeAllAreas, {}, kVogNoTarget, {40, 30, 0, 0}},
  };
  for (const auto& c : cases) {
    const VAMarge s = subjectOf(c.mode, c.areas, !kFaces, c.target);
    EXPECT_EQ((std::array{s.mainLeft, s.mainTop, s.mainRight, s.mainBottom}), c.edges)
        << &c - cases;
  }
}

// The shape is width over height. It fits fully up to 3 and not at all from 3.33, so 13 / 4 loses
// 0.25 / 0.33; at the narrow end it rises from 0 to 0.33. Smallness falls from 1 at 1/16 of the
// grid to 0 at half of it: 12 x 10 cells are a tenth, which gives 0.4 / 0.4375.
TEST(MainRegion, ClassifiesTheTargetAndWeighsTheTermsByIt) {
  const struct {
    Cells target;
    double aspectFit, sizeFit, smallness, wCons;
  } cases[] = {
      {{14, 13, 12, 4}, 1, 1, 1, 0.3},
      {{14, 13, 13, 4}, 1 - 0.25 / 0.33, 1, 1, 0.3},
      {{12, 13, 16, 4}, 0, 1, 1, 0.3},
      {{19, 11, 2, 8}, 0.25 / 0.33, 16 / 18.75, 1, 0.3},
      {{14, 10, 12, 10}, 1, 1, 0.4 / 0.4375, 3 * (0.1 + 0.0375 * 0.9 / 0.4375)},
      {{5, 5, 30, 20}, 1, 1, 0, 1},
      // It does not count, so the empty main region stands in, whose shape is 0 / 0.
      {{5, 5, 6, 6, 0}, 0, 1, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    const VAMarge subject = subjectOf(kVogModeTarget, {c.target});
    ObjectFunction weights(0.1f);
    Vog::SetFuncCoef(weights, subject);
    EXPECT_NEAR(subject.aspectFit, c.aspectFit, kTolerance);
    EXPECT_NEAR(subject.sizeFit, c.sizeFit, kTolerance);
    EXPECT_NEAR(subject.smallness, c.smallness, kTolerance);
    // Conservation gains weight as the target grows, from 0.3 up to a cap of 1, and composition
    // gets what remains of 2.
    EXPECT_NEAR(weights.wCons, c.wCons, kTolerance);
    EXPECT_NEAR(weights.wComp, 2 - c.wCons, kTolerance);
  }
}

// A crop with a diagonal of 30 cells, and thirds at columns 16 and 24 and rows 12 and 18.
const Cells kCrop{8, 6, 24, 18};
// Distances are measured against the diagonal of the crop, which is 30 both here and for the 24 x
// 18 crop under Conservation. A distance of 10 gives about 0.72.
double closeness(double distance) { return std::exp(-distance / 30); }

double compOf(const VAMarge& subject) {
  return Vog::CalcCompEnergy(kSearch, subject, cropOf(kCrop));
}

TEST(Composition, PutsAFaceOnThePointFromWhichItLooksIntoTheCrop) {
  // The face is on the upper left point: 8 cells from the upper right, 6 and 10 from the lower two.
  const double distanceByDirection[] = {0, 0, 6, 6, 10, 8, 8, 0, 0};
  // The direction travels in the value of the area. A single target has its distance counted
  // twice, so that it weighs as much as the two distances of a pair.
  for (uint32_t direction = 0; direction < std::size(distanceByDirection); ++direction) {
    EXPECT_NEAR(compOf(subjectOf(kVogModeTarget, {{13, 9, 6, 6, direction}}, kFaces)),
                closeness(2 * distanceByDirection[direction]), kTolerance)
        << direction;
  }
  // A frontal face goes to the lower points once fewer than 4 rows are left beneath it.
  EXPECT_NEAR(compOf(subjectOf(kVogModeTarget, {{13, 20, 6, 6, 0}}, kFaces)), closeness(2 * 11),
              kTolerance);
  // This face ends at row 27 and leaves 3 of the grid's 30 rows, so its centre at row 24 is
  // measured to row 18. The one before ends at row 26, leaves 4 and is still measured to row 12.
  EXPECT_NEAR(compOf(subjectOf(kVogModeTarget, {{13, 21, 6, 6, 0}}, kFaces)), closeness(2 * 6),
              kTolerance);
}

TEST(Composition, ScoresAreasByTheRuleOfTheMode) {
  const Cells upperLeft{13, 9, 6, 6}, upperRight{21, 9, 6, 6}, lowerRight{21, 15, 6, 6};
  const Cells centred{17, 12, 6, 6}, pole{15, 7, 2, 16}, bar{12, 16, 16, 4}, oval{13, 6, 6, 12};
  // The oval's shape, 6 / 12, lies between 0.33 and 0.75, so two rules are blended and this share,
  // about 0.6, goes to the one for long shapes. Its centre is on a third point, so the other rule
  // gives 1.
  const double ovalLine = (0.75 - 0.5) / (0.75 - 0.33);
  // The upper left area has its centre at (16, 12), 5 cells from the grid's centre at (20, 15), so
  // it weighs about 0.71 in the mean over all areas.
  const double offCentreWeight = 1 - 5 / 17.5;
  // A pair of unlike shapes or with one member missing scores 0. The diagonal wants opposite
  // corners: the upper right area is 6 rows from the lower right point. In centre mode the joined
  // region counts, whose centre at (20, 12) is 3 rows above that of the crop.
  const struct {
    int mode;
    std::vector<Cells> areas;
    double comp;
  } cases[] = {
      {kVogModeTarget, {centred}, closeness(2 * 5)},
      {kVogModeTarget, {pole}, closeness(2 * 3)},
      {kVogModeTarget, {bar}, closeness(2 * 4)},
      {kVogModeTarget, {oval}, 1 - ovalLine + ovalLine * closeness(2 * 3)},
      {kVogModeTarget, {{17, 12, 6, 6, 0}}, 0},
      {kVogModePair, {centred, upperRight}, closeness(5)},
      {kVogModePair, {pole, pole}, closeness(3 + 3)},
      {kVogModePair, {pole, bar}, 0},
      {kVogModePair, {upperLeft}, 0},
      {kVogModeDiagonal, {upperLeft, lowerRight}, 1},
      {kVogModeDiagonal, {upperLeft, upperRight}, closeness(6)},
      {kVogModeCentre, {upperLeft, upperRight}, closeness(3)},
      {kVogModeAllAreas,
       {centred, upperLeft},
       (closeness(2 * 5) + offCentreWeight) / (1 + offCentreWeight)},
      {kVogModeAllAreas, {{17, 12, 6, 6, 0}}, 0},
      {kVogModeCentre, {}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(compOf(subjectOf(c.mode, c.areas)), c.comp, kTolerance) << &c - cases;
  }
}

TEST(Conservation, RewardsWhatACropKeepsAndHowWellItIsCentred) {
  const auto consOf = [](const Cells& area, const Cells& crop) {
    return Vog::CalcConsEnergy(kSearch, subjectOf(kVogModeTarget, {area}), cropOf(crop));
  };
  // The whole grid keeps everything and is centred on both the area and the grid, so the result is
  // exactly 1.
  EXPECT_EQ(consOf({17, 12, 6, 6}, {0, 0, 40, 30}), 1);
  // Half of the area is kept; it is 12 cells from the crop's centre, and the grid's centre 5.
  EXPECT_NEAR(consOf({25, 9, 6, 6}, {4, 3, 24, 18}),
              (18 + 432) / (36.0 + 1200) * closeness(2 * 12 + 2 * 5), kTolerance);
  EXPECT_EQ(consOf({17, 12, 6, 6, 0}, kCrop), 0);
}

// The target has 36 cells. A crop of up to 16 times that costs nothing, and 1200 cells cost 1 - 16
// x 36 / 1200. At the other end the cost climbs once the target fills more than half of the crop:
// 36 of 48 cells cost 0.5. Cutting costs the share lost, and both combine as 1 - 0.5 x 0.5 = 0.75.
TEST(Penalties, PunishCuttingASmallTargetAndCropsOutOfProportionToIt) {
  const VAMarge subject = subjectOf(kVogModeTarget, {{17, 12, 6, 6}});
  const struct {
    Cells crop;
    double penalty;
  } cases[] = {
      {{8, 3, 24, 24}, 0},    {{0, 0, 40, 30}, 1 - 16 * 0.03},
      {{14, 12, 12, 6}, 0},   {{16, 12, 8, 6}, 0.5},
      {{17, 12, 6, 6}, 1},    {{0, 5, 19, 20}, 4 / 6.0},
      {{20, 12, 8, 6}, 0.75}, {{0, 0, 12, 12}, 1},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Vog::CalcPenMCEnergy(kSearch, subject, cropOf(c.crop)), c.penalty, kTolerance)
        << &c - cases;
  }
  // A target of half the grid has a smallness of 0, so even a crop that misses it goes unpunished.
  EXPECT_EQ(Vog::CalcPenMCEnergy(kSearch, subjectOf(kVogModeTarget, {{5, 5, 30, 20}}),
                                 cropOf({0, 0, 4, 4})),
            0);
}

// The search once more in the plainest way, with every level scanned anew.
CropRegion searchPlainly(const VAMarge& subject, float aspect, float minScale) {
  const ObjectFunction weights(0.1f);
  CropRegion best(kSearch, aspect);
  const auto tryCrop = [&](const Cells& cells) {
    if (cells.x < 0 || cells.y < 0 || cells.x + cells.width > 40 || cells.y + cells.height > 30) {
      return;
    }
    CropRegion crop = cropOf(cells);
    Opt::CheckPoint(kSearch, subject, crop, weights);
    // Of equal crops the last one tried wins, so the order of the loops below is part of the
    // expected result.
    if (crop.energy <= best.energy) best = crop;
  };
  // Levels below the least scale repeat the same size. With a scale of 0.6 and an aspect of 1.25,
  // levels 1 to 12 all try 24 x 30 cells, and the higher ones no longer fit the 30 rows.
  for (int level = 1; level <= 20; ++level) {
    const float side = 40 * std::max(level / 20.0f, minScale);
    const Cells size{0, 0, static_cast<int>(side + 0.5f), static_cast<int>(side * aspect + 0.5f)};
    for (int i = 0; i < 100; ++i) tryCrop({i % 10 * 4, i / 10 * 4, size.width, size.height});
  }
  // A copy, because tryCrop may replace best during the fine scan, which has to stay around one
  // fixed place.
  const CropRegion coarse = best;
  // Tries offsets from -4 to 3 in both directions at the size already chosen.
  for (int i = 0; i < 64; ++i) {
    tryCrop({coarse.x - 4 + i % 8, coarse.y - 4 + i / 8, coarse.width, coarse.height});
  }
  return best;
}

TEST(Coarse2Fine, FindsTheCropOfAPlainScanTiesIncluded) {
  // The empty scene gives no area to tell crops apart by, which leaves the choice largely to the
  // order of trials.
  const std::vector<Cells> scenes[] = {{{17, 12, 6, 6}},
                                       {{2, 3, 5, 9}, {30, 20, 7, 4, 200}},
                                       {{33, 2, 5, 5}, {9, 9, 20, 5}, {4, 22, 3, 3}},
                                       {}};
  for (const std::vector<Cells>& scene : scenes) {
    for (int mode = 0; mode <= kVogModeAllAreas; ++mode) {
      for (const float minScale : {0.1f, 0.33f, 0.6f}) {
        const VAMarge subject = subjectOf(mode, scene);
        const CropRegion cells = searchPlainly(subject, 1.25f, minScale);
        CropRegion crop(kSearch, 1.25f);
        ASSERT_EQ(
            Opt::Coarse2Fine(kSearch, subject, crop, {kSearch, minScale}, ObjectFunction(0.1f)),
            kNibOk);
        // The search hands back pixels, at 100 to a cell.
        EXPECT_THAT(
            (std::array{crop.x, crop.y, crop.width, crop.height}),
            ElementsAre(cells.x * 100, cells.y * 100, cells.width * 100, cells.height * 100))
            << "scene " << &scene - scenes << ", mode " << mode << ", scale " << minScale;
      }
    }
  }
}

// The swarm may miss the scan's best crop by an energy of at most 0.02, where lower is better. Two
// different seeds must lead to the same crop, so the result cannot hang on the state in which the
// caller left drand48.
TEST(ParticleSwarm, FindsACropAsGoodAsTheScanWhateverWasDrawnBefore) {
  const VAMarge subject = subjectOf(kVogModeAllAreas, {{8, 6, 7, 7}, {22, 14, 6, 8, 180}});
  for (const float aspect : {0.75f, 1.25f}) {
    const auto run = [&](long seed) {
      srand48(seed);
      CropRegion crop(kSearch, aspect);
      EXPECT_EQ(Opt::PSO(kSearch, subject, crop, {kSearch, 0.2f}, ObjectFunction(0.1f)), kNibOk);
      return crop;
    };
    const CropRegion crop = run(1);
    EXPECT_LE(crop.energy, searchPlainly(subject, aspect, 0.2f).energy + 0.02);
    EXPECT_EQ(Vog::CalcPenCIEnergy(kSearch, crop), 0);
    // The sides are whole pixels, so the aspect is met only roughly. The factor 1.0 avoids an
    // integer division.
    EXPECT_NEAR(1.0 * crop.height / crop.width, aspect, 0.05);

    const CropRegion again = run(2);
    EXPECT_THAT((std::array{again.x, again.y, again.width}),
                ElementsAre(crop.x, crop.y, crop.width));
  }
}

}  // namespace
}  // namespace tessaro
