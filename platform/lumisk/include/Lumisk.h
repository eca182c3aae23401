// libLumisk, the photo analyser that the bridge forwards analysis and framing requests to.
//
// A device brings its own. This header declares what the bridge calls, and says what the arguments
// mean to the stand-in of this folder. The stand-in keeps no state, so its calls may overlap.
// Every function returns a _jov_status_t. None may call into the Java VM: the bridge has an array
// pinned while they run.
#pragma once

#include "tessaro/Tessaro.h"

TESSARO_BEGIN_C

// The channels of a pixel's 32-bit value, named from the most significant byte to the least. Gray
// uses the lowest byte and RGB and BGR the lowest three; alpha is ignored.
typedef enum _jov_pixel_order_t TESSARO_INT32 {
  kJovOrderGray = 0,
  kJovOrderRgb = 1,
  kJovOrderBgr = 2,
  kJovOrderRgba = 3,
  kJovOrderBgra = 4,
  kJovOrderArgb = 5,  // Java's own
  kJovOrderAbgr = 6,
  kJovOrderUnknown = 7,  // refused
} _jov_pixel_order_t;

// An upright picture. Pixel (x, y) is pPixels[y * nPitch + x]; the pixels are only read.
typedef struct _jov_image_t {
  int32_t nReserved;  // 0
  int32_t* pPixels;
  int32_t nWidth;
  int32_t nHeight;
  int32_t nPitch;  // in pixels, not bytes; at least nWidth
  _jov_pixel_order_t order;
} _jov_image_t;

// Where a crop puts the photo's attention areas.
typedef enum _jov_framing_mode_t TESSARO_INT32 {
  kJovFramingTarget = 0,    // the most important one by the rule of thirds
  kJovFramingPair = 1,      // the two most important ones by the rule of thirds
  kJovFramingDiagonal = 2,  // those two on diagonally opposite thirds points
  kJovFramingCentred = 3,   // the main region in the middle
  kJovFramingAll = 4,       // each by the rule of thirds, weighted by its importance
} _jov_framing_mode_t;

typedef struct _jov_voglib_param_t {
  _jov_framing_mode_t mode;
  float fAspectRatio;         // the crop's height / width in pixels, 0.1..10
  float fMagnificationLimit;  // 1..100: how many times smaller than the largest crop it may be
} _jov_voglib_param_t;

// A crop, in fractions of the photo's width and height.
typedef struct _jov_frame_rect_t {
  float x;
  float y;
  float width;
  float height;
} _jov_frame_rect_t;

// Open and close a cycle of calls. The stand-in has no settings and does not open the file.
TESSARO_API int JovInitializeLumisk(const char* pConfigPath);
TESSARO_API int JovFinalizeLumisk(void);

// Analyses `image` into a blob of at most 16384 bytes, which belongs to the library until
// JovDisposePhotoMeta. The bridge passes -1 for `analyses` (all of them) and 0 for `flags`; the
// stand-in reads neither. A picture with a side under 240 pixels is kJovStatusInvalidArgument.
TESSARO_API int JovAnalyzePhoto(const _jov_image_t* image, int analyses, int flags,
                                _jov_photo_meta_t* meta);

// Releases what JovAnalyzePhoto put into `meta` and zeroes it. A zeroed record is accepted.
TESSARO_API int JovDisposePhotoMeta(_jov_photo_meta_t* meta);

// Searches the best crop of an analysed photo. `rect` is written only on success.
TESSARO_API int JovSearchFraming(const _jov_photo_meta_t* meta, const _jov_voglib_param_t* param,
                                 _jov_frame_rect_t* rect);

TESSARO_END_C
