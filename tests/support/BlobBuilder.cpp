#include "support/BlobBuilder.h"

#include <algorithm>

#include "lumisk/MetaWriter.h"

namespace tessaro::test {

_ZymMetaSimilarity plainSimilarity(uint8_t l, uint8_t a, uint8_t b) {
  _ZymMetaSimilarity record{};
  record.width = 160;
  record.height = 120;
  record.mainColor = {0, l, a, b};
  record.ncol32 = 1;
  const uint32_t pixels = record.width * record.height;
  record.colHist32[0] = {record.mainColor, pixels};
  record.verHist[0] = record.horHist[0] = pixels;
  return record;
}

BlobBuilder::BlobBuilder(uint16_t width, uint16_t height) : meta_(newMeta()) {
  meta_.imageWidth = meta_.faceMeta.imageWidth = width;
  meta_.imageHeight = meta_.faceMeta.imageHeight = height;
  color(50, 128, 128);
}

BlobBuilder& BlobBuilder::face(uint32_t x, uint32_t y, uint32_t width, uint32_t height) {
  _FaceRegion record;
  CreateFaceRegion(0, 0, 0, &record);
  record.x = x;
  record.y = y;
  record.width = width;
  record.height = height;
  return face(record);
}

BlobBuilder& BlobBuilder::face(const _FaceRegion& record, _VemoKvintMeta scores) {
  faces_.push_back(record);
  scores_.push_back(scores);
  return *this;
}

BlobBuilder& BlobBuilder::area(float x, float y, float width, float height, uint8_t saliency) {
  areas_.push_back({x, y, width, height, saliency});
  return *this;
}

BlobBuilder& BlobBuilder::faceArea(float x, float y, float width, float height,
                                   _VogFaceDirection direction) {
  meta_.attentionAreas.faceFlag = 1;
  return area(x, y, width, height, direction);
}

BlobBuilder& BlobBuilder::color(uint8_t l, uint8_t a, uint8_t b) {
  return similarity(plainSimilarity(l, a, b));
}

BlobBuilder& BlobBuilder::similarity(const _ZymMetaSimilarity& record) {
  meta_.similarity = record;
  return *this;
}

Bytes BlobBuilder::build() const {
  BlobBuilder copy = *this;
  _VemoMeta& meta = copy.meta_;
  meta.faceMeta.faceNum = meta.faceScores.count = faces_.size();
  meta.faceMeta.faces = copy.faces_.data();
  meta.faceScores.scores = copy.scores_.data();
  meta.attentionAreas.numAreas = areas_.size();
  meta.attentionAreas.areas = copy.areas_.data();
  return writeMeta(meta);
}

bool ParsedBlob::isEmpty() const {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&meta);
  return std::all_of(bytes + sizeof meta.version, bytes + sizeof meta,
                     [](uint8_t byte) { return byte == 0; });
}

}  // namespace tessaro::test
