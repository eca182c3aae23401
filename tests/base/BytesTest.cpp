/*
 * Checks byte order on two levels: the nib_Write functions, which copy a single value and return
 * the number of bytes copied, and the ByteReader and ByteWriter pair, which take whole records
 * apart and build them. Most cases read the eight ascending bytes of kWire, so a swapped or
 * misplaced byte shows in the value. A reader keeps its failure as state, which the tests ask for
 * through ok() after the reads.
 */
#include <gmock/gmock.h>

#include "base/ByteReader.h"
#include "base/ByteWriter.h"
#include "tessaro/Nib.h"

namespace tessaro {
namespace {

using testing::ElementsAre;

constexpr uint8_t kWire[] = {1, 2, 3, 4, 5, 6, 7, 8};

TEST(ByteOrder, CopiesExactlyOneValueInTheNamedOrder) {
  // A row pairs a function of fixed order with the one that takes the order as an argument; both
  // must agree. The values hold on a little-endian host, where the bytes 1, 2 copied as they stand
  // read back as 0x0201.
  const struct {
    uint32_t (*fixed)(uint8_t*, const uint8_t*);
    uint32_t (*selected)(uint8_t*, const uint8_t*, _nib_WriteEndianType);
    _nib_WriteEndianType order;
    uint32_t size;
    uint64_t value;
  } cases[] = {
      {nib_Write16LE, nib_Write16, kNibLittleEndian, 2, 0x0201},
      {nib_Write16BE, nib_Write16, kNibBigEndian, 2, 0x0102},
      {nib_Write32LE, nib_Write32, kNibLittleEndian, 4, 0x04030201},
      {nib_Write32BE, nib_Write32, kNibBigEndian, 4, 0x01020304},
      {nib_Write64LE, nib_Write64, kNibLittleEndian, 8, 0x0807060504030201},
      {nib_Write64BE, nib_Write64, kNibBigEndian, 8, 0x0102030405060708},
  };
  for (const auto& c : cases) {
    // Eight zeroed bytes receive even the 2-byte copies, so a copy that ran too long would change
    // the upper part of the value.
    uint64_t fixed = 0, selected = 0;
    EXPECT_EQ(c.fixed(reinterpret_cast<uint8_t*>(&fixed), kWire), c.size);
    EXPECT_EQ(c.selected(reinterpret_cast<uint8_t*>(&selected), kWire, c.order), c.size);
    EXPECT_EQ(fixed, c.value);
    EXPECT_EQ(selected, c.value);
  }

  uint8_t two[2] = {};
  EXPECT_EQ(nib_Write8(two, kWire), 1u);
  EXPECT_THAT(two, ElementsAre(1, 0));
}

TEST(ByteOrder, AnUnknownOrderCopiesNothing) {
  // None of these is one of the two named orders. The nines show that the destination is left
  // alone, not cleared.
  for (const int order : {2, 3, -1}) {
    uint8_t two[2] = {9, 9};
    EXPECT_EQ(nib_Write16(two, kWire, static_cast<_nib_WriteEndianType>(order)), 0u);
    EXPECT_THAT(two, ElementsAre(9, 9));
  }
}

TEST(ByteReader, ReadsWhatTheWriterWrote) {
  // 1.0f is 3F 80 00 00 in big-endian order, and -2 as a 16-bit little-endian value is FE FF.
  const Bytes bytes =
      ByteWriter().u16be(0x0102).f32be(1.0f).write<int16_t>(-2, std::endian::little).take();
  EXPECT_THAT(bytes, ElementsAre(1, 2, 0x3F, 0x80, 0, 0, 0xFE, 0xFF));

  ByteReader in(bytes);
  EXPECT_EQ(in.u16be(), 0x0102);
  EXPECT_EQ(in.f32be(), 1.0f);
  EXPECT_EQ(in.read<int16_t>(std::endian::little), -2);
  EXPECT_TRUE(in.ok());
}

TEST(ByteReader, AReadPastTheEndFailsForGood) {
  ByteReader in(kWire);
  // Three of the eight bytes remain, too few for u32be. A single byte would still fit, yet u8 must
  // give 0 as well, because the first failure sticks.
  in.skip(5);
  EXPECT_EQ(in.u32be(), 0u);
  EXPECT_EQ(in.u8(), 0);
  EXPECT_FALSE(in.ok());
}

TEST(ByteReader, HoldsIsNotFooledByAProductThatWraps) {
  const ByteReader in(kWire);
  // 2 * 4 fills the eight bytes exactly and 3 * 3 is one too many. 2^61 * 8 is 2^64, which wraps
  // to 0 in 64 bits and would seem to fit if it were simply multiplied.
  EXPECT_TRUE(in.holds(2, 4));
  EXPECT_FALSE(in.holds(3, 3));
  EXPECT_FALSE(in.holds(uint64_t{1} << 61, 8));
}

}  // namespace
}  // namespace tessaro
