/*
 * Defines the rows that give the parameter file its layout and each setting its key, field and
 * default. Row order is the order of the written file; reading looks settings up by key, so lines
 * may come in another order there. Adding a row is enough to have a setting written, read and
 * given a default. A member without a row, such as outputPath, takes part in none of these.
 */
#include "composition/saliency/ParamTable.h"

#include "imagecore/Convolve.h"

namespace tessaro::params {
namespace {

// Passed as gapBefore to leave out the empty line that the writer otherwise puts before a
// section's banner.
constexpr bool kNoGap = false;

// Takes the key text, the field and the value type from one name, so they cannot disagree;
// renaming a member therefore also renames its key in the file. Most members belong to the base
// ParamVA, and their pointers convert implicitly to pointers into ParamIO. The braces refuse a
// narrowing default, such as 2.5f for an integer setting.
#define SETTING(key, value) \
  Setting<decltype(ParamIO::key)> { #key, &ParamIO::key, value }
// Builds the Setting<int32_t> base of a Level. The separate type is what lets the reader and
// writer shift the value by one. The default given here counts from 0 and is stored unshifted:
// CSCenterLevelFrom is 1 in memory and 2 in the file.
#define LEVEL(key, value) \
  Level { SETTING(key, value) }

// Each key may appear once, since two rows with the same key would read the same line. Comment
// texts start with '#', so the reader finds no key in them. CSDiffLevelFrom and CSDiffLevelTo are
// plain settings because they are distances between levels, which do not depend on where counting
// starts. NumCSMap is given as 5, so iPrmCheck keeps it; only -1 makes it compute the count, which
// for these ranges would be 3 * 2 = 6. The sixth weight of each WeightCS group is -1, the value of
// kUnset, beside a WeightNumCS of 5.
constexpr Row kRows[] = {
    Section{"input/output file parameters"},
    SETTING(InputFile, "in_filename"),
    SETTING(OutputDir, "./log"),
    SETTING(OutputPrefix, "out"),
    SETTING(OutputDebugInfo, false),
    SETTING(OutputDebugDump, false),

    Section{"test parameters"},
    SETTING(TestInputImgFormat, kChroma444),

    Section{"map output parameters"},
    SETTING(OutputCSMap, true),
    SETTING(OutputFeatureMap, true),
    SETTING(OutputConspicuityMap, true),

    Section{"feature parameters"},
    SETTING(FeatureIntensity, false),
    SETTING(FeatureIntensityY, true),
    SETTING(FeatureColorRGB, false),
    SETTING(FeatureColorCrCb, true),
    SETTING(FeatureOriGabor, false),
    SETTING(FeatureOriEdge, true),
    SETTING(FeatureFace, true),

    Section{"feature weight parameters"},
    SETTING(FeatureWeightIntensity, 4.0f),
    SETTING(FeatureWeightIntensityY, 4.0f),
    SETTING(FeatureWeightColorRG, 2.0f),
    SETTING(FeatureWeightColorBY, 2.0f),
    SETTING(FeatureWeightColorCr, 2.0f),
    SETTING(FeatureWeightColorCb, 2.0f),
    SETTING(FeatureWeightOriGabor1, 1.0f),
    SETTING(FeatureWeightOriGabor2, 1.0f),
    SETTING(FeatureWeightOriGabor3, 1.0f),
    SETTING(FeatureWeightOriGabor4, 1.0f),
    SETTING(FeatureWeightOriEdge1, 1.0f),
    SETTING(FeatureWeightOriEdge2, 1.0f),
    SETTING(FeatureWeightOriEdge3, 1.0f),
    SETTING(FeatureWeightOriEdge4, 1.0f),
    SETTING(FeatureWeightFace, 8.0f),

    Section{"feature learning weight parameters"},
    SETTING(WeightLearningFlag, true),
    SETTING(WeightNumCS, 5),
    SETTING(WeightS, 1.242401f),
    SETTING(WeightFI, 0.26785f),
    SETTING(WeightFRG, 0.262262f),
    SETTING(WeightFBY, 0.231684f),
    SETTING(WeightFO1, 0.121275f),
    SETTING(WeightFO2, 0.254206f),
    SETTING(WeightFO3, 0.234621f),
    SETTING(WeightFO4, 0.247866f),
    SETTING(WeightFFace, 1.01261f),
    SETTING(WeightCS1I, 0.400946f),
    SETTING(WeightCS2I, 0.28734f),
    SETTING(WeightCS3I, 0.283565f),
    SETTING(WeightCS4I, 0.477132f),
    SETTING(WeightCS5I, 0.557878f),
    SETTING(WeightCS6I, -1.0f),
    SETTING(WeightCS1RG, 0.200849f),
    SETTING(WeightCS2RG, 0.180316f),
    SETTING(WeightCS3RG, 0.177607f),
    SETTING(WeightCS4RG, 0.277317f),
    SETTING(WeightCS5RG, 0.38064f),
    SETTING(WeightCS6RG, -1.0f),
    SETTING(WeightCS1BY, 0.168938f),
    SETTING(WeightCS2BY, 0.132461f),
    SETTING(WeightCS3BY, 0.147813f),
    SETTING(WeightCS4BY, 0.187422f),
    SETTING(WeightCS5BY, 0.27524f),
    SETTING(WeightCS6BY, -1.0f),
    SETTING(WeightCS1O1, 0.092355f),
    SETTING(WeightCS2O1, 0.076291f),
    SETTING(WeightCS3O1, 0.152304f),
    SETTING(WeightCS4O1, 0.169898f),
    SETTING(WeightCS5O1, 0.222113f),
    SETTING(WeightCS6O1, -1.0f),
    SETTING(WeightCS1O2, 0.114954f),
    SETTING(WeightCS2O2, 0.099626f),
    SETTING(WeightCS3O2, 0.183116f),
    SETTING(WeightCS4O2, 0.218244f),
    SETTING(WeightCS5O2, 0.322886f),
    SETTING(WeightCS6O2, -1.0f),
    SETTING(WeightCS1O3, 0.051498f),
    SETTING(WeightCS2O3, 0.042323f),
    SETTING(WeightCS3O3, 0.12354f),
    SETTING(WeightCS4O3, 0.137961f),
    SETTING(WeightCS5O3, 0.210633f),
    SETTING(WeightCS6O3, -1.0f),
    SETTING(WeightCS1O4, 0.112923f),
    SETTING(WeightCS2O4, 0.097348f),
    SETTING(WeightCS3O4, 0.178526f),
    SETTING(WeightCS4O4, 0.214716f),
    SETTING(WeightCS5O4, 0.323495f),
    SETTING(WeightCS6O4, -1.0f),

    Section{"pyramid parameters"},
    SETTING(NumPyramid, 7),
    SETTING(PyramidNumTap, kTwoTaps),

    Section{"center-surround parameters"},
    SETTING(NumCSMap, 5),
    LEVEL(CSCenterLevelFrom, 1),
    LEVEL(CSCenterLevelTo, 3),
    SETTING(CSDiffLevelFrom, 3),
    SETTING(CSDiffLevelTo, 4),
    LEVEL(CSSaliencyMapLevel, 3),

    Section{"normalize parameters"},
    SETTING(NormReductionFlag, true),

    Section{"convolution parameters", kNoGap},
    SETTING(ConvBndHandle, kvintcore_VA::kBoundaryClamp),

    Section{"sigmoid function"},
    SETTING(SigmoidApxMin, -2.0f),
    SETTING(SigmoidApxMax, 2.0f),
    SETTING(SigmoidApxStep, 128),

    Section{"edge filter parameters"},
    SETTING(EdgeAlgo, kEdgeGaborReduction),

    Section{"face parameters", kNoGap},
    SETTING(FaceDetectionCallFlag, false),
    SETTING(FaceThresh, 3.0f),
    SETTING(FaceScale, 0.841f),
    SETTING(FaceStep, 2),
    SETTING(FaceStabilize, 2),
    SETTING(FaceLoadDataFlag, false),
    SETTING(FaceDatafile, "../../../Lib//Kvint/data/FDT/KD07_R2T_Z5.PD3"),
    SETTING(FaceMaxScore, 3.75f),
    SETTING(FaceImgMaxSize, 640),

    Section{"image parameters"},
    SETTING(ImgFixFlag, false),
    SETTING(ImgMaxSize, 256),
    SETTING(ImgFixWidth, 64),
    SETTING(ImgFixHeight, 64),

    Section{"saliency rectangle parameters"},
    SETTING(SalRectFlag, true),
    SETTING(SalRectGradFlag, true),
    SETTING(SalRectThreshMode, kThresholdTopBins),
    Comment{"### VA_SEGIDX_THRESHOLD_MODE_0"},
    SETTING(SalRectThreshStart, 0.0f),
    SETTING(SalRectThreshEnd, 1.0f),
    SETTING(SalRectThreshStep, 0.1f),
    Comment{"###  VA_SEGIDX_THRESHOLD_MODE_1"},
    SETTING(SalRectThreshLow, 0.32f),
    SETTING(SalRectThreshHigh, 0.48f),
    Comment{"### VA_SEGIDX_THRESHOLD_MODE_2, VA_SEGIDX_THRESHOLD_MODE_3"},
    SETTING(SalRectHistTop, 0.12f),
    SETTING(SalRectHistTopBin, 18),
    SETTING(SalRectHistTop2, 0.0f),
    Comment{"### local threshold"},
    SETTING(SalRectLocalThreshFlag, true),
    SETTING(SalRectLocalMaxThresh, 0.4f),
    SETTING(SalRectLocalThreshLow, 0.08f),
    SETTING(SalRectLocalThreshHigh, 0.33f),
    Comment{"### parameters"},
    SETTING(SalRectSortMode, kSortByMaximum),
    SETTING(SalRectAdjacentMode, kEightNeighbours),
    SETTING(SalRectMinArea, 2),
    SETTING(SalRectAvgFilterStep, 0),
    SETTING(SalRectPosSpecifyFlag, false),
    SETTING(SalRectXPos, 0),
    SETTING(SalRectYPos, 0),
};

#undef LEVEL
#undef SETTING

}  // namespace

// The span refers to a constant array that lives as long as the program, so callers may keep views
// of its keys, as KeyLines does. The array is initialised at compile time, which makes it usable
// even from constructors of static objects.
std::span<const Row> table() { return kRows; }

}  // namespace tessaro::params
