/*
 * Builds containers of frames byte by byte and checks how frames are counted, decoded and
 * validated, both in memory and through a read callback. Small helpers turn values into big-endian
 * payloads and collect findings, while special callbacks count requests, serve zeros or deliver
 * too little. One test runs both forms over the same bytes and expects like answers, apart from
 * trailing bytes and a timeline beyond the fetch bound. The last test looks for a container behind
 * the headers of a tag frame. Expected positions rest on a 20-byte frame header with the payload
 * size at offset 16.
 */
#include <gmock/gmock.h>

#include <cstring>

#include "Findings.h"
#include "music/container/Frame.h"
#include "music/timeline/TimelineDecoder.h"
#include "support/Files.h"
#include "support/SongBuilder.h"

namespace tessaro::test {
namespace {

using testing::ElementsAre;
using Findings = std::vector<ZELKAFormatError>;

Bytes floats(std::initializer_list<float> values) {
  ByteWriter out;
  for (const float value : values) out.f32be(value);
  return out.take();
}

Bytes words(std::initializer_list<uint32_t> values) {
  ByteWriter out;
  for (const uint32_t value : values) out.u32be(value);
  return out.take();
}

Findings findingsOf(const Bytes& container) {
  // There is room for 16. The count may exceed the room, and resize would then append blank
  // findings.
  Findings findings(16);
  uint32_t count = 0;
  EXPECT_EQ(
      ZELKAReadCheckFormat(container.data(), container.size(), findings.data(), 16, &count, 1),
      kZelkaOk);
  findings.resize(count);
  return findings;
}

ZELKAFrameInfo decoded(const FrameBuilder& frame) {
  Bytes container = frame.build();
  ZELKAFrameInfo info{};
  EXPECT_EQ(ZELKAReadGetFrameInfo2(readFromBytes, &container, 0, &info), kZelkaOk) << frame.tag;
  return info;
}

TEST(Container, FindsFramesByIndexAndByTypeInMemoryAndThroughACallback) {
  // Frame sizes include the header: 24, 720, 24 and 20 bytes, so the second GBPM frame starts at
  // 744.
  Bytes bytes = containerOf(
      {{"GBPM", floats({90})}, {"XXXX", Bytes(700, 1)}, {"GBPM", floats({132.5f})}, {"GBPM", {}}});
  const uint8_t* data = bytes.data();
  const uint32_t size = bytes.size();
  uint32_t value[6] = {};
  ZELKAReadGetTotalFrameCount(data, size, &value[0]);
  ZELKAReadGetTotalFrameCount2(readFromBytes, &bytes, &value[1]);
  ZELKAReadGetFrameCountByType(data, size, kZelkaFrameGBPM, &value[2]);
  ZELKAReadGetFrameCountByType2(readFromBytes, &bytes, kZelkaFrameGBPM, &value[3]);
  ZELKAReadGetFrameType(data, size, 1, &value[4]);
  ZELKAReadGetFrameType2(readFromBytes, &bytes, 1, &value[5]);
  EXPECT_THAT(value, ElementsAre(4, 4, 3, 3, UINT32_MAX, UINT32_MAX));

  ZELKAFrameInfo info{};
  ASSERT_EQ(ZELKAReadGetFrameInfoByType2(readFromBytes, &bytes, kZelkaFrameGBPM, 1, &info), 0);
  // The third GBPM frame exists but has no payload, which gives 3. There is no fourth, which gives
  // 2.
  EXPECT_EQ(ZELKAReadGetFrameInfoByType(data, size, kZelkaFrameGBPM, 2, &info), 3);
  EXPECT_EQ(ZELKAReadGetFrameInfoByType(data, size, kZelkaFrameGBPM, 3, &info), 2);
  EXPECT_EQ(ZELKAReadGetFrameInfo(data, size, -1, &info), 2);
  EXPECT_EQ(ZELKAReadGetFrameInfo(data, 0, 0, &info), 2);
  EXPECT_EQ(ZELKAReadGetFrameInfo(data, size, 0, nullptr), 2);
  EXPECT_EQ(ZELKAReadGetFrameInfo2(nullptr, &bytes, 0, &info), 2);
  // The failed calls above must leave info alone: it still describes the second GBPM frame.
  EXPECT_EQ(info.offset, 24u + 720u);
  EXPECT_EQ(info.length, 24u);
  EXPECT_EQ(info.header.version, 0x200);
  EXPECT_EQ(info.payload.gbpm, 132.5f);
}

TEST(Container, DecodesEachKindOfPayload) {
  EXPECT_THAT(decoded({"GVNM", floats({1, 2})}).payload.gvnm, ElementsAre(1, 2));
  EXPECT_EQ(decoded({"STBF", Bytes(36, 7)}).payload.stbf[35], 7);
  EXPECT_EQ(decoded({"VNDM", {1}}).payload.payloadOffset, 20u);
  EXPECT_EQ(decoded({"STNM", {0, 0, 0, 0, 1, 2}}).payload.stnm.second, 0x102);
  EXPECT_EQ(decoded({"STMO", Bytes(1024, 1)}).payload.stmo.count, 256u);
  // An entry takes four bytes, so 1004 bytes make 251 entries, the last at index 250 with the id
  // 0x0808.
  EXPECT_EQ(decoded({"STHF", Bytes(1004, 8)}).payload.sthf.entries[250].id, 0x808);

  const auto chorus = decoded({"STSA", words({5, 6, 7})}).payload.stsa;
  EXPECT_THAT((std::array{chorus.first, chorus.others[1], chorus.otherCount}),
              ElementsAre(5, 7, 2));
  EXPECT_EQ(decoded({"STSA", Bytes(236)}).payload.stsa.otherCount, 58u);

  const Bytes texts = ByteWriter().u32be(2).text("ab").u32be(1).text("c").u32be(9).take();
  // After the payload's start come a length and an offset for each text: 20 + 4 = 24, 24 + 2 + 4 =
  // 30, 30 + 1 + 4 = 35. The third length, 9, is passed on although no text follows it.
  EXPECT_THAT((std::bit_cast<std::array<uint32_t, 7>>(decoded({"ELYR", texts}).payload.elyr)),
              ElementsAre(20, 2, 24, 1, 30, 9, 35));
}

TEST(Container, ReportsWhatIsWrongWithAFrame) {
  const std::string zeros(4, '\0');
  // In STMO the first and fourth entries repeat 0x0100 with 0x01, and one finding marks the first
  // of them. In STHF a repeated id is enough, and position 27 is the last byte of the second
  // entry. In the last ELYR case the second length, at 28, pushes the third to 33, where only
  // three of its four bytes remain.
  const struct {
    FrameBuilder frame;
    // Each holds a code, a position counted from the container's start and two values. Position 16
    // is the payload size, 20 the payload's first byte. Negative floats are truncated and wrapped,
    // so -2.5 gives 0u - 2.
    Findings findings;
  } cases[] = {
      {{"ABCD", {}, zeros, zeros, 0, 0},
       {{-11001, 0, 0, 0},
        {-11003, 4, 0, 0},
        {-11005, 8, 0, 0},
        {-11006, 12, 0, 0},
        {-11007, 14, 0, 0}}},
      {{"GBPM", Bytes(5)}, {{-2001, 16, 5, 0}}},
      {{"GBPM", floats({-2.5f})}, {{-12001, 20, 0u - 2, 0}}},
      {{"GVNM", Bytes(4)}, {{-2101, 16, 4, 0}}},
      {{"GVNM", floats({-1, 32769})}, {{-12101, 20, 0u - 1, 0}, {-12102, 24, 32769, 0}}},
      {{"STBF", Bytes(35), "ELSE"}, {{-11004, 4, 0, 0}, {-2201, 16, 35, 0}}},
      {{"STMM", {}}, {{-2301, 16, 0, 0}}},
      {{"STSA", Bytes(4), "ELSE"}, {{-2401, 16, 4, 0}}},
      {{"STSA", Bytes(10)}, {{-2401, 16, 10, 0}}},
      {{"STSA", Bytes(240)}, {{-2402, 16, 240, 0}}},
      {{"STSA", Bytes(8), "ELSE"}, {{-11004, 4, 0, 0}}},
      {{"STMO", Bytes(12)}, {{-2501, 16, 12, 0}}},
      {{"STMO", Bytes(1040)}, {{-2502, 16, 260, 0}}},
      {{"STMO", words({0x01000100, 0x010A0000, 0x01000200, 0x01000109})},
       {{-12501, 20, 256, 1}, {-12502, 24, 266, 0}}},
      {{"STHF", Bytes(6)}, {{-2601, 16, 6, 0}}},
      {{"STHF", Bytes(1008)}, {{-2602, 16, 252, 0}}},
      {{"STHF", words({0x08000100, 0x08280005, 0x08000200})},
       {{-12601, 20, 2048, 0}, {-12602, 24, 2088, 0}, {-12603, 27, 5, 0}}},
      {{"STNM", Bytes(4)}, {{-2701, 16, 4, 0}}},
      {{"STNM", ByteWriter().f32be(40000).u16be(0).take()}, {{-12701, 20, 40000, 0}}},
      {{"ELYR", Bytes(11)}, {{-2801, 16, 11, 0}}},
      {{"ELYR", words({0xFFFFFFF8, 0, 0})}, {{-2802, 20, 0xFFFFFFF8, 0}}},
      {{"ELYR", words({4, 0, 1, 0})}, {{-2803, 28, 1, 0}}},
      {{"VNDM", {}}, {{-2902, 16, 0, 0}}},
  };
  for (const auto& c : cases) EXPECT_EQ(findingsOf(c.frame.build()), c.findings) << c.frame.tag;
}

// A tag of zeros ends the walk, so no container brings such a frame to the check.
TEST(Container, TellsATagOfZerosFromAnUnknownOne) {
  const music::Frame frame{40, {{}, {'Q', 'V', 'R', 'N'}, {'T', 'E', 'S', 'T'}, 1, 1, 0}, {}};
  Findings found(2);
  music::FindingList findings(music::FindingList::Wanted::ErrorsAndWarnings, found.data(), 2);
  music::checkFrame(frame, findings);
  EXPECT_EQ(found, (Findings{{-11002, 40, 0, 0}, {}}));
}

TEST(Container, EndsAtTheFirstFrameThatIsNotWhole) {
  Bytes bytes = containerOf({{"GBPM", floats({90})}, {"VNDM", Bytes(9, 1)}});
  // One byte short, the second frame is reported once at its start, 24, and its payload is not
  // judged.
  bytes.pop_back();
  EXPECT_EQ(findingsOf(bytes), (Findings{{-10001, 24, 0, 0}}));
  uint32_t count = 9;
  ZELKAReadCheckFormat2(readFromBytes, &bytes, nullptr, 0, &count, 1);
  // The callback form says nothing of the cut frame, yet the 9 must give way to 0.
  EXPECT_EQ(count, 0u);

  std::fill(bytes.begin() + 24, bytes.end(), 0);
  EXPECT_EQ(findingsOf(bytes), Findings{});
  EXPECT_EQ(findingsOf({0}), (Findings{{-2, 0, 0, 0}}));
}

TEST(Container, CountsTheFindingsThatDoNotFitTheList) {
  const Bytes bytes = containerOf({{"ABCD", {}}, {"GBPM", {}}, {"VNDM", {}}});
  ZELKAFormatError list[2] = {};
  const auto count = [&](int32_t mode) {
    uint32_t found = 0;
    ZELKAReadCheckFormat(bytes.data(), bytes.size(), list, 1, &found, mode);
    return found;
  };
  EXPECT_EQ(count(2), 0u);
  EXPECT_EQ(count(1), 3u);
  // Mode 0 drops the unknown tag, so the single slot now takes the GBPM finding at 20 + 16 = 36,
  // and the one for VNDM is counted without being stored. This call comes last because mode 1
  // leaves another finding in the slot.
  EXPECT_EQ(count(0), 2u);
  EXPECT_THAT(list, ElementsAre(ZELKAFormatError{-2001, 36, 0, 0}, ZELKAFormatError{}));
}

TEST(Container, AsksACallbackForSmallPiecesAndSurvivesItsErrors) {
  // Static because a lambda that becomes a C function pointer cannot capture. It outlives the
  // test, hence the clear.
  static std::vector<uint32_t> asked;
  asked.clear();
  const ZELKAReadCallback read = [](void* bytes, uint8_t* to, uint32_t count, uint32_t offset) {
    asked.push_back(count);
    // The first frame ends at 20 + 608 = 628. From there on the callback reports an error, a huge
    // number that must not be taken for a count of bytes.
    return offset >= 628 ? UINT32_MAX : readFromBytes(bytes, to, count, offset);
  };
  Bytes bytes = containerOf({{"STMO", Bytes(608)}, {"VNDM", {1}}});
  uint32_t count = 0;
  ZELKAReadGetTotalFrameCount2(read, &bytes, &count);
  EXPECT_EQ(count, 1u);
  // A header, the frame's last byte to prove that it is whole, then the next header, which fails.
  EXPECT_THAT(asked, ElementsAre(20, 1, 20));

  asked.clear();
  ZELKAFrameInfo info{};
  ZELKAReadGetFrameInfo2(read, &bytes, 0, &info);
  // The payload follows in pieces of at most 256: 256 + 256 + 96 = 608.
  EXPECT_THAT(asked, ElementsAre(20, 1, 256, 256, 96));
}

// Zeros up to `size`, but for the bytes placed in them; counts what a reader asks for.
struct ZeroSource {
  std::vector<std::pair<uint32_t, Bytes>> placed;
  uint64_t size = uint64_t{1} << 32;  // every offset that a callback can be asked for
  uint32_t calls = 0;
  uint64_t delivered = 0;

