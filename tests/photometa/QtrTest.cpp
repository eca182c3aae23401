/*
 * Checks the QTR reader at the level of single calls: the header, the fixed fields of an entry,
 * and its variable sections for attributes, parts and feature. Sizing and parsing are separate
 * steps: the size functions report how many items each section needs, and QTR_ParseQtrData then
 * fills a record whose arrays must already have that room. Record supplies such a record with room
 * for two of each, and variableBlock() builds the sections with chosen, also impossible, lengths.
 * Several tests parse twice into one record to show that nothing of the first entry remains.
 */
#include <gmock/gmock.h>

#include "base/ByteWriter.h"
#include "tessaro/Qtr.h"

namespace tessaro {
namespace {

using testing::ElementsAre;
using Numbers = std::vector<uint32_t>;

constexpr uint32_t kAbsent = QTR_ABSENT;
constexpr uint8_t kNoFields[] = {0, 0};
// The bits missing here, 0x05 in the first byte and 0x80 in the second, select no field. Together
// the selected fields take 84 bytes of an entry.
constexpr uint8_t kAllFields[] = {0xFA, 0x7F};
constexpr uint8_t kAllSections[] = {0x07};

// One face record with room for two items in each array.
class Record {
 public:
  // The member initialiser of face runs before this body, so the pointer is already valid here.
  Record() { CreateFaceRegion(2, 2, 2, face); }
  ~Record() { ReleaseFaceRegionArray(1, &face); }

  // The entry is also the whole buffer, so a field or section that leaves one leaves the other.
  // Without sections, only fixed fields are read. The method can be const because it changes what
  // face points to, not the pointer.
  int parse(const Bytes& entry, const uint8_t* fields, const uint8_t* sections = nullptr,
            uint16_t mark = kQtrBigEndianMark) const {
    return QTR_ParseQtrData(mark, entry.size(), 1, fields, 2, sections, 1, entry.data(),
                            entry.size(), face);
  }

