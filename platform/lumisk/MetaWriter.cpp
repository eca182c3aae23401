/*
 * Serializes a photo's record into one blob, and makes the empty record that an analysis starts
 * from. newMeta stamps the versions, the caller adds sizes, faces, features and areas, and
 * writeMeta puts out a header, a face block, a feature block, an area block and a trailer. Sizes
 * and offsets stand ahead of the data they describe, so the inner parts are written to buffers of
 * their own first and joined afterwards. Nothing is kept between calls.
 */
#include "lumisk/MetaWriter.h"

#include <algorithm>
#include <span>
#include <vector>

#include "photometa/BlobFormat.h"

namespace tessaro {
namespace {

// Announces the fields that writeFixedFields puts out, so a field added to or dropped from one
// must be changed in the other.
constexpr uint16_t kFixedFields = blob::kRectangle | blob::kEyes | blob::kMouthEnds |
                                  blob::kPreciseRectangle | blob::kOrientation | blob::kRotation |
                                  blob::kAge | blob::kFeatureType;
// Does the same for the three sections of writeVariableBlock.
constexpr uint8_t kSections = blob::kAttributes | blob::kParts | blob::kFeature;

// An absent point, all ones in both coordinates, is all ones on the wire too.
void writePair(ByteWriter& out, _FacePoint pair) { out.u16be(pair.x).u16be(pair.y); }

void writeFixedFields(ByteWriter& out, const _FaceRegion& face) {
  writePair(out, {face.x, face.y});
  writePair(out, {face.width, face.height});
  writePair(out, face.rightEye);
  writePair(out, face.leftEye);
  writePair(out, face.rightMouthEnd);
  writePair(out, face.leftMouthEnd);
  out.u32be(face.preciseX).u32be(face.preciseY).u32be(face.preciseWidth).u32be(face.preciseHeight);
  out.u8(face.orientation);
  out.u32be(face.rotation1).u32be(face.rotation2).u32be(face.rotation3);
  out.u8(face.ageMax).u8(face.ageMin);
  // The whole array goes out, whatever its text's length. That keeps the fixed part equally long
  // for each face, which the single variableOffset in the header depends on.
  out.text({face.featureType, sizeof face.featureType});
}

void writeVariableBlock(ByteWriter& out, const _FaceRegion& face) {
  // A section's length counts its own length field. A face without attributes, parts or feature
  // therefore still takes 8 bytes here: a 2, another 2 and a 32-bit 4.
  out.u16be(sizeof(uint16_t) + face.attributeCapacity * blob::kAttributeSize);
  for (const _FaceAttribute& attribute : std::span(face.attributes, face.attributeCapacity)) {
    out.u8(attribute.id).u8(attribute.score);
  }
  // Each part takes 9 bytes, one for the id and four for each value; kPartSize has to agree with
  // that, or the stated length is wrong.
  out.u16be(sizeof(uint16_t) + face.partCapacity * blob::kPartSize);
  for (const _FacePart& part : std::span(face.parts, face.partCapacity)) {
    out.u8(part.id).u32be(part.value1).u32be(part.value2);
  }
  out.u32be(sizeof(uint32_t) + face.featureCapacity).bytes({face.feature, face.featureCapacity});
}

// Writes the faces into separate buffers before anything reaches `out`, because the header in
// front of them gives the size of the longest entry and the offset of the variable part. Without
// faces, both are 0.
void writeQtrBlock(ByteWriter& out, const _FaceMeta& meta) {
  std::vector<ByteWriter> entries(meta.faceNum);
  size_t variableOffset = 0;
  size_t entrySize = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    writeFixedFields(entries[i], meta.faces[i]);
    // Each pass stores the same number, the length of the fixed part.
    variableOffset = entries[i].size();
    writeVariableBlock(entries[i], meta.faces[i]);
    entrySize = std::max(entrySize, entries[i].size());
  }