  static uint32_t read(void* user, uint8_t* destination, uint32_t count, uint32_t offset) {
    auto& source = *static_cast<ZeroSource*>(user);
    ++source.calls;
    // Summed in 64 bits, as offset + count can pass the 32-bit range.
    const uint64_t end = std::min(uint64_t{offset} + count, source.size);
    if (end <= offset) return 0;
    std::fill(destination, destination + (end - offset), 0);
    for (const auto& [at, bytes] : source.placed) {
      const uint64_t placedEnd = uint64_t{at} + bytes.size();
      // Copies just the overlap of the placed bytes and this read, since a read may begin or end
      // inside them.
      for (uint64_t i = std::max<uint64_t>(at, offset); i < std::min(placedEnd, end); ++i) {
        destination[i - offset] = bytes[i - at];
      }
    }
    source.delivered += end - offset;
    return static_cast<uint32_t>(end - offset);
  }
};

// A frame header that claims a payload of `size` bytes.
Bytes header(std::string tag, uint32_t size) {
  Bytes bytes = FrameBuilder{std::move(tag), {}}.build();
  // Cuts off the true payload size, the header's last four bytes, to put the claimed one there.
  bytes.resize(16);
  return ByteWriter().bytes(bytes).u32be(size).take();
}

TEST(Container, FindsFramesThroughACallbackWithoutFetchingTheirPayloads) {
  constexpr uint32_t kMost = UINT32_MAX - 20;  // a frame at 0 that ends at the last offset
  constexpr uint32_t k64MiB = 64 << 20;
  const struct {
    const char* what;
    ZeroSource source;
    // A payload of kMost - 20 ends its frame at kMost, which leaves exactly the 20 bytes of one
    // more header below UINT32_MAX. That second frame fits with no payload and fails with one
    // byte.
    uint32_t frames;
  } cases[] = {
      {"zeros without end", {{{0, header("STMM", kMost)}}}, 1},
      {"one byte past the last offset", {{{0, header("STMM", kMost + 1)}}}, 0},
      {"64 MiB", {{{0, header("STMM", kMost)}}, k64MiB}, 0},
      {"a frame that ends where 64 MiB do", {{{0, header("STMM", k64MiB - 20)}}, k64MiB}, 1},
      {"a frame at the last offset that holds one",
       {{{0, header("GBPM", kMost - 20)}, {kMost, header("VNDM", 0)}}},
       2},
      {"a frame at that offset that does not fit",
       {{{0, header("GBPM", kMost - 20)}, {kMost, header("VNDM", 1)}}},
       1},
      {"texts without end", {{{0, header("ELYR", kMost)}}}, 1},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.what);
    ZeroSource& source = c.source;
    // The limits hold for each call on its own, so the counters restart. A single 256-byte piece
    // of payload would already break the second limit.
    const auto fewReads = [&] {
      EXPECT_LE(source.calls, 8u);
      EXPECT_LE(source.delivered, 128u);
      source.calls = 0;
      source.delivered = 0;
    };
    uint32_t count = 99;
    EXPECT_EQ(ZELKAReadGetTotalFrameCount2(ZeroSource::read, &source, &count), kZelkaOk);
    EXPECT_EQ(count, c.frames);
    fewReads();

    ZELKAFrameInfo info{};
    const int found = ZELKAReadGetFrameInfo2(ZeroSource::read, &source, 0, &info);
    EXPECT_EQ(found == kZelkaInvalidArgument, c.frames == 0) << found;
    fewReads();

    ZELKAReadCheckFormat2(ZeroSource::read, &source, nullptr, 0, &count, kZelkaCheckErrors);
    fewReads();

    music::OwnedHandle handle;
    EXPECT_EQ(RUTOSetZelka2(ZeroSource::read, &source, 0, handle.get()), kRutoNoTimeline);
    fewReads();
  }
}

// One shape for both families of functions. Source is the leading arguments, either bytes and size
// or callback and user pointer, so answersOf can run the same steps on each.
template <typename... Source>
struct Calls {
  int (*count)(Source..., uint32_t*);
  int (*type)(Source..., int32_t, uint32_t*);
  int (*info)(Source..., int32_t, ZELKAFrameInfo*);
  int (*check)(Source..., ZELKAFormatError*, uint32_t, uint32_t*, int32_t);
  int (*timeline)(Source..., uint32_t, RUTOHandle*);
};
constexpr Calls<const uint8_t*, uint32_t> kInMemory{ZELKAReadGetTotalFrameCount,
                                                    ZELKAReadGetFrameType, ZELKAReadGetFrameInfo,
                                                    ZELKAReadCheckFormat, RUTOSetZelka};
constexpr Calls<ZELKAReadCallback, void*> kThroughACallback{
    ZELKAReadGetTotalFrameCount2, ZELKAReadGetFrameType2, ZELKAReadGetFrameInfo2,
    ZELKAReadCheckFormat2, RUTOSetZelka2};

struct Answers {
  std::vector<int64_t> frames;  // counts, types, records and findings
  int timeline;
};

// type_identity_t keeps the source out of deduction. Otherwise uint8_t* and Bytes* would conflict
// with the table's const uint8_t* and void* instead of converting.
template <typename... Source>
Answers answersOf(const Calls<Source...>& calls, std::type_identity_t<Source>... source) {
  Answers answers{};
  std::vector<int64_t>& out = answers.frames;
  uint32_t count = 0;
  out.push_back(calls.count(source..., &count));
  out.push_back(count);
  // One index past the last frame is asked for too, so refusals are compared as well.
  for (int32_t index = 0; index <= static_cast<int32_t>(count); ++index) {
    uint32_t type = 99;
    out.push_back(calls.type(source..., index, &type));
    out.push_back(type);
    ZELKAFrameInfo info;
    // Records are compared byte by byte, so padding and payload members left unset must start out
    // equal.
    std::memset(&info, 0, sizeof info);
    out.push_back(calls.info(source..., index, &info));
    const auto bytes = std::bit_cast<std::array<uint8_t, sizeof info>>(info);
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  Findings findings(8);
  out.push_back(calls.check(source..., findings.data(), 8, &count, kZelkaCheckErrorsAndWarnings));
  findings.resize(std::min(count, 8u));
  for (const ZELKAFormatError& finding : findings) {
    // Only the memory form looks at the bytes after the last frame.
    if (finding.code == kZelkaTrailingBytes) continue;
    out.insert(out.end(), {finding.code, finding.position, finding.value1, finding.value2});
  }
  music::OwnedHandle handle;
  answers.timeline = calls.timeline(source..., 0, handle.get());
  return answers;
}

TEST(Container, AnswersAlikeInMemoryAndThroughACallback) {
  // The first text is longer than one fetched piece, and the last claims 5 bytes but has 3.
  const Bytes texts =
      ByteWriter().u32be(3000).zeros(3000).u32be(2).text("ab").u32be(5).text("xyz").take();
  std::vector<FrameBuilder> frames = SongBuilder().zone(2).frames();
  frames.insert(frames.begin(),
                {{"GBPM", floats({90})}, {"ELYR", texts}, {"STMO", Bytes(1024, 1)}});
  const Bytes whole = containerOf(frames);
  const auto withTimelineOf = [&](uint32_t size) {
    std::vector<FrameBuilder> padded = frames;
    // Lengthens the last frame, the one that holds the timeline, with zeros.
    padded.back().payload.resize(size);
    return containerOf(padded);
  };
  const struct {
    const char* what;
    Bytes container;
    int timeline;
    // Set where the two forms part: in memory a timeline one byte over the bound still loads,
    // through a callback it does not.
    bool isBeyondTheBound = false;
  } cases[] = {
      {"whole", whole, kRutoOk},
      {"with its last frame cut", {whole.begin(), whole.end() - 1}, kRutoNoTimeline},
      {"with zeros after it", ByteWriter().bytes(whole).zeros(64).take(), kRutoOk},
      {"with a frame that claims 4 GiB",
       ByteWriter().bytes(whole).bytes(header("VNDM", UINT32_MAX - 20)).take(), kRutoOk},
      {"with a timeline at the bound", withTimelineOf(music::kLongestFetchedPayload), kRutoOk},
      {"with a timeline one byte beyond it", withTimelineOf(music::kLongestFetchedPayload + 1),
       kRutoNoTimeline, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes container = c.container;
    const Answers inMemory =
        answersOf(kInMemory, container.data(), static_cast<uint32_t>(container.size()));
    const Answers throughACallback = answersOf(kThroughACallback, readFromBytes, &container);
    EXPECT_EQ(throughACallback.frames, inMemory.frames);
    EXPECT_EQ(throughACallback.timeline, c.timeline);
    EXPECT_EQ(inMemory.timeline, c.isBeyondTheBound ? kRutoOk : c.timeline);
  }
}

// Such a callback is odd: a frame counts when its last byte comes, but one of which a call reads
// more than the callback delivers is taken as missing, and a check ends there.
TEST(Container, TakesAFrameAsMissingWhereACallbackDeliversOnlyPartOfWhatIsRead) {
  struct Holed {
    Bytes bytes;
    uint32_t hole;
  };
  const ZELKAReadCallback read = [](void* user, uint8_t* to, uint32_t count, uint32_t offset) {
    auto& holed = *static_cast<Holed*>(user);
    // A read that reaches the hole stops before it, and one that starts behind it is complete.
    // With the hole at 320, 256 bytes asked for at 276 bring 44.
    if (offset <= holed.hole && holed.hole - offset < count) count = holed.hole - offset;
    return readFromBytes(&holed.bytes, to, count, offset);
  };
  Holed features{containerOf({{"STMO", Bytes(608)}, {"GBPM", floats({90})}}), 20 + 300};
  uint32_t count = 0;
  ZELKAFrameInfo info{};
  EXPECT_EQ(ZELKAReadGetTotalFrameCount2(read, &features, &count), kZelkaOk);
  // Counting reads headers and last bytes, and the hole at 320 touches neither, so both frames
  // count.
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(ZELKAReadGetFrameInfo2(read, &features, 0, &info), kZelkaInvalidArgument);
  EXPECT_EQ(ZELKAReadGetFrameInfo2(read, &features, 1, &info), kZelkaOk);
  ZELKAFormatError finding{};
  ZELKAReadCheckFormat2(read, &features, &finding, 1, &count, kZelkaCheckErrorsAndWarnings);
  EXPECT_EQ(finding, (ZELKAFormatError{kZelkaNoFrame, 0, 0, 0}));

  const Bytes song = SongBuilder().zone(2).build();
  Holed timeline{song, static_cast<uint32_t>(song.size()) - 50};
  music::OwnedHandle handle;
  EXPECT_EQ(RUTOSetZelka2(read, &timeline, 0, handle.get()), kRutoNoTimeline);
  timeline.hole = UINT32_MAX;
  EXPECT_EQ(RUTOSetZelka2(read, &timeline, 0, handle.get()), kRutoOk);
}

TEST(GeobLocator, FindsTheContainerBehindEveryHeader) {
  using namespace std::string_literals;
  const std::string mime = "Application/ZELKA\0"s;
  const std::string little = "U\0S\0R\0_\0Z\0E\0L\0K\0A\0\0\0"s;
  // One zero byte in front turns the little-endian text into big-endian: the pair U, 0 becomes 0,
  // U.
  const std::string big = '\0' + little.substr(0, 19);
  const struct {
    std::string head;
    int status;
    // The offset is the head's length. The first case has 1 encoding byte, 18 of MIME type with
    // its zero, 1 for an empty file name and 10 of description, which makes 30. Byte order marks
    // add two bytes each.
    uint32_t offset;
  } cases[] = {
      {'\0' + mime + "\0USR_ZELKA\0"s, 0, 30},
      {'\1' + mime + "\0\0\xFE\xFF"s + big, 0, 43},
      {'\2' + mime + "\0\0"s + big, 0, 41},
      {'\1' + mime + "\xFF\xFE\0\0\xFF\xFE"s + little, 0, 45},
      {'\2' + mime + "\0\0"s + little, 0, 41},
      {"\0APPLICATION/ZELKA\0x\0\0"s, 0, 22},
      {"", 0, 0},
      {"\0application/zelkb\0\0\0"s, 3, 99},
      {"\0application/zelkas\0\0\0"s, 3, 99},
  };
  for (const auto& c : cases) {
    Bytes body = ByteWriter().text(c.head).bytes(FrameBuilder{"VNDM", {1}}.build()).take();
    uint32_t offsets[] = {99, 99};
    EXPECT_EQ(ZELKAReadGetZelkaFromGeobFrame(body.data(), body.size(), &offsets[0]), c.status);
    EXPECT_EQ(ZELKAReadGetZelkaFromGeobFrame2(readFromBytes, &body, &offsets[1]), c.status);
    EXPECT_THAT(offsets, ElementsAre(c.offset, c.offset));
  }

  const Bytes unterminated = bytesOf('\0' + mime + "name");
  uint32_t offset = 0;
  EXPECT_EQ(ZELKAReadGetZelkaFromGeobFrame(unterminated.data(), unterminated.size(), &offset), 3);
  // 18 bytes end just before the zero that closes the MIME type.
  EXPECT_EQ(ZELKAReadGetZelkaFromGeobFrame(unterminated.data(), 18, &offset), 2);
}

}  // namespace
}  // namespace tessaro::test
