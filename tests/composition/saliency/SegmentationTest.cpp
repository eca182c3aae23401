/*
 * Draws small brightness maps as text and checks how they are split into labelled regions and then
 * into ranked rectangles. labelled() runs the labelling alone and draws its result as letters. The
 * Segmentation fixture runs the whole sequence: Initialize with the parameters, Indexing on the
 * samples, then GetSegmentIndex for the rectangles of the last successful run. The tests change
 * the fixture's params between runs, and those settings decide the thresholds, the filtering, the
 * order and the debug output.
 */
#include <gmock/gmock.h>

#include <span>

#include "composition/saliency/CMapSegmentIndex.h"
#include "composition/saliency/ParamIO.h"
#include "support/Capture.h"
#include "support/Files.h"

namespace tessaro {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Rows = std::vector<std::string>;
using Rect = std::array<int, 5>;

// A digit stands for 25 times its value and a dot for 0. Each row is followed by a white sample
// that is not part of the map.
struct Map {
  Map(const Rows& rows) : width(rows[0].size()), height(rows.size()), pitch(width + 1) {
    for (const std::string& row : rows) {
      for (const char digit : row) samples.push_back(digit == '.' ? 0 : 25 * (digit - '0'));
      samples.push_back(255);
    }
  }

  // The order of declaration matters, because pitch is initialised from width. The extra column
  // exposes code that steps through the rows by width.
  int width, height, pitch;
  std::vector<uint8_t> samples;
};

// The labels as letters.
Rows labelled(const Map& map, int adjacency, int blockSize = 0, int x0 = 0, int y0 = 0) {
  ParamVA params;
  params.SalRectAdjacentMode = adjacency;
  params.SalRectAvgFilterStep = blockSize;
  CMapLabeling labeling;
  EXPECT_EQ(labeling.Initialize(map.width, map.height, map.pitch, &params), 0);
  EXPECT_EQ(labeling.Labeling(map.samples.data(), 100, map.width, map.height, map.pitch, x0,
                              map.width, y0, map.height),
            0);
  Rows rows(map.height, std::string(map.width, '.'));
  for (int y = 0; y < map.height; ++y) {
    for (int x = 0; x < map.width; ++x) {
      // Label 0 is shown as 'a'. The threshold of 100 is inclusive, so the digit 4 counts as
      // foreground and 3, which is 75, does not.
      if (labeling.isForeground(x, y)) rows[y][x] = 'a' + labeling.labelAt(x, y);
    }
  }
  return rows;
}

TEST(Labeling, GivesEachRegionTheLowestLabelThatItEverHad) {
  const Map map({"4.9.9.9",  //
                 "9.999.3",  //
                 ".9....9"});
  // With 4 neighbours, row 0 opens a, b, c and d; row 1 then joins b and c, and the lower label b
  // wins. The label c is not given out again, so the next region is e. With 8 neighbours the 9 in
  // row 2 also joins a and b through its diagonals.
  EXPECT_THAT(labelled(map, 4), ElementsAre("a.b.b.d", "a.bbb..", ".e....f"));
  EXPECT_THAT(labelled(map, 8), ElementsAre("a.a.a.d", "a.aaa..", ".a....e"));
  EXPECT_THAT(labelled(map, 8, 0, 1, 1), ElementsAre(".......", "..aaa..", ".a....b"));
  EXPECT_THAT(labelled(map, 8, 0, 6, 0), ElementsAre("......a", ".......", "......b"));
}

TEST(Labeling, JudgesBlocksByTheirMean) {
  // The top left block averages (200 + 200) / 4 = 100 and is foreground, while the one beside it
  // averages 375 / 4, just under 94, and is not. Blocks cut off by the edge are divided by the
  // samples they have: the right column gives (100 + 100) / 2 = 100.
  const Map map({"88.74",  //
                 "..8.4",  //
                 "3.9.9"});
  EXPECT_THAT(labelled(map, 4, 2), ElementsAre("aa..b", "aa..b", "..bbb"));
}

TEST(Labeling, RefusesWhatDoesNotFit) {
  const uint8_t map[100] = {};
  ParamVA params;
  params.SalRectAvgFilterStep = 3;
  CMapLabeling labeling;
  EXPECT_EQ(labeling.Initialize(10, 10, 8, &params), kSegmenterSetupFailed);
  EXPECT_EQ(labeling.Labeling(map, 1, 5, 5, 5), kLabelingOutOfRange);
  ASSERT_EQ(labeling.Initialize(10, 10, 10, &params), kSaliencyOk);
  EXPECT_EQ(labeling.Labeling(map, 1, 10, 5, 8), kLabelingOutOfRange);
  EXPECT_EQ(labeling.Labeling(map, 1, 5, 11, 5), kLabelingOutOfRange);
  // The map fits the initialised size, but its 2 rows cannot hold a block of 3.
  EXPECT_EQ(labeling.Labeling(map, 1, 5, 2, 5), kLabelingOutOfRange);
  EXPECT_EQ(labeling.Labeling(map, 1, 5, 5, 5, 0, 6, 0, 5), kLabelingOutOfRange);
}

class Segmentation : public testing::Test {
 protected:
  Segmentation() {
    // The basic setup leaves the threshold to the call and switches off the second split and the
    // area limit, so that a test turns on just what it examines.
    params.SalRectThreshMode = kThresholdGiven;
    params.SalRectLocalThreshFlag = false;
    params.SalRectMinArea = 0;
  }

