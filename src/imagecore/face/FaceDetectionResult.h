// One detected face, and how overlapping detections are told apart and merged.
#pragma once

#include <cstdint>

#include "imagecore/face/SPooledList.h"

namespace kvintcore_VA {

struct FaceDetectionResult {
  // The box, in fractions of the picture's width and height.
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  // Radians. A positive yaw looks towards the picture's right.
  float roll = 0;
  float pitch = 0;
  float yaw = 0;
  int32_t score = 0;  // the best of the merged detections, in the dictionary's score units
  int32_t label = 0;
  int32_t meanScore = 0;
  int32_t count = 0;  // detections merged into this one; 0 = dropped
};

using FaceList = SPooledList<FaceDetectionResult>;

// Whether the shared area is more than `threshold` of either box.
bool CheckOverlap(const FaceDetectionResult& a, const FaceDetectionResult& b, float threshold);

// Whether a's width is within one half of b's width of it.
bool CheckSimilarSize(const FaceDetectionResult& a, const FaceDetectionResult& b);

// Whether each edge of a lies outside b's span.
bool IsExclusiveOverlap(const FaceDetectionResult& a, const FaceDetectionResult& b);

// Scale the box about its centre, or move it by fractions of its own size. Both tell whether the
// new box lies within the picture.
bool ExpandDetectionResult(const FaceDetectionResult& input, FaceDetectionResult* output,
                           float factor);
bool ShiftDetectionResult(const FaceDetectionResult& input, FaceDetectionResult* output, float dx,
                          float dy);

// Sorts by falling score and drops every detection that overlaps a better one that is kept.
void RemoveOverlap(FaceList* faces);

// Makes `face` the score-weighted mean of the `others` that have about its place and size, and of
// itself when `useSelf` is set. With nothing to merge only its count changes, to 0.
void MergeOverlap(FaceDetectionResult* face, const FaceList* others, bool useSelf);

// The same for every face of a list, dropping those left with nothing.
void MergeOverlap(FaceList* faces, const FaceList* others, bool useSelf);

}  // namespace kvintcore_VA