  out.u16be(kQtrBigEndianMark).u16be(blob::kQtrFullHeaderSize).u16be(blob::kQtrWithVariableBlock);
  out.bytes(meta.opaque20);
  out.u16be(meta.imageWidth).u16be(meta.imageHeight).zeros(blob::kQtrGapAfterImageSize);
  // The mask goes out low byte first, unlike the integers around it, and is then filled up with
  // zeros to its full size.
  out.write(kFixedFields, std::endian::little).zeros(kQtrMaskSize - sizeof kFixedFields);
  // Both values are cut to 16 bits: 65536 faces would be stated as 0. The limits given with
  // writeMeta in the header keep clear of that.
  out.u16be(entries.size()).u16be(entrySize);
  out.bytes(meta.opaque16).zeros(blob::kQtrGapBeforeOpaqueWord).u32be(meta.opaqueWord);
  out.u8(kSections).zeros(kQtrMaskSize - sizeof kSections).u16be(variableOffset);
  // Shorter entries are padded to the longest, so entry i begins i * entrySize bytes after the
  // first. Entries of 90 and 100 bytes both take up 100.
  for (const ByteWriter& entry : entries) out.bytes(entry.data()).zeros(entrySize - entry.size());
}

void writeFaceBlock(ByteWriter& out, const _VemoMeta& meta) {
  out.u32be(meta.subject).u32be(meta.faceScores.count);
  for (const _VemoKvintMeta& pair : std::span(meta.faceScores.scores, meta.faceScores.count)) {
    out.f32be(pair.detectionScore).f32be(pair.blurScore);
  }
  writeQtrBlock(out, meta.faceMeta);
}

void writeFeatureBlock(ByteWriter& out, const _VemoMeta& meta) {
  // The serializer fills a buffer of fixed size instead of appending, so the size is asked for
  // first, from the same three records.
  Bytes block(VemoZymLibGetSerializedSize(meta.similarity, meta.representative, meta.colorLabel));
  uint32_t written = 0;
  VemoZymLibSerialize(meta.similarityEngineVersion, meta.similarityMetaVersion, meta.similarity,
                      meta.representativeEngineVersion, meta.representativeMetaVersion,
                      meta.representative, meta.colorLabelEngineVersion, meta.colorLabelMetaVersion,
                      meta.colorLabel, block.data(), block.size(), written);
  out.bytes(block);
}

void writeAreaBlock(ByteWriter& out, const _VemoMeta& meta) {
  // The count has one byte on the wire. With 300 areas it becomes 255, and the loop below uses the
  // same number, so the count and the entries agree.
  const uint8_t count = std::min<uint32_t>(meta.attentionAreas.numAreas, UINT8_MAX);
  out.text({meta.vogVersion.text, sizeof meta.vogVersion.text});
  out.u8(meta.attentionAreas.faceFlag != 0).u8(count);
  out.u16be(meta.imageWidth).u16be(meta.imageHeight);
  for (const _VogAttentionArea& area : std::span(meta.attentionAreas.areas, count)) {
    out.f32be(area.nx).f32be(area.ny).f32be(area.nw).f32be(area.nh).u8(area.value);
  }
}

}  // namespace

_VemoMeta newMeta() {
  // Starts from zeros, so the counts are 0 and the array pointers null until the caller sets them.
  _VemoMeta meta{};
  meta.version = *VemoGetVersion();
  ZymSimlGetVersion(&meta.similarityMetaVersion, &meta.similarityEngineVersion);
  ZymRepmGetVersion(&meta.representativeMetaVersion, &meta.representativeEngineVersion);
  ZymClblGetVersion(&meta.colorLabelMetaVersion, &meta.colorLabelEngineVersion);
  meta.vogVersion = VogGetLibVersion();
  return meta;
}

Bytes writeMeta(const _VemoMeta& meta) {
  ByteWriter blocks;
  writeFaceBlock(blocks, meta);
  writeFeatureBlock(blocks, meta);
  writeAreaBlock(blocks, meta);

  const _VemoVersion& version = meta.version;
  ByteWriter out;
  // The size covers the whole blob, including the header that is only now being written.
  // kHeaderSize must therefore equal what goes out before the blocks: signature, size, four
  // version bytes, build and reserved words.
  out.text(blob::kSignature).u32be(blob::kHeaderSize + blocks.size() + blob::kTrailer.size());
  out.u8(version.major).u8(version.minor).u8(version.metaVersion).u8(version.flags);
  out.u32be(version.build);
  for (const uint32_t word : meta.reserved) out.u32be(word);
  return out.bytes(blocks.data()).text(blob::kTrailer).take();
}

}  // namespace tessaro
