// The rules that each kind of frame must keep.

#include "base/Numeric.h"
#include "music/container/Frame.h"

namespace tessaro::music {
namespace {

constexpr uint32_t kWordSize = 4;
constexpr uint32_t kGbpmSize = 4;
constexpr uint32_t kGvnmSize = 8;
constexpr uint32_t kStbfSize = 36;
constexpr uint32_t kStnmSize = 6;
constexpr Range kStsaSizes{8, 236};
constexpr uint32_t kStmoGranule = 16;
constexpr uint32_t kMostStmoEntries = 256;
constexpr uint32_t kMostSthfEntries = 251;
constexpr float kHighestLevel = 32768;

class FrameCheck {
 public:
  FrameCheck(const Frame& frame, FindingList& findings)
      : frame_(frame), size_(frame.header.payloadSize), in_(frame.payload), findings_(findings) {}

  void checkHeader() {
    const ZELKAFrameHeader& header = frame_.header;
    if (frame_.type() == kZelkaFrameUnknown) {
      report(isZero(header.tag) ? kZelkaTagZero : kZelkaTagUnknown, header_at::kTag);
    }
    if (isZero(header.owner)) report(kZelkaOwnerZero, header_at::kOwner);
    if (isZero(header.word)) report(kZelkaWordZero, header_at::kWord);
    if (header.version == 0) report(kZelkaVersionZero, header_at::kVersion);
    if (header.secondId == 0) report(kZelkaSecondIdZero, header_at::kSecondId);
  }

  void checkPayload() {
    switch (frame_.type()) {
      case kZelkaFrameGBPM:
        if (sizeRule(size_ == kGbpmSize, kZelkaGbpmSize)) checkNextValue(kZelkaGbpmNegative);
        break;
      case kZelkaFrameGVNM:
        if (!sizeRule(size_ == kGvnmSize, kZelkaGvnmSize)) break;
        checkNextValue(kZelkaGvnmFirstNegative);
        checkNextValue(kZelkaGvnmSecondRange, kHighestLevel);
        break;
      case kZelkaFrameSTBF:
        checkOwner();
        sizeRule(size_ == kStbfSize, kZelkaStbfSize);
        break;
      case kZelkaFrameSTNM:
        checkOwner();
        if (sizeRule(size_ == kStnmSize, kZelkaStnmSize)) {
          checkNextValue(kZelkaStnmRange, kHighestLevel);
        }
        break;
      case kZelkaFrameSTMM: sizeRule(size_ > 0, kZelkaStmmEmpty); break;
      case kZelkaFrameVNDM: sizeRule(size_ > 0, kZelkaVndmEmpty); break;
      case kZelkaFrameSTSA: checkStsa(); break;
      case kZelkaFrameSTMO: checkStmo(); break;
      case kZelkaFrameSTHF: checkSthf(); break;
      case kZelkaFrameELYR: checkElyr(); break;
      case kZelkaFrameUnknown: break;
    }
  }

 private:
  void report(ZELKAFinding code, int64_t at, int64_t value1 = 0, int64_t value2 = 0) {
    findings_.add(code, frame_.offset + at, value1, value2);
  }

  bool sizeRule(bool kept, ZELKAFinding code) {
    if (!kept) report(code, header_at::kPayloadSize, size_);
    return kept;
  }

  uint32_t entryCount() const { return size_ / kFeatureSize; }
  static int64_t entryAt(uint32_t index) { return kFrameHeaderSize + index * kFeatureSize; }
  int64_t readPosition() const { return kFrameHeaderSize + static_cast<int64_t>(in_.position()); }

  bool entryLimit(uint32_t most, ZELKAFinding code) {
    if (entryCount() > most) report(code, header_at::kPayloadSize, entryCount());
    return entryCount() <= most;
  }

  template <typename Same>
  bool isRepeatedLater(uint32_t index, Same same) const {
    while (++index < entryCount()) {
      if (same(featureAt(frame_.payload, index))) return true;
    }
    return false;
  }

  void checkOwner() {
    if (textOf(frame_.header.owner) != kFormatOwner) report(kZelkaOwnerWrong, header_at::kOwner);
  }

  void checkNextValue(ZELKAFinding code, float highest = std::numeric_limits<float>::infinity()) {
    const int64_t at = readPosition();
    const float value = in_.f32be();
    if (value < 0 || value > highest) report(code, at, truncateTo<int32_t>(value));
  }

  void checkStsa() {
    if (sizeRule(size_ >= kStsaSizes.low && size_ % kWordSize == 0, kZelkaStsaSize) &&
        sizeRule(size_ <= kStsaSizes.high, kZelkaStsaTooLong)) {
      checkOwner();
    }
  }

  void checkStmo() {
    if (!sizeRule(size_ % kStmoGranule == 0, kZelkaStmoSize)) return;
    if (!entryLimit(kMostStmoEntries, kZelkaStmoTooLong)) return;
    for (uint32_t i = 0; i < entryCount(); ++i) {
      const ZELKAFeature entry = featureAt(frame_.payload, i);
      const auto same = [&](ZELKAFeature other) {
        return other.id == entry.id && other.first == entry.first;
      };
      if (!kStmoIds.holds(entry.id)) report(kZelkaStmoIdRange, entryAt(i), entry.id);
      if (isRepeatedLater(i, same)) {
        report(kZelkaStmoRepeatedLater, entryAt(i), entry.id, entry.first);
      }
    }
    checkOwner();
  }

  void checkSthf() {
    if (!sizeRule(size_ % kFeatureSize == 0, kZelkaSthfSize)) return;
    if (!entryLimit(kMostSthfEntries, kZelkaSthfTooLong)) return;
    for (uint32_t i = 0; i < entryCount(); ++i) {
      const ZELKAFeature entry = featureAt(frame_.payload, i);
      const auto same = [&](ZELKAFeature other) { return other.id == entry.id; };
      if (!kSthfIds.holds(entry.id)) report(kZelkaSthfIdRange, entryAt(i), entry.id);
      if (entry.second != 0) report(kZelkaSthfLastByteSet, entryAt(i + 1) - 1, entry.second);
      if (isRepeatedLater(i, same)) report(kZelkaSthfRepeatedLater, entryAt(i), entry.id);
    }
    checkOwner();
  }

  void checkElyr() {
    if (!sizeRule(size_ >= kTextLengthsSize, kZelkaElyrSize)) return;
    uint32_t room = size_ - kTextLengthsSize;
    int64_t at = kFrameHeaderSize;
    const ZELKAFinding tooLong[] = {kZelkaElyrFirstTooLong, kZelkaElyrSecondTooLong};
    for (size_t part = 0; part < std::size(tooLong); ++part) {
      const uint32_t length = frame_.textLengths[part];
      if (length > room) return report(tooLong[part], at, length);
      room -= length;
      at += kWordSize + length;
    }
  }

  const Frame& frame_;
  uint32_t size_;
  ByteReader in_;
  FindingList& findings_;
};

}  // namespace

void checkFrame(const Frame& frame, FindingList& findings) {
  FrameCheck check(frame, findings);
  check.checkHeader();
  check.checkPayload();
}

bool hasError(const Frame& frame) {
  FindingList errors(FindingList::Wanted::Errors);
  checkFrame(frame, errors);
  return errors.count() > 0;
}

}  // namespace tessaro::music