  // The default of 0.05 becomes 13 on the 0 to 255 scale, below the 25 of digit 1, so any digit
  // from 1 up is foreground.
  std::vector<Rect> rectsOf(const Map& map, float threshold = 0.05f) {
    EXPECT_EQ(segmenter.Initialize(map.width, map.height, map.pitch, &params), 0);
    EXPECT_EQ(segmenter.Indexing(threshold, map.samples.data(), map.width, map.height, map.pitch),
              0);
    return lastRects();
  }

  std::vector<Rect> lastRects() {
    tagVA_RECT* rects = nullptr;
    // Starting at -1 lets the comparison below notice a count that was not set.
    int count = -1;
    segmenter.GetSegmentIndex(&rects, &count);
    EXPECT_EQ(rects == nullptr, count == 0);
    std::vector<Rect> all;
    for (const tagVA_RECT& r : std::span(rects, count)) {
      all.push_back({r.x, r.y, r.width, r.height, r.value});
    }
    return all;
  }

  std::string thresholdsOf(const Map& map, float threshold = 0) {
    params.OutputDebugInfo = true;
    test::Capture printed(stdout);
    rectsOf(map, threshold);
    const std::string text = printed.take();
    return text.substr(text.find("Threshold1"));
  }

  // The segmenter is given the address of params, which is declared first and therefore destroyed
  // last.
  ParamMem params;
  CMapSegmentIndex segmenter;
};

TEST_F(Segmentation, RanksByTheChosenKeyAndKeepsTheOrderOfEquals) {
  const Map map({"81.8.66.11",  //
                 "........11"});
  // The value is the key that was sorted by, at first the maximum. The two segments with 200 keep
  // their order from left to right; by mean the second wins with 200 against (200 + 25) / 2.
  EXPECT_THAT(rectsOf(map), ElementsAre(Rect{0, 0, 2, 1, 200}, Rect{3, 0, 1, 1, 200},
                                        Rect{5, 0, 2, 1, 150}, Rect{8, 0, 2, 2, 25}));
  const std::pair<SegmentOrder, Rect> firsts[] = {{kSortByMean, {3, 0, 1, 1, 200}},
                                                  {kSortBySum, {5, 0, 2, 1, 300}},
                                                  {kSortBySize, {8, 0, 2, 2, 4}}};
  for (const auto& [order, first] : firsts) {
    params.SalRectSortMode = order;
    EXPECT_EQ(rectsOf(map).at(0), first);
  }
}

TEST_F(Segmentation, KeepsSegmentsWithEnoughBrightSamplesAtTheAskedPlace) {
  const Map map({"455.4444.54.99"});
  params.SalRectThreshMode = kThresholdFixed;  // 82 and 123
  params.SalRectMinArea = 1;
  // The lower threshold forms the segments and the higher one counts their bright samples, which
  // must exceed the minimum area: 455 has two at 125 and stays, 54 has one and goes, and 4444 has
  // none.
  EXPECT_THAT(rectsOf(map), ElementsAre(Rect{12, 0, 2, 1, 225}, Rect{0, 0, 3, 1, 125}));
  params.SalRectPosSpecifyFlag = true;
  params.SalRectXPos = 2;
  EXPECT_THAT(rectsOf(map), ElementsAre(Rect{0, 0, 3, 1, 125}));
  params.SalRectXPos = 3;
  EXPECT_THAT(rectsOf(map), IsEmpty());
}

TEST_F(Segmentation, SplitsBrightSegmentsAtTheHigherLocalThreshold) {
  params.SalRectLocalThreshFlag = true;  // 85 for a segment that reaches 102, otherwise 21
  // The 9 takes the first segment over 102, so its samples of 75 fall below 85 and split it in
  // two. The second segment peaks at 100, and its 25 stays above 21, so it remains whole.
  EXPECT_THAT(rectsOf(Map({"9335.414"})),
              ElementsAre(Rect{0, 0, 1, 1, 225}, Rect{3, 0, 1, 1, 125}, Rect{5, 0, 3, 1, 100}));
  EXPECT_THAT(rectsOf(Map({"....", "...."}), 0), IsEmpty());
}

TEST_F(Segmentation, TakesItsThresholdsAsTheModeSays) {
  // The digits 9, 8, 6 and 2 lie 11, 21, 41 and 80 bins below the top.
  const Map map({"9886622222", ".........."});
  EXPECT_EQ(thresholdsOf(map, 0.5f), "Threshold1: 128\nThreshold2: 128\n");
  EXPECT_EQ(thresholdsOf(map, 1.1f), "Threshold1: 255\nThreshold2: 255\n");
  params.SalRectThreshMode = kThresholdTopBins;
  EXPECT_EQ(thresholdsOf(map), "Threshold1: 194\nThreshold2: 248\n");
  params.SalRectHistTopBin = 3;
  params.SalRectHistTop = 0.5f;
  EXPECT_EQ(thresholdsOf(map), "Threshold1: 44\nThreshold2: 143\n");
  params.SalRectThreshMode = kThresholdTopShares;
  params.SalRectHistTop = 1;
  // A share of 1 takes in the whole map, hence the threshold 0. A share of 0.05 is one of the 20
  // samples, and 220 admits the single 225 but not the 200s.
  params.SalRectHistTop2 = 0.05f;
  EXPECT_EQ(thresholdsOf(map), "Threshold1: 0\nThreshold2: 220\n");
}

TEST_F(Segmentation, SurvivesMoreSegmentsThanItHasRoomFor) {
  // The box of each of the four frames holds the 128 dots in the middle.
  Rows rows(32, std::string(32, '.'));
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const int depth = std::min({x, y, 31 - x, 31 - y});
      // Depths 0, 2, 4 and 6 form the closed frames, and the inner 16 by 16 samples form a
      // chessboard whose dots touch only at corners, hence the 4 neighbours below. Splitting each
      // frame's box again finds the dots anew, 4 * 128 = 512, and the list stops at 256.
      if ((depth < 8 ? depth : x + y) % 2 == 0) rows[y][x] = '9';
    }
  }
  params.SalRectAdjacentMode = 4;
  params.SalRectLocalThreshFlag = true;
  EXPECT_EQ(rectsOf(rows).size(), 256u);
  // A width of 33 exceeds the initialised 32. The refused run must leave the earlier result in
  // place.
  EXPECT_EQ(segmenter.Indexing(Map(rows).samples.data(), 33, 32, 33), kSegmentationFailed);
  EXPECT_EQ(lastRects().size(), 256u);
}

