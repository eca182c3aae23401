#include "support/AlbumBuilder.h"

#include "support/BlobBuilder.h"
#include "support/Random.h"
#include "support/SongBuilder.h"

namespace tessaro::test {
namespace {

struct Size {
  uint16_t width;
  uint16_t height;
};

constexpr Size kSizes[] = {{640, 480}, {640, 480}, {480, 640}, {640, 360}, {360, 640}, {480, 480}};
constexpr uint32_t kLongestPauses[] = {60, 60, 60, 200, 3000, 40'000, 500'000};  // seconds
constexpr int64_t kFirstTime = 1'400'000'000'000;

class Camera {
 public:
  explicit Camera(uint32_t seed) : random_(seed) { moveOn(); }

  Photo shoot(int position, Blobs blobs) {
    if (below(2) == 0) moveOn();
    time_ += below(3000);
    const bool isAnalysed = blobs == Blobs::All || (blobs == Blobs::Most && below(8) != 0);
    const std::string name = std::to_string(position);
    return {time_,
            static_cast<double>(size_.width) / size_.height,
            isAnalysed ? blob() : Bytes(),
            name,
            "/storage/photos/medium/" + name + ".jpg",
            "/storage/photos/large/" + name + ".jpg"};
  }

 private:
  uint32_t below(uint32_t limit) { return random_.below(limit); }

  void moveOn() {
    time_ += int64_t{1000} * below(kLongestPauses[below(std::size(kLongestPauses))]);
    size_ = kSizes[below(std::size(kSizes))];
    view_ = {};
    view_.width = size_.width;
    view_.height = size_.height;
    view_.ncol32 = kZymPaletteSize;
    for (_ZymColHist& entry : view_.colHist32) {
      entry.color.l = below(100);
      entry.color.a = 88 + below(80);
      entry.color.b = 88 + below(80);
      entry.count = below(2 * view_.width * view_.height / kZymPaletteSize);
    }
    view_.mainColor = view_.colHist32[0].color;
    for (uint32_t& bin : view_.verHist) bin = 1 + below(1000);
    for (uint32_t& bin : view_.horHist) bin = 1 + below(1000);
    for (auto& level : view_.edge.energy) {
      for (auto& region : level) {
        for (float& energy : region) energy = static_cast<float>(below(1000)) / 16;
      }
    }
  }

  Bytes blob() {
    BlobBuilder blob(size_.width, size_.height);
    _ZymMetaSimilarity shot = view_;
    for (_ZymColHist& entry : shot.colHist32) entry.count += 1 + below(500);
    blob.similarity(shot);

    const bool showsPeople = below(2) == 0;
    for (uint32_t subjects = below(5); subjects > 0; --subjects) {
      const uint32_t side = 40 + below(100);
      const uint32_t left = below(size_.width - side);
      const uint32_t top = below(size_.height - side);
      const float x = static_cast<float>(left) / size_.width;
      const float y = static_cast<float>(top) / size_.height;
      const float width = static_cast<float>(side) / size_.width;
      const float height = static_cast<float>(side) / size_.height;
      if (showsPeople) {
        const auto direction = static_cast<_VogFaceDirection>(below(kVogFacingDownRight + 1));
        blob.face(left, top, side, side).faceArea(x, y, width, height, direction);
      } else {
        blob.area(x, y, width, height, 56 + below(200));
      }
    }
    return blob.build();
  }

  Random random_;
  int64_t time_ = kFirstTime;
  Size size_{};
  _ZymMetaSimilarity view_{};
};

}  // namespace

std::vector<Photo> randomPhotos(uint32_t seed, int count, Blobs blobs) {
  Camera camera(seed);
  std::vector<Photo> photos;
  photos.reserve(count);
  for (int position = 0; position < count; ++position) {
    photos.push_back(camera.shoot(position, blobs));
  }
  return photos;
}

Music randomSong(uint32_t seed, int seconds) {
  return {.container = plausibleSong(seconds / 60.0, seed)};
}

}  // namespace tessaro::test
