// Any bytes are a parameter file, and whatever it sets, the saliency model refuses it or runs.

#include "FuzzTarget.h"
#include "composition/saliency/ParamIO.h"
#include "composition/saliency/VisualAttention.h"
#include "support/Files.h"
#include "support/Scene.h"

namespace tessaro::fuzz {
namespace {

// One folder serves the whole process. Each input overwrites the same two files in it, so the
// folder does not grow with the number of runs.
const test::TempDir& dir() {
  static const test::TempDir kDir;
  return kDir;
}

// The temporary that openFile returns ends with its statement, which closes the file and flushes
// the text before it is read back.
std::string textOf(const ParamIO& params) {
  const std::string path = dir().pathOf("written.txt");
  params.vOutputParam(openFile(path.c_str(), "w").get());
  return test::readFile(path);
}

// Bounds the cost of one run. A limit counts where its feature is on: FaceScale 0.95 is turned
// away with both face flags set and accepted with either off. Small and negative sizes pass, and a
// NaN scale fails the comparison.
bool isQuick(const ParamVA& params) {
  const int side = std::max(params.ImgFixWidth, params.ImgFixHeight);
  const bool scansForFaces = params.FaceDetectionCallFlag && params.FeatureFace;
  return params.NumPyramid <= 12 && (!params.ImgFixFlag || side <= 64) &&
         (!scansForFaces || params.FaceScale <= 0.9f);
}

void runModel(const ParamIO& params) {
  // Built once, as it does not depend on the input; each run takes its own picture from it.
  static const test::Scene kScene =
      test::Scene(45, 34, {70, 120, 60}).box({8, 8, 14, 12}, {230, 30, 30}).speckle(30);
  MIPlane picture = kScene.picture();
  if (params.TestInputImgFormat == kChroma444) {
    // The conversion needs separate source and target, so the planes move to rgb and picture is
    // set up afresh in the new format.
    const MIPlane rgb = std::move(picture);
    picture = {};
    picture.iInit(kScene.width, kScene.height, kChroma444);
    VisualAttention::iRGB2YCbCr(&rgb, &picture);
  }

  VisualAttention model;
  const VisualAttention::FaceDetector detector;
  const VisualAttention::FaceList noFaces;
  // A refusal by either step is an accepted end. iCreateSaliency is not called when iInit has
  // failed.
  if (model.iInit(&picture, &params) != kSaliencyOk ||
      model.iCreateSaliency(params.FaceDetectionCallFlag ? nullptr : &detector, &noFaces) != 0) {
    return;
  }
  std::span<const ImagePlane> conspicuity;
  model.iGetConspicuityMap(&conspicuity);
  const ImagePlane* map = nullptr;
  require(model.iGetSaliencyMap(&map) == kSaliencyOk);
  int count = 0;
  tagVA_RECT* rects = nullptr;
  // The status is dropped. Count 0 and a null pointer make the loop below do nothing if the call
  // writes neither.
  model.iGetSaliencyRect(params.SalRectThreshStart, &count, &rects);
  for (const tagVA_RECT& rect : std::span(rects, count)) {
    // Rectangles are in map pixels and may touch the edge: on a map 45 wide, x 40 with width 5
    // passes and width 6 fails.
    require(rect.x >= 0 && rect.width > 0 && rect.x + rect.width <= map->width());
    require(rect.y >= 0 && rect.height > 0 && rect.y + rect.height <= map->height());
  }
}

}  // namespace

// The first seed is the default set as the writer prints it. Where the others set a size or scale
// that isQuick limits, they stay below it, as with ImgFixHeight 40 and FaceScale 0.5.
std::vector<Bytes> seeds() {
  return {
      test::bytesOf(textOf(ParamMem())),
      test::bytesOf("WeightLearningFlag = no\nNormReductionFlag = off\nPyramidNumTap = 6\n"
                    "EdgeAlgo = 1\nConvBndHandle = 1\nFeatureWeightFace = -12\nWeightNumCS = 1\n"),
      test::bytesOf("NumPyramid = 5\nNumCSMap = -1\nCSCenterLevelFrom = 1\nCSCenterLevelTo = 2\n"
                    "CSDiffLevelFrom = 1\nCSDiffLevelTo = 3\nCSSaliencyMapLevel = 2\n"
                    "WeightNumCS = 6\nWeightS = 1e30\nWeightCS1I = nan\nSigmoidApxStep = 7\n"),
      test::bytesOf("ImgFixFlag = on\nImgFixWidth = 3\nImgFixHeight = 40\nSalRectGradFlag = 0\n"
                    "FeatureOriGabor = 1\nFeatureColorRGB = 1\nFeatureIntensityY = 0\n"
                    "TestInputImgFormat = 4\nImgMaxSize = 9\nSigmoidApxMin = -1\n"),
      test::bytesOf("CSSaliencyMapLevel = 2\nSalRectThreshMode = 0\nSalRectThreshStart = 0.3\n"
                    "SalRectAvgFilterStep = 2\nSalRectAdjacentMode = 4\nSalRectSortMode = 2\n"
                    "SalRectMinArea = 0\nSalRectPosSpecifyFlag = 1\nSalRectXPos = 5\n"),
      test::bytesOf("FaceDetectionCallFlag = 1\nFaceThresh = -9\nFaceScale = 0.5\nFaceStep = 3\n"
                    "FaceStabilize = 1\nFaceMaxScore = 1\nFaceImgMaxSize = 40\n"),
  };
}

void run(ByteSpan input) {
  ParamMem params;
  params.iInputParam(openFile(dir().write("input.txt", input).c_str(), "r").get());
  // The text is thrown away; the call makes the writer meet whatever values the reader let
  // through.
  textOf(params);
  // The input would choose the files to write and to read.
  params.OutputDebugDump = params.FaceLoadDataFlag = false;
  // Even a set that failed its check: the model has to fend for itself.
  if (isQuick(params)) runModel(params);
}

}  // namespace tessaro::fuzz
