#pragma once

#include <cstdint>
#include <string>

namespace tessaro {

// Values of SalRectThreshMode: where the segmenter takes its two thresholds from.
enum ThresholdMode : int32_t {
  kThresholdGiven = 0,      // the caller of each segmentation
  kThresholdFixed = 1,      // SalRectThreshLow and SalRectThreshHigh
  kThresholdTopBins = 2,    // the histogram, by SalRectHistTop and SalRectHistTopBin
  kThresholdTopShares = 3,  // the histogram, by SalRectHistTop and SalRectHistTop2
};

// Values of SalRectSortMode: what the rectangles are ranked by.
enum SegmentOrder : int32_t { kSortByMaximum, kSortByMean, kSortBySum, kSortBySize };

// Values of SalRectAdjacentMode: the neighbours with which a sample forms a segment.
enum Adjacency : int32_t { kFourNeighbours = 4, kEightNeighbours = 8 };

// Values of PyramidNumTap.
enum ReductionFilter : int32_t { kTwoTaps = 2, kSixTaps = 6 };

// Values of EdgeAlgo.
enum EdgeAlgorithm : int32_t { kEdgeSobelRoberts = 1, kEdgeGaborReduction = 2 };

// The settings of the saliency model, each named as its key in the parameter file. A new set has
// nothing set; ParamMem holds the defaults. docs/saliency-parameters.md says what each one does.
struct ParamVA {
  static constexpr int32_t kUnset = -1;

  // Fills in the settings that follow from others, then returns 1 for a valid set and 0 otherwise.
  int iPrmCheck();

  std::string outputPath;  // what the names of the debug files begin with
  bool OutputDebugInfo = false;
  bool OutputDebugDump = false;

  bool OutputCSMap = false;
  bool OutputFeatureMap = false;
  bool OutputConspicuityMap = false;

  bool FeatureIntensity = false, FeatureIntensityY = false;
  bool FeatureColorRGB = false, FeatureColorCrCb = false;
  bool FeatureOriGabor = false, FeatureOriEdge = false;
  bool FeatureFace = false;

  float FeatureWeightIntensity = 1, FeatureWeightIntensityY = 1;
  float FeatureWeightColorRG = 1, FeatureWeightColorBY = 1;
  float FeatureWeightColorCr = 1, FeatureWeightColorCb = 1;
  float FeatureWeightOriGabor1 = 1, FeatureWeightOriGabor2 = 1;
  float FeatureWeightOriGabor3 = 1, FeatureWeightOriGabor4 = 1;
  float FeatureWeightOriEdge1 = 1, FeatureWeightOriEdge2 = 1;
  float FeatureWeightOriEdge3 = 1, FeatureWeightOriEdge4 = 1;
  float FeatureWeightFace = 1;

  bool WeightLearningFlag = false;
  int32_t WeightNumCS = kUnset;
  float WeightS = kUnset;
  float WeightFI = kUnset, WeightFRG = kUnset, WeightFBY = kUnset;
  float WeightFO1 = kUnset, WeightFO2 = kUnset, WeightFO3 = kUnset, WeightFO4 = kUnset;
  float WeightFFace = kUnset;
  float WeightCS1I = kUnset, WeightCS2I = kUnset, WeightCS3I = kUnset;
  float WeightCS4I = kUnset, WeightCS5I = kUnset, WeightCS6I = kUnset;
  float WeightCS1RG = kUnset, WeightCS2RG = kUnset, WeightCS3RG = kUnset;
  float WeightCS4RG = kUnset, WeightCS5RG = kUnset, WeightCS6RG = kUnset;
  float WeightCS1BY = kUnset, WeightCS2BY = kUnset, WeightCS3BY = kUnset;
  float WeightCS4BY = kUnset, WeightCS5BY = kUnset, WeightCS6BY = kUnset;
  float WeightCS1O1 = kUnset, WeightCS2O1 = kUnset, WeightCS3O1 = kUnset;
  float WeightCS4O1 = kUnset, WeightCS5O1 = kUnset, WeightCS6O1 = kUnset;
  float WeightCS1O2 = kUnset, WeightCS2O2 = kUnset, WeightCS3O2 = kUnset;
  float WeightCS4O2 = kUnset, WeightCS5O2 = kUnset, WeightCS6O2 = kUnset;
  float WeightCS1O3 = kUnset, WeightCS2O3 = kUnset, WeightCS3O3 = kUnset;
  float WeightCS4O3 = kUnset, WeightCS5O3 = kUnset, WeightCS6O3 = kUnset;
  float WeightCS1O4 = kUnset, WeightCS2O4 = kUnset, WeightCS3O4 = kUnset;
  float WeightCS4O4 = kUnset, WeightCS5O4 = kUnset, WeightCS6O4 = kUnset;

  int32_t NumPyramid = kUnset;
  int32_t PyramidNumTap = kUnset;

  // Levels count from 0 here, and from 1 in the parameter file.
  int32_t NumCSMap = kUnset;
  int32_t CSCenterLevelFrom = kUnset, CSCenterLevelTo = kUnset;
  int32_t CSDiffLevelFrom = kUnset, CSDiffLevelTo = kUnset;
  int32_t CSSaliencyMapLevel = kUnset;

  bool NormReductionFlag = false;
  int32_t ConvBndHandle = kUnset;
  float SigmoidApxMin = 0, SigmoidApxMax = 0;
  int32_t SigmoidApxStep = 0;
  int32_t EdgeAlgo = kUnset;

  bool FaceDetectionCallFlag = false;
  float FaceThresh = kUnset, FaceScale = kUnset;
  int32_t FaceStep = kUnset, FaceStabilize = kUnset;
  bool FaceLoadDataFlag = false;
  std::string FaceDatafile;
  float FaceMaxScore = kUnset;
  int32_t FaceImgMaxSize = kUnset;

  bool ImgFixFlag = false;
  int32_t ImgMaxSize = kUnset, ImgFixWidth = kUnset, ImgFixHeight = kUnset;

  bool SalRectFlag = false, SalRectGradFlag = false;
  int32_t SalRectThreshMode = kUnset;
  float SalRectThreshStart = kUnset, SalRectThreshEnd = kUnset, SalRectThreshStep = kUnset;
  float SalRectThreshLow = kUnset, SalRectThreshHigh = kUnset;
  float SalRectHistTop = kUnset;
  int32_t SalRectHistTopBin = kUnset;
  float SalRectHistTop2 = kUnset;
  bool SalRectLocalThreshFlag = false;
  float SalRectLocalMaxThresh = kUnset;
  float SalRectLocalThreshLow = kUnset, SalRectLocalThreshHigh = kUnset;
  int32_t SalRectSortMode = kUnset, SalRectAdjacentMode = kUnset;
  int32_t SalRectMinArea = 0, SalRectAvgFilterStep = 0;
  bool SalRectPosSpecifyFlag = false;
  int32_t SalRectXPos = kUnset, SalRectYPos = kUnset;
};

}  // namespace tessaro
