/*
 * Tests the search for a crop from its public entry down to the helpers that fit a crop into the
 * photo. A Request starts out valid; a test changes some of it, calls search and looks at the
 * status and at a crop given in fractions of the photo. Random and extreme requests are checked
 * for what must hold for any crop, while small hand-made cases fix exact results. Other tests make
 * allocations fail and read the errors printed on the way up.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "composition/Cells.h"
#include "composition/Energies.h"
#include "composition/FramingSearch.h"
#include "composition/Opt.h"
#include "support/AllocationFailure.h"
#include "support/Capture.h"
#include "support/Random.h"

namespace tessaro {
namespace {

using testing::FieldsAre;
using testing::MatchesRegex;

// The crop starts at -1, which no valid result contains, so a search that leaves it alone can be
// told from one that wrote it.
struct Request {
  unsigned int width = 4000;
  unsigned int height = 3000;
  _VogParam param{kVogModeAllAreas, 1, 10, 0.1f, kVogNoTarget};
  std::vector<_VogAttentionArea> areas{{0.4f, 0.4f, 0.2f, 0.2f, 255}};
  bool faces = false;
  _VogResult crop{-1, -1, -1, -1};

  // Builds the array at the time of the call, so it points at the areas as the test last left
  // them.
  int search() {
    const _VogAttentionAreaArray array{faces, static_cast<uint32_t>(areas.size()), areas.data()};
    return VogSearchFraming(width, height, &param, &array, &crop);
  }
};

auto cropNear(float x, float y, float width, float height) {
  const auto near = [](float value) { return testing::FloatNear(value, 1e-5f); };
  return FieldsAre(near(x), near(y), near(width), near(height));
}

// Takes a copy, so the caller's request stays as it was.
testing::AssertionResult findsACropOfTheAspectInsideThePhoto(Request request) {
  const int status = request.search();
  const auto [x, y, width, height] = request.crop;
  // The crop is in fractions of the photo, so each side is scaled back to pixels first. In a photo
  // of 4000 x 3000, a crop of 0.75 x 1 has an aspect of 1.
  const double aspect = 1.0 * height * request.height / (1.0 * width * request.width);
  if (status == kNibOk && x >= 0 && y >= 0 && x + width <= 1 && y + height <= 1 &&
      std::abs(aspect / request.param.aspectRatio - 1) < 1e-3) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure()
         << request.width << " x " << request.height << " at aspect " << request.param.aspectRatio
         << ": status " << status << ", crop " << x << ' ' << y << ' ' << width << ' ' << height
         << " of aspect " << aspect;
}

TEST(Framing, AnyValidRequestGivesACropOfTheAspectInsideThePhoto) {
  test::Random random;
  const auto fraction = [&] { return static_cast<float>(random.below(1001)) / 1000; };
  // Spreads values evenly by ratio between 1 and the bound, so small sides and aspects come up as
  // often as large ones.
  const auto upTo = [&](float most) { return std::pow(most, fraction()); };
  for (int i = 0; i < 2000; ++i) {
    Request request;
    request.height = static_cast<unsigned int>(240 * upTo(20));
    request.width = static_cast<unsigned int>(request.height * upTo(30));
    if (random.below(2)) std::swap(request.width, request.height);
    request.faces = random.below(2);
    // Each tenth request may have up to 255 areas, far more than the search keeps; the others have
    // at most 4.
    request.areas.resize(random.below(i % 10 ? 5 : 256));
    for (_VogAttentionArea& area : request.areas) {
      area = {fraction(), fraction(), fraction(), fraction(),
              random.below(request.faces ? 9 : 256)};
      // Leaves the area inside the photo: from 0.8 on, a drawn width of 0.5 becomes 0.1.
      area.nw *= 1 - area.nx;
      area.nh *= 1 - area.ny;
    }
    // A target has to be among the areas that are kept, not just among those given.
    const size_t slots = std::min<size_t>(request.areas.size(), kVogMaxAreas);
    // The mode changes once in ten requests, so the large sets of areas meet each of the six
    // values. Aspects run from 0.1 to 10 and magnifications from 1 to 100, the whole range
    // allowed. The target may be -1, for none.
    request.param = {i / 10 % 6, upTo(100) / 10, upTo(100), fraction(),
                     static_cast<int32_t>(random.below(slots + 1)) - 1};
    ASSERT_TRUE(findsACropOfTheAspectInsideThePhoto(request)) << "request " << i;
  }
}

TEST(Framing, CopesWithAbsurdAreasAndPhotos) {
  // The areas may be nonsense, but the aspect, the limit and the target stay valid, so a proper
  // crop is still due.
  const float values[] = {NAN, INFINITY, -INFINITY, 1e30f, -1e9f, -0.5f, 0, 0.5f};
  const std::pair<unsigned int, unsigned int> photos[] = {{640, 480}, {65535, 240}, {240, 65535}};
  test::Random random;
  const auto value = [&] { return values[random.below(std::size(values))]; };
  for (int i = 0; i < 300; ++i) {
    Request request;
    std::tie(request.width, request.height) = photos[i % 3];
    request.faces = i % 2;
    request.areas = {{value(), value(), value(), value(), 255},
                     {value(), value(), value(), value(), 200}};
    // The remainders by 3, 4 and 5 repeat together after 60 requests, so each photo meets each
    // aspect in each mode several times.
    request.param = {i % 5, i % 4 < 2 ? 0.1f : 10, i % 7 ? 2.0f : 100, value(),
                     static_cast<int32_t>(random.below(3)) - 1};
    ASSERT_TRUE(findsACropOfTheAspectInsideThePhoto(request)) << "request " << i;
  }
}

// Single precision cannot hold the shape of a crop of 240 pixels on a side of 2^31 exactly, and may
// miss it altogether; then the search says so.
TEST(Framing, OnSidesOf32BitsGivesACropInsideThePhotoOrNone) {
  constexpr unsigned int kLongest = INT32_MAX;
  const std::pair<unsigned int, unsigned int> photos[] = {
      {kLongest, 240}, {240, kLongest}, {kLongest, kLongest}, {kLongest, 65535}, {3000, kLongest}};
  for (const auto& [width, height] : photos) {
    for (const float aspect : {0.1f, 1.0f, 1.7777778f, 10.0f}) {
      Request request;
      request.width = width;
      request.height = height;
      request.param.aspectRatio = aspect;
      const int status = request.search();
      const auto [x, y, w, h] = request.crop;
      // Unlike in the tests above, the aspect is not checked here; the crop just has to be real
      // and inside, or the status has to say that none was found.
      EXPECT_TRUE(status == kVogResultOutOfRange || (status == kNibOk && x >= 0 && y >= 0 &&
                                                     w > 0 && h > 0 && x + w <= 1 && y + h <= 1))
          << width << " x " << height << " at " << aspect << ": status " << status << ", crop " << x
          << ' ' << y << ' ' << w << ' ' << h;
    }
  }
}

// How the crop was first fitted into the photo: a pixel a step.
void shrinkPixelByPixel(const FramingSearch& search, CropRegion& crop) {
  // Serves as the plain reference for shrinkIntoPhoto. The longer side gives way by one pixel and
  // the other follows from the aspect, while the corner stays put. It ends once the crop is inside
  // or a side drops below 0. A NaN aspect takes the second branch, as the comparison fails.
  while (crop.width >= 0 && crop.height >= 0 && Vog::CalcPenCIEnergy(search, crop) != 0) {
    if (crop.aspect <= 1) {
      --crop.width;
      crop.height = nearest(crop.width * crop.aspect);
    } else {
      --crop.height;
      crop.width = nearest(crop.height / crop.aspect);
    }
  }
}

TEST(Framing, ShrinksACropIntoThePhotoAsPixelStepsWould) {
  test::Random random;
  const auto fraction = [&] { return static_cast<float>(random.below(1u << 20)) / (1u << 20); };
  const float odd[] = {0, 0.1f, 1, 10, 0.5625f, 1.7777778f, INFINITY, NAN};
  for (int i = 0; i < 200'000; ++i) {
    // Some photos are so large that a float cannot tell their neighbouring pixels apart.
    const bool huge = i % 4 == 0;
    // Just below 2^31, neighbouring floats are 128 apart.
    const auto side = [&] {
      return static_cast<int32_t>(huge ? INT32_MAX - random.below(1 << 20)
                                       : 1 + random.below(4000));
    };
    const FramingSearch search(side(), side(), kGridSide, kGridSide);
    CropRegion crop;
    // The odd aspects, among them 0, infinity and NaN, come up at remainder 1 of 8 and so never
    // meet a huge photo, where the remainder is 0 or 4.
    crop.aspect =
        i % 8 == 1 ? odd[random.below(std::size(odd))] : 0.1f * std::pow(100.0f, fraction());
    // Crops rounded a little past the photo's edge, and crops of any size anywhere.
    const auto place = [&](int32_t photoSide, int32_t& start, int32_t& length) {
      // The start may lie up to 2 pixels past the edge, which can make the length negative. On a
      // huge photo start and length are kept small or close to the edge, because the reference
      // needs a step for each pixel.
      start = static_cast<int32_t>(random.below(huge ? 1000 : photoSide + 3));
      length = i % 3 ? photoSide - start + static_cast<int32_t>(random.below(6))
                     : static_cast<int32_t>(random.below(huge ? 1000 : 2 * photoSide + 2));
    };
    place(search.imageWidth, crop.x, crop.width);
    place(search.imageHeight, crop.y, crop.height);

    // Both ways start from the same crop and must agree to the pixel.
    CropRegion expected = crop;
    shrinkPixelByPixel(search, expected);
    Opt::shrinkIntoPhoto(search, crop);
    ASSERT_EQ(std::tie(crop.x, crop.y, crop.width, crop.height),
              std::tie(expected.x, expected.y, expected.width, expected.height))
        << "case " << i << ": " << search.imageWidth << " x " << search.imageHeight << ", aspect "
        << crop.aspect;
  }
}

// The answer is the greatest side up to the longest that fits, or -1 if not even 0 does. Halving a
// range of 2^31 sides takes about 31 trials, so the bound of 32 rules out stepping through them.
TEST(Framing, FindsTheLongestFittingSideInAFewTrials) {
  const struct {
    int32_t longest, lastFitting, found;
  } cases[] = {{INT32_MAX, INT32_MAX, INT32_MAX},
               {INT32_MAX, 1000, 1000},
               {INT32_MAX, -1, -1},
               {1000, 5000, 1000},
               {5, 0, 0},
               {0, 0, 0},
               {0, -1, -1},
               {-1, 3, -1}};
  for (const auto& c : cases) {
    int trials = 0;
    EXPECT_EQ(longestFitting(c.longest,
                             [&](int32_t side) {
                               ++trials;
                               return side <= c.lastFitting;
                             }),
              c.found);
    EXPECT_LE(trials, 32) << c.longest << ", fitting up to " << c.lastFitting;
  }
}

TEST(Framing, RefusesInvalidRequestsAndLeavesTheResultAlone) {
  // Each entry spoils one thing in a valid request, mostly by the least step past a limit: sides
  // from 240 to below 2^31, aspects from 0.1 to 10, magnifications from 1 to 100. In the last one
  // 20 areas are given, but target 16 lies beyond the 16 that are kept.
  void (*const spoilers[])(Request&) = {
      [](Request& r) { r.width = 239; },
      [](Request& r) { r.height = 239; },
      [](Request& r) { r.width = 0x80000000; },
      [](Request& r) { r.param.aspectRatio = 0.09f; },
      [](Request& r) { r.param.aspectRatio = 10.01f; },
      [](Request& r) { r.param.aspectRatio = NAN; },
      [](Request& r) { r.param.magnificationLimit = 0.99f; },
      [](Request& r) { r.param.magnificationLimit = 100.01f; },
      [](Request& r) { r.param.targetIndex = 1; },
      [](Request& r) { r.param.targetIndex = -2; },
      [](Request& r) { r.areas.resize(20), r.param.targetIndex = 16; },
  };
  for (const auto& spoil : spoilers) {
    SCOPED_TRACE(&spoil - spoilers);
    Request request;
    spoil(request);
    test::Capture errors(stderr);
    EXPECT_EQ(request.search(), kNibInvalidArgument);
    EXPECT_THAT(errors.take(), MatchesRegex("\\[.*VogLib.cpp\\([0-9]+\\)\\] Invalid params\n"));
    EXPECT_THAT(request.crop, FieldsAre(-1, -1, -1, -1));
  }

  Request r;
  // The second array claims one area but has no pointer to it.
  const _VogAttentionAreaArray none{}, missing{0, 1, nullptr};
  // 240 x 240 is the smallest valid photo, so it is the null pointer that gets refused.
  EXPECT_EQ(VogSearchFraming(240, 240, nullptr, &none, &r.crop), kNibInvalidArgument);
  EXPECT_EQ(VogSearchFraming(240, 240, &r.param, nullptr, &r.crop), kNibInvalidArgument);
  EXPECT_EQ(VogSearchFraming(240, 240, &r.param, &none, nullptr), kNibInvalidArgument);
  EXPECT_EQ(VogSearchFraming(240, 240, &r.param, &missing, &r.crop), kNibInvalidArgument);
}

// The expected text shows two allocations failing in turn. The first is reported where it happens;
// the second happens deeper, in the optimiser, and is reported again by each caller on the way up.
TEST(Framing, ReportsRunningOutOfMemory) {
  Request request;
  test::Capture errors(stderr);
  test::failEachAllocation(
      [&] { return request.search(); },
      [](int status, bool failed) { EXPECT_EQ(status, failed ? kNibOutOfMemory : kNibOk); });
  EXPECT_THAT(
      errors.take(),
      MatchesRegex(".*VogLib.* VOG_NEW failed.\n.*Opt.* VOG_NEW failed.\n"
                   ".*FramingSearch.* Coarse2Fine.. failed.\n.*VogLib.* Search.. failed.\n"));
}

TEST(Framing, ReportsTheSwarmRunningOutOfMemory) {
  Request request;
  const VAMarge subject(&request.param);
  FramingSearch search = FramingSearch::forPhoto(4000, 3000);
  // Switches from the scan to the swarm, and calls Search directly because the request has no
  // field for this choice.
  search.useCoarse2Fine = false;
  test::Capture errors(stderr);
  // Only running out of memory is tied to the failure. The subject was never given areas or a main
  // region, so the test leaves open which other status a full run returns.
  test::failEachAllocation(
      [&] { return search.Search(request.param, subject, request.crop); },
      [](int status, bool failed) { EXPECT_EQ(status == kNibOutOfMemory, failed); });
  EXPECT_THAT(errors.take(),
              MatchesRegex(".*Opt.cpp.* VOG_NEW failed.\n.*FramingSearch.* PSO.. failed.\n.*"));
}

// The shorter side is rounded to the nearest cell, 26.7 to 27 and 10.01 to 10, but never below
// one: 240 of 30,000 pixels would be 0.32 of a cell.
TEST(Framing, LaysFortyCellsAlongTheLongerSide) {
  const struct {
    int width, height, gridW, gridH;
  } cases[] = {{4000, 3000, 40, 30},
               {2000, 3000, 27, 40},
               {1000, 1000, 40, 40},
               {4000, 1001, 40, 10},
               {30000, 240, 40, 1}};
  for (const auto& c : cases) {
    const FramingSearch search = FramingSearch::forPhoto(c.width, c.height);
    EXPECT_EQ(std::pair(search.gridW, search.gridH), std::pair(c.gridW, c.gridH));
  }
}

// The area is small and near a corner, so the search zooms as far as it may: a limit of 2.5 gives
// a height of 0.4. A larger area, a tenth of the photo, still allows some zoom, but marked as a
// face it allows none.
TEST(Framing, ZoomsInNoFurtherThanTheLimitAndNotAtAllIntoALargeFace) {
  Request request;
  request.param.mode = kVogModeCentre;
  request.areas = {{0.1f, 0.1f, 0.1f, 0.1f, 255}};
  for (const float limit : {1.0f, 1.5f, 2.5f}) {
    request.param.magnificationLimit = limit;
    ASSERT_EQ(request.search(), kNibOk);
    EXPECT_NEAR(request.crop.height, 1 / limit, 1e-5);
    EXPECT_LE(request.crop.x, 0.1f);
  }

  request.areas = {{0.1f, 0.1f, 0.2f, 0.5f, 255}};
  ASSERT_EQ(request.search(), kNibOk);
  EXPECT_LT(request.crop.height, 1);
  request.faces = true;
  ASSERT_EQ(request.search(), kNibOk);
  EXPECT_EQ(request.crop.height, 1);
}

// Without areas no position is better than another, and among equals the last one tried wins. The
// largest square in 4000 x 3000 is 3000 wide, and its last position starts at pixel 1000.
TEST(Framing, WithNothingToGoByTakesTheLargestCropAndTheLastPosition) {
  Request request;
  request.param.mode = kVogModeTarget;
  request.areas.clear();
  ASSERT_EQ(request.search(), kNibOk);
  EXPECT_THAT(request.crop, cropNear(0.25f, 0, 0.75f, 1));
}

TEST(Framing, FitsTheAspectByGrowingFirstAndShrinkingWhatDoesNotFit) {
  const FramingSearch search(2000, 1000, 40, 20);
  // The lambda's copy is corrected in place and handed back.
  const auto squared = [&](_VogResult crop) {
    search.correct(1, crop);
    return crop;
  };
  // 400 x 200 pixels grow to 400 x 400 around the same centre, so the top moves from 0.4 to 0.3.
  EXPECT_THAT(squared({0.4f, 0.4f, 0.2f, 0.2f}), cropNear(0.4f, 0.3f, 0.2f, 0.4f));
  EXPECT_THAT(squared({0.4f, 0.2f, 0.1f, 0.6f}), cropNear(0.3f, 0.2f, 0.3f, 0.6f));
  // Here the height cannot grow, so the width shrinks to 1000 pixels, again around the centre.
  EXPECT_THAT(squared({0, 0, 1, 1}), cropNear(0.25f, 0, 0.5f, 1));
  // Already square, but it runs past the right edge. The width is cut to the 200 pixels that are
  // left, and the height follows.
  EXPECT_THAT(squared({0.9f, 0.2f, 0.2f, 0.4f}), cropNear(0.9f, 0.3f, 0.1f, 0.2f));
}

TEST(CompositionLibrary, GivesItsVersionAndDefaultsAndRefusesNull) {
  // The text is compared as an array of 16 characters: ten of the version, five written zeros and
  // the one that ends the literal.
  EXPECT_THAT(VogGetLibVersion().text, testing::ElementsAreArray("1.1.7.0727\0\0\0\0\0"));
  _VogParam param;
  EXPECT_EQ(VogGetDefaultParam(&param), kNibOk);
  EXPECT_THAT(param, FieldsAre(4, 1.0f, 10.0f, 0.1f, -1));
  EXPECT_EQ(VogGetDefaultParam(nullptr), kNibInvalidArgument);

  // Without a pointer there is nothing to free, and the other fields stay as they are.
  _VogAttentionAreaArray withoutAreas{1, 3, nullptr};
  EXPECT_EQ(VogDisposeAttentionAreaArray(&withoutAreas), kNibOk);
  EXPECT_THAT(withoutAreas, FieldsAre(1, 3, nullptr));
  EXPECT_EQ(VogDisposeAttentionAreaArray(nullptr), kNibInvalidArgument);
}

}  // namespace
}  // namespace tessaro
