/*
 * Checks the face trainer from the whole run down to its parts. One portrait is enough to train a
 * small dictionary and find the face with it; the booster and the negative pool get synthetic
 * samples whose right outcome is known in advance, and the tally and file readers get small
 * hand-made input.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "faces/DataFiles.h"
#include "faces/FaceFinder.h"
#include "faces/Jpeg.h"
#include "faces/Measurement.h"
#include "faces/NegativePool.h"
#include "faces/Training.h"
#include "support/Files.h"
#include "support/Portrait.h"

namespace tessaro::faces {
namespace {

// The one face serves for every yaw.
Examples examplesFromThePortrait() {
  // Shrinks the photo until the face is as wide as the face box. Its centre takes the same factor,
  // so the warp below puts the face in the middle of the tile.
  const float scale = kFaceBoxSide / test::kPortraitFaceSide;
  const GrayPicture small = test::portrait().scaled(scale);
  const Viewpoint centred{test::kPortraitFaceCentreX * scale, test::kPortraitFaceCentreY * scale};
  const GrayPicture tile = warp(small, centred, kTileSide, kTileSide);
  return {.faces = {{tile, 0}, {tile, 40}},
          .backgrounds = {test::portrait().cropped(0, 350, 512, 250).scaled(0.2f)}};
}

TEST(Trainer, LearnsAFaceTheSameWayOnAnyNumberOfThreads) {
  const TrainingData data{examplesFromThePortrait(), examplesFromThePortrait()};
  const Effort effort{.forkFaces = 100,
                      .forkPictures = 30,
                      .forkBoosting = {.pairsTried = 16, .searchedWith = 50, .learningRate = 1},
                      .leafStages = 2,
                      .leafFaces = 20,
                      .leafNegatives = 20,
                      .firstStagePictures = 3,
                      .mostStagePictures = 3,
                      .leafBoosting = {.pairsTried = 2, .searchedWith = 1, .learningRate = 1},
                      .workingPointPictures = 3,
                      .checkedPortraits = 1};
  const DictionaryDraft draft = train(data, effort, 1, 1);
  // The two runs differ only in the last argument, the number of threads, and must yield the same
  // file.
  EXPECT_TRUE(dictionaryFileOf(draft) == dictionaryFileOf(train(data, effort, 1, 3)));

  const kvintcore_VA::PixDifTreeData dictionary = dictionaryOf(draft);
  const auto faces = FaceFinder(dictionary).find(data.learning.faces[0].picture);
  ASSERT_FALSE(faces.empty());
  // The face was centred in the tile, so the first detection must be centred there too, within a
  // quarter of the face box.
  EXPECT_NEAR(faces[0].x + faces[0].width / 2, kTileSide / 2, kFaceBoxSide / 4);
  EXPECT_NEAR(faces[0].y + faces[0].height / 2, kTileSide / 2, kFaceBoxSide / 4);
}

TEST(Booster, RejectsWhatDiffersAndKeepsItsShareOfFaces) {
  Random random(1);
  const auto samples = [&](int32_t brightening) {
    std::vector<Sample> drawn(500);
    for (Sample& sample : drawn) {
      for (size_t i = 0; i < sample.window.size(); ++i) {
        // Faces differ from the rest only in being 25 brighter in the first eight pixels of each
        // row. The sum is at most 199 + 25 = 224 and fits a byte.
        sample.window[i] = random.below(200) + (i % kWindowSide < 8 ? brightening : 0);
      }
    }
    return drawn;
  };
  const std::vector<Sample> faces = samples(25);
  Booster booster(faces, samples(0), {.pairsTried = 200, .searchedWith = 300, .learningRate = 1},
                  Random(2));
  std::vector<kvintcore_VA::LearnerRecord> records;
  while (records.size() < 12) {
    // The first eleven learners may give up no faces and the twelfth a tenth of them, so of 500
    // about 450 remain, which the bounds below check.
    records.push_back(booster.nextLearner(records.size() < 11 ? 0 : 0.1f));
  }

  const kvintcore_VA::PixDifWL_2Th_Reject cascade(records);
  const auto accepted = [&](const Sample& sample) {
    return cascade.EvalPixDif(12, 0, multiScaleOf(sample.window).data(), 0) !=
           kvintcore_VA::kRejected;
  };
  EXPECT_THAT(std::ranges::count_if(faces, accepted),
              testing::AllOf(testing::Ge(450), testing::Le(460)));
  // samples(0) draws again from the same generator, so these are windows the booster has not seen;
  // fewer than 5 in 100 may pass.
  EXPECT_LT(std::ranges::count_if(samples(0), accepted), 25);
}

TEST(NegativePool, KeepsTheHardWindowsAndTheWeightOfTheEasyOnes) {
  NegativePool pool(1000, Random(1));
  constexpr auto kHard = static_cast<int32_t>(10 * kScorePerLogOdds);
  // Every 200th window is hard, 100 of the 20,000. They fit the limit of 1000 and must all
  // survive, while the easy ones are thinned out.
  for (int32_t i = 0; i < 20'000; ++i) pool.offer({{}, i % 200 == 0 ? kHard : 0});
  const std::vector<Sample> kept = pool.take();
  EXPECT_LE(kept.size(), 1000u);
  EXPECT_EQ(std::ranges::count(kept, kHard, &Sample::score), 100);
  float weight = 0;
  for (const Sample& sample : kept) weight += sample.weight;
  // The kept samples must still weigh about as much as all those offered, so the survivors stand
  // in for the dropped ones.
  EXPECT_NEAR(weight, 20'000, 2'000);
}

TEST(Tally, ASecondDetectionIsFalseAndAnIgnoredFaceCountsNeitherWay) {
  const MarkedFace marked[] = {{0, 0, 10, 10}, {50, 0, 10, 10}, {100, 0, 10, 10, true}};
  // The first two both lie on the face at 0, so one of them is false; the third matches the face
  // at 50, and the fourth falls on the ignored one.
  const kvintcore_VA::FaceDetectionResult found[] = {
      {5, 0, 10, 10}, {0, 0, 10, 10}, {56, 0, 10, 10}, {100, 0, 10, 10}};
  Tally tally;
  tally.add(found, marked);
  EXPECT_THAT(tally, testing::FieldsAre(2, 1, 2));
}

TEST(DataFiles, DamagedOnesAreErrors) {
  EXPECT_THROW(decodeJpeg(test::bytesOf("no picture")), std::runtime_error);
  EXPECT_THROW(readTable(test::TempDir().pathOf("missing")), std::runtime_error);

  Bytes archive(4 * 512);
  archive[0] = 'a';
  // The size field of a tar header is octal: 1001 is 513 bytes, one more than a block, so the data
  // needs two blocks after the header.
  std::ranges::copy(std::string_view("00000001001"), &archive[124]);
  EXPECT_EQ(listArchive(archive).at("a").size(), 513u);
  // Leaves the header and one block, 512 of the 513 bytes promised.
  archive.resize(2 * 512);
  EXPECT_THROW(listArchive(archive), std::runtime_error);
}

}  // namespace
}  // namespace tessaro::faces
