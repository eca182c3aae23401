/*
 * Checks which photo lists arePhotoRecordsValid accepts. Each row of the table copies a valid
 * record twice, changes one field of the second copy and states whether the list still passes. The
 * cases after the loop cover an empty list, a null list and an aspect ratio of zero, whose result
 * depends on the ZeroAspect argument.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/PhotoRecords.h"

namespace tessaro {
namespace {

using Photo = _jov_photo_info_t;

// The limits themselves are valid: pi for latitude, -2 pi for longitude, 1e44 and 1e-44 for the
// aspect ratio. The smallest subnormal is refused even where zero is accepted, so a tiny ratio
// must not be treated as zero.
TEST(PhotoRecords, OneBadRecordFailsTheList) {
  const struct {
    const char* name;
    // Lambdas without captures convert to this plain function pointer.
    void (*change)(Photo&);
    bool valid;
  } cases[] = {
      {"no small image", [](Photo& p) { p.pUrlS = nullptr; }, false},
      {"no medium image", [](Photo& p) { p.pUrlM = nullptr; }, false},
      {"no large image", [](Photo& p) { p.pUrlL = nullptr; }, false},
      {"priority 2", [](Photo& p) { p.nPriority = 2; }, false},
      {"priority -1", [](Photo& p) { p.nPriority = -1; }, true},
      {"latitude pi", [](Photo& p) { p.dLatitude = 3.141592653589793; }, true},
      {"latitude 3.2", [](Photo& p) { p.dLatitude = 3.2; }, false},
      {"longitude -2 pi", [](Photo& p) { p.dLongitude = -6.283185307179586; }, true},
      {"longitude -6.3", [](Photo& p) { p.dLongitude = -6.3; }, false},
      {"negative aspect", [](Photo& p) { p.dAspectRatio = -1; }, false},
      {"infinite aspect", [](Photo& p) { p.dAspectRatio = INFINITY; }, false},
      {"aspect not a number", [](Photo& p) { p.dAspectRatio = NAN; }, false},
      {"aspect 1e44", [](Photo& p) { p.dAspectRatio = 1e44; }, true},
      {"aspect 1e-44", [](Photo& p) { p.dAspectRatio = 1e-44; }, true},
      {"aspect above 1e44", [](Photo& p) { p.dAspectRatio = 1.0000001e44; }, false},
      {"aspect below 1e-44", [](Photo& p) { p.dAspectRatio = 0.9999999e-44; }, false},
      {"subnormal aspect", [](Photo& p) { p.dAspectRatio = 4.9e-324; }, false},
  };
  char url[] = "photo.jpg";
  // Both coordinates hold JOV_NO_LOCATION, so the valid rows also show that a photo without a
  // location passes.
  const Photo sound{url, url, url, 1, 0, JOV_NO_LOCATION, JOV_NO_LOCATION, nullptr, 1.5};
  for (const auto& c : cases) {
    Photo photos[] = {sound, sound};
    // The bad record comes second, so a check that stopped after the first record would be
    // noticed.
    c.change(photos[1]);
    EXPECT_EQ(arePhotoRecordsValid(2, photos, ZeroAspect::Accepted), c.valid) << c.name;
  }
  // A count of zero fails even though the pointer is valid.
  EXPECT_FALSE(arePhotoRecordsValid(0, &sound, ZeroAspect::Accepted));
  EXPECT_FALSE(arePhotoRecordsValid(1, nullptr, ZeroAspect::Accepted));

  Photo shapeless = sound;
  shapeless.dAspectRatio = 0;
  EXPECT_TRUE(arePhotoRecordsValid(1, &shapeless, ZeroAspect::Accepted));
  EXPECT_FALSE(arePhotoRecordsValid(1, &shapeless, ZeroAspect::Refused));
}

}  // namespace
}  // namespace tessaro
