// Any bytes are a framing request: the photo's sides, every parameter and up to 255 attention
// areas, each over its whole range. The search refuses the request, or gives a crop inside the
// photo.

#include <algorithm>
#include <bit>
#include <cmath>

#include "FuzzTarget.h"
#include "tessaro/Vog.h"

namespace tessaro::fuzz {
namespace {

// Which words are taken as floats or integers as they come; the others are spread over the valid
// range of their field.
enum Raw : uint8_t {
  kRawAspect = 1,
  kRawMagnification = 2,
  kRawCoef = 4,
  kRawTarget = 8,
  kRawAreas = 16,
  kNoAreaArray = 32,  // the areas are a null pointer, with the count claimed
};

// The longest side of a photo that the engine asks to frame: blobs record sides in 16 bits.
constexpr uint32_t kBlobSide = UINT16_MAX;

constexpr double kWords = 4294967296.0;

float valueOf(uint32_t word, bool raw, float low, float high) {
  if (raw) return std::bit_cast<float>(word);
  return static_cast<float>(low + (high - low) * (word / kWords));
}

// The word that valueOf() spreads to about `value`.
uint32_t spread(double value, double low, double high) {
  return static_cast<uint32_t>(std::min((value - low) / (high - low) * kWords, kWords - 1));
}

uint32_t raw(float value) { return std::bit_cast<uint32_t>(value); }

// An input, as the seeds write it.
struct Request {
  struct Area {
    uint32_t x, y, width, height;  // the size is spread over what the place leaves
    uint32_t value;
  };

  Bytes bytes() const {
    ByteWriter out;
    out.u32be(width).u32be(height).u8(raws).u32be(faceFlag).i32be(mode);
    out.u32be(aspectRatio).u32be(magnificationLimit).u32be(coef).i32be(targetIndex);
    out.u32be(claimedAreas).u8(static_cast<uint8_t>(areas.size()));
    for (const Area& area : areas) {
      out.u32be(area.x).u32be(area.y).u32be(area.width).u32be(area.height).u32be(area.value);
    }
    return out.take();
  }

  uint32_t width = 4000;
  uint32_t height = 3000;
  uint8_t raws = 0;
  uint32_t faceFlag = 0;
  int32_t mode = kVogModeAllAreas;
  uint32_t aspectRatio = spread(1, 0.1, 10);
  uint32_t magnificationLimit = spread(10, 1, 100);
  uint32_t coef = spread(0.1, 0, 1);
  int32_t targetIndex = 0;    // spread: one below the number of areas it is taken modulo
  uint32_t claimedAreas = 0;  // without an area array
  std::vector<Area> areas;
};

// An input, as the search is called with it.
struct Call {
  explicit Call(ByteSpan input) {
    ByteReader in(input);
    width = in.u32be();
    height = in.u32be();
    const uint8_t raws = in.u8();
    array.faceFlag = in.u32be();
    param.mode = in.i32be();
    param.aspectRatio = valueOf(in.u32be(), raws & kRawAspect, 0.1f, 10);
    param.magnificationLimit = valueOf(in.u32be(), raws & kRawMagnification, 1, 100);
    param.coef = valueOf(in.u32be(), raws & kRawCoef, 0, 1);
    const int32_t target = in.i32be();
    const uint32_t claimed = in.u32be();

    areas.resize(in.u8());
    const bool rawAreas = raws & kRawAreas;
    for (_VogAttentionArea& area : areas) {
      area.nx = valueOf(in.u32be(), rawAreas, 0, 1);
      area.ny = valueOf(in.u32be(), rawAreas, 0, 1);
      area.nw = valueOf(in.u32be(), rawAreas, 0, 1 - area.nx);
      area.nh = valueOf(in.u32be(), rawAreas, 0, 1 - area.ny);
      area.value = in.u32be();
    }
    const bool noArray = raws & kNoAreaArray;
    array.numAreas = noArray ? claimed : static_cast<uint32_t>(areas.size());
    array.areas = noArray ? nullptr : areas.data();

    slots = std::min<uint32_t>(array.numAreas, kVogMaxAreas);
    param.targetIndex = raws & kRawTarget
                            ? target
                            : static_cast<int32_t>(static_cast<uint32_t>(target) % (slots + 1)) - 1;
  }

