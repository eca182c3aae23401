/*
 * Checks subject detection at three depths: the entry point VogDetectSubject, the Voginterface
 * detector, and the VAArrange table that merges and grows areas. Photo tests draw a Scene and go
 * through detect(), which turns the returned fractions into whole cells of a grid whose longer
 * side is 40, so that expectations are small integers. The arrangement tests skip detection: they
 * fill a table by hand and use the scene itself as the grid, one pixel to a cell. Tests that read
 * or forbid files run in InTempDir, since the detector's relative file names land in the current
 * folder. That folder belongs to the whole process, so these tests must not run beside others on
 * threads.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <span>

#include "composition/Voginterface.h"
#include "support/AllocationFailure.h"
#include "support/Capture.h"
#include "support/Files.h"
#include "support/Scene.h"

namespace tessaro {
namespace {

using test::Rgb;
using test::Scene;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// x, y, width, height and value, in cells of the grid.
using Area = std::array<int, 5>;

constexpr Rgb kGreen{70, 120, 60}, kRed{230, 30, 30}, kBlue{30, 30, 230}, kGray{90, 90, 90};

struct Detection {
  int status;
  bool faces;
  std::vector<Area> areas;
};

// Also holds every area to being inside the photo and not empty.
Detection detect(const uint8_t* pixels, int width, int height, int stride, _VogColorOrder order,
                 std::vector<_VogFaceInfo> faces = {}) {
  // Only points into `faces`, which is taken by value and so outlives the call below.
  const _VogFaceInfoArray given{static_cast<int32_t>(faces.size()), faces.data()};
  _VogAttentionAreaArray out{};
  Detection result{VogDetectSubject(pixels, width, height, stride, order, &given, &out), false, {}};
  result.faces = out.faceFlag;
  // Undoes the scaling to fractions. In a 400 x 300 photo the longer side gives 10 pixels to a
  // cell, so a fraction of 0.1 across is 40 pixels, or 4 cells, and the whole height is 30 cells.
  // Rounding absorbs the float error of the division.
  const auto cells = [&](float fraction, int side) {
    return static_cast<int>(std::lround(fraction * side * 40 / std::max(width, height)));
  };
  for (const _VogAttentionArea& a : std::span(out.areas, out.numAreas)) {
    EXPECT_TRUE(a.nx >= 0 && a.nw > 0 && a.nx + a.nw <= 1.00001f) << a.nx << " " << a.nw;
    EXPECT_TRUE(a.ny >= 0 && a.nh > 0 && a.ny + a.nh <= 1.00001f) << a.ny << " " << a.nh;
    result.areas.push_back({cells(a.nx, width), cells(a.ny, height), cells(a.nw, width),
                            cells(a.nh, height), static_cast<int>(a.value)});
  }
  // The areas have been copied into `result` by now; `out.areas` must not be read after this.
  VogDisposeAttentionAreaArray(&out);
  return result;
}

Detection detect(const Scene& scene, const std::vector<_VogFaceInfo>& faces = {}) {
  return detect(scene.pixels.data(), scene.width, scene.height, scene.stride(), kVogRgb, faces);
}

// Reads the first `num` entries alone, so leftovers further on in the table do not count.
std::vector<Area> areasOf(const VA& table) {
  std::vector<Area> result;
  for (int i = 0; i < table.num; ++i) {
    result.push_back({table.x[i], table.y[i], table.width[i], table.height[i], table.val[i]});
  }
  return result;
}

// Makes a fresh folder the current one.
class InTempDir : public testing::Test {
 protected:
  // The members are initialised before this body runs, so `before` still holds the old folder. The
  // destructor body goes back there before `dir` is destroyed, and the process is never left
  // standing in the folder while that happens.
  InTempDir() { std::filesystem::current_path(dir.path()); }
  ~InTempDir() override { std::filesystem::current_path(before); }

  const std::filesystem::path before = std::filesystem::current_path();
  const test::TempDir dir;
};

// A cell is 10 pixels here, so the object at cell (x, y) is 7 cells wide and high. The places
// reach close to the edges: at (30, 20) it ends at column 37 of 40 and row 27 of 30. Requiring
// less than a quarter of the grid, 300 cells, keeps an area that simply covers the whole photo
// from passing.
TEST(DetectSubject, FindsAnObjectWhereverItIsPut) {
  for (const int texture : {0, 40}) {
    for (const auto& [x, y] : {std::pair{3, 3}, {16, 11}, {29, 4}, {5, 19}, {30, 20}}) {
      SCOPED_TRACE(testing::Message() << x << "," << y << " texture " << texture);
      const Detection found =
          detect(Scene(400, 300, kGreen).speckle(texture).box({10 * x, 10 * y, 70, 70}, kRed));
      ASSERT_EQ(found.status, kNibOk);
      EXPECT_FALSE(found.faces);
      ASSERT_THAT(found.areas, testing::SizeIs(1));
      const auto [left, top, width, height, saliency] = found.areas[0];
      // The area holds the object and the halo that the coarse levels give it.
      EXPECT_TRUE(left <= x && x + 7 <= left + width && top <= y && y + 7 <= top + height);
      EXPECT_LT(width * height, 40 * 30 / 4);
      EXPECT_EQ(saliency, 255);
    }
  }
}

// The figures come from a separate, unoptimised implementation of the model, so that a change in a
// weight, a kernel or a rounding shows.
TEST(DetectSubject, KeepsItsArithmeticFromPixelsToAreas) {
  const Scene scene = Scene(410, 290, kGreen)
                          .box({30, 40, 60, 70}, kRed)
                          .box({300, 170, 50, 50}, kBlue)
                          .box({170, 200, 40, 60}, {220, 220, 200})
                          .stripes({220, 30, 80, 60}, true)
                          .speckle(20);
  const MIPlane picture = scene.picture();
  Voginterface detector;
  VAArrange table;
  ASSERT_EQ(detector.Detect(&picture, nullptr, &table), kNibOk);
  const _nib_Image& map = *detector.mapImage;
  // One sum for each column pins the whole map with 25 numbers and still tells where along the
  // width it changed. ElementsAre also fixes the count, and so the width of the map.
  std::vector<int> columnSums(map.width);
  for (int y = 0; y < map.height; ++y) {
    for (int x = 0; x < map.width; ++x) columnSums[x] += *pixelOf(map, x, y);
  }
  EXPECT_THAT(columnSums, ElementsAre(58, 112, 541, 511, 526, 248, 92, 16, 0, 4, 715, 791, 854, 800,
                                      687, 941, 758, 775, 685, 550, 458, 288, 68, 20, 0));
  // The same scene through the public call. The areas are expected strongest first, 255 before
  // 246.
  EXPECT_THAT(detect(scene).areas, ElementsAre(Area{19, 2, 11, 9, 255}, Area{14, 17, 8, 11, 246}));
}

TEST(DetectSubject, DoesNotDependOnHowThePixelsAreStored) {
  // One that is analysed as it is, and one that is shrunk first.
  for (const int width : {320, 700}) {
    const Scene scene = Scene(width, 240, kGreen)
                            .box({30, 20, 60, 70}, kRed)
                            .box({220, 140, 50, 50}, kBlue)
                            .speckle(20);
    const std::vector<Area> expected = detect(scene).areas;
    // Two empty lists would compare equal below and prove nothing.
    EXPECT_THAT(expected, testing::Not(IsEmpty()));

    // Five spare bytes make a row longer than its pixels, so reading the rows as one unbroken run
    // would drift.
    const int stride = scene.stride() + 5;
    Bytes bottomUpBgr(stride * 240);
    // The first row of the photo is the last in memory, and row y starts at `top - y * stride`.
    // That is why the negative stride goes with a pointer to the end of the buffer. For a width of
    // 320 the stride is 965 and `top` is byte 230635.
    uint8_t* top = &bottomUpBgr[stride * 239];
    for (int y = 0; y < 240; ++y) {
      for (int x = 0; x < scene.stride(); x += 3) {
        const uint8_t* pixel = &scene.pixels[y * scene.stride() + x];
        std::reverse_copy(pixel, pixel + 3, top - y * stride + x);
      }
    }
    EXPECT_EQ(detect(top, width, 240, -stride, kVogBgr).areas, expected);
  }
}

// Follows by hand the road of a large photo: the map is computed on a copy of at most 640 pixels,
// but the areas are arranged on a second copy of 40. Both are shrunk from the photo itself; making
// the small one out of the middle one could change its colours. The heights are 520 * 640 / 2604 =
// 127.8 and 520 * 40 / 2604 = 7.99, expected as 128 and 8.
TEST(DetectSubject, GivesALargePhotoTheAreasOfItsSeparatelyShrunkCopies) {
  Scene scene = Scene(2604, 520, kGreen).box({1500, 100, 300, 250}, kRed).speckle(30);
  const _nib_Image photo = scene.image();
  const ImagePtr analysed = Voginterface::CreateShrinkImage(&photo, 640);
  const ImagePtr grid = Voginterface::CreateShrinkImage(&photo, 40);
  EXPECT_THAT((std::array{analysed->width, analysed->height, grid->width, grid->height}),
              ElementsAre(640, 128, 40, 8));
  Voginterface detector;
  VAArrange table;
  // The temporary picture lives until the end of this statement, which is as long as Detect needs
  // it.
  detector.Detect(Voginterface::CreateMIPlane(analysed.get()).get(), nullptr, &table);
  detector.ArrangeVa(grid.get(), &table);
  ASSERT_GT(table.num, 0);
  EXPECT_EQ(detect(scene).areas, areasOf(table));
}

// For faces the fifth number is a direction, not a saliency. The sizes fit a face made 1.5 times
// as large about its centre and then cut to the photo. With 16 pixels to a cell, the first face is
// 6.25 cells wide and becomes 9.375, running from 17.19 to 26.56, which gives column 17 and width
// 9. The second starts in the corner and can only grow to the right and down.
TEST(DetectSubject, TurnsFacesIntoLargerAreasWithDirections) {
  const Scene scene(640, 480, kGray);
  const Detection found =
      detect(scene, {{300 / 640.f, 200 / 480.f, 100 / 640.f, 100 / 480.f, 0, 0, -1},
                     {0, 0, 0.125f, 0.25f, 0, 0, 0}});
  EXPECT_TRUE(found.faces);
  EXPECT_THAT(found.areas, ElementsAre(Area{17, 11, 9, 9, kVogFacingLeft}, Area{0, 0, 6, 9, 0}));

  // Positive yaw faces right and negative pitch faces up; roll then turns that direction, from
  // right towards up when positive. Directions change halfway between two of the eight, at pi/8 =
  // 0.3927, hence the pair -0.4 and -0.39. A roll of 64.4 is ten full turns and 1.568, about a
  // quarter turn, so right becomes up. Tiny angles and values that are not finite count as facing
  // front.
  const struct {
    float roll, pitch, yaw;
    _VogFaceDirection direction;
  } poses[] = {{0, 0, 0.9f, kVogFacingRight},      {0, -0.5f, 0.5f, kVogFacingUpRight},
               {0, -0.9f, 0, kVogFacingUp},        {0, -0.5f, -0.5f, kVogFacingUpLeft},
               {0, -0.01f, -0.9f, kVogFacingLeft}, {0.5f, -0.01f, -0.9f, kVogFacingDownLeft},
               {0, 0.9f, 0, kVogFacingDown},       {-0.4f, 0, 0.9f, kVogFacingDownRight},
               {-0.39f, 0, 0.9f, kVogFacingRight}, {64.4f, 0, 0.9f, kVogFacingUp},
               {1, 0.05f, 0.05f, kVogFacingFront}, {INFINITY, 0, 1, kVogFacingFront},
               {0, NAN, 1, kVogFacingFront}};
  std::vector<_VogFaceInfo> faces;
  for (const auto& p : poses) faces.push_back({0.4f, 0.4f, 0.1f, 0.1f, p.roll, p.pitch, p.yaw});
  // Twenty faces go in and 16 areas come out. The 13 poses lie within the first 16, and the areas
  // keep the order of the faces, so index i matches in both lists.
  faces.resize(20, faces[0]);
  const std::vector<Area> areas = detect(scene, faces).areas;
  ASSERT_EQ(areas.size(), 16u);
  for (size_t i = 0; i < std::size(poses); ++i) EXPECT_EQ(areas[i][4], poses[i].direction) << i;
}

TEST(DetectSubject, KeepsOnlyWhatIsLeftOfAFaceInsideThePhoto) {
  const Scene scene(400, 400, kGray);
  // Spans columns 30 to 50 and rows -10 to 10 of a 40 x 40 grid. Enlarged 1.5 times about its
  // centre it spans 25 to 55 and -15 to 15, and what lies inside is {25, 0, 15, 15}. Cutting
  // before enlarging would give another size.
  const _VogFaceInfo reaching{0.75f, -0.25f, 0.5f, 0.5f, 0, 0, 0};
  // Each of these must vanish without leaving an empty area: beyond either corner, without width,
  // with negative size, NaN, infinite, too large for an integer, and one only 2 pixels wide, a
  // fifth of a cell.
  const std::array<float, 4> boxes[] = {{2, 2, 0.5f, 0.5f},           {-3, -3, 0.5f, 0.5f},
                                        {0.5f, 0.5f, 0, 0.2f},        {0.5f, 0.5f, -0.2f, -0.2f},
                                        {NAN, 0, 0.5f, 0.5f},         {0, 0, INFINITY, 1},
                                        {1e30f, 1e30f, 1e30f, 1e30f}, {0.5f, 0.5f, 0.005f, 0.005f}};
  for (const auto& [x, y, width, height] : boxes) {
    const Detection found = detect(scene, {{x, y, width, height, 0, 0, 0}, reaching});
    EXPECT_TRUE(found.faces);
    EXPECT_THAT(found.areas, ElementsAre(Area{25, 0, 15, 15, 0})) << x << " " << width;
  }
}

TEST_F(InTempDir, OddPhotosGiveSoundAreasOrAStatusAndWriteNoFile) {
  EXPECT_THAT(detect(Scene(240, 240, {0, 0, 0})).areas, IsEmpty());
  EXPECT_THAT(detect(Scene(240, 240, kRed)).areas, IsEmpty());
  EXPECT_EQ(detect(Scene(240, 240, {128, 128, 128}).speckle(128)).status, kNibOk);
  // A very wide photo passes, yet the tall one below fails at half that proportion: the model
  // halves pictures by their height alone, and a narrow one runs out of width.
  EXPECT_EQ(detect(Scene(8000, 240, kGreen).box({6000, 0, 400, 100}, kRed)).status, kNibOk);
  test::Capture errors(stderr);
  EXPECT_EQ(detect(Scene(240, 4000, kGreen)).status, kNibFailed);
  EXPECT_THAT(errors.take(), HasSubstr(")] VisualAttention iCreateSaliency failed.\n"));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// The struct starts with the count 7 to show that a refused call writes nothing to it.
TEST(DetectSubject, RefusesBadArgumentsAndLeavesTheResultAlone) {
  const Scene scene = Scene(240, 240, kGreen).box({40, 40, 60, 60}, kRed);
  const uint8_t* pixels = scene.pixels.data();
  _VogFaceInfo face{};
  const _VogFaceInfoArray missing{1, nullptr}, negative{-1, &face};
  _VogAttentionAreaArray out{7, 7, nullptr};
  test::Capture errors(stderr);
  // The smallest side accepted is 240, and a stride must cover 3 * 240 = 720 bytes in either
  // direction, so -719 is refused. The width 0x55555556 times 3 is 2^32 + 2, which in 32 bits
  // would wrap to 2 and seem to fit the stride. All calls in the list run before the first
  // comparison.
  for (const int status : {VogDetectSubject(nullptr, 240, 240, 720, kVogRgb, nullptr, &out),
                           VogDetectSubject(pixels, 239, 240, 720, kVogRgb, nullptr, &out),
                           VogDetectSubject(pixels, 240, 239, 720, kVogRgb, nullptr, &out),
                           VogDetectSubject(pixels, 240, 240, -719, kVogRgb, nullptr, &out),
                           VogDetectSubject(pixels, 0x55555556, 240, 720, kVogRgb, nullptr, &out),
                           VogDetectSubject(pixels, 240, UINT32_MAX, 720, kVogRgb, nullptr, &out),
                           VogDetectSubject(pixels, 240, 240, 720, kVogRgb, &missing, &out),
                           VogDetectSubject(pixels, 240, 240, 720, kVogRgb, nullptr, nullptr)}) {
    EXPECT_EQ(status, kNibInvalidArgument);
  }
  EXPECT_EQ(VogDetectSubject(pixels, 240, 240, 720, _VogColorOrder{2}, nullptr, &out),
            kNibBindFailed);
  EXPECT_THAT(errors.take(),
              testing::AllOf(testing::ContainsRegex("VogLib\\.cpp\\([0-9]+\\)] Invalid params\n"),
                             HasSubstr("] not implementation\n")));
  EXPECT_EQ(out.numAreas, 7u);

  // A negative count is taken as no faces at all, unlike a positive count with a null pointer. The
  // photo is then searched in the usual way, and its red box gives the one area.
  EXPECT_EQ(VogDetectSubject(pixels, 240, 240, 720, kVogRgb, &negative, &out), kNibOk);
  EXPECT_EQ(out.faceFlag, 0u);
  EXPECT_EQ(out.numAreas, 1u);
  VogDisposeAttentionAreaArray(&out);
}

// The face makes sure that a successful call has an area to return, so a null `areas` stands for
// failure alone. The scene is built outside the lambda, which keeps its own allocations out of the
// test.
TEST(DetectSubject, ReportsEveryAllocationThatFails) {
  const Scene scene(241, 240, kGreen);
  _VogFaceInfo face{0.25f, 0.25f, 0.5f, 0.5f, 0, 0, 0};
  const _VogFaceInfoArray faces{1, &face};
  _VogAttentionAreaArray out{};
  test::Capture errors(stderr);
  test::failEachAllocation(
      [&] { return VogDetectSubject(scene.pixels.data(), 241, 240, 723, kVogRgb, &faces, &out); },
      [&](int status, bool failed) {
        EXPECT_EQ(status != kNibOk, failed);
        EXPECT_EQ(out.areas == nullptr, failed);
      });
  errors.take();
  VogDisposeAttentionAreaArray(&out);
}

TEST_F(InTempDir, TheDetectorWritesItsFilesOnRequest) {
  const MIPlane picture = Scene(128, 96, kGreen).box({40, 32, 32, 32}, kRed).picture();
  Voginterface detector;
  detector.writeParamFile = detector.params.OutputDebugDump = true;
  VA areas;
  ASSERT_EQ(detector.Detect(&picture, nullptr, &areas), kNibOk);
  EXPECT_THAT(test::readFile("param.txt"), HasSubstr("OutputDebugDump           = true\n"));
  EXPECT_THAT(test::readFile("out_saliency.pgm"), testing::StartsWith("P5\n16 12\n255\n"));
  EXPECT_THAT(test::readFile("out_gradient.pgm"), testing::StartsWith("P5\n16 12\n255\n"));
  EXPECT_THAT(test::readFile("out_salrect.csv"), testing::MatchesRegex("([0-9]+,){4}255,0\n"));

  test::Capture errors(stderr);
  // A directory of that name is a simple way to make opening the file fail, whatever the user's
  // rights.
  std::filesystem::create_directory("other_salrect.csv");
  detector.outputPath = "other";
  EXPECT_EQ(detector.Detect(&picture, nullptr, &areas), kNibFileNotOpened);
  // The earlier runs left a real param.txt, which must go before a directory can take its name.
  // The expected text names the areas file only once, so this last run stops at the parameter
  // file.
  std::filesystem::remove("param.txt");
  std::filesystem::create_directory("param.txt");
  EXPECT_EQ(detector.Detect(&picture, nullptr, &areas), kNibFileNotOpened);
  EXPECT_EQ(errors.take(), "\nFile: other_salrect.csv cannot open.No write file: param.txt\n");
}

TEST_F(InTempDir, ASweepLeavesTheAreasOfItsLastThreshold) {
  const MIPlane picture = Scene(128, 96, kGreen).box({40, 32, 32, 32}, kRed).picture();
  Voginterface detector;
  detector.params.SalRectThreshMode = kThresholdGiven;
  detector.params.OutputDebugDump = true;
  VA areas;
  test::Capture printed(stdout);
  ASSERT_EQ(detector.Detect(&picture, nullptr, &areas), kNibOk);
  EXPECT_THAT(printed.take(),
              testing::MatchesRegex("(Threshold 0\\.[0-9]+:\n){10}Threshold 1\\.000000:\n"));
  EXPECT_THAT(test::readFile("out_salrect0.5.csv"), testing::Not(IsEmpty()));
  // Nothing exceeds the last threshold, 1.0. The areas of the ten thresholds before it must be
  // gone from the table too, values included, not just hidden by `num`.
  EXPECT_EQ(areas.num, 0);
  EXPECT_THAT(areas.val, testing::Each(0));

  detector.params.OutputDebugDump = false;
  detector.params.SalRectThreshStart = 0.5f;
  // At 0.5 neighbouring floats lie about 6e-8 apart, so adding this step changes nothing. The
  // sweep must still come to an end.
  detector.params.SalRectThreshStep = 1e-20f;
  EXPECT_EQ(detector.Detect(&picture, nullptr, &areas), kNibOk);
}

// tuple_cat turns the array into a tuple, which can be assigned to the tied references in one go.
VAArrange tableOf(const std::vector<Area>& areas) {
  VAArrange table;
  for (const Area& area : areas) {
    const int i = table.num++;
    std::tie(table.x[i], table.y[i], table.width[i], table.height[i], table.val[i]) =
        std::tuple_cat(area);
  }
  return table;
}

// Merges first and grows afterwards, so an area that was merged grows as one.
std::vector<Area> arranged(Scene scene, const std::vector<Area>& areas) {
  const _nib_Image small = scene.image();
  VAArrange table = tableOf(areas);
  EXPECT_EQ(table.RectCombine(&small), kNibOk);
  table.ReAdjustVa(&small);
  return areasOf(table);
}

// The object covers columns 12 to 25 and rows 10 to 19. The result includes the stopping pixel on
// each side, which makes 14 + 2 = 16 wide and 10 + 2 = 12 high. The second blue has the same hue
// but a saturation of only 100 / 160, and the seed stays as it was.
TEST(Arrangement, GrowsAnAreaOverItsOwnVividColour) {
  const Area seed{18, 13, 4, 4, 9};
  constexpr nib_Rect kObject{12, 10, 14, 10};
  // Each side stops on the first pixel of another colour.
  const auto grown = ElementsAre(Area{11, 9, 16, 12, 9});
  EXPECT_THAT(arranged(Scene(40, 30, kGray).box(kObject, {0, 0, 255}), {seed}), grown);
  EXPECT_THAT(arranged(Scene(40, 30, kGray).box(kObject, {60, 60, 160}), {seed}),
              ElementsAre(seed));
  // Pale, but set off from the ground by its red.
  EXPECT_THAT(arranged(Scene(40, 30, {160, 250, 0}).box(kObject, {255, 200, 200}), {seed}), grown);
  // No red at all, and nothing to stop at but the edges.
  EXPECT_THAT(arranged(Scene(40, 30, {0, 0, 255}), {seed}), ElementsAre(Area{0, 0, 40, 30, 9}));
}

// The halves have the hues green and blue and a saturation of 0.4, too pale for growth to blur the
// picture. The first two areas overlap in 4 cells and become their bounding box; its value is
// weighted by size, (48 * 100 + 16 * 200) / 64 = 125. The third is cut from 20 to 10 columns at
// the edge.
TEST(Arrangement, MergesCloseAreasOfOneHueAndSortsTheRest) {
  const Scene scene = Scene(40, 30, {60, 100, 60}).box({20, 0, 20, 30}, {60, 60, 100});
  EXPECT_THAT(arranged(scene, {{2, 2, 6, 8, 100}, {6, 8, 4, 4, 200}, {30, 20, 20, 4, 150}}),
              ElementsAre(Area{30, 20, 10, 4, 150}, Area{2, 2, 8, 10, 125}));
  // One column further right the overlap is 2 cells instead of 4, and the areas stay apart.
  EXPECT_THAT(arranged(scene, {{2, 2, 6, 8, 100}, {7, 8, 4, 4, 200}}), testing::SizeIs(2));
  // The second area lies inside the first but wholly in the blue half, so the hue keeps them
  // apart. The third has no width and is dropped in spite of its top value.
  EXPECT_THAT(arranged(scene, {{14, 2, 8, 8, 100}, {20, 4, 2, 4, 100}, {40, 0, 0, 5, 255}}),
              ElementsAre(Area{14, 2, 8, 8, 100}, Area{20, 4, 2, 4, 100}));
}

TEST_F(InTempDir, ArrangementMeasuresQuadrantsAndLeavesGreysOutOfTheHue) {
  Scene scene = Scene(3, 2, kGray).box({0, 0, 1, 1}, {0, 200, 0}).box({1, 0, 1, 1}, {50, 50, 100});
  Scene colorScene(3, 2, kGray);
  const _nib_Image small = scene.box({0, 1, 1, 1}, {255, 0, 255}).image();
  _nib_Image colors = colorScene.image();
  VAArrange::CvtColor(&small, &colors);
  // Hues are in half degrees: green 60, blue 120, magenta 150. Quadrant names give the row first,
  // then the column, and halves round down: a width of 3 splits into 1 and 2. The area of one
  // pixel therefore has an empty quadrant 00, which yields 0, and its pixel falls in quadrant 11.
  const VAArrange table = tableOf({{0, 0, 3, 2, 1}, {0, 0, 1, 1, 1}});
  EXPECT_EQ(table.gethueavg(&colors, 0), (60 + 120 + 150) / 3);
  EXPECT_EQ(table.gethuemain(&colors, 0), 150);
  EXPECT_THAT((std::array{table.gethue00main(&colors, 0), table.gethue01main(&colors, 0),
                          table.gethue10main(&colors, 0), table.gethue11main(&colors, 1),
                          table.gethue00main(&colors, 1)}),
              ElementsAre(60, 120, 150, 60, 0));
  // Unlike the hue, saturation and red count the greys: quadrant 01 averages 127 and 0 to 63, and
  // reds of 50 and 90 to 70.
  EXPECT_THAT((std::array{table.getsat00avg(&colors, 0), table.getsat01avg(&colors, 0),
                          table.getsat10avg(&colors, 0), table.getsat11avg(&colors, 0)}),
              ElementsAre(255, 63, 255, 0));
  EXPECT_THAT((std::array{table.getred00avg(&small, 0), table.getred01avg(&small, 0),
                          table.getred10avg(&small, 0), table.getred11avg(&small, 0)}),
              ElementsAre(0, 70, 255, 90));

  ASSERT_EQ(VAArrange::saveImage(&small, &colors), kNibOk);
  // The number in the names counts the calls of the whole process.
  std::vector<std::string> references;
  for (const auto& file : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = file.path().filename();
    EXPECT_THAT(name, testing::MatchesRegex("test_[0-9]+_[a-z]+_img\\.pgm"));
    if (name.ends_with("_ref_img.pgm")) references.push_back(test::readFile(name));
  }
  // Z is byte 90, the level of the greys. The coloured pixels appear with their saturation, 255,
  // 127 and 255.
  EXPECT_THAT(references, ElementsAre("P5\n3 2\n255\n\xff\x7fZ\xffZZ"));
}

}  // namespace
}  // namespace tessaro
