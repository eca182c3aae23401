// The life of a face record.

#include <span>
#include <utility>

#include "base/Allocation.h"
#include "photometa/QtrEntry.h"

using namespace tessaro;

namespace {

template <typename T>
bool allocateUnlessEmpty(std::unique_ptr<T[]>& array, uint32_t capacity) {
  if (capacity > 0) array = makeArray<T>(capacity);
  return capacity == 0 || array;
}

}  // namespace

int CreateFaceRegion(uint32_t attributeCapacity, uint32_t partCapacity, uint32_t featureCapacity,
                     _FaceRegion* face) {
  if (!face) return kQtrOk;
  *face = absentFace();

  std::unique_ptr<_FaceAttribute[]> attributes;
  std::unique_ptr<_FacePart[]> parts;
  std::unique_ptr<uint8_t[]> feature;
  if (!allocateUnlessEmpty(attributes, attributeCapacity) ||
      !allocateUnlessEmpty(parts, partCapacity) || !allocateUnlessEmpty(feature, featureCapacity)) {
    return kQtrFailed;
  }
  face->attributeCapacity = attributeCapacity;
  face->attributes = attributes.release();
  face->partCapacity = partCapacity;
  face->parts = parts.release();
  face->featureCapacity = featureCapacity;
  face->feature = feature.release();
  return kQtrOk;
}

void ReleaseFaceRegionArray(uint32_t faceNum, _FaceRegion** faces) {
  if (!faces || !*faces) return;
  for (const _FaceRegion& face : std::span(*faces, faceNum)) {
    delete[] face.attributes;
    delete[] face.parts;
    delete[] face.feature;
  }
  delete[] std::exchange(*faces, nullptr);
}
