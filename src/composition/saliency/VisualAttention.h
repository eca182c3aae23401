#pragma once

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "composition/saliency/CMapSegmentIndex.h"
#include "composition/saliency/MIPlane.h"
#include "composition/saliency/ParamVA.h"
#include "imagecore/GaborFilter.h"
#include "imagecore/face/PixDifTreeDetector.h"

namespace tessaro {

// The saliency model: finds what stands out in a colour picture.
//
// Each enabled channel (brightness, colour, orientation) makes gray pictures of its feature. The
// differences between fine and coarse levels of such a picture's pyramid, its centre-surround (CS)
// maps, add up to a feature map, and the feature maps, with one for faces, to the saliency map.
// WeightLearningFlag chooses how they add up: as weighted means, or through learned sigmoid units.
//
//   VisualAttention model;
//   model.iInit(&picture, &params);
//   model.iCreateSaliency(&detector, &faces);
//   model.iGetSaliencyRect(&count, &rects);
//
// Statuses are those of SaliencyStatus.h. All maps are dense and have the size of pyramid level
// CSSaliencyMapLevel. A model serves one thread at a time.
class VisualAttention {
 public:
  using FaceDetector = kvintcore_VA::PixDifTreeDetector;
  using FaceList = kvintcore_VA::FaceList;

  // The side of the face detector's window, and the detections that it has room for.
  static constexpr int kFaceWindow = 20;
  static constexpr int kFacePoolSize = 1024;

  // Prepares one run on a kChromaRgb or kChroma444 picture, which is not needed afterwards.
  // `params` is borrowed and must stay as it is until vReset. A step that fails resets the model.
  int iInit(const MIPlane* picture, const ParamVA* params);
  void vReset();

  // The one run. The face channel shows `faces`, which `detector` found; without the two the model
  // looks for faces itself, for which FaceDetectionCallFlag must be set.
  int iCreateSaliency(const FaceDetector* detector = nullptr, const FaceList* faces = nullptr);

  // The results, which the model owns. Feature maps count through the enabled channels in the order
  // intensity, luma, red-green and blue-yellow, Cr and Cb, four Gabor, four edge, face. There is
  // one conspicuity map for each enabled channel, and CS maps go by feature map, then by number.
  int iGetSaliencyMap(const ImagePlane** out) const;
  int iGetGradientSaliencyMap(const ImagePlane** out) const;
  int iGetFeatureMap(std::span<const ImagePlane>* out) const;
  int iGetCSMap(std::span<const std::vector<ImagePlane>>* out) const;
  int iGetConspicuityMap(std::span<const ImagePlane>* out);

  // Valid until the next call. The first form is for kThresholdGiven, with a fraction of full
  // scale. Without SalRectFlag both succeed and leave their outputs alone.
  int iGetSaliencyRect(float threshold, int* count, tagVA_RECT** rects);
  int iGetSaliencyRect(int* count, tagVA_RECT** rects);

  // Picture conversions (PictureConversion.cpp). Destinations must be allocated.
  static int iRGB2YCbCr(const MIPlane* rgb, MIPlane* ycc);
  static int iYCbCr2RGB(const MIPlane* ycc, MIPlane* rgb);
  static int iRGB2Gray(const MIPlane* rgb, ImagePlane* gray);
  static int iRGB2Interleav(const MIPlane* rgb, uint8_t* packed);
  static int iResizeRGB(MIPlane* dst, const MIPlane* src);
  static int iResizeYCbCr(MIPlane* dst, const MIPlane* src) { return iResizeRGB(dst, src); }
  // Tints the picture red where the map is bright; `alpha` is the map's weight against its 1.
  int iCreateOverlayImg(MIPlane* picture, const ImagePlane* map, float alpha) const;

  // The channels (FeatureChannels.cpp, FaceChannel.cpp), as the run calls them. An orientation is
  // 0..3.
  int iCreateIntensity();
  int iCreateIntensityY();
  int iCreateColorRGB();
  int iCreateColorCrCb();
  int iCreateOriGabor();
  int iSetOriGabor(int orientation);
  int iCreateOriEdge(int orientation);
  int iCreateOriEdgeSobelRoberts(int orientation);
  int iCreateOriEdgeGaborReduction(int orientation);
  int iCreateFace(const FaceDetector* detector, const FaceList* faces);
  int iCreateFaceWithDetection();

