#pragma once

#include <array>

#include "composition/saliency/ImagePlane.h"

namespace tessaro {

// How an MIPlane stores colour. The values also stand in the parameter file.
enum ChromaFormat : int {
  kChromaNone = -1,
  kChroma420 = 0,
  kChroma422 = 1,
  kChroma444 = 2,
  kChroma411 = 3,
  kChromaRgb = 4,
};

// What the three planes hold: in the YCbCr formats, and in kChromaRgb.
inline constexpr int kLumaPlane = 0, kCbPlane = 1, kCrPlane = 2;
inline constexpr int kGreenPlane = 0, kBluePlane = 1, kRedPlane = 2;

// A colour picture of three planes. Plane 0 has the picture's size and the other two the chroma
// size; sizes and positions must be whole numbers of chroma samples. An iInit or iResetPicSize
// that is refused leaves the picture as it was.
class MIPlane {
 public:
  static constexpr int kPlaneCount = 3;

  // Allocates the planes of a picture that is empty.
  int iInit(int w, int h, int format);

  // Attaches each plane to a buffer of the caller's, as ImagePlane::iInit does.
  int iInit(int w, int h, int format,                                    //
            uint8_t* buf0, int pitch0, int rows0, int offX0, int offY0,  //
            uint8_t* buf1, int pitch1, int rows1, int offX1, int offY1,  //
            uint8_t* buf2, int pitch2, int rows2, int offX2, int offY2);

  // Makes an empty picture a read-only or a writable view of a rectangle of `src`.
  int iInit(int w, int h, const MIPlane* src, int offX, int offY);
  int iInit(int w, int h, MIPlane* src, int offX, int offY);

  int iReset();

  bool empty() const { return planes_[0].empty(); }

  // Each is -1 while the picture is empty.
  int iGetImgWidth() const { return planes_[0].width(); }
  int iGetImgHeight() const { return planes_[0].height(); }
  int iGetCrmWidth() const { return planes_[1].width(); }
  int iGetCrmHeight() const { return planes_[1].height(); }
  int iGetCrmFormat() const { return empty() ? kChromaNone : format_; }

  // Null while the picture is empty.
  ImagePlane* pGetImagePlane(int i) { return empty() ? nullptr : &planes_[i]; }
  const ImagePlane* pGetConstImagePlane(int i) const { return empty() ? nullptr : &planes_[i]; }

  // As the operations of ImagePlane, on all three planes.
  int iResetPicSize(int w, int h);
  int iResetPxlVal(int val0, int val1, int val2);
  int iCopyPixel(const MIPlane* src, int sx, int sy, int dx, int dy, int w, int h);
  int iCopyPixel(const MIPlane* src, int x, int y);
  int iPadding(int padX, int padY, int innerW, int innerH);
  int iDebugDump(const char* path, bool keep) const;

  // Loads w x h packed RGB pixels into the corner of a kChromaRgb picture.
  int iCopyPixel(const uint8_t* rgb, int w, int h);

  // For the formats without subsampling. A packed pixel is planes 2, 0 and 1: red, green, blue.
  void packRow(int y, uint8_t* packed) const;
  int iSavePPM(const char* path) const;

 private:
  using Planes = std::array<ImagePlane, kPlaneCount>;

  template <typename InitPlane>
  int build(int format, InitPlane initPlane);
  template <typename Source>
  int view(int w, int h, Source* src, int offX, int offY);

  Planes planes_;
  int format_ = kChromaNone;
};

}  // namespace tessaro
