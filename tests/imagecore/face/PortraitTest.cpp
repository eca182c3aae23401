// The built-in dictionary on a real photograph.

#include <gmock/gmock.h>

#include <cmath>

#include "faces/FaceFinder.h"
#include "support/Portrait.h"

namespace tessaro::faces {
namespace {

using test::kPortraitFaceCentreX;
using test::kPortraitFaceCentreY;
using test::kPortraitFaceSide;

FaceFinder::Faces facesIn(const GrayPicture& picture) {
  return FaceFinder(kvintcore_VA::KD07_R2T_Z5).find(picture);
}

// The view is centred on the sitter's face, so the face is expected in the middle at each scale;
// the tolerances are shares of its side. The roll is that of the finished picture: mirrored and
// rolled by 20 it still gets label 16.
TEST(Portrait, IsFoundUprightRolledAndMirroredAtSeveralSizes) {
  constexpr int32_t kSide = 400;
  const struct {
    float scale, roll;
    bool mirrored;
    int32_t label;
  } cases[] = {{1, 0, false, 1},      {0.15f, 0, false, 1},   {0.5f, 0, true, 1},
               {0.3f, 20, false, 16}, {0.3f, -20, false, 31}, {0.3f, 20, true, 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", roll " << c.roll);
    const Viewpoint view{kPortraitFaceCentreX, kPortraitFaceCentreY, c.mirrored ? -1.0f : 1.0f, 1,
                         c.roll};
    const auto faces = facesIn(warp(test::portrait(), view, kSide, kSide).scaled(c.scale));
    ASSERT_EQ(faces.size(), 1u);
    const float faceSide = kPortraitFaceSide * c.scale;
    EXPECT_NEAR(faces[0].x + faces[0].width / 2, kSide * c.scale / 2, 0.12 * faceSide);
    EXPECT_NEAR(faces[0].y + faces[0].height / 2, kSide * c.scale / 2, 0.12 * faceSide);
    EXPECT_NEAR(faces[0].width, faceSide, 0.2 * faceSide);
    EXPECT_EQ(faces[0].label, c.label);
  }
}

// The sitter looks slightly to the picture's left. Moving each point that way by as much as it
// stands out, the nose most, turns the head further.
GrayPicture turnedToTheLeft(const GrayPicture& picture) {
  // A bell curve, 1 at the centre and about 0.37 at a distance of one radius.
  const auto hill = [](int32_t distance, double radius) {
    return std::exp(-distance * distance / (radius * radius));
  };
  GrayPicture turned = picture;
  for (int32_t y = 0; y < picture.height; ++y) {
    // filled is the next column to write. Where the shift grows, columns already written are kept,
    // and where it shrinks, a pixel is repeated to close the gap. The shift is not negative, so
    // filled does not pass x. At the nose it comes to nearly 50 pixels.
    for (int32_t x = 0, filled = 0; x < picture.width; ++x) {
      const double face = hill(x - 268, 70) * hill(y - 260, 110);
      const double nose = hill(x - 268, 25) * hill(y - 240, 30);
      while (filled <= x - 25 * (face + nose)) turned.row(y)[filled++] = picture.row(y)[x];
    }
  }
  return turned;
}

// The same head is checked with its mirror image, so a sign that is merely constant fails. The
// matcher also demands exactly one face.
TEST(Portrait, YawIsPositiveTowardsThePicturesRight) {
  const GrayPicture turned = turnedToTheLeft(test::portrait());
  const auto oneFaceWithYaw = [](auto matcher) {
    return testing::ElementsAre(testing::Field(&kvintcore_VA::FaceDetectionResult::yaw, matcher));
  };
  for (const float scale : {0.2f, 0.25f, 0.3f}) {
    EXPECT_THAT(facesIn(turned.scaled(scale)), oneFaceWithYaw(testing::Lt(0)));
    EXPECT_THAT(facesIn(turned.scaled(scale).mirrored()), oneFaceWithYaw(testing::Gt(0)));
  }
}

// Both crops leave out the face, whose middle is near column 268 and row 260.
TEST(Portrait, NothingIsFoundInTheUniformAndTheFlag) {
  EXPECT_THAT(facesIn(test::portrait().cropped(0, 350, 512, 250)), testing::IsEmpty());
  EXPECT_THAT(facesIn(test::portrait().cropped(0, 0, 160, 600)), testing::IsEmpty());
}

}  // namespace
}  // namespace tessaro::faces