TEST_F(Segmentation, DumpsItsSegmentsOnRequest) {
  const test::TempDir dir;
  params.OutputDebugDump = true;
  params.outputPath = dir.pathOf("d");
  const Map map({"9.45"});
  rectsOf(map);
  EXPECT_EQ(test::readFile(dir.pathOf("d_segidx_mode0_th13.csv")),
            "Threshold1,Threshold2,SortMode,AdjacentMode,MinArea,AvgFilterStep,PosSpecifyFlag,"
            "XPos,YPos\n13,13,0,8,0,0,0,0,0\n"
            "MaxValue,MinValue,MaxXPos,MinXPos,MaxYPos,MinYPos,Size,SumOfValue\n"
            "225,225,0,0,0,0,1,225\n125,100,3,2,0,0,2,225\n");
  // The background is written as 0xff and the second segment as its label 1, without the white
  // sample that follows the row.
  EXPECT_THAT(test::readFile(dir.pathOf("d_LabeledBuffer.pgm")), testing::EndsWith("\xff\1\1"));

  params.SalRectThreshMode = kThresholdTopBins;
  // The directory does not exist, so the dump cannot be written, and that makes the whole run
  // fail.
  params.outputPath = dir.pathOf("missing/d");
  EXPECT_EQ(segmenter.Indexing(map.samples.data(), 4, 1, 5), kSegmentationFailed);
}

}  // namespace
}  // namespace tessaro
