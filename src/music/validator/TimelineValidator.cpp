// The order of the checks, and those of the header, the audio information and the category table.

#include "music/validator/TimelineValidator.h"

#include <bitset>
#include <utility>

#include "base/Allocation.h"
#include "music/container/Frame.h"
#include "music/validator/Checks.h"

namespace tessaro::music {
namespace {

// Runs the whole validation of a decoded timeline and holds the checks of its fixed fields and
// category table. rutoCheckFormat turns away a handle that lacks a block, then builds one
// Validation that carries the timeline, the frame layout and the caller's finding list through all
// the checks. They go from the header to the zone table, the audio information, the category
// table, the events and last the song as a whole. No check stops the run: each adds its findings
// with a byte position and the values that disagree, and the next one follows.
constexpr uint16_t kHighestVersion = 0x0FFF;
constexpr Range kSecondIds{4096, 61440};
constexpr Range kUsualSamplingRates{8000, 192000};
constexpr uint8_t kMostUsualChannels = 2;
constexpr uint8_t kUsualBitCounts[] = {16, 24};
constexpr Range kMasterTunes{415, 466};
constexpr uint32_t kUsualMasterTune = 440;

// Categories from this number up are never reported as unknown; below it only those listed in
// kCategories are known.
constexpr uint8_t kFirstProducerCategory = 120;
constexpr RUTOCategory kCategories[] = {
    kRutoBeat,       kRutoChordByNumber, kRutoChordByMask, kRutoMelody,     kRutoAsciiLyrics,
    kRutoUtf8Lyrics, kRutoCategory32,    kRutoMarker,      kRutoInstrument, kRutoCategory49};

// Where the fields lie in the event part.
namespace part_at {
// Offsets count from the start of the event part, not of the frame. eventPartReporter adds that
// start, so kMasterTune becomes layout.eventPart + 28.
constexpr int64_t kSize = 0, kAudioInfoSize = 4, kSamplingRate = 8, kEffectiveStart = 16,
                  kEffectiveEnd = 20, kChannels = 24, kBits = 25, kCategoryCount = 26,
                  kMasterTune = 28, kEventCount = 32;
}

auto eventPartReporter(const Validation& run) {
  // The lambda keeps a reference to run, so it must not outlive the Validation it was made from.
  return [&run](RUTOFinding code, int64_t field, int64_t value1 = 0, int64_t value2 = 0) {
    run.findings.add(code, run.layout.eventPart + field, value1, value2);
  };
}

bool hasControlByte(std::string_view text) {
  // Taking each char as uint8_t matters where char is signed: a UTF-8 byte such as 0xC3 would
  // otherwise be negative and count as a control byte.
  return std::any_of(text.begin(), text.end(), [](uint8_t byte) { return byte < ' '; });
}

void checkHeader(const Validation& run) {
  using namespace header_at;
  const RUTOHeaderInfo& header = run.timeline.header;
  FindingList& findings = run.findings;
  if (typeOf(header) != kZelkaFrameSTMM) findings.add(kRutoTagWrong, kTag);
  if (hasControlByte(textOf(header.owner))) findings.add(kRutoOwnerUnprintable, kOwner);
  if (hasControlByte(textOf(header.word))) findings.add(kRutoWordUnprintable, kWord);
  if (header.version == 0) findings.add(kRutoVersionZero, kVersion);
  if (header.version > kHighestVersion) findings.add(kRutoVersionRange, kVersion, header.version);
  if (header.secondId == 0) findings.add(kRutoSecondIdZero, kSecondId);
  // An id of 0 lies outside the range too, so it yields this finding as well as the one for zero.
  if (!kSecondIds.holds(header.secondId)) {
    findings.add(kRutoSecondIdRange, kSecondId, header.secondId);
  }
  if (header.payloadSize != run.layout.end - kFrameHeaderSize) {
    findings.add(kRutoPayloadSize, kPayloadSize, header.payloadSize, run.layout.end);
  }
}

// A size field counts the bytes from its own end to `end`.
void checkSize(const Validation& run, RUTOFinding code, int64_t at, uint32_t stored, int64_t end) {
  // The sum is signed and 64 bits wide, so an `end` that lies before the field gives a negative
  // number, which no stored size can equal, instead of wrapping round. For a four-byte field at
  // 100 and an end at 200, the stored size must be 96.
  const int64_t expected = end - at - FrameLayout::kSizeField;
  if (stored != expected) run.findings.add(code, at, stored, expected);
}

void checkZoneTable(const Validation& run) {
  checkSize(run, kRutoZoneTableSize, FrameLayout::kZoneTableSize, run.timeline.zoneTable.size,
            run.layout.eventPart);
  if (run.timeline.zones.empty()) run.findings.add(kRutoNoZones, FrameLayout::kZoneCount);
  checkZones(run);
}

void checkEffectiveRange(const Validation& run) {
  using namespace part_at;
  const auto report = eventPartReporter(run);
  // The range must lie within the zones and within the samples. If the first zone starts at 500,
  // an effective start of 400 is reported and one of 500 passes; the end is held to the last
  // zone's end in the same way. A start equal to the end is accepted, but either one equal to the
  // total is not, since samples count from 0.
  const int64_t start = run.timeline.audio.effectiveStart;
  const int64_t end = run.timeline.audio.effectiveEnd;
  const int64_t total = run.timeline.audio.totalSamples;
  const RUTORawEvent* first = run.timeline.firstZoneStart();
  const RUTORawEvent* last = run.timeline.lastZoneEnd();

  // A zone end whose marker can't be found gives null. Only the comparison with that marker is
  // then left out, and the tests against the sample total still run.
  if (first && first->position > start) {
    report(kRutoEffectiveStartBeforeZones, kEffectiveStart, start, first->position);
  }
  if (start >= total) report(kRutoEffectiveStartPastEnd, kEffectiveStart, start, total);
  if (last && last->position < end) {
    report(kRutoEffectiveEndAfterZones, kEffectiveEnd, end, last->position);
  }
  if (end >= total) report(kRutoEffectiveEndPastEnd, kEffectiveEnd, end, total);
  if (start > end) report(kRutoEffectiveRangeReversed, kEffectiveStart, start, end);
}

void checkAudioInfo(const Validation& run) {
  using namespace part_at;
  const auto report = eventPartReporter(run);
  const FrameLayout& layout = run.layout;
  const RUTOEventPart& part = run.timeline.eventPart;
  const RUTOAudioInfo& audio = run.timeline.audio;

  checkSize(run, kRutoEventPartSize, layout.eventPart + kSize, part.size, layout.end);
  checkSize(run, kRutoAudioInfoSize, layout.eventPart + kAudioInfoSize, part.audioInfoSize,
            layout.eventsAreaSize);
  if (audio.samplingRate == 0) report(kRutoSamplingRateZero, kSamplingRate);
  // A rate of 0 fails this test too and gives two findings. The same holds for a bit count of 0
  // below, but not for a channel count of 0, which is under the upper limit.
  if (!kUsualSamplingRates.holds(audio.samplingRate)) {
    report(kRutoSamplingRateUnusual, kSamplingRate, audio.samplingRate);
  }
  checkEffectiveRange(run);
  if (audio.channelCount == 0) report(kRutoChannelsZero, kChannels);
  if (audio.channelCount > kMostUsualChannels) {
    report(kRutoChannelsUnusual, kChannels, audio.channelCount);
  }
  if (audio.bitCount == 0) report(kRutoBitsZero, kBits);
  if (!isAmong(kUsualBitCounts, audio.bitCount)) report(kRutoBitsUnusual, kBits, audio.bitCount);
  if (audio.categoryCount == 0) report(kRutoNoCategories, kCategoryCount);
  // The two tests are separate: 442 is only unusual, while 500 is both out of range and unusual. A
  // song that states no tuning skips both.
  if (const uint32_t tune = audio.masterTune; tune != RUTO_NO_MASTER_TUNE) {
    if (!kMasterTunes.holds(tune)) report(kRutoMasterTuneRange, kMasterTune, tune);
    if (tune != kUsualMasterTune) report(kRutoMasterTuneUnusual, kMasterTune, tune);
  }
  if (audio.eventCount == 0) report(kRutoNoEvents, kEventCount);
}

void checkCategoryTable(const Validation& run) {
  const Timeline& timeline = run.timeline;
  FindingList& findings = run.findings;
  std::bitset<UINT8_MAX + 1> listed;
  int64_t sum = 0;
  for (size_t i = 0; i < timeline.categories.size(); ++i) {
    const uint32_t entry = timeline.categories[i];
    const uint8_t category = bits::kCategory.of(entry);
    const int64_t at = run.layout.category(i);
    if (category == 0) findings.add(kRutoCategoryZero, at, entry);
    // This must come before the category is marked as listed, or every row would count as a repeat
    // of itself.
    if (listed[category]) findings.add(kRutoCategoryRepeated, at, category);
    if (isUnknownCategory(category)) findings.add(kRutoCategoryUnknown, at, category);
    if (bits::kEventCount.of(entry) == 0) findings.add(kRutoCategoryEmpty, at, entry);
    listed[category] = true;
    sum += bits::kEventCount.of(entry);
  }

  const RUTOAudioInfo& audio = timeline.audio;
  // A repeated category counts once here. Rows for categories 16, 16 and 32 give 2 distinct ones,
  // so a stored count of 3 is reported in addition to the repeat.
  if (const auto distinct = static_cast<int64_t>(listed.count()); distinct != audio.categoryCount) {
    eventPartReporter(run)(kRutoCategoryCount, part_at::kCategoryCount, distinct,
                           audio.categoryCount);
  }
  if (sum != audio.eventCount) {
    findings.add(kRutoCategorySum, run.layout.category(0), sum, audio.eventCount);
  }
  // The size is derived from the sum of the table's rows, not from the stored event count, so this
  // can fail while that count agrees and the other way round. The 64-bit sum keeps large counts
  // from wrapping before they are compared.
  if (const uint32_t stored = timeline.eventPart.eventsAreaSize; stored != sum * kEventSize) {
    findings.add(kRutoEventsAreaSize, run.layout.eventsAreaSize, stored, sum * kEventSize);
  }
}

}  // namespace

bool isUnknownCategory(uint8_t category) {
  return category < kFirstProducerCategory && !isAmong(kCategories, category);
}

RUTOStatus rutoCheckFormat(const RUTOHandle& handle, FindingList& findings) noexcept {
  const std::optional<Timeline> timeline = Timeline::of(&handle);
  // The checks read these blocks without testing for them again, so this must come before a
  // Validation is built.
  if (!timeline || !timeline->zoneTable.zones || !timeline->audio.categories ||
      !timeline->eventPart.events) {
    return kRutoInvalidArgument;
  }
  // The checks allocate, as the set in checkZonesStartOnBars does, and an exception that left this
  // noexcept function would end the program.
  return guarded(kRutoOutOfMemory, [&] {
    const Validation run{*timeline, FrameLayout(*timeline), findings};
    checkHeader(run);
    checkZoneTable(run);
    checkAudioInfo(run);
    checkCategoryTable(run);
    checkEvents(run);
    checkSong(run);
    return kRutoOk;
  });
}

}  // namespace tessaro::music
