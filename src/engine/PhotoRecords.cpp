#include "engine/PhotoRecords.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessaro {
namespace {

constexpr int kHighestPriority = 1;
constexpr double kLatitudeLimit = std::numbers::pi;
constexpr double kLongitudeLimit = 2 * std::numbers::pi;

bool isCoordinateValid(double value, double limit) {
  return value == JOV_NO_LOCATION || std::abs(value) <= limit;
}

// A centre crop is the photo's shape over the slot's, or the other way round, in single precision.
// Beyond these bounds one of its sides could round to 0 (slot shapes are 0.1 to 10).
constexpr double kLeastAspect = 1e-44;
constexpr double kGreatestAspect = 1e44;

bool isAspectValid(double ratio, ZeroAspect zeroAspect) {
  if (ratio == 0) return zeroAspect == ZeroAspect::Accepted;
  return ratio >= kLeastAspect && ratio <= kGreatestAspect;
}

}  // namespace

bool arePhotoRecordsValid(int count, const _jov_photo_info_t* photos, ZeroAspect zeroAspect) {
  if (!photos || count < 1) return false;
  return std::all_of(photos, photos + count, [zeroAspect](const _jov_photo_info_t& photo) {
    return photo.pUrlS && photo.pUrlM && photo.pUrlL && photo.nPriority <= kHighestPriority &&
           isCoordinateValid(photo.dLatitude, kLatitudeLimit) &&
           isCoordinateValid(photo.dLongitude, kLongitudeLimit) &&
           isAspectValid(photo.dAspectRatio, zeroAspect);
  });
}

}  // namespace tessaro
