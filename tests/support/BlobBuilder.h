#pragma once

#include <vector>

#include "base/ByteWriter.h"
#include "tessaro/Vemo.h"

namespace tessaro::test {

// The similarity record of a photo in one colour, without texture or edges.
_ZymMetaSimilarity plainSimilarity(uint8_t l, uint8_t a, uint8_t b);

// A photo's metadata blob; unless told otherwise, that of a plain grey photo without a subject.
//
//   const Bytes blob = BlobBuilder(640, 480).color(50, 180, 128).face(100, 80, 60, 60).build();
class BlobBuilder {
 public:
  explicit BlobBuilder(uint16_t width = 640, uint16_t height = 480);

  // A face record, in pixels. It adds no attention area.
  BlobBuilder& face(uint32_t x, uint32_t y, uint32_t width, uint32_t height);
  // Any face record. Its arrays must live until build().
  BlobBuilder& face(const _FaceRegion& record, _VemoKvintMeta scores = {1, 0});

  // Attention areas, in fractions of the photo. One faceArea() makes faces of them all.
  BlobBuilder& area(float x, float y, float width, float height, uint8_t saliency = 255);
  BlobBuilder& faceArea(float x, float y, float width, float height,
                        _VogFaceDirection direction = kVogFacingFront);

  // The one colour of the photo, in 8-bit Lab.
  BlobBuilder& color(uint8_t l, uint8_t a, uint8_t b);
  BlobBuilder& similarity(const _ZymMetaSimilarity& record);

  // For every other field. The faces, scores and areas in it are replaced by build().
  _VemoMeta& meta() { return meta_; }

  Bytes build() const;

 private:
  _VemoMeta meta_;
  std::vector<_FaceRegion> faces_;
  std::vector<_VemoKvintMeta> scores_;
  std::vector<_VogAttentionArea> areas_;
};

// Parses a blob and disposes of the record in the end.
struct ParsedBlob {
  explicit ParsedBlob(ByteSpan blob) : result(VemoParseMeta(blob.size(), blob.data(), &meta)) {}
  ~ParsedBlob() { VemoDisposeMeta(&meta); }
  ParsedBlob(const ParsedBlob&) = delete;
  ParsedBlob& operator=(const ParsedBlob&) = delete;

  // Whether every byte of the record is zero, apart from its version.
  bool isEmpty() const;

  _VemoMeta meta;
  _VemoResult result;
};

}  // namespace tessaro::test
