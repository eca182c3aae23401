/*
 * Turns parameter sets into text and text into parameter sets, then compares statuses, messages
 * and fields. written() and read() are the two directions, so the output of one can be the input
 * of the other. The status is 1 when the resulting settings are usable and 0 when they, or the
 * file itself, are turned down. A malformed line is reported on stderr but does not by itself make
 * the status 0. ParamMem supplies the defaults against which changes are measured, such as 3 for
 * FaceThresh.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <set>
#include <sstream>

#include "composition/saliency/ParamIO.h"
#include "support/Capture.h"
#include "support/Files.h"

namespace tessaro {
namespace {

using testing::HasSubstr;

std::string written(const ParamIO& params) {
  test::Capture printed(stdout);
  params.vOutputParam(stdout);
  return printed.take();
}

int read(const std::string& text, ParamIO& params) {
  const test::TempDir dir;
  return params.iInputParam(openFile(dir.write("params", text).c_str(), "r").get());
}

TEST(ParameterFile, ListsEachKeyOnceUnderItsSection) {
  ParamMem params;
  // An empty text has to be written as a comment line, as expected below, because a key with
  // nothing after its equals sign is reported as malformed when it is read back.
  params.OutputDir = "";
  const std::string text = written(params);
  const std::string rule = "#" + std::string(66, '=') + "\n";
  EXPECT_THAT(
      text, testing::StartsWith(std::string(67, '#') + "\n#   Parameter for Visual Attention \n#"));
  EXPECT_THAT(text, HasSubstr("\n\n" + rule + "# normalize parameters\n" + rule +
                              "NormReductionFlag         = true\n" + rule + "# convolution"));
  EXPECT_THAT(text, HasSubstr("\n# OutputDir                 = \n"));
  EXPECT_THAT(text, HasSubstr("\nCSSaliencyMapLevel        = 4\n"));
  EXPECT_THAT(text, HasSubstr("\n### local threshold\nSalRectLocalThreshFlag    = true\n"
                              "SalRectLocalMaxThresh     = 0.400000\n"));
  EXPECT_THAT(text, testing::EndsWith("\nSalRectYPos               = 0\n\n"));

  std::set<std::string> keys;
  std::istringstream lines(written(ParamMem()));
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    // insert() gives false in second for a key that is already in the set, so a repeat is reported
    // with its line; the total below notices a lost key.
    EXPECT_TRUE(keys.insert(line.substr(0, line.find(' '))).second) << line;
  }
  EXPECT_EQ(keys.size(), 133u);
}

TEST(ParameterFile, ComesBackAsItWasWritten) {
  // A bare ParamIO does not pass the check, so the status of 1 after reading must come from the
  // values in the text.
  ParamIO params;
  EXPECT_EQ(params.iPrmCheck(), 0);
  EXPECT_EQ(read(written(ParamMem()), params), 1);
  EXPECT_EQ(written(params), written(ParamMem()));
  EXPECT_EQ(params.outputPath, "./log/out");
}

TEST(ParameterFile, LowersOnlyTheLevelsThatItGives) {
  ParamMem params;
  // Levels count from 1 in the file and from 0 in memory, so the given 1 becomes 0. The two levels
  // that are absent keep their 3, because lowering them as well would shift a default on reading.
  // NumCSMap = -1 asks for a derived number, here 8.
  EXPECT_EQ(read("CSCenterLevelFrom = 1\nNumCSMap = -1\n", params), 1);
  EXPECT_EQ(params.CSCenterLevelFrom, 0);
  EXPECT_EQ(params.CSCenterLevelTo, 3);
  EXPECT_EQ(params.CSSaliencyMapLevel, 3);
  EXPECT_EQ(params.NumCSMap, 4 * 2);
}

TEST(ParameterFile, TakesTheFirstLineOfAKeyAndReportsAMalformedOne) {
  // A threshold of 3 means that the default stayed. A number ends at the first character that
  // cannot belong to it, so "+2.5x y" gives 2.5, and text without a number gives 0. A line with no
  // space before the equals sign is passed over silently. A malformed line still uses up its key:
  // after "FaceThresh 2.5" the correct line below it is not taken. Complaints count from 0 and not
  // in plain file lines, as the third line there is reported as 1.
  const struct {
    std::string text;
    float threshold;
    bool dump;
    std::string complaint;
  } cases[] = {
      {"  FaceThresh =+2.5x y\r\nFaceThresh = 1\nOutputDebugDump = yes", 2.5f, true, ""},
      {"FaceThresh=2.5\n# OutputDebugDump = 1\nfacethresh = 1\n", 3, false, ""},
      {"OutputDebugDump = 1\nFaceThresh = none\n", 0, true, ""},
      {"# one\n\nFaceThresh 2.5\nFaceThresh = 1\n", 3, false,
       "Parameter file Read Error\n\tLine  1: FaceThresh 2.5\n\n"},
      {"FaceThresh =\n", 3, false, "Parameter file Read Error\n\tLine  0: FaceThresh =\n\n"},
      {"OutputDebugDump = maybe\n", 3, false,
       "Parameter file Read Error\nThis parmaeter should be true or false\n\n"
       "\tLine  0: OutputDebugDump = maybe\n\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ParamMem params;
    test::Capture errors(stderr);
    EXPECT_EQ(read(c.text, params), 1);
    EXPECT_EQ(errors.take(), c.complaint);
    EXPECT_EQ(params.FaceThresh, c.threshold);
    EXPECT_EQ(params.OutputDebugDump, c.dump);
  }
}

TEST(ParameterFile, IsReadInOnePassSoThatAPipeGivesEveryKey) {
  // A pipe cannot be rewound, so a reader that searched the file again for each key would miss
  // some. NumPyramid comes after a malformed line and must still arrive.
  ParamMem params;
  test::Capture errors(stderr);
  EXPECT_EQ(
      params.iInputParam(test::pipeOf("OutputDir = pipe\nSalRectYPos\nNumPyramid = 9\n").get()), 1);
  EXPECT_EQ(errors.take(), "Parameter file Read Error\n\tLine  1: SalRectYPos\n\n");
  EXPECT_EQ(params.outputPath, "pipe/out");
  EXPECT_EQ(params.NumPyramid, 9);
}

TEST(ParameterFile, BeyondItsBoundIsTakenAsNoFile) {
  // Beyond the bound nothing is read or assembled.
  const struct {
    size_t size;
    int valid;
    int32_t pyramids;
    std::string outputPath;
  } cases[] = {{ParamIO::kMaxFileSize, 1, 9, "./log/out"},
               {ParamIO::kMaxFileSize + 1, 0, 7, "./out"}};
  const test::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    ParamMem params;
    const std::string path = dir.writePadded("params", "NumPyramid = 9\n", c.size);
    EXPECT_EQ(params.iInputParam(openFile(path.c_str(), "r").get()), c.valid);
    EXPECT_EQ(params.NumPyramid, c.pyramids);
    EXPECT_EQ(params.outputPath, c.outputPath);
  }

  // The watchdog only keeps a reader that never returns from stalling the run.
  constexpr unsigned kWatchdogSeconds = 30;
  // The child process exits with the status of the read, so code 0 means that the endless file was
  // refused. If the alarm fires, the child dies by a signal instead, which does not match
  // ExitedWithCode.
  EXPECT_EXIT(
      {
        alarm(kWatchdogSeconds);
        ParamMem params;
        _exit(params.iInputParam(openFile("/dev/zero", "r").get()));
      },
      testing::ExitedWithCode(0), "");
}

TEST(ParameterCheck, JudgesOnlyTheSettingsThatAreInUse) {
  // Pairs of cases show which switch brings a setting into use: a step of 0 passes until
  // SalRectThreshMode = 0, and an x position of -1 passes until SalRectPosSpecifyFlag is on. The
  // level -2147483648 cannot be lowered by one without overflow and has to be refused.
  const std::pair<const char*, int> cases[] = {
      {"PyramidNumTap = 4", 0},
      {"PyramidNumTap = 6", 1},
      {"CSSaliencyMapLevel = 1", 0},
      {"CSCenterLevelTo = -2147483648\nNumCSMap = -1", 0},
      {"ConvBndHandle = 5", 0},
      {"FaceScale = nan", 0},
      {"SalRectAdjacentMode = 6", 0},
      {"SalRectAdjacentMode = 6\nSalRectFlag = off", 1},
      {"SalRectThreshMode = 4", 0},
      {"SalRectThreshStep = 0", 1},
      {"SalRectThreshStep = 0\nSalRectThreshMode = 0", 0},
      {"SalRectThreshHigh = 0.1\nSalRectThreshMode = 1", 0},
      {"SalRectHistTop2 = -1\nSalRectThreshMode = 3", 0},
      {"SalRectLocalThreshLow = 0.5", 0},
      {"SalRectXPos = -1", 1},
      {"SalRectXPos = -1\nSalRectPosSpecifyFlag = on", 0},
  };
  for (const auto& [text, valid] : cases) {
    ParamMem params;
    EXPECT_EQ(read(text, params), valid) << text;
  }
}

TEST(ParameterCheck, FillsInWhatFollowsFromOtherSettings) {
  ParamMem params;
  // Both results override or fill in what the text says: the explicit "no" for OutputFeatureMap
  // gives way once weight learning is off, and the fixed height of 90 becomes the maximum size.
  read("WeightLearningFlag = no\nOutputFeatureMap = no\nImgFixFlag = on\nImgFixHeight = 90",
       params);
  EXPECT_TRUE(params.OutputFeatureMap);
  EXPECT_EQ(params.ImgMaxSize, 90);
}

}  // namespace
}  // namespace tessaro