  bool isValid() const {
    const auto isSide = [](uint32_t side) {
      return side >= kVogMinImageSide && side <= static_cast<uint32_t>(INT32_MAX);
    };
    const bool isTarget =
        param.targetIndex == kVogNoTarget ||
        (param.targetIndex >= 0 && static_cast<uint32_t>(param.targetIndex) < slots);
    return isSide(width) && isSide(height) && param.aspectRatio >= 0.1f &&
           param.aspectRatio <= 10 && param.magnificationLimit >= 1 &&
           param.magnificationLimit <= 100 && isTarget && (array.areas || slots == 0);
  }

  uint32_t width;
  uint32_t height;
  _VogParam param{};
  std::vector<_VogAttentionArea> areas;
  _VogAttentionAreaArray array{};
  uint32_t slots;
};

bool isFraction(float value) { return value >= 0 && value <= 1; }

}  // namespace

std::vector<Bytes> seeds() {
  constexpr uint32_t kLongest = INT32_MAX;
  const Request::Area middle{spread(0.4, 0, 1), spread(0.4, 0, 1), spread(0.2 / 0.6, 0, 1),
                             spread(0.2 / 0.6, 0, 1), UINT8_MAX};
  std::vector<Request> requests(8, Request{.areas = {middle}});
  // The photo of most recipes, and photos that the engine never meets.
  requests[1].width = kLongest;
  requests[1].height = kVogMinImageSide;
  requests[1].aspectRatio = spread(0.1, 0.1, 10);
  requests[2].width = kVogMinImageSide;
  requests[2].height = kLongest;
  requests[2].aspectRatio = spread(10, 0.1, 10);
  requests[3].width = kBlobSide;
  requests[3].height = kVogMinImageSide - 1;
  // Faces looking each way, one of them the target, and areas of every saliency.
  requests[4].faceFlag = 1;
  requests[4].mode = kVogModeTarget;
  requests[4].targetIndex = 4;
  requests[4].areas.clear();
  for (uint32_t direction = 0; direction <= kVogFacingDown; ++direction) {
    requests[4].areas.push_back({spread(0.1 * direction, 0, 1), spread(0.3, 0, 1),
                                 spread(0.1, 0, 1), spread(0.2, 0, 1), direction});
  }
  requests[5].areas.clear();
  for (uint32_t saliency = 0; saliency < UINT8_MAX; ++saliency) {
    const uint32_t place = spread(saliency / 256.0, 0, 1);
    requests[5].areas.push_back({place, place, spread(0.1, 0, 1), spread(0.2, 0, 1), saliency});
  }
  // Values as they come.
  requests[6].raws = kRawAspect | kRawMagnification | kRawCoef | kRawTarget | kRawAreas;
  requests[6].aspectRatio = raw(1.7777778f);
  requests[6].magnificationLimit = raw(2.5f);
  requests[6].coef = raw(NAN);
  requests[6].targetIndex = 1;
  requests[6].areas = {{raw(NAN), raw(0.5f), raw(INFINITY), raw(0.1f), 300},
                       {raw(-1e30f), raw(1e30f), raw(0.5f), raw(-0.5f), 0}};
  requests[7].raws = kNoAreaArray;
  requests[7].claimedAreas = UINT32_MAX;

  std::vector<Bytes> seeds;
  for (const Request& request : requests) seeds.push_back(request.bytes());
  return seeds;
}

void run(ByteSpan input) {
  Call call(input);
  constexpr float kUntouched = -1;
  _VogResult crop{kUntouched, kUntouched, kUntouched, kUntouched};
  const int status = VogSearchFraming(call.width, call.height, &call.param, &call.array, &crop);

  if (!call.isValid()) {
    require(status == kNibInvalidArgument);
    return require(crop.x == kUntouched && crop.y == kUntouched && crop.width == kUntouched &&
                   crop.height == kUntouched);
  }
  // Single precision may lose a crop on a side far longer than the other; the search says so.
  const bool isBlobSized = call.width <= kBlobSide && call.height <= kBlobSide;
  require(status == kNibOk || (status == kVogResultOutOfRange && !isBlobSized));
  if (status != kNibOk) return;
  require(isFraction(crop.x) && isFraction(crop.y) && isFraction(crop.width) &&
          isFraction(crop.height) && crop.width > 0 && crop.height > 0);
  require(crop.x + crop.width <= 1 && crop.y + crop.height <= 1);

  // On the photos of the engine the crop has the shape asked for.
  if (isBlobSized) {
    const double shape = 1.0 * crop.height * call.height / (1.0 * crop.width * call.width);
    require(std::abs(shape / call.param.aspectRatio - 1) < 1e-3);
  }
}

}  // namespace tessaro::fuzz
