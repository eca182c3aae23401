// The composition library: finds the subject of a photo and the crop that frames it best.
//
// The functions have C++ symbol names. They keep no state and no pointer to an argument, so they
// may run on several threads at once with separate records. A failure also writes a line to
// standard error.
#pragma once

#include "tessaro/Nib.h"

// The composition rule of a framing search. Any other value acts as kVogModeAllAreas.
enum _VogMode TESSARO_INT32 {
  kVogModeTarget = 0,    // the target area on the thirds of the crop
  kVogModePair = 1,      // the target and the second area on the thirds
  kVogModeDiagonal = 2,  // those two on diagonally opposite thirds points
  kVogModeCentre = 3,    // the region that holds every area in the centre
  kVogModeAllAreas = 4,  // every area on the thirds, by its importance
};

// Where a face looks, as seen in the photo.
enum _VogFaceDirection TESSARO_INT32 {
  kVogFacingFront = 0,
  kVogFacingRight = 1,
  kVogFacingUpRight = 2,
  kVogFacingUp = 3,
  kVogFacingUpLeft = 4,
  kVogFacingLeft = 5,
  kVogFacingDownLeft = 6,
  kVogFacingDown = 7,
  kVogFacingDownRight = 8,
};

enum _VogColorOrder TESSARO_INT32 {
  kVogRgb = 0,
  kVogBgr = 1,
};

enum {
  kVogMinImageSide = 240,  // pixels; a smaller photo is refused
  kVogMaxAreas = 16,       // further areas of an array are ignored
  kVogNoTarget = -1,
  kVogResultOutOfRange = 12,  // a status: the crop found is empty or not inside the photo
};

typedef struct _VogParam {
  int32_t mode;       // a _VogMode
  float aspectRatio;  // the crop's height over its width in pixels, 0.1..10
  // The smallest crop is the largest crop of that aspect divided by this, 1..100.
  float magnificationLimit;
  float coef;  // the least weight that keeping the subject and the photo's centre gets
  // The target area, counted from the most important area down, or kVogNoTarget for that one.
  int32_t targetIndex;
} _VogParam;

// A crop, as fractions of the photo's width and height.
typedef struct _VogResult {
  float x;
  float y;
  float width;
  float height;
} _VogResult;

// A part of the photo that carries its subject, as fractions of the photo's width and height.
typedef struct _VogAttentionArea {
  float nx;
  float ny;
  float nw;
  float nh;
  uint32_t value;  // a _VogFaceDirection for a face, otherwise the saliency 0..255
} _VogAttentionArea;

typedef struct _VogAttentionAreaArray {
  uint32_t faceFlag;  // non-zero when the areas are faces
  uint32_t numAreas;
  _VogAttentionArea* areas;  // from new[]
} _VogAttentionAreaArray;

// A face that the caller has found: its rectangle as for an attention area, its pose in radians.
typedef struct _VogFaceInfo {
  float nx;
  float ny;
  float nw;
  float nh;
  float roll;
  float pitch;
  float yaw;
} _VogFaceInfo;

typedef struct _VogFaceInfoArray {
  int32_t num;
  _VogFaceInfo* faces;
} _VogFaceInfoArray;

typedef struct _VogLibVersion {
  char text[16];
} _VogLibVersion;

#ifdef __cplusplus

TESSARO_API _VogLibVersion VogGetLibVersion();

// Fills in kVogModeAllAreas, a square crop, magnification limit 10, coef 0.1 and no target.
// Returns kNibOk, or kNibInvalidArgument for null.
TESSARO_API int VogGetDefaultParam(_VogParam* param);

// Finds the attention areas of a photo of three bytes a pixel, the most salient first. `pixels` is
// the top row and `stride` the number of bytes to the row below, negative for a photo that is
// stored bottom up. `faces` may be null. When it holds any, the first kVogMaxAreas become the areas
// in place of what stands out; those that are empty, tiny or outside the photo are left out.
// The areas lie inside the photo, and there may be none. Release them with
// VogDisposeAttentionAreaArray.
//
// Returns kNibOk; kNibInvalidArgument for null, a side below kVogMinImageSide or a stride shorter
// than a row; kNibBindFailed for an unknown order or when a working copy cannot be made; kNibFailed
// when the analysis fails, as it does on a strip some ten times as high as wide or forty times as
// wide as high; or kNibOutOfMemory. A failure leaves `out` as it was.
TESSARO_API int VogDetectSubject(const unsigned char* pixels, unsigned int width,
                                 unsigned int height, int stride, _VogColorOrder order,
                                 const _VogFaceInfoArray* faces, _VogAttentionAreaArray* out);

// Finds the crop of a photo of `width` x `height` pixels that frames its attention areas best. The
// areas may hold any values.
//
// Returns kNibOk; kNibInvalidArgument for null, a side below kVogMinImageSide or beyond INT32_MAX,
// a parameter out of its range or a target that is not among the first kVogMaxAreas areas;
// kNibOutOfMemory; or kVogResultOutOfRange, the only failure that writes `result`.
TESSARO_API int VogSearchFraming(unsigned int width, unsigned int height, const _VogParam* param,
                                 const _VogAttentionAreaArray* areas, _VogResult* result);

// Frees the areas, when there are any, and empties the record. Returns kNibOk, or
// kNibInvalidArgument for null.
TESSARO_API int VogDisposeAttentionAreaArray(_VogAttentionAreaArray* array);

#endif