  _FaceRegion* face = new _FaceRegion[1];
};

// Fields of a face record may be misaligned, so they are compared as copies.
template <typename... Fields>
Numbers numbers(Fields... fields) {
  return {static_cast<uint32_t>(fields)...};
}

// Section lengths include their own bytes: 2 for attributes and parts, 4 for the feature. A length
// below that adds no content. Each section gets its own filler, 1, 2 or 3, so misplaced reads show
// up. Feature content is capped at 95 bytes, so a length of 100 claims one byte more than is
// there, and UINT32_MAX needs no huge buffer.
Bytes variableBlock(uint16_t attributeLength, uint16_t partLength, uint32_t featureLength) {
  ByteWriter out;
  out.u16be(attributeLength).bytes(Bytes(std::max(attributeLength - 2, 0), 1));
  out.u16be(partLength).bytes(Bytes(std::max(partLength - 2, 0), 2));
  // The clamp works in 64 bits, as UINT32_MAX would turn negative in a 32-bit int.
  return out.u32be(featureLength)
      .bytes(Bytes(std::clamp<int64_t>(featureLength, 4, 99) - 4, 3))
      .take();
}

TEST(QtrEntry, ReadsEveryFieldInEitherByteOrder) {
  for (const std::endian order : {std::endian::big, std::endian::little}) {
    ByteWriter out;
    const auto words = [&](const Numbers& values) -> ByteWriter& {
      for (const uint32_t value : values) out.write(value, order);
      return out;
    };
    // Coordinates are packed in pairs, with x in the upper half of a word. The word is swapped as
    // a whole, so in little-endian order y comes before x.
    words({0x00010002, 0x00030004, 0xCAFEF00D}).bytes(Bytes{0x80, 0xFF, 0xFF, 0xFF}).u8(5);
    words({0x00060007, kAbsent, 0x0008FFFF, 0x0009000A}).bytes(Bytes{0xA0, 0x40, 0xC0}).u8(0x8B);
    words({11, 12, 13, 14}).u8(15);
    // The maximum age is stored before the minimum, so 60, 50 is read as 50 to 60.
    words({16, 17, 18}).u8(60).u8(50).text("type").zeros(12);
    // One attribute of 2 bytes gives the length 4, one part of 1 + 4 + 4 bytes gives 11, and two
    // feature bytes give 6.
    out.write<uint16_t>(4, order).u8(21).u8(22);
    out.write<uint16_t>(11, order).u8(23);
    words({24, 25, 6}).u8(26).u8(27);

    const Record record;
    const uint16_t mark = order == std::endian::big ? kQtrBigEndianMark : kQtrLittleEndianMark;
    ASSERT_EQ(record.parse(out.data(), kAllFields, kAllSections, mark), kQtrOk);
    const _FaceRegion& f = *record.face;
    EXPECT_THAT(numbers(f.x, f.y, f.width, f.height), ElementsAre(1, 2, 3, 4));
    EXPECT_THAT(numbers(f.wordValue, f.byteValue, f.orientation), ElementsAre(0xCAFEF00D, 5, 15));
    EXPECT_THAT(numbers(f.status1, f.status1Bit7, f.status1Bit6), ElementsAre(1, 1, 0));
    // A point is absent when both halves are 0xFFFF, and then widens to kAbsent. A single 0xFFFF,
    // as in the right mouth end below, remains an ordinary number.
    EXPECT_THAT(numbers(f.rightEye.x, f.rightEye.y, f.leftEye.x, f.leftEye.y),
                ElementsAre(6, 7, kAbsent, kAbsent));
    EXPECT_THAT(numbers(f.rightMouthEnd.x, f.rightMouthEnd.y, f.leftMouthEnd.x, f.leftMouthEnd.y),
                ElementsAre(8, 0xFFFF, 9, 10));
    EXPECT_THAT(numbers(f.classes[0].flag, f.classes[1].flag, f.classes[2].flag),
                ElementsAre(1, 0, 1));
    EXPECT_THAT(numbers(f.classes[0].value, f.classes[1].value, f.classes[2].value),
                ElementsAre(1, 2, 3));
    // 0x8B has its top bit set and 11 in its low four bits, which is still accepted; the next test
    // shows 12 turning into 0.
    EXPECT_THAT(numbers(f.status2, f.status2Bit7, f.status2Nibble), ElementsAre(1, 1, 11));
    EXPECT_THAT(numbers(f.preciseX, f.preciseY, f.preciseWidth, f.preciseHeight),
                ElementsAre(11, 12, 13, 14));
    EXPECT_THAT(numbers(f.rotation1, f.rotation2, f.rotation3), ElementsAre(16, 17, 18));
    EXPECT_THAT(numbers(f.ageMin, f.ageMax), ElementsAre(50, 60));
    EXPECT_STREQ(f.featureType, "type");
    EXPECT_THAT(numbers(f.attributes[0].id, f.attributes[0].score), ElementsAre(21, 22));
    EXPECT_THAT(numbers(f.parts[0].id, f.parts[0].value1, f.parts[0].value2),
                ElementsAre(23, 24, 25));
    EXPECT_THAT(numbers(f.feature[0], f.feature[1]), ElementsAre(26, 27));

    uint16_t sizes[3];
    EXPECT_EQ(QTR_GetQtrDataSize(mark, kAllFields, 2, kAllSections, 1, out.data().data(),
                                 out.size(), sizes, sizes + 1, sizes + 2),
              kQtrOk);
    EXPECT_THAT(sizes, ElementsAre(1, 1, 2));
  }
}

TEST(QtrEntry, GivesAbsentValuesToFieldsLeftOutOrOutOfRange) {
  const Record record;
  // The reference stays valid across the calls, since parsing refills the same record.
  const _FaceRegion& f = *record.face;
  // What an earlier entry left in the record does not show through.
  ASSERT_EQ(record.parse(Bytes(84, 1), kAllFields), kQtrOk);
  const uint8_t bitsWithoutFields[] = {0x05, 0x80};
  // Bits that select no field are passed over here and shift nothing. Every field then gets its
  // default: 0 for some, kAbsent for others, and for the classes 3, 3 and 4.
  ASSERT_EQ(record.parse(Bytes(8, 1), bitsWithoutFields), kQtrOk);
  EXPECT_THAT(numbers(f.x, f.height, f.wordValue, f.status1, f.status2), testing::Each(0));
  EXPECT_THAT(numbers(f.preciseX, f.rotation3, f.leftEye.y, f.rightMouthEnd.x),
              testing::Each(kAbsent));
  EXPECT_THAT(numbers(f.classes[0].value, f.classes[1].value, f.classes[2].value, f.ageMin),
              ElementsAre(3, 3, 4, 0xFF));

  const uint8_t classesAndStatus[] = {0, 0x03};
  // The two bits select three class bytes and one status byte, so 4 bytes suffice and 3, tried
  // last, do not. 0x60 gives the second class the same 3 as if it had been left out.
  ASSERT_EQ(record.parse({0, 0x60, 0x30, 0x0C}, classesAndStatus), kQtrOk);
  EXPECT_THAT(numbers(f.classes[0].value, f.classes[1].value, f.classes[2].value, f.status2Nibble),
              ElementsAre(0, 3, 4, 0));
  EXPECT_EQ(record.parse({0, 0, 0}, classesAndStatus), kQtrFailed);
}

TEST(QtrEntry, ZeroesTheRoomThatItsItemsLeave) {
  const Record record;
  const _FaceRegion& f = *record.face;
  // Fills the record to its limit: 4 / 2 attributes, 18 / 9 parts and 2 feature bytes.
  ASSERT_EQ(record.parse(variableBlock(6, 20, 6), kNoFields, kAllSections), kQtrOk);
  // The odd byte of the first section belongs to no item.
  ASSERT_EQ(record.parse(variableBlock(5, 11, 4), kNoFields, kAllSections), kQtrOk);
  EXPECT_THAT(numbers(f.attributes[0].id, f.attributes[1].id, f.parts[0].id, f.parts[1].value2,
                      f.feature[0]),
              ElementsAre(1, 0, 2, 0, 0));
}

TEST(QtrEntry, RefusesSectionsOfImpossibleLengthOrBeyondTheRecordsRoom) {
  // Sizing knows no record, so three items are fine for it and exceed the room only when parsed: 6
  // / 2 attributes, 27 / 9 parts or 3 feature bytes. Lengths that cannot be true fail in both.
  const struct {
    Bytes block;
    int sized, parsed;
  } cases[] = {
      {variableBlock(2, 2, 4), kQtrOk, kQtrOk},
      {variableBlock(8, 2, 4), kQtrOk, kQtrOverCapacity},
      {variableBlock(2, 29, 4), kQtrOk, kQtrOverCapacity},
      {variableBlock(2, 2, 7), kQtrOk, kQtrOverCapacity},
      {variableBlock(1, 2, 4), kQtrFailed, kQtrFailed},
      {variableBlock(2, 0, 4), kQtrFailed, kQtrFailed},
      {variableBlock(2, 2, 100), kQtrFailed, kQtrFailed},
      {variableBlock(2, 2, UINT32_MAX), kQtrFailed, kQtrFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    uint16_t size;
    // Only the return code matters here, so one variable takes all three counts.
    EXPECT_EQ(qtr_getBblockVariableSize(kNibBigEndian, c.block.data(), c.block.size(), kAllSections,
                                        1, &size, &size, &size),
              c.sized);
    EXPECT_EQ(Record().parse(c.block, kNoFields, kAllSections), c.parsed);
  }
}

TEST(QtrEntry, AFeatureTooShortToHoldItsLengthIsEmpty) {
  for (const uint32_t length : {0, 1, 2, 3, 4}) {
    SCOPED_TRACE(length);
    const Bytes block = variableBlock(2, 2, length);
    uint16_t sizes[3];
    EXPECT_EQ(qtr_getBblockVariableSize(kNibBigEndian, block.data(), block.size(), kAllSections, 1,
                                        sizes, sizes + 1, sizes + 2),
              kQtrOk);
    EXPECT_THAT(sizes, ElementsAre(0, 0, 0));
    const Record record;
    // Puts two bytes of 3 into the feature first; otherwise the zeros expected below could simply
    // be left from the start.
    ASSERT_EQ(record.parse(variableBlock(2, 2, 6), kNoFields, kAllSections), kQtrOk);
    ASSERT_EQ(record.parse(block, kNoFields, kAllSections), kQtrOk);
    EXPECT_THAT(numbers(record.face->feature[0], record.face->feature[1]), ElementsAre(0, 0));
    // The length itself must still lie inside the entry.
    EXPECT_EQ(record.parse({block.begin(), block.end() - 1}, kNoFields, kAllSections), kQtrFailed);
  }
}

TEST(QtrBlock, SizesRecordsForTheLargestOfEachSectionWithinItsEntry) {
  ByteWriter out;
  // Each entry has one fixed byte, then its sections. The first takes 1 + 8 + 2 + 9 = 20 bytes and
  // one of padding, the second 1 + 4 + 11 + 5 = 21.
  out.u8(0).bytes(variableBlock(8, 2, 9)).zeros(1).u8(0).bytes(variableBlock(4, 11, 5));
  uint16_t sizes[3];
  const auto size = [&](uint16_t entrySize, uint32_t count, const uint8_t* sections) {
    return QTR_GetQtrSize(kQtrBigEndianMark, entrySize, 1, count, kNoFields, 2, sections, 1,
                          out.data().data(), out.size(), sizes, sizes + 1, sizes + 2);
  };
  EXPECT_EQ(size(21, 2, kAllSections), kQtrOk);
  // Each number is a maximum of its own: 3 attributes and 5 feature bytes come from the first
  // entry, 1 part from the second.
  EXPECT_THAT(sizes, ElementsAre(3, 1, 5));
  EXPECT_EQ(size(21, 2, nullptr), kQtrOk);
  EXPECT_THAT(sizes, ElementsAre(0, 0, 0));
  EXPECT_EQ(size(21, 3, kAllSections), kQtrFailed);
  EXPECT_EQ(size(32, 1 << 27, kAllSections), kQtrFailed) << "the product is 0 in 32 bits";
  // The buffer does hold the first entry's 20 bytes, but a section may not reach past its own
  // entry into the next.
  EXPECT_EQ(size(19, 1, kAllSections), kQtrFailed) << "the feature leaves its entry";
}

TEST(QtrBlock, KeepsOfItsHeaderWhatTheVersionDefines) {
  // The bytes are the same in every case except for the version. Before 0x100 nothing is kept,
  // 0x100 and 0x101 mask out field bits, and from 0x102 on the variable part counts too, which
  // raises the least size from 73 to 94.
  const struct {
    uint16_t version;
    uint32_t leastSize;
    Numbers expected;
  } cases[] = {
      {0x0FF, 73, {0, 0, 0, 0, 0, 0, 0}},
      {0x100, 73, {640, 3, 0x3A, 0x03, 0, 0, 0}},
      {0x101, 73, {640, 3, 0xFF, 0x03, 0, 0, 0}},
      {0x102, 94, {640, 3, 0xFF, 0xFF, 9, 0x07, 12}},
      {0x200, 94, {640, 3, 0xFF, 0xFF, 9, 0x07, 12}},
  };
  for (const auto& c : cases) {
    ByteWriter out;
    out.text("MM").u16be(96).u16be(c.version).zeros(20).u16be(640).u16be(480).zeros(2);
    out.u16be(0xFFFF).zeros(14).u16be(3).u16be(40).zeros(20).u32be(9).u8(0x07).zeros(15).u16be(12);

    // The header is not initialised, so the zeros expected for undefined fields have to be written
    // by QTR_GetQtrHeader.
    _QtrHeader h;
    EXPECT_EQ(QTR_GetQtrHeader(kQtrBigEndianMark, out.data().data(), c.leastSize - 1, &h),
              kQtrFailed);
    ASSERT_EQ(QTR_GetQtrHeader(kQtrBigEndianMark, out.data().data(), c.leastSize, &h), kQtrOk);
    EXPECT_EQ(numbers(h.imageWidth, h.entryCount, h.presenceMask[0], h.presenceMask[1],
                      h.opaqueWord, h.variableMask[0], h.variableOffset),
              c.expected)
        << c.version;
  }
}

TEST(QtrBlock, RefusesBadArguments) {
  const uint8_t bytes[94] = {};
  const uint8_t unknownField[] = {0x01, 0};
  uint16_t n;
  _FaceMeta meta{};
  _QtrHeader header{};
  EXPECT_EQ(QTR_GetQtrHeader(0, nullptr, 94, &header), kQtrNullArgument);
  EXPECT_EQ(QTR_ParseQtr(&header, nullptr, 0, &meta), kQtrNullArgument);
  EXPECT_EQ(Record().parse({0}, nullptr), kQtrNullArgument);
  EXPECT_EQ(QTR_GetQtrSize(0, 1, 0, 1, bytes, 2, bytes, 1, bytes, 9, &n, nullptr, &n),
            kQtrNullArgument);
  // The field mask must be two bytes long and the section mask one; a shorter length is refused
  // although the pointers are valid.
  EXPECT_EQ(QTR_GetQtrSize(0, 1, 0, 1, bytes, 1, bytes, 1, bytes, 9, &n, &n, &n), kQtrFailed);
  EXPECT_EQ(QTR_GetQtrSize(0, 1, 0, 1, bytes, 2, bytes, 0, bytes, 9, &n, &n, &n), kQtrFailed);
  EXPECT_EQ(QTR_GetQtrDataSize(0, unknownField, 2, nullptr, 0, bytes, 94, &n, &n, &n), kQtrFailed);
  // 84 bytes is the exact size of all fixed fields, so 83 fails. A null section mask with length 0
  // is allowed.
  EXPECT_EQ(QTR_GetQtrDataSize(0, kAllFields, 2, nullptr, 0, bytes, 83, &n, &n, &n), kQtrFailed);
  EXPECT_EQ(QTR_GetQtrDataSize(0, kAllFields, 2, nullptr, 0, bytes, 84, &n, &n, &n), kQtrOk);
  EXPECT_THAT(numbers(GetQtrEntrySize(1, 1, 0x10), GetQtrEntrySize(0, 1, 0x10),
                      GetQtrEntrySize(1, 4, 0x10), GetQtrEntrySize(1, 0, 0x1000)),
              ElementsAre(12, 0, 0, 0));
}

}  // namespace
}  // namespace tessaro