  // Halve the width or the height of a dense picture to `dstSize` (Pyramid.cpp).
  int iResizePyramidX2tap(uint8_t* dst, int dstSize, const uint8_t* src, int srcW, int srcH) const;
  int iResizePyramidY2tap(uint8_t* dst, int dstSize, const uint8_t* src, int srcW, int srcH) const;
  int iResizePyramidX6tap(uint8_t* dst, int dstSize, const uint8_t* src, int srcW, int srcH) const;
  int iResizePyramidY6tap(uint8_t* dst, int dstSize, const uint8_t* src, int srcW, int srcH) const;

  // Stretches to 0..255, in which a flat map comes out mid-gray (Normalization.cpp).
  static int iNormalizeLinearChar(uint8_t* buf, int n);
  static int iNormalizeLinearFloat(float* buf, int n);
  static int iNormalizeLinear(ImagePlane* map);
  static int iConvertFloat2UC(const ImagePlaneFloat* in, ImagePlane* out, bool stretch);
  static int iConvertUC2Float(const ImagePlane* in, ImagePlaneFloat* out, bool stretch);

  // Let each sample be inhibited by its surroundings, so that a lone peak survives and many similar
  // ones do not. The reduced form takes the whole map's mean for the surroundings.
  int iNormalizeMap(ImagePlane* map);
  int iNormalizeDoG(ImagePlane* map);
  int iNormalizeDoGReduction(ImagePlane* map);

  // The Gaussian's sigma is `factor` times the map's longer side.
  int iConvGaussianFilter(const ImagePlane* map, float* out, float factor, float amplitude);
  static int iGaussian1D(float* taps, float sigma, float amplitude, int radius);
  int iApplyFilterX(int taps, const float* kernel, int w, int h, const uint8_t* in,
                    float* out) const;
  int iApplyFilterY(int taps, const float* kernel, int w, int h, const float* in, float* out) const;

  // `x` on a grid of 1 / step; first limited to lo..hi unless one of them is 0 (MapWeighting.cpp).
  static float fApproximate(float x, int step);
  static float fApproximateRange(float x, int step, float lo, float hi);

  // Raw values. With `append` the file must exist.
  static int iDebugDump(const char* path, const float* buf, int n, bool append);
  static int iDebugDump(const char* path, const uint8_t* buf, int n, bool append);

 private:
  static constexpr int kOrientations = 4;

  struct Size {
    int width = 0;
    int height = 0;

    int area() const { return width * height; }
    Size half() const { return {std::max(width / 2, 1), std::max(height / 2, 1)}; }
  };

  struct LevelPair {
    int centre;
    int surround;
  };

  struct MapWeights {
    float map = 1;
    std::vector<float> cs;
  };

  // The feature maps of one channel.
  struct MapRange {
    int first;
    int count;
  };

  struct Weights {
    std::vector<MapWeights> maps;
    std::vector<MapRange> channels;
    float saliency = 0;
  };

  // The input at one size. Only the forms that some channel reads exist.
  struct Input {
    MIPlane rgb;
    MIPlane ycc;
    ImagePlane gray;
  };

  // Of the size of level 0, except the face picture.
  struct ChannelPictures {
    ImagePlane intensity, luma;
    ImagePlane redGreen, blueYellow;
    ImagePlane cr, cb;
    ImagePlane gabor, edge;
    ImagePlane face;
  };

  struct Maps {
    std::vector<ImagePlane> pyramid;
    std::vector<ImagePlane> cs;
    std::vector<std::vector<ImagePlane>> csStore;
    std::vector<ImagePlane> features;
    std::vector<ImagePlane> conspicuity;
    ImagePlane saliency;
    ImagePlane gradient;
    std::vector<ImagePlaneFloat> learnedFeatures;
    ImagePlaneFloat learnedSum;
  };

  struct Scratch {
    std::vector<float> edge;
    std::vector<uint8_t> reduction;
    std::vector<uint8_t> differenceStorage;
    ImagePlane difference;
    std::vector<float> taps, excitation, inhibition, filtered;
  };

