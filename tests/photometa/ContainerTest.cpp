/*
 * Checks how a VEMO blob is parsed, from its outer frame down to the blocks inside, and how the
 * parsed record is dumped, refused or written back. fullBlob() supplies a valid blob; patched()
 * and resealed() then damage one place in it and leave the rest consistent, so that a chosen inner
 * check is reached. ParsedBlob keeps the record beside the result of the parse, and textOf() joins
 * code, function and message, so an expectation also pins down which layer reported the error.
 * Offsets are mostly found by searching for a block's signature or text, which relies on its first
 * occurrence being the intended one.
 */
#include <gmock/gmock.h>

#include <bit>
#include <cstring>

#include "lumisk/MetaWriter.h"
#include "photometa/ZymHandlers.h"
#include "support/AllocationFailure.h"
#include "support/BlobBuilder.h"
#include "support/Capture.h"
#include "support/Random.h"

namespace tessaro {
namespace {

using test::BlobBuilder;
using test::ParsedBlob;
using testing::AnyOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::StartsWith;

// A blob with something in every block and every array.
Bytes fullBlob() {
  _FaceAttribute attributes[] = {{1, 90}, {6, 20}};
  _FacePart parts[] = {{59, 7, 8}};
  uint8_t feature[] = {1, 2, 3};
  _FaceRegion face;
  // The face starts with zero capacities and is then pointed at the local arrays above. They live
  // only as long as this call, so the blob has to be built before it returns.
  CreateFaceRegion(0, 0, 0, &face);
  face.x = 10, face.y = 20, face.width = 30, face.height = 40;
  face.rightEye = {15, 25}, face.leftEye = {35, 26};
  // The rotation fields hold floats as raw 32-bit words. Three different values make their order
  // visible in DumpsEveryBlock, which expects rotation3 first and rotation1 last.
  face.rotation1 = std::bit_cast<uint32_t>(0.5f);
  face.rotation2 = std::bit_cast<uint32_t>(-1.0f);
  face.rotation3 = std::bit_cast<uint32_t>(2.0f);
  face.ageMin = 30, face.ageMax = 39;
  face.attributeCapacity = 2, face.attributes = attributes;
  face.partCapacity = 1, face.parts = parts;
  face.featureCapacity = 3, face.feature = feature;
  // The text has exactly 16 characters and fills the field without a terminating zero, so a reader
  // that relied on a terminator would run into the next field.
  std::memcpy(face.featureType, "sixteen letters!", sizeof face.featureType);

  BlobBuilder builder(640, 480);
  builder.face(face, {0.75f, 0.25f}).face(100, 110, 50, 60).color(40, 150, 100);
  // These fractions are exact in binary, so they come back from the blob and print without
  // rounding.
  builder.faceArea(0.25f, 0.5f, 0.125f, 0.375f, kVogFacingLeft);
  builder.meta().subject = 3;
  builder.meta().reserved[2] = 77;
  // This is the last of the 3 x 9 x 3 coefficients; a table read or dumped one step short would
  // lose it.
  builder.meta().similarity.edge.energy[2][8][2] = 1.5f;
  builder.meta().representative.faceScore = 65;
  builder.meta().colorLabel.blue = 12;
  return builder.build();
}

// Overwrites bytes in a copy and leaves the caller's blob alone. The copy does not grow, so offset
// plus the number of new bytes must stay within the blob.
Bytes patched(Bytes blob, size_t offset, const Bytes& bytes) {
  std::copy(bytes.begin(), bytes.end(), blob.begin() + offset);
  return blob;
}

// Gives the first occurrence. A text that is not there yields blob.size(), which is no valid place
// to patch.
size_t offsetOf(const Bytes& blob, std::string_view text) {
  return std::search(blob.begin(), blob.end(), text.begin(), text.end()) - blob.begin();
}

// The first `size` bytes under a total size and a trailer that agree with them.
Bytes resealed(const Bytes& blob, uint32_t size) {
  // The size counts the trailer, so only size - 4 bytes of the blob survive and "OMEV" takes the
  // last four. The total is then written big-endian at offset 4, which needs a size of at least 8.
  const Bytes cut = ByteWriter().bytes({blob.data(), size - 4}).text("OMEV").take();
  return patched(cut, 4, ByteWriter().u32be(size).take());
}

// A null message becomes "-", so success can be compared as text too.
std::string textOf(const _VemoResult& result) {
  return std::to_string(result.code) + ' ' + result.function + ": " +
         (result.message ? result.message : "-");
}

TEST(Container, ReadsABlobLaidOutByHand) {
  // The total of 900 is the sum of the parts: 28 for the header, 16 for subject and scores, 73 for
  // the QTR header, 676 + 32 + 32 for the three frames, 39 for the attention areas and 4 for the
  // trailer. Changing any part means changing the total.
  ByteWriter out;
  out.text("VEMO").u32be(900).u8(1).u8(2).u8(6).u8(9).u32be(0xABCD).u32be(11).u32be(12).u32be(13);
  out.u32be(5).u32be(1).f32be(0.5f).f32be(0.25f);
  // A QTR header of version 0x101 ends after 73 bytes: 2 + 2 + 2 + 20 + 2 + 2 + 43. Its entry
  // count lies within the zeros, hence no faces below.
  out.text("MM").u16be(73).u16be(0x101).zeros(20).u16be(320).u16be(240).zeros(43);
  // 660 counts the payload without the 16 bytes of frame header before it.
  out.text("SIML").u32be(660).u8(2).u8(3).u8(4).u8(5).u32be(6);
  // 32 colours are the most that a palette holds, and only the last entry is filled, so the test
  // shows that reading reaches the end of the array.
  out.u32be(160).u32be(120).u32be(0x00102030).u32be(32).zeros(31 * 8).u32be(0x00405060).u32be(99);
  // The first bin of each histogram is marked. Then 27 + 2 * 3 = 33 zero floats put 2.5 at
  // energy[1][2][0], and 47 more complete the 81 coefficients.
  out.u32be(21)
      .zeros(7 * 4)
      .u32be(22)
      .zeros(7 * 4)
      .zeros(4 * (27 + 2 * 3))
      .f32be(2.5f)
      .zeros(4 * 47);
  out.text("REPM").u32be(16).u8(1).zeros(7).u8(31).u8(32).u8(33).zeros(13);
  out.text("CLBL").u32be(16).u8(1).u8(7).zeros(6).bytes(Bytes{1, 2, 3, 4, 5, 6}).zeros(10);
  out.text("9.9").zeros(13).u8(0).u8(1).u16be(640).u16be(480);
  out.f32be(0.1f).f32be(0.2f).f32be(0.3f).f32be(0.4f).u8(200);
  // The trailer is looked up through the total size, not at the end of the buffer, so the text
  // after it must do no harm.
  out.text("OMEV").text("bytes past the total size");

  const ParsedBlob parsed(out.data());
  const _VemoMeta& meta = parsed.meta;
  ASSERT_EQ(textOf(parsed.result), "0 VemoParseMeta: -");
  EXPECT_THAT(meta.version, FieldsAre(1, 2, 6, 9, 0xABCD));
  EXPECT_THAT(meta.reserved, ElementsAre(11, 12, 13));

  EXPECT_EQ(meta.subject, 5u);
  ASSERT_EQ(meta.faceScores.count, 1u);
  EXPECT_THAT(meta.faceScores.scores[0], FieldsAre(0.5f, 0.25f));
  EXPECT_EQ(meta.faceMeta.imageWidth, 320);
  EXPECT_EQ(meta.faceMeta.imageHeight, 240);
  EXPECT_EQ(meta.faceMeta.faceNum, 0u);
  EXPECT_EQ(meta.faceMeta.faces, nullptr);

  // The blob says 2.3 here and 1.7 for the colour labels, yet both minor versions are expected as
  // 0, while the engine version is kept in full.
  EXPECT_THAT(meta.similarityMetaVersion, FieldsAre(2, 0));
  EXPECT_THAT(meta.similarityEngineVersion, FieldsAre(4, 5, 6));
  EXPECT_EQ(meta.similarity.width, 160u);
  EXPECT_EQ(meta.similarity.height, 120u);
  EXPECT_THAT(meta.similarity.mainColor, FieldsAre(0, 0x10, 0x20, 0x30));
  EXPECT_THAT(meta.similarity.colHist32[31], FieldsAre(FieldsAre(0, 0x40, 0x50, 0x60), 99));
  EXPECT_EQ(meta.similarity.verHist[0], 21u);
  EXPECT_EQ(meta.similarity.horHist[0], 22u);
  EXPECT_EQ(meta.similarity.edge.energy[1][2][0], 2.5f);
  EXPECT_THAT(meta.representative, FieldsAre(31, 32, 33, testing::_));
  EXPECT_THAT(meta.colorLabel, FieldsAre(1, 2, 3, 4, 5, 6, testing::_));
  EXPECT_THAT(meta.colorLabelMetaVersion, FieldsAre(1, 0));

  EXPECT_STREQ(meta.vogVersion.text, "9.9");
  EXPECT_EQ(meta.imageWidth, 640);
  EXPECT_EQ(meta.imageHeight, 480);
  ASSERT_THAT(meta.attentionAreas, FieldsAre(0, 1, testing::NotNull()));
  EXPECT_THAT(meta.attentionAreas.areas[0], FieldsAre(0.1f, 0.2f, 0.3f, 0.4f, 200));
}

TEST(Container, NamesWhatIsWrongAndLeavesTheRecordEmpty) {
  const Bytes blob = fullBlob();
  const size_t qtr = offsetOf(blob, "MM");
  const size_t siml = offsetOf(blob, "SIML");
  const size_t areas = offsetOf(blob, "1.1.7");
  // The feature type is the last fixed field of a face, so the byte after it starts the length of
  // the first variable section.
  const size_t attributes = offsetOf(blob, "letters!") + 8;
  // The cases go from the outer frame inwards. resealed() shortens what a block can read while the
  // frame still agrees; patched() changes a field in place. For example, the SIML payload size 660
  // is 0x294, so 0x95 in its low byte claims 661. With areas + 21 the last block is left 21 bytes,
  // one fewer than its 16 of version and 6 of fixed fields.
  const struct {
    Bytes blob;
    const char* result;
  } cases[] = {
      {{}, "1 VemoParseMeta: bufSize == 0 || pBuf == NULL"},
      {resealed(blob, 31), "3 VemoParseMeta: getSerializedHeaderFooterSize() > bufSize"},
      {patched(blob, 3, {'X'}), "3 VemoParseMeta: invalid signature at the begining"},
      {{blob.begin(), blob.end() - 1}, "3 VemoParseMeta: bufSize < totalSize"},
      {patched(blob, blob.size() - 1, {'X'}), "3 VemoParseMeta: invalid signature at the end"},
      {patched(blob, 4, {0, 0, 0, 3}), "3 VemoParseMeta: invalid signature at the end"},
      {resealed(blob, 32), "3 VemoKvintParse: Read buffer size is too small."},
      // Eight times this many score pairs is 8 in 32 bits.
      {patched(blob, 32, {0x20, 0, 0, 1}), "3 VemoKvintParse: Read buffer size is too small."},
      {resealed(blob, qtr + 93), "3 VemoKvintParse: QTR_GetQtrHeader() failed"},
      {patched(blob, qtr + 2, {0xFF, 0xFF}), "3 VemoKvintParse: QTR_GetQtrHeader() failed"},
      {patched(blob, qtr + 2, {0, 1}), "3 VemoKvintParse: QTR_GetQtrHeader() failed"},
      {patched(blob, qtr + 48, {255, 255, 255, 255}), "3 VemoKvintParse: QTR_GetQtrSize() failed"},
      // 65535 entries of no bytes, without a variable block.
      {patched(patched(blob, qtr + 48, {255, 255, 0, 0}), qtr + 76, {0}),
       "3 VemoKvintParse: QTR_GetQtrSize() failed"},
      {patched(blob, attributes, {0, 1}), "3 VemoKvintParse: QTR_GetQtrSize() failed"},
      // The fixed fields no longer end where the header says that the variable block begins.
      {patched(blob, qtr + 33, {0x7F}), "3 VemoKvintParse: QTR_ParseQtrData() failed"},
      {patched(blob, siml + 7, {0x95}), "3 VemoZymLibParse: ZymSimlParse() failed"},
      // A palette of 33 colours.
      {patched(blob, siml + 31, {33}), "3 VemoZymLibParse: ZymSimlParse() failed"},
      {patched(blob, offsetOf(blob, "REPM") + 8, {2}), "3 VemoZymLibParse: ZymRepmParse() failed"},
      {patched(blob, offsetOf(blob, "CLBL"), {'X'}), "3 VemoZymLibParse: ZymClblParse() failed"},
      {resealed(blob, areas + 21),
       "1 VemoVogLibParse: bufSize < VemoVogLibGetSerializedSizeMax(0)"},
      {patched(blob, areas + 17, {2}),
       "1 VemoVogLibParse: bufSize < VemoVogLibGetSerializedSizeMax(areaArray.numAreas)"},
  };
  for (const auto& c : cases) {
    const ParsedBlob parsed(c.blob);
    EXPECT_EQ(textOf(parsed.result), c.result) << "case " << &c - cases;
    // A failure deep in the blob comes after earlier blocks were read, so those must have been
    // released and cleared again, the version included.
    EXPECT_TRUE(parsed.isEmpty()) << c.result;
    EXPECT_THAT(parsed.meta.version, FieldsAre(0, 0, 0, 0, 0)) << c.result;
  }
}

TEST(Container, AFeatureTooShortToHoldItsLengthIsEmpty) {
  const Bytes blob = fullBlob();
  // The second face has no items and no feature.
  const Bytes emptySections = ByteWriter().u16be(2).u16be(2).u32be(4).take();
  // The pattern is two empty sections of length 2 and a feature of length 4, each length counting
  // its own bytes. Skipping the first two lengths, 4 bytes, leads to the length of the feature.
  const size_t featureLength =
      std::search(blob.begin(), blob.end(), emptySections.begin(), emptySections.end()) -
      blob.begin() + 4;
  for (const uint32_t length : {0, 1, 2, 3, 4}) {
    const ParsedBlob parsed(patched(blob, featureLength, ByteWriter().u32be(length).take()));
    ASSERT_EQ(textOf(parsed.result), "0 VemoParseMeta: -") << length;
    ASSERT_EQ(parsed.meta.faceMeta.faceNum, 2u);
    const _FaceRegion* faces = parsed.meta.faceMeta.faces;
    // Records are sized for the largest feature in the block, so the second face has room for the
    // 3 bytes of the first. That room must read as zeros.
    ASSERT_EQ(faces[1].featureCapacity, 3u);
    EXPECT_THAT(Bytes(faces[0].feature, faces[0].feature + 3), ElementsAre(1, 2, 3));
    EXPECT_THAT(Bytes(faces[1].feature, faces[1].feature + 3), ElementsAre(0, 0, 0));
  }
}

TEST(Container, KeepsOnlyTheVersionOfABlobTooOldOrTooNew) {
  for (const uint8_t metaVersion : {5, 8}) {
    // Offset 10 is the third version byte, after the signature, the total size and two other
    // version bytes. The blob laid out by hand shows that 6 is accepted.
    const ParsedBlob parsed(patched(fullBlob(), 10, {metaVersion}));
    EXPECT_EQ(textOf(parsed.result), "4 VemoParseMeta: invalid meta version");
    // Unlike the other failures, this one leaves the version readable, so a caller can see what
    // was refused.
    EXPECT_THAT(parsed.meta.version, FieldsAre(1, 4, metaVersion, 3, 0x12102500));
    EXPECT_TRUE(parsed.isEmpty());
  }
}

TEST(Container, RefusesABlobCutAnywhereEvenUnderAMatchingTrailer) {
  const Bytes blob = fullBlob();
  // The blocks may run into the trailer, so a resealed blob must lose more than four bytes.
  for (uint32_t size = 8; size < blob.size() - 4; ++size) {
    // The plain cut is caught by its size, while the resealed one passes that check and has to be
    // caught further in. At size 8 the total overwrites the trailer itself, which must be refused
    // as well.
    for (const Bytes& cut : {Bytes(blob.begin(), blob.begin() + size), resealed(blob, size)}) {
      const ParsedBlob parsed(cut);
      ASSERT_THAT(parsed.result.code, AnyOf(kVemoBadArgument, kVemoFailed, kVemoBadMetaVersion));
      ASSERT_NE(parsed.result.message, nullptr);
      ASSERT_TRUE(parsed.isEmpty()) << size;
    }
  }
}

TEST(Container, AChangedByteGivesAUsableRecordOrAnEmptyOne) {
  const Bytes blob = fullBlob();
  for (size_t offset = 0; offset < blob.size(); ++offset) {
    for (const uint8_t byte : {0x00, 0x01, 0x7F, 0xFF}) {
      const ParsedBlob parsed(patched(blob, offset, {byte}));
      if (parsed.result.code == kVemoOk) {
        // Success alone proves little, since a wrong count or pointer shows only when the record
        // is used. Writing it out again reads it through, and the outcome must parse in turn.
        ASSERT_EQ(ParsedBlob(writeMeta(parsed.meta)).result.code, kVemoOk) << offset;
      } else {
        ASSERT_TRUE(parsed.result.message && parsed.isEmpty()) << offset;
      }
    }
  }
}

TEST(Container, OwnsNothingAfterMemoryRanOut) {
  const Bytes blob = fullBlob();
  test::failEachAllocation(
      [&] {
        const ParsedBlob parsed(blob);
        // The result is copied into the pair because parsed is destroyed when the lambda returns.
        return std::pair(parsed.result, parsed.isEmpty());
      },
      [](const auto& outcome, bool failed) {
        // The record must be empty exactly when an allocation failed; a half-filled record would
        // count as an error here.
        EXPECT_EQ(outcome.second, failed);
        if (!failed) return;
        // The expression must match the whole text. The four dots stand for Siml, Repm or Clbl and
        // the last two for the parentheses.
        EXPECT_THAT(textOf(outcome.first),
                    testing::MatchesRegex("2 Vemo(Kvint|VogLib)Parse: VEMO_NEW failed|"
                                          "3 VemoZymLibParse: Zym....Parse.. failed"));
      });
}

TEST(Container, RefusesNullRecordsAndTheWritingSide) {
  // The buffer is null as well, so the message shows that the record is checked first.
  EXPECT_EQ(textOf(VemoParseMeta(0, nullptr, nullptr)), "1 VemoParseMeta: pMeta == NULL");
  EXPECT_EQ(textOf(VemoDisposeMeta(nullptr)), "1 VemoDisposeMeta: pMeta == NULL");
  EXPECT_EQ(textOf(VemoDumpMeta(nullptr)), "1 VemoDumpMeta: pMeta == NULL");
  // These functions report that they are disabled even for null arguments, without looking at them
  // first.
  EXPECT_EQ(textOf(VemoAnalyze(nullptr, nullptr)), "3 VemoAnalyze: disabled in this build");
  EXPECT_EQ(textOf(VemoGetSerializedSize(nullptr, nullptr)),
            "3 VemoGetSerializedSize: disabled in this build");
  EXPECT_EQ(textOf(VemoSerializeMeta(nullptr, nullptr, 0)),
            "3 VemoSerializeMeta: disabled in this build");
}

TEST(Container, DumpsEveryBlock) {
  ParsedBlob parsed(fullBlob());
  // Lowering the count makes the second face one without scores, though the blob had given it
  // some.
  parsed.meta.faceScores.count = 1;
  test::Capture printed(stdout);
  EXPECT_EQ(VemoDumpMeta(&parsed.meta).code, kVemoOk);
  const std::string dump = printed.take();

  // An absent point prints as -1, -1, and the fixed-width feature type is followed directly by the
  // line break.
  EXPECT_THAT(dump, StartsWith(R"(
*** VemoKvintDump() ***
subject : 3
faceNum : 2
cnt  : 0
face area : x=10, y=20, w=30, h=40
left  eye : x=35, y=26
right eye : x=15, y=25
left  mouth end : x=-1, y=-1
right mouth end : x=-1, y=-1
orientation : 0
rotation : 2.000000 -1.000000 0.500000
age : min=30, max=39
attribute : id=1, score=90
attribute : id=6, score=20
feature : size=3 type=sixteen letters!
blurScore: 0.250000
detectionScore: 0.750000

cnt  : 1
)"));
  // The second face has no scores.
  EXPECT_THAT(dump, HasSubstr(R"(detectionScore: 0.000000


*** VemoZymLibDump() ***
[ZymMetaSimilarity]-------------
width x height        = 160 x 120
mainColor (l, a, b)   = (40, 150, 100)
ncol32                = 1
)"
                              "\t colHist32[0] = (40, 150, 100), 19200\n"));
  EXPECT_THAT(dump, HasSubstr("horHist = {19200, 0, 0, 0, 0, 0, 0, 0, }\n{\n\t{     0.000, "));
  // The 1.5 set in fullBlob() closes the coefficient table, which shows that the dump goes to its
  // end.
  EXPECT_THAT(dump, HasSubstr("0.000,      1.500}, \n},\n-------------------------------\n\n"));
  EXPECT_THAT(dump, HasSubstr("face score            = 65\nreserved[0]           = 0\n"));
  EXPECT_THAT(dump, HasSubstr("green  = 0\nblue   = 12\n"));
  EXPECT_THAT(dump, EndsWith("\n*** VemoVogLibDump() ***\nfaceFlag = true\nnumAreas = 1\n"
                             "\t nx = 0.250000\n\t ny = 0.500000\n\t nw = 0.125000\n"
                             "\t nh = 0.375000\n\t direction = 5\n"));
}

TEST(FeatureBlock, WritesBackWhatItReadExceptTheMinorVersions) {
  const Bytes blob = fullBlob();
  const size_t start = offsetOf(blob, "SIML");
  Bytes block(blob.begin() + start, blob.begin() + start + 740);
  // The noise begins after the 16 bytes of frame header and the 16 of size, main colour and
  // palette count, and 32 + 644 = 676 is where the SIML frame ends. The palette count therefore
  // stays valid, while histograms and floats take arbitrary bits that must survive unchanged.
  block = patched(block, 32, test::noise(644));

  _VemoMeta m{};
  const auto write = [&m](uint8_t* buf, uint32_t size, uint32_t& written) {
    return textOf(VemoZymLibSerialize(
        m.similarityEngineVersion, m.similarityMetaVersion, m.similarity,
        m.representativeEngineVersion, m.representativeMetaVersion, m.representative,
        m.colorLabelEngineVersion, m.colorLabelMetaVersion, m.colorLabel, buf, size, written));
  };
  uint32_t count = 0;
  // Only the copy being read gets the minor version 3; block keeps its own byte, and the
  // comparison at the end shows that the 3 was not written back.
  VemoZymLibParse(patched(block, 9, {3}).data(), 740, m.similarityEngineVersion,
                  m.similarityMetaVersion, m.similarity, m.representativeEngineVersion,
                  m.representativeMetaVersion, m.representative, m.colorLabelEngineVersion,
                  m.colorLabelMetaVersion, m.colorLabel, count);
  ASSERT_EQ(count, 740u);
  EXPECT_THAT(m.colorLabelEngineVersion, FieldsAre(1, 1, 0x12030900));

  Bytes written(740);
  EXPECT_EQ(write(written.data(), 739, count),
            "1 VemoZymLibSerialize: bufSize < simlSize + repmSize + clblSize");
  // The size check comes before any writing, so a buffer one byte short stays untouched.
  EXPECT_EQ(written, Bytes(740));
  EXPECT_EQ(write(nullptr, 740, count), "3 VemoZymLibSerialize: ZymSimlSerialize() failed");
  EXPECT_EQ(write(written.data(), 740, count), "0 VemoZymLibSerialize: -");
  EXPECT_EQ(count, 740u);
  EXPECT_EQ(written, block);
}

TEST(FeatureBlock, AFrameStandsOnItsOwn) {
  _ZymMetaVersion version;
  _ZymEngineVersion engine;
  ASSERT_EQ(ZymClblGetVersion(&version, &engine), kNibOk);
  EXPECT_EQ(ZymClblGetVersion(nullptr, &engine), kNibInvalidArgument);

  _ZymMetaColorLabel label{};
  label.red = 40;
  uint8_t frame[32];
  // A frame takes 32 bytes, 16 of header and 16 of payload. One byte less is a failure, not an
  // invalid argument.
  EXPECT_EQ(ZymClblSerialize(&version, &engine, &label, frame, 31), kNibFailed);
  EXPECT_EQ(ZymClblSerialize(nullptr, &engine, &label, frame, 32), kNibInvalidArgument);
  ASSERT_EQ(ZymClblSerialize(&version, &engine, &label, frame, 32), kNibOk);

  _ZymFrameHeader header;
  // The frame is intact but carries the signature of the colour labels, so the parser of another
  // block must refuse it.
  EXPECT_EQ(ZymRepmParse(frame, 32, &header), nullptr);
  EXPECT_EQ(ZymClblParse(frame, 31, &header), nullptr);
  EXPECT_EQ(ZymClblParse(frame, 32, nullptr), nullptr);
  _ZymMetaColorLabel* parsed = ZymClblParse(frame, 32, &header);
  ASSERT_NE(parsed, nullptr);
  EXPECT_EQ(parsed->red, 40);
  // Takes the address of the pointer so that it can clear it, and the caller is left without a
  // dangling one.
  ZymClblDisposeMeta(&parsed);
  EXPECT_EQ(parsed, nullptr);

  test::Capture printed(stdout);
  // parsed is null by now and prints nothing, so the expected text comes from the header alone.
  // MetaBytes counts just the payload, and the last part of the engine version is printed in
  // hexadecimal.
  ZymClblDump(parsed, stdout);
  ZymFrameHeaderHandler(&header).Dump(stdout);
  EXPECT_EQ(printed.take(),
            "MetaSignature = CLBL\nMetaBytes = 16\nMetaVersion  = 1.0\n"
            "EngineVersion  = 1.1.12030900\n");
}

}  // namespace
}  // namespace tessaro
