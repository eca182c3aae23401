/*
 * Finds the areas of a picture that stand out, either from faces that the caller passes in or from
 * a saliency model, and moves them to the pixels of a smaller image. CreateShrinkImage and
 * CreateMIPlane prepare the input, Detect chooses between the two sources, and ArrangeVa fits the
 * areas to the small image. Both detection paths replace mapImage, and ArrangeVa hands it on as
 * the frame in which the areas were measured, so a detection has to succeed first. Each step
 * reports failure by its status or a null result.
 */
#include "composition/Voginterface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <span>

#include "base/Allocation.h"
#include "base/DecimalText.h"
#include "base/Numeric.h"
#include "composition/ErrorLine.h"
#include "composition/saliency/VisualAttention.h"

namespace tessaro {
namespace {

constexpr char kParamFile[] = "param.txt";

// A face that is turned by no more than this part of a right angle (5 degrees) looks ahead.
constexpr double kLeastTurn = 1.0 / 18;
constexpr int kDirections = 8;

// Treats yaw and pitch as a vector in the picture plane and turns it by roll. Pitch is negated, so
// a negative pitch counts as up. A NaN in any of the angles ends as kVogFacingFront through the
// isfinite test.
int32_t directionOf(const _VogFaceInfo& face) {
  using std::numbers::pi;
  const double right = face.yaw / (pi / 2);
  const double up = -face.pitch / (pi / 2);
  const double angle = std::atan2(up, right) + face.roll;
  if (std::hypot(right, up) <= kLeastTurn || !std::isfinite(angle)) return kVogFacingFront;
  // The directions go counter-clockwise from the right, each in the middle of its sector.
  const double sectors = std::remainder(angle, 2 * pi) / (2 * pi / kDirections);
  // sectors runs from -4 to 4, and kDirections is added so that % never sees a negative number.
  // With yaw and roll 0 and a pitch of -45 degrees, up is 0.5, the angle pi/2 and sectors 2, which
  // gives kVogFacingRight + 2. Straight down gives -2 and so kVogFacingRight + 6.
  return kVogFacingRight +
         (static_cast<int>(std::floor(sectors + 0.5)) + kDirections) % kDirections;
}

// One test serves for all four numbers, because a NaN or an infinity in any of them carries
// through the sum.
bool hasFiniteBox(const _VogFaceInfo& face) {
  return std::isfinite(face.nx + face.ny + face.nw + face.nh);
}

// Sets the part of area i that lies inside the mask to 255; the area itself keeps its unclipped
// numbers. With x = -10, width = 30 and a mask 100 wide, columns 0 to 19 are filled.
void paintArea(const VA& areas, int i, _nib_Image& mask) {
  const auto clip = [](int64_t value, int limit) {
    return static_cast<int>(std::clamp<int64_t>(value, 0, limit));
  };
  const int left = clip(areas.x[i], mask.width);
  // The sum is made in 64 bits because x + width can pass the range of int32_t before it is
  // clipped.
  const int right = clip(int64_t{areas.x[i]} + areas.width[i], mask.width);
  const int bottom = clip(int64_t{areas.y[i]} + areas.height[i], mask.height);
  for (int y = clip(areas.y[i], mask.height); y < bottom; ++y) {
    // A negative width puts right below left, and the max turns that into an empty run.
    std::fill_n(pixelOf(mask, left, y), std::max(right - left, 0), UINT8_MAX);
  }
}

// Starts from a fresh VA so that no entry, face flag or direction of an earlier detection
// survives. Rectangles past kVogMaxAreas are dropped from the end of the list.
void storeRects(std::span<const tagVA_RECT> rects, VA& areas) {
  areas = VA();
  areas.num = static_cast<int32_t>(std::min<size_t>(rects.size(), kVogMaxAreas));
  for (int i = 0; i < areas.num; ++i) {
    areas.x[i] = rects[i].x;
    areas.y[i] = rects[i].y;
    areas.width[i] = rects[i].width;
    areas.height[i] = rects[i].height;
    areas.val[i] = rects[i].value;
  }
}

// Writes one line for each area: x, y, width, height, value and a constant 0.
int saveAreas(const VA& areas, const std::string& path) {
  const FileOutcome outcome = writeFile(path.c_str(), "w", [&](FILE* file) {
    for (int i = 0; i < areas.num; ++i) {
      fprintf_s(file, "%d,%d,%d,%d,%d,%d\n", areas.x[i], areas.y[i], areas.width[i],
                areas.height[i], areas.val[i], 0);
    }
  });
  if (outcome == FileOutcome::Written) return kNibOk;
  fprintf_s(stderr, "\nFile: %s cannot open.", path.c_str());
  return kNibFileNotOpened;
}

void saveMap(const ImagePlane& map, const char* format, const ParamVA& params) {
  if (!params.OutputDebugDump) return;
  save_pgm(map.row(0), map.width(), map.height(), dumpName(format, params.outputPath).c_str());
}

// ycc stays empty unless the settings ask for kChroma444, and that emptiness later decides which
// picture the model is given.
int initModel(VisualAttention& model, const MIPlane& rgb, const ParamIO& params) {
  MIPlane ycc;
  if (params.TestInputImgFormat == kChroma444) {
    if (ycc.iInit(rgb.iGetImgWidth(), rgb.iGetImgHeight(), kChroma444) != kSaliencyOk) {
      return stepFailed("MIPlane iInit", kNibFailed);
    }
    if (VisualAttention::iRGB2YCbCr(&rgb, &ycc) != kSaliencyOk) {
      return stepFailed("VisualAttention iRGB2YCbCr", kNibFailed);
    }
  }
  if (model.iInit(ycc.empty() ? &rgb : &ycc, &params) != kSaliencyOk) {
    return stepFailed("VisualAttention iInit", kNibFailed);
  }
  return kNibOk;
}

// The threshold counts in mode kThresholdGiven only.
int takeRects(VisualAttention& model, float threshold, VA& areas) {
  int count = 0;
  tagVA_RECT* rects = nullptr;
  if (model.iGetSaliencyRect(threshold, &count, &rects) != kSaliencyOk) {
    return stepFailed("VisualAttention iGetMapSegmentIndex", kNibFailed);
  }
  // Without any rectangles the span is empty and areas ends with num = 0.
  storeRects({rects, rects + count}, areas);
  return kNibOk;
}

// Leaves the rectangles of the last threshold; the others are for the dumps.
int sweepThresholds(VisualAttention& model, const ParamVA& params, VA& areas) {
  const float step = params.SalRectThreshStep;
  // The limit is one step past the end so that the end itself is tried too. From 0.25 to 0.75 in
  // steps of 0.25 the passes use 0.25, 0.5 and 0.75, and 1.0 stops the loop. A start that is
  // already at the limit runs no pass and leaves areas as it was.
  for (float threshold = params.SalRectThreshStart; threshold < params.SalRectThreshEnd + step;) {
    if (const int status = takeRects(model, threshold, areas)) return status;
    if (params.OutputDebugDump) {
      printf_s("Threshold %s:\n", DecimalText(threshold).c_str());
      const std::string path =
          dumpName("%s_salrect%s.csv", params.outputPath, DecimalText(threshold, 1).c_str());
      if (const int status = saveAreas(areas, path)) return status;
    }
    // A step that is too small to move the threshold would never reach the end.
    if (threshold + step <= threshold) break;
    threshold += step;
  }
  return kNibOk;
}

// Sweeps over several thresholds in mode kThresholdGiven and otherwise asks the model once. The
// gradient map serves only the dump, yet failing to get it ends the detection even when dumps are
// off.
int findAreas(VisualAttention& model, const ParamVA& params, VA& areas) {
  if (params.SalRectGradFlag) {
    const ImagePlane* gradient = nullptr;
    if (model.iGetGradientSaliencyMap(&gradient) != kSaliencyOk) {
      return stepFailed("VisualAttention iGetGradientSaliencyMap", kNibFailed);
    }
    saveMap(*gradient, "%s_gradient.pgm", params);
  }
  if (params.SalRectThreshMode == kThresholdGiven) return sweepThresholds(model, params, areas);
  // The 0 is a filler, as the other modes find their thresholds themselves.
  if (const int status = takeRects(model, 0, areas)) return status;
  if (!params.OutputDebugDump) return kNibOk;
  return saveAreas(areas, dumpName("%s_salrect.csv", params.outputPath));
}

}  // namespace

// Keeps the proportions by fixing the longer side at maxSide and deriving the other from height /
// width. For 4000 x 3000 and a maxSide of 1000 the shape is 0.75 and the result 1000 x 750. A
// wrapped result shares the buffer of the source, which must therefore outlive it.
ImagePtr Voginterface::CreateShrinkImage(const _nib_Image* image, int maxSide) {
  const float shape = ratio(image->height, image->width);
  const bool landscape = shape <= 1;
  if ((landscape ? image->width : image->height) <= maxSide) {
    ImagePtr wrapped(BrixCreateAttatchData(image->buffer, image->width, image->height, image->pitch,
                                           image->order));
    if (!wrapped) printStepFailure("BrixCreateAttatchData");
    return wrapped;
  }

  const float exactSide = landscape ? maxSide * shape : maxSide / shape;
  // A very long, thin image would round to a side of 0, so at least one pixel is kept: 5000 x 1 at
  // a maxSide of 100 gives 100 x 1.
  const int shortSide = std::max(nearest(exactSide), 1);
  ImagePtr shrunk(
      BrixCreate(landscape ? maxSide : shortSide, landscape ? shortSide : maxSide, image->order));
  if (!shrunk) {
    printStepFailure("BrixCreate");
  } else if (BrixResize(image, shrunk.get()) != kNibOk) {
    printStepFailure("BrixResize");
    shrunk.reset();
  }
  return shrunk;
}

std::unique_ptr<MIPlane> Voginterface::CreateMIPlane(const _nib_Image* image) {
  // The default argument is evaluated where failed is called, so the message carries the line of
  // the step that went wrong.
  const auto failed = [](const char* step, int line = __builtin_LINE()) {
    printStepFailure(step, __FILE__, line);
    return nullptr;
  };
  if (image->order != kNibRgb && image->order != kNibBgr) {
    printError("not implementation");
    return nullptr;
  }
  std::unique_ptr<MIPlane> plane = make<MIPlane>();
  if (!plane) return failed("VOG_NEW");
  if (plane->iInit(image->width, image->height, kChromaRgb) != kSaliencyOk) {
    return failed("MIPlane->iInit()");
  }
  // A view of each row in turn takes the pixels from where they are, whatever the pitch.
  for (int y = 0; y < image->height; ++y) {
    MIPlane row;
    if (row.iInit(image->width, 1, plane.get(), 0, y) != kSaliencyOk ||
        row.iCopyPixel(rowOf(*image, y), image->width, 1) != kSaliencyOk) {
      return failed("MIPlane->iCopyPixel()");
    }
  }
  // The copy takes the channels in the order in which they are stored, which leaves the blue
  // samples of a BGR image in the red plane. Swapping the two planes puts that right without
  // touching the pixels again.
  if (image->order == kNibBgr) {
    std::swap(*plane->pGetImagePlane(kRedPlane), *plane->pGetImagePlane(kBluePlane));
  }
  return plane;
}

// Leaves the caller's pointer null, so a second call does nothing. The argument itself must not be
// null.
int Voginterface::DisposeMIPlane(std::unique_ptr<MIPlane>* plane) {
  plane->reset();
  return kNibOk;
}

// Needs a plane and areas that are not null. Faces that are missing, empty or switched off by
// useFaces lead to the saliency model; otherwise the model does not run at all.
int Voginterface::Detect(const MIPlane* plane, const _VogFaceInfoArray* faces, VA* areas) {
  // Copied on each call, since outputPath may be changed between detections. At most kPathCapacity
  // characters are read, even when no terminator comes sooner.
  params.outputPath.assign(outputPath, strnlen(outputPath, kPathCapacity));
  const auto writeParams = [this](FILE* file) { params.vOutputParam(file); };
  // The file is written before any detection work, and failing to write it ends the call with
  // mapImage and areas unchanged.
  if (writeParamFile && writeFile(kParamFile, "w", writeParams) != FileOutcome::Written) {
    fprintf_s(stderr, "No write file: %s\n", kParamFile);
    return kNibFileNotOpened;
  }
  if (useFaces && faces && faces->num > 0) return takeFaces(*plane, *faces, *areas);
  return Do_VA(*plane, params, areas);
}

// Turns face boxes, given as fractions of the picture, into pixel areas and paints them into a new
// mask. Faces past kVogMaxAreas are ignored.
int Voginterface::takeFaces(const MIPlane& plane, const _VogFaceInfoArray& faces, VA& areas) {
  const int width = plane.iGetImgWidth();
  const int height = plane.iGetImgHeight();
  mapImage.reset(BrixCreate(width, height, kNibGray));
  if (!mapImage) return stepFailed("BrixCreate", kNibBindFailed);

  areas = VA();
  areas.num = std::min<int32_t>(faces.num, kVogMaxAreas);
  for (int i = 0; i < areas.num; ++i) {
    const _VogFaceInfo& face = faces.faces[i];
    areas.val[i] = VA::kFullSaliency;
    areas.faceFlag[i] = 1;
    areas.direction[i] = directionOf(face);
    // Such a face still counts as an area with its flag and direction, but keeps the box that VA()
    // gave it and paints nothing.
    if (!hasFiniteBox(face)) continue;
    // In a picture 640 wide, nx = 0.25 and nw = 0.5 give x = 160 and a width of 320.
    areas.x[i] = truncateTo<int32_t>(width * face.nx);
    areas.y[i] = truncateTo<int32_t>(height * face.ny);
    areas.width[i] = truncateTo<int32_t>(width * face.nw);
    areas.height[i] = truncateTo<int32_t>(height * face.nh);
    paintArea(areas, i, *mapImage);
  }
  return kNibOk;
}

// Works from the settings it is handed and not from params, so a direct caller has to fill in
// outputPath for the dumps itself. A failure before the map is ready leaves the previous mapImage
// in place.
int Voginterface::Do_VA(const MIPlane& plane, const ParamIO& settings, VA* areas) {
  VisualAttention model;
  if (const int status = initModel(model, plane, settings)) return status;

  // Finding faces is the caller's business. The model gets an empty list, from a detector that has
  // no dictionary, so that it does not look for any itself.
  VisualAttention::FaceDetector detector;
  if (!detector.AllocateMemory(plane.iGetImgWidth(), plane.iGetImgHeight(),
                               VisualAttention::kFaceWindow, VisualAttention::kFacePoolSize)) {
    return stepFailed("kVINT AllocateMemory", kNibOutOfMemory);
  }
  const VisualAttention::FaceList noFaces = detector.CreateEmptyResultHolder();
  if (model.iCreateSaliency(&detector, &noFaces) != kSaliencyOk) {
    return stepFailed("VisualAttention iCreateSaliency", kNibFailed);
  }
  const ImagePlane* map = nullptr;
  if (model.iGetSaliencyMap(&map) != kSaliencyOk) {
    return stepFailed("VisualAttention iGetSaliencyMap", kNibFailed);
  }
  saveMap(*map, "%s_saliency.pgm", settings);

  mapImage.reset(
      BrixCreateFromData(map->row(0), map->width(), map->height(), map->pitch(), kNibGray));
  if (!mapImage) return stepFailed("BrixCreate", kNibBindFailed);
  // With SalRectFlag off only mapImage is produced, and areas keeps what the caller had in it.
  return settings.SalRectFlag ? findAreas(model, settings, *areas) : kNibOk;
}

// Returns kNibNotInitialized until a detection has set mapImage. The areas must come from that
// same detection, because its size is the scale they are converted from.
int Voginterface::ArrangeVa(const _nib_Image* small, VAArrange* areas) const {
  if (!mapImage) return kNibNotInitialized;
  areas->AdjustVa(small, mapImage.get());
  // Areas that hold faces are not combined. When combining fails, the areas have been through
  // AdjustVa but not through ReAdjustVa.
  if (combineRects && !areas->holdsFaces()) {
    if (const int status = areas->RectCombine(small)) return status;
  }
  areas->ReAdjustVa(small);
  return kNibOk;
}

}  // namespace tessaro
