// How overlapping detections are told apart and merged.
#pragma once

#include "imagecore/face/SPooledList.h"
#include "tessaro/FaceDetection.h"

namespace kvintcore_VA {

using FaceList = SPooledList<FaceDetectionResult>;

// Whether the shared area is more than `threshold` of either box.
bool CheckOverlap(const FaceDetectionResult& a, const FaceDetectionResult& b, float threshold);

// Whether a's width is within one half of b's width of it.
bool CheckSimilarSize(const FaceDetectionResult& a, const FaceDetectionResult& b);

// Sorts by falling score and drops every detection that overlaps a better one that is kept.
void RemoveOverlap(FaceList* faces);

// Makes `face` the score-weighted mean of the `others` that have about its place and size, and of
// itself when `useSelf` is set. With nothing to merge only its count changes, to 0.
void MergeOverlap(FaceDetectionResult* face, const FaceList* others, bool useSelf);

// The same for every face of a list, dropping those left with nothing.
void MergeOverlap(FaceList* faces, const FaceList* others, bool useSelf);

}  // namespace kvintcore_VA
