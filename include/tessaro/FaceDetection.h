// A face as the face detector reports it, and helpers for its box and for a detector's dictionary.
//
// The functions keep no state, so calls that write to different records may run side by side.
#pragma once

#include "tessaro/Api.h"

namespace kvintcore_VA {

struct FaceDetectionResult {
  // The box, in fractions of the picture's width and height.
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  // Radians. A positive roll leans anticlockwise; a positive yaw looks towards the picture's right.
  float roll = 0;
  float pitch = 0;
  float yaw = 0;
  int32_t score = 0;      // the best of the merged detections, in the dictionary's score units
  int32_t label = 0;      // the class of pose and roll, 1 to 75
  int32_t meanScore = 0;  // of the merged detections
  int32_t count = 0;      // detections merged into this one; 0 = dropped
};

// Whether each edge of a lies outside b's span: in both directions a encloses b or is clear of it.
TESSARO_API bool IsExclusiveOverlap(const FaceDetectionResult& a, const FaceDetectionResult& b);

// These copy `input` to `output`, which may be the same record, with the box scaled about its
// centre or moved by fractions of its own size. They tell whether the new box lies within the
// picture; it is written either way. False when `output` is null.
TESSARO_API bool ExpandDetectionResult(const FaceDetectionResult& input,
                                       FaceDetectionResult* output, float factor);
TESSARO_API bool ShiftDetectionResult(const FaceDetectionResult& input, FaceDetectionResult* output,
                                      float dx, float dy);

// A dictionary that the detector has loaded. No exported function hands one out.
struct PixDifTreeData;

// Mirrors the pixel pairs tree by tree. Records that two trees share are thus mirrored twice, and
// those trees stay each other's mirror image. Does nothing when `data` is null.
TESSARO_API void PixDifTreeData_MirrorPP(PixDifTreeData* data);

}  // namespace kvintcore_VA
