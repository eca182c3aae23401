/*
 * Compares face boxes, measured in fractions of the picture, and thins out or averages those that
 * overlap. Box tests are split into Span tests across and down, and both directions must hold.
 * RemoveOverlap keeps the best box of a cluster, while MergeOverlap folds the matching boxes of
 * another list into a face through absorb. A count of 0 marks a face with nothing behind it, which
 * the list form then drops.
 */
#include "imagecore/face/FaceDetectionResult.h"

#include <algorithm>
#include <cmath>

namespace kvintcore_VA {
namespace {

using Face = FaceDetectionResult;

constexpr float kSuppressingOverlap = 0.37f;
constexpr float kMergingOverlap = 0.4f;
constexpr float kSimilarSizeTolerance = 0.5f;

constexpr float Face::*kAveragedFields[] = {&Face::x,    &Face::y,     &Face::width, &Face::height,
                                            &Face::roll, &Face::pitch, &Face::yaw};

// One side of a box.
struct Span {
  float start;
  float length;

  float end() const { return start + length; }

  bool meets(Span other) const {
    // Both factors are positive when the spans overlap. Spans that merely touch give 0 and do not
    // meet.
    const float distance = other.start - start;
    return (length - distance) * (other.length + distance) > 0;
  }
  float sharedWith(Span other) const {
    return std::min(end(), other.end()) - std::max(start, other.start);
  }
  bool excludes(float position) const {
    return (position - start) * (position - start - length) > 0;
  }
  bool excludesEndsOf(Span other) const { return excludes(other.start) && excludes(other.end()); }
  bool insidePicture() const { return start >= 0 && end() <= 1; }
};

Span across(const Face& face) { return {face.x, face.width}; }
Span down(const Face& face) { return {face.y, face.height}; }

bool insidePicture(const Face& face) {
  return across(face).insidePicture() && down(face).insidePicture();
}

void absorb(Face& merged, const Face& other) {
  // Count 1 with mean 100 absorbing count 3 with mean 200 gives weights 100 and 600: the mean
  // becomes 700 / 4 = 175, and each averaged field moves 6/7 of the way to the other box.
  int64_t ownWeight = int64_t{merged.count} * merged.meanScore;
  int64_t otherWeight = int64_t{other.count} * other.meanScore;
  const int64_t count = int64_t{merged.count} + other.count;
  merged.meanScore = static_cast<int32_t>((ownWeight + otherWeight) / count);
  merged.score = std::max(merged.score, other.score);

  // Such weights give no mean, or one that lies outside both boxes.
  const bool opposed = std::min(ownWeight, otherWeight) < 0 && std::max(ownWeight, otherWeight) > 0;
  // Weights of -100 and 300 would put the x values 0.1 and 0.2 at 0.25. The counts keep the result
  // between the two, and they avoid a division by 0 when the weights cancel out.
  if (opposed || ownWeight + otherWeight == 0) {
    ownWeight = merged.count;
    otherWeight = other.count;
  }
  for (const auto field : kAveragedFields) {
    merged.*field = (static_cast<float>(otherWeight) * other.*field +
                     static_cast<float>(ownWeight) * merged.*field) /
                    static_cast<float>(ownWeight + otherWeight);
  }
  merged.count = static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX));
}

}  // namespace

bool CheckOverlap(const Face& a, const Face& b, float threshold) {
  // Boxes apart on both axes have two negative shared lengths, whose product would pass for an
  // area, so this test must come first.
  if (!across(a).meets(across(b)) || !down(a).meets(down(b))) return false;
  const float shared = across(a).sharedWith(across(b)) * down(a).sharedWith(down(b));
  return shared / (a.width * a.height) > threshold || shared / (b.width * b.height) > threshold;
}

bool CheckSimilarSize(const Face& a, const Face& b) {
  // The order of the arguments matters: widths 1 and 2 differ by 0.5 and pass, widths 2 and 1
  // differ by 1 and fail.
  return std::abs(a.width / b.width - 1) <= kSimilarSizeTolerance;
}

bool IsExclusiveOverlap(const Face& a, const Face& b) {
  return across(b).excludesEndsOf(across(a)) && down(b).excludesEndsOf(down(a));
}

bool ExpandDetectionResult(const Face& input, Face* output, float factor) {
  if (!output) return false;
  *output = input;
  // The corner moves before the size grows, because the shift that keeps the centre in place is
  // taken from the old size.
  output->x -= (factor - 1) * output->width / 2;
  output->y -= (factor - 1) * output->height / 2;
  output->width *= factor;
  output->height *= factor;
  return insidePicture(*output);
}

bool ShiftDetectionResult(const Face& input, Face* output, float dx, float dy) {
  if (!output) return false;
  *output = input;
  output->x += output->width * dx;
  output->y += output->height * dy;
  return insidePicture(*output);
}

void RemoveOverlap(FaceList* faces) {
  // The exchanges decide which of two equal scores survives, so no other sort will do.
  for (auto first = faces->begin(); first != faces->end(); ++first) {
    for (auto later = first + 1; later != faces->end(); ++later) {
      if (first->score < later->score) std::iter_swap(first, later);
    }
  }
  ptrdiff_t kept = 0;
  // The test reads the first `kept` entries as the survivors so far, so it relies on keepIf going
  // front to back and moving each survivor forward before the next call.
  faces->keepIf([&](const Face& face) {
    const auto hides = [&](const Face& better) {
      return CheckOverlap(face, better, kSuppressingOverlap);
    };
    if (std::any_of(faces->begin(), faces->begin() + kept, hides)) return false;
    ++kept;
    return true;
  });
}

void MergeOverlap(Face* face, const FaceList* others, bool useSelf) {
  Face merged = useSelf && face->count > 0 ? *face : Face{.label = face->label};
  for (const Face& other : *others) {
    // Matches are judged against the unchanged face, not the growing mean, so the order of
    // `others` cannot make the box drift towards new matches.
    const bool matches =
        CheckOverlap(*face, other, kMergingOverlap) && CheckSimilarSize(*face, other);
    if (matches && other.count > 0) absorb(merged, other);
  }
  if (merged.count > 0) {
    *face = merged;
  } else {
    face->count = 0;
  }
}

void MergeOverlap(FaceList* faces, const FaceList* others, bool useSelf) {
  // `others` must be a different list, since the faces are overwritten and moved while it is being
  // read.
  faces->keepIf([&](Face& face) {
    MergeOverlap(&face, others, useSelf);
    return face.count > 0;
  });
}

}  // namespace kvintcore_VA