  // Set-up (ModelSetup.cpp, MapWeighting.cpp).
  int setUp(const MIPlane* picture);
  int planLevelPairs();
  int iInitWeight();
  int iInitPyramidSize(int w, int h);
  int iInitInputImg(const MIPlane* picture);
  int iInitInputFaceSize(int w, int h);
  int iInitInputFaceImg(const MIPlane* picture);
  int iInitFaceDetector();
  int iInitGaborFilter();
  int iInitSailency();
  int allocateChannelPictures();
  int allocateMaps();
  int iInitMapSegmentIndex();

  void vResetWeight() { weights_ = {}; }
  void vResetPyramidSize();
  void vResetInputImg() { working_ = {}; }
  void vResetInputFaceSize() { faceSize_ = {}; }
  void vResetInputFaceImg() { faceInput_ = {}; }
  void vResetFaceDetector() { faceDetector_.reset(); }
  void vResetGaborFilter();
  void vResetSailency();
  void vResetMapSegmentIndex() { segmenter_.reset(); }

  // The run (VisualAttention.cpp).
  int addBrightnessMaps();
  int addColorMaps();
  int addOrientationMaps();
  int addFaceMap(const FaceDetector* detector, const FaceList* faces);
  int addFeatureMap(const ImagePlane& channelPicture);
  int iCreateGradientSaliencyMap();

  // From a channel picture to its CS maps (Pyramid.cpp).
  int iCreatePyramid(const ImagePlane* channel);
  int iResizePyramidImage(uint8_t* dst, int dstW, int dstH, const uint8_t* src, int srcW, int srcH);
  int iCreateCenterSurroud();
  int iCSDiffImg(int centre, int surround);
  int iCSAttenuateBorder(int centre, int surround, int border);

  // From CS maps to the saliency map (MapWeighting.cpp).
  int iCreateFeatureMap();
  int iCreateFaceFeatureMap();
  int iCreateSaliencyMap();
  int iCreateConspicuityMap();
  int iCreateLearningFeatureMap();
  int iCreateLearningFaceFeatureMap();
  int iCreateLearningSaliencyMap();
  int iCreateLearningConspicuityMap();
  void averageFeatureMaps(MapRange range, ImagePlane& mean) const;
  void sumLearnedMaps(MapRange range);
  int publishLearnedMap();

  static void scale(const ImagePlane& src, ImagePlane& dst);
  std::span<const float> gaussianFor(const ImagePlane& map, float factor, float amplitude);
  const ImagePlane& orientationSource() const;
  static bool isOrientation(int number) { return number >= 0 && number < kOrientations; }
  bool canFilterEdges(int orientation) const;
  int mapCount() const { return static_cast<int>(weights_.maps.size()); }
  int mapNumber() const { return mapIndex_ + 1; }

  // The dumps of OutputDebugDump, each named by a format as for dumpName. One of 8-bit samples
  // that cannot be written does not fail the run.
  bool dumping() const { return params_ && params_->OutputDebugDump; }
  int dumpPpm(const MIPlane& picture, const char* format) const;
  int dumpPlane(const ImagePlane& plane, const char* format) const;
  int dumpFloats(std::span<const float> values, const char* format, int number) const;
  template <typename... Numbers>
  void dumpSamples(const uint8_t* samples, Size size, const char* format,
                   Numbers... numbers) const {
    if (!dumping()) return;
    save_pgm(samples, size.width, size.height,
             dumpName(format, params_->outputPath, numbers...).c_str());
  }
  template <typename... Numbers>
  void dump(const ImagePlane& map, const char* format, Numbers... numbers) const {
    dumpSamples(map.row(0), {map.width(), map.height()}, format, numbers...);
  }

  const ParamVA* params_ = nullptr;
  Weights weights_;
  std::vector<Size> levels_;
  std::vector<LevelPair> levelPairs_;  // one for each CS map
  Input working_;
  Size faceSize_;
  Input faceInput_;
  std::unique_ptr<FaceDetector> faceDetector_;
  std::unique_ptr<kvintcore_VA::GaborFilter> gaborFilter_;
  std::vector<float> gaborResponses_;
  ChannelPictures channels_;
  Maps maps_;
  Scratch scratch_;
  std::unique_ptr<CMapSegmentIndex> segmenter_;
  int mapIndex_ = 0;  // of the feature map in the making
};

}  // namespace tessaro
