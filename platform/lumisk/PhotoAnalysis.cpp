/*
 * Analyses an RGB picture and returns the result as a serialized blob. Faces are found on a gray
 * copy, as boxes in fractions of the picture; they then go into the record in pixels and, still as
 * fractions, into the search for attention areas. The record is assembled on the stack and borrows
 * the local face array, so only the finished bytes outlive the call. A failing step ends the
 * analysis without a blob, while a vector that cannot grow throws, which the caller has to catch.
 */
#include "lumisk/PhotoAnalysis.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "imagecore/Image.h"
#include "imagecore/face/PixDifTreeDetector.h"
#include "lumisk/MetaWriter.h"
#include "tessaro/Brix.h"

namespace lumisk {
namespace {

using kvintcore_VA::FaceDetectionResult;
using Faces = std::vector<FaceDetectionResult>;

constexpr int32_t kDetectorWindow = 20;
constexpr int32_t kDetectorPoolSize = 4096;
// With this many faces a blob still has less than half of the 16384 bytes that it may have.
constexpr size_t kMostFaces = 64;

// Cuts a box to the picture, which a face at its edge reaches out of.
FaceDetectionResult clipped(FaceDetectionResult face) {
  // The far edges are taken before the corner moves. A box at x = -0.1 with width 0.3 ends at 0.2
  // and becomes 0 to 0.2; with the corner moved first it would wrongly reach 0.3.
  const float right = std::min(face.x + face.width, 1.0f);
  const float bottom = std::min(face.y + face.height, 1.0f);
  face.x = std::max(face.x, 0.0f);
  face.y = std::max(face.y, 0.0f);
  face.width = right - face.x;
  face.height = bottom - face.y;
  return face;
}

// Largest first, since only the first few become attention areas.
std::optional<Faces> findFaces(const _nib_Image& rgb) {
  using kvintcore_VA::PixDifTreeDetector;
  const tessaro::ImagePtr gray(BrixCreate(rgb.width, rgb.height, kNibGray));
  if (BrixConvertColorSpace(&rgb, gray.get()) != kNibOk) return std::nullopt;

  PixDifTreeDetector detector;
  detector.AttachData(&kvintcore_VA::KD07_R2T_Z5);
  // A lack of memory here gives an empty result, which JovAnalyzePhoto reports as a general
  // failure, not as out of memory.
  if (!detector.AllocateMemory(rgb.width, rgb.height, kDetectorWindow, kDetectorPoolSize)) {
    return std::nullopt;
  }
  kvintcore_VA::FaceList found = detector.CreateEmptyResultHolder();
  detector.EvalPixDifTreeMultiLayer(gray->buffer, gray->width, gray->height, gray->pitch, 1,
                                    PixDifTreeDetector::kDefaultScaleFactor, 0, found);

  Faces faces;
  for (const FaceDetectionResult& face : found) faces.push_back(clipped(face));
  // Compares the widths left after clipping. Being stable, the sort keeps faces of equal width in
  // the detector's order.
  std::stable_sort(faces.begin(), faces.end(),
                   [](const auto& a, const auto& b) { return a.width > b.width; });
  // Must follow the sort, so that the narrowest faces are the ones dropped: of 70 found, the last
  // six go.
  faces.resize(std::min(faces.size(), kMostFaces));
  return faces;
}

// Rounds to the nearest pixel, halves upwards: 0.5 of 427 is 213.5 and gives 214. The result is
// unsigned, so a corner must have been through clipped(), which raises negative ones to 0.
uint32_t pixelsOf(float fraction, int32_t side) {
  return static_cast<uint32_t>(std::lround(fraction * static_cast<float>(side)));
}

// A record without arrays, so it needs no release.
_FaceRegion recordOf(const FaceDetectionResult& face, const _nib_Image& rgb) {
  _FaceRegion record;
  CreateFaceRegion(0, 0, 0, &record);
  record.x = pixelsOf(face.x, rgb.width);
  record.y = pixelsOf(face.y, rgb.height);
  record.width = pixelsOf(face.width, rgb.width);
  record.height = pixelsOf(face.height, rgb.height);
  return record;
}

// Takes the versions and the face records from `meta`, so newMeta must have made it and the faces
// must be attached before this runs.
bool extractFeatures(const _nib_Image& rgb, _VemoMeta& meta) {
  const _VemoResult result = VemoZymLibAnalyze(
      &rgb, meta.similarityEngineVersion, meta.similarityMetaVersion, meta.similarity,
      meta.representativeEngineVersion, meta.representativeMetaVersion, meta.representative,
      meta.colorLabelEngineVersion, meta.colorLabelMetaVersion, meta.colorLabel, meta.faceMeta);
  return result.code == kVemoOk;
}

bool findAttentionAreas(const _nib_Image& rgb, const Faces& faces, _VogAttentionAreaArray& areas) {
  std::vector<_VogFaceInfo> given;
  for (const FaceDetectionResult& face : faces) {
    given.push_back({face.x, face.y, face.width, face.height, face.roll, face.pitch, face.yaw});
  }
  // Only points into `given`, which therefore has to live until the search returns.
  const _VogFaceInfoArray array{static_cast<int32_t>(given.size()), given.data()};
  return VogDetectSubject(rgb.buffer, rgb.width, rgb.height, rgb.pitch, kVogRgb, &array, &areas) ==
         kNibOk;
}

}  // namespace

std::optional<tessaro::Bytes> analyze(const _nib_Image& rgb) {
  const std::optional<Faces> faces = findFaces(rgb);
  if (!faces) return std::nullopt;
  std::vector<_FaceRegion> records;
  for (const FaceDetectionResult& face : *faces) records.push_back(recordOf(face, rgb));

  _VemoMeta meta = tessaro::newMeta();
  // This is the size of the working copy, not of the photo: 4000 x 3000 is stored as 640 x 480.
  // JovSearchFraming reads it back, and its crop is in fractions, so it fits the photo too. The
  // casts lose nothing, as canBeAnalyzed limits the sides to 65535 and the copy is never larger.
  meta.imageWidth = meta.faceMeta.imageWidth = static_cast<uint16_t>(rgb.width);
  meta.imageHeight = meta.faceMeta.imageHeight = static_cast<uint16_t>(rgb.height);
  meta.faceMeta.faceNum = static_cast<uint32_t>(records.size());
  // Borrowed from `records`, which must not grow or go away until writeMeta has read it.
  meta.faceMeta.faces = records.data();

  // Set up before the areas are searched, so they are released on either return, and on success
  // only after writeMeta has read them.
  const std::unique_ptr<_VogAttentionAreaArray, decltype(&VogDisposeAttentionAreaArray)> areas(
      &meta.attentionAreas, VogDisposeAttentionAreaArray);
  if (!extractFeatures(rgb, meta) || !findAttentionAreas(rgb, *faces, *areas)) return std::nullopt;
  return tessaro::writeMeta(meta);
}

}  // namespace lumisk
