/*
 * Checks how detection boxes are compared, moved, thinned out and merged once a scan has produced
 * them. The boxes are squares in fractions of the picture, with sides that make overlaps and
 * weighted means easy to compute. Lists draw their room from a pool that they may share, so the
 * tests also pin down what happens when it is used up. The removal and the merging are followed by
 * their scores, which tell the boxes apart.
 */
#include <gmock/gmock.h>

#include "imagecore/face/FaceDetectionResult.h"

namespace kvintcore_VA {
namespace {

using testing::ElementsAre;

FaceDetectionResult square(float x, float y, float side, int32_t score = 1, int32_t count = 1) {
  return {.x = x,
          .y = y,
          .width = side,
          .height = side,
          .score = score,
          .meanScore = score,
          .count = count};
}

// The pool has room for exactly these faces, so none is dropped here and nothing could be added
// later.
FaceList listOf(std::initializer_list<FaceDetectionResult> faces) {
  FaceList list(std::make_shared<SPool>(SPool{faces.size()}));
  for (const FaceDetectionResult& face : faces) list.push_back(face);
  return list;
}

std::vector<int32_t> scoresOf(const FaceList& faces) {
  std::vector<int32_t> scores;
  for (const FaceDetectionResult& face : faces) scores.push_back(face.score);
  return scores;
}

// The first list holds one place and the second takes the other two, so 4 and 5 are dropped
// without notice. When the second list dies and one face is erased, all three places are free
// again: 6, 7 and 8 fit and 9 does not.
TEST(PooledList, ListsShareTheRoomOfTheirPool) {
  const auto pool = std::make_shared<SPool>(SPool{3});
  FaceList first(pool);
  first.push_back(square(0, 0, 1, 1));
  {
    FaceList second(pool);
    for (const int32_t score : {2, 3, 4}) second.push_back(square(0, 0, 1, score));
    first.push_back(square(0, 0, 1, 5));
    EXPECT_THAT(scoresOf(second), ElementsAre(2, 3));
  }
  first.erase(0);
  for (const int32_t score : {6, 7, 8, 9}) first.push_back(square(0, 0, 1, score));
  EXPECT_THAT(scoresOf(first), ElementsAre(6, 7, 8));
}

// The shared area is divided by the area of either box and the larger share counts, so a small box
// inside a large one is fully covered in both orders. The limit must be exceeded: half covered
// passes 0.49 but not 0.5. Boxes that merely touch share nothing and fail even at -1.
TEST(Overlap, IsMeasuredAgainstEitherBox) {
  const FaceDetectionResult large = square(0, 0, 0.5f);
  const FaceDetectionResult inside = square(0.125f, 0.125f, 0.125f);
  EXPECT_TRUE(CheckOverlap(large, inside, 0.99f));
  EXPECT_TRUE(CheckOverlap(inside, large, 0.99f));
  EXPECT_TRUE(CheckOverlap(large, square(0.25f, 0, 0.5f), 0.49f));
  EXPECT_FALSE(CheckOverlap(large, square(0.25f, 0, 0.5f), 0.5f));
  EXPECT_FALSE(CheckOverlap(large, square(0.5f, 0, 0.5f), -1));
  EXPECT_FALSE(CheckOverlap(large, square(0.75f, 0.75f, 0.25f), 0));

  // The order matters here: it is the second box that has to lie within the first.
  EXPECT_TRUE(IsExclusiveOverlap(large, inside));
  EXPECT_FALSE(IsExclusiveOverlap(inside, large));
}

// The sides differ by 0.2 both times, which is half of 0.4 but all of 0.2.
TEST(Overlap, SimilarSizeIsRelativeToTheSecondBox) {
  EXPECT_TRUE(CheckSimilarSize(square(0, 0, 0.2f), square(0, 0, 0.4f)));
  EXPECT_FALSE(CheckSimilarSize(square(0, 0, 0.4f), square(0, 0, 0.2f)));
}

TEST(DetectionBox, ExpandsAndShiftsAndTellsWhetherItStaysInside) {
  FaceDetectionResult moved;
  // Grows about the centre: (0.375, 0.625) stays put while the side goes from 0.25 to 0.5. At 3.5
  // the side is 0.875 and the left edge would be -0.0625.
  EXPECT_TRUE(ExpandDetectionResult(square(0.25f, 0.5f, 0.25f, 7), &moved, 2));
  EXPECT_THAT(moved, testing::FieldsAre(0.125f, 0.375f, 0.5f, 0.5f, 0, 0, 0, 7, 0, 7, 1));
  EXPECT_FALSE(ExpandDetectionResult(square(0.25f, 0.5f, 0.25f), &moved, 3.5f));
  // Shifts count in box sides, so -1 and 1 move it by 0.25 each way. It ends exactly at the
  // picture's edge, which is still inside; at 1.25 it would reach 1.0625.
  EXPECT_TRUE(ShiftDetectionResult(square(0.25f, 0.5f, 0.25f), &moved, -1, 1));
  EXPECT_EQ(moved.x, 0);
  EXPECT_EQ(moved.y, 0.75f);
  EXPECT_FALSE(ShiftDetectionResult(square(0.25f, 0.5f, 0.25f), &moved, 0, 1.25f));
  EXPECT_FALSE(ExpandDetectionResult(square(0, 0, 1), nullptr, 1));
  EXPECT_FALSE(ShiftDetectionResult(square(0, 0, 1), nullptr, 0, 0));
}

// The best face, 300, removes 200, which therefore no longer removes 100. The survivors end up in
// order of falling score.
TEST(RemoveOverlap, OnlySurvivorsSuppress) {
  // A chain in which each box covers half of the next.
  FaceList faces = listOf({square(0.2f, 0, 0.2f, 100), square(0, 0, 0.2f, 300),
                           square(0.7f, 0, 0.2f, 150), square(0.1f, 0, 0.2f, 200)});
  RemoveOverlap(&faces);
  EXPECT_THAT(scoresOf(faces), ElementsAre(300, 150, 100));
}

// The weights are score times count, 100 and 300: x is 0.125 * 300 / 400 and the yaw 300 / 400.
// The mean score is 400 / 3 = 133, the score is the higher of the two, and the label stays the
// face's own. The two boxes of 900 are too small and too far off to match.
TEST(MergeOverlap, AveragesMatchingBoxesByScore) {
  FaceDetectionResult face = square(0, 0, 0.5f, 100);
  face.label = 2;
  FaceDetectionResult near = square(0.125f, 0, 0.5f, 150, 2);
  near.yaw = 1;
  const FaceList others = listOf({near, square(0, 0, 0.25f, 900), square(0.4f, 0, 0.5f, 900)});
  MergeOverlap(&face, &others, true);
  EXPECT_THAT(face, testing::FieldsAre(0.09375f, 0, 0.5f, 0.5f, 0, 0, 0.75f, 150, 2, 133, 3));
}

// Without counting itself a face consists of its matches alone: the one at 0.5 takes on the place
// and score of the box with 5, and the one at 0 has no match and goes.
TEST(MergeOverlap, DropsWhatNothingConfirmsUnlessItCountsItself) {
  FaceList faces = listOf({square(0, 0, 0.25f, 10), square(0.5f, 0.5f, 0.25f, 20)});
  const FaceList others = listOf({square(0.5625f, 0.5f, 0.25f, 5)});
  MergeOverlap(&faces, &others, false);
  ASSERT_THAT(scoresOf(faces), ElementsAre(5));
  EXPECT_EQ(faces[0].x, 0.5625f);

  const FaceList none;
  MergeOverlap(&faces, &none, true);
  EXPECT_EQ(faces.size(), 1u);
}

// Scores of 51 and -49 leave a weight of 2, which would throw x far out to -3.06, so the plain
// mean of the two places is expected. In the last two rows the products, and in the last one the
// counts too, exceed 32 bits.
TEST(MergeOverlap, SurvivesWeightsThatCancelOrOverflow) {
  const struct {
    int32_t score, otherScore, count, mean;
  } cases[] = {
      {0, 0, 1, 0},
      {50, -50, 1, 0},
      {51, -49, 1, 1},
      {INT32_MAX, INT32_MAX, 1000, INT32_MAX},
      {-INT32_MAX, -INT32_MAX, INT32_MAX, -INT32_MAX},
  };
  for (const auto& c : cases) {
    FaceDetectionResult face = square(0, 0, 0.5f, c.score, c.count);
    const FaceList others = listOf({square(0.125f, 0, 0.5f, c.otherScore, c.count)});
    MergeOverlap(&face, &others, true);
    EXPECT_FLOAT_EQ(face.x, 0.0625f) << c.score;
    EXPECT_EQ(face.meanScore, c.mean);
    EXPECT_GT(face.count, 1);
  }
}

}  // namespace
}  // namespace kvintcore_VA
