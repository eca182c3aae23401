// Any bytes are a dictionary that is either refused or safe to search a picture with.

#include <cmath>

#include "FuzzTarget.h"
#include "faces/DictionaryWriter.h"
#include "imagecore/face/PixDifTreeDetector.h"
#include "support/Files.h"

namespace tessaro::fuzz {
namespace {

using kvintcore_VA::PixDifTreeType;
using kvintcore_VA::StabilizeMode;

constexpr int32_t kWidth = 21;
constexpr int32_t kHeight = 18;
constexpr int32_t kPoolSize = 48;

void search(kvintcore_VA::PixDifTreeDetector& detector) {
  Bytes picture(kWidth * kHeight);
  // A fixed pattern, so that an input behaves alike in every run. The cast keeps the low eight
  // bits: pixel 50 is 2500 / 7 = 357, stored as 101.
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint8_t>(i * i / 7);

  for (const auto mode : {StabilizeMode::MergeResult, StabilizeMode::LocalSearchMerge}) {
    detector.setStabilizeMode(mode);
    // Each mode gets a fresh list, so the checks below see its own faces only.
    kvintcore_VA::FaceList faces = detector.CreateEmptyResultHolder();
    detector.EvalPixDifTreeMultiLayer(picture.data(), kWidth, kHeight, kWidth, 1, 0.7f, 0, faces);
    for (const kvintcore_VA::FaceDetectionResult& face : faces) {
      // Places and sizes are fractions of the picture, and the far edge may pass 1 by a rounding
      // error. A NaN fails these comparisons by itself, while the yaw has no range here and needs
      // isfinite().
      require(face.x >= 0 && face.width > 0 && face.x + face.width < 1.001f);
      require(face.y >= 0 && face.height > 0 && face.y + face.height < 1.001f);
      require(std::isfinite(face.yaw) && face.count > 0);
    }
  }
}

}  // namespace

std::vector<Bytes> seeds() {
  const std::vector<kvintcore_VA::LearnerRecord> records = {{{0, 9}, {100, -30, -5, 40, 0}},
                                                            {{3, 34}, {7, 900, 0, 20, 50}}};
  std::vector<Bytes> files;
  // Both files hold the same four nodes, where `parent` and `mirrorOf` are indices into the list:
  // the second and third node hang below the first, the third mirrors the second, and the fourth
  // continues from the second.
  for (const bool multiScale : {false, true}) {
    files.push_back(faces::dictionaryFileOf(
        {.scoreScale = 8192,
         .multiScale = multiScale,
         .windowWidth = 8,
         .windowHeight = 8,
         .nodes = {{.records = records, .endThreshold = -20},
                   {.label = 2,
                    .parent = 0,
                    .margin = -50,
                    .type = PixDifTreeType::MirrorOff,
                    .records = records},
                   {.label = 3,
                    .parent = 0,
                    .type = PixDifTreeType::MirrorOn,
                    .mirrorOf = 1,
                    .records = records},
                   {.label = 17, .parent = 1, .startFresh = true, .records = records}}}));
  }
  return files;
}

void run(ByteSpan input) {
  // Made once for all inputs. Each input is written under the same name, so the files do not pile
  // up.
  static const test::TempDir dir;
  const std::string path = dir.write("dictionary", input);
  kvintcore_VA::PixDifTreeDetector detector;
  if (!detector.LoadData(path.c_str())) return;
  // No wider than needed, so that a stray access leaves the buffer.
  const int32_t stripPitch = std::min(detector.data()->trees[0].windowWidth, kWidth);
  require(detector.AllocateMemory(kWidth, kHeight, stripPitch, kPoolSize));
  search(detector);

  // The mirroring changes the data in place, so it works on a second copy read from the same file.
  // The detector then searches with that copy in the memory allocated above.
  kvintcore_VA::PixDifTreeData mirrored;
  require(PixDifTreeData_LoadFromFile(&mirrored, path.c_str()));
  PixDifTreeData_MirrorPP(&mirrored);
  detector.AttachData(&mirrored);
  search(detector);
}

}  // namespace tessaro::fuzz
