#pragma once

#include <memory>

#include "composition/VAArrange.h"
#include "composition/saliency/MIPlane.h"
#include "composition/saliency/ParamIO.h"
#include "imagecore/Image.h"

namespace tessaro {

// The steps of VogDetectSubject. Statuses are those of _nib_Result, and a failure also writes a
// line to standard error.
class Voginterface {
 public:
  // An image whose longer side is at most `maxSide`, or null. One that is small enough already is
  // wrapped rather than copied.
  static ImagePtr CreateShrinkImage(const _nib_Image* image, int maxSide);

  // The pixels of an RGB or BGR image as a kChromaRgb picture, or null.
  static std::unique_ptr<MIPlane> CreateMIPlane(const _nib_Image* image);
  static int DisposeMIPlane(std::unique_ptr<MIPlane>* plane);

  // Fills `areas` with the faces or, without any, with what the saliency model finds, in the pixels
  // of mapImage.
  int Detect(const MIPlane* plane, const _VogFaceInfoArray* faces, VA* areas);
  int Do_VA(const MIPlane& plane, const ParamIO& settings, VA* areas);

  // Moves the areas of the last detection to the pixels of `small` and tidies them.
  int ArrangeVa(const _nib_Image* small, VAArrange* areas) const;

  ParamMem params;
  ImagePtr mapImage;  // of the last detection: the mask of the faces, or the saliency map
  bool useFaces = true;
  bool writeParamFile = false;       // to param.txt, before each detection
  const char* outputPath = "./out";  // what the names of the debug files begin with
  bool combineRects = true;

 private:
  int takeFaces(const MIPlane& plane, const _VogFaceInfoArray& faces, VA& areas);
};

}  // namespace tessaro
