// Cascades of weak learners, each of which votes on the difference of two pixels of a window.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace kvintcore_VA {

// The score of a window that a cascade gave up on. No accepted window has it.
inline constexpr int32_t kRejected = INT32_MIN;

// Two byte offsets into a window.
struct PixelPair {
  uint16_t p1 = 0;
  uint16_t p2 = 0;
};

// A difference above t1 adds a1 to the score, and one above t2 adds a2. A score that is then below
// `reject` ends the cascade.
struct TwoThresholdVote {
  int16_t a1 = 0;
  int16_t a2 = 0;
  int16_t t1 = 0;
  int16_t t2 = 0;
  int32_t reject = 0;

  // Products rather than branches: no processor can predict these comparisons.
  int32_t on(int32_t difference) const { return (difference > t1) * a1 + (difference > t2) * a2; }
};

struct LearnerRecord {
  PixelPair pair;
  TwoThresholdVote vote;
};

struct MirrorLearnerRecord {
  PixelPair pair;
  PixelPair mirroredPair;
  TwoThresholdVote vote;
};

class WL {
 public:
  virtual ~WL() = default;

  // Runs the first `count` learners from `startScore` on and adds `bias`; or kRejected.
  virtual int32_t EvalPixDif(int32_t count, int32_t bias, const uint8_t* window,
                             int32_t startScore) const = 0;
  virtual PixelPair* GetPPPointer(int32_t index) = 0;
  virtual bool HaveRejectionThreshold() const = 0;
  virtual int32_t GetRT(int32_t index) const = 0;
};

class PixDifWL_2Th_Reject final : public WL {
 public:
  explicit PixDifWL_2Th_Reject(std::vector<LearnerRecord> records) : records_(std::move(records)) {}

  int32_t EvalPixDif(int32_t count, int32_t bias, const uint8_t* window,
                     int32_t startScore) const override;
  PixelPair* GetPPPointer(int32_t index) override { return &records_[index].pair; }
  bool HaveRejectionThreshold() const override { return true; }
  int32_t GetRT(int32_t index) const override { return records_[index].vote.reject; }

 private:
  std::vector<LearnerRecord> records_;
};

// One set of records that serves a class of faces and its mirror image.
using MirrorRecords = std::shared_ptr<std::vector<MirrorLearnerRecord>>;

class PixDifWL_2Th_Reject_Mirror : public WL {
 public:
  explicit PixDifWL_2Th_Reject_Mirror(MirrorRecords records) : records_(std::move(records)) {}

  PixelPair* GetPPPointer(int32_t index) final { return &(*records_)[index].pair; }
  bool HaveRejectionThreshold() const final { return true; }
  int32_t GetRT(int32_t index) const final { return (*records_)[index].vote.reject; }

 protected:
  const MirrorLearnerRecord* records() const { return records_->data(); }

 private:
  MirrorRecords records_;
};

class PixDifWL_2Th_Reject_MirrorOff final : public PixDifWL_2Th_Reject_Mirror {
 public:
  using PixDifWL_2Th_Reject_Mirror::PixDifWL_2Th_Reject_Mirror;
  int32_t EvalPixDif(int32_t count, int32_t bias, const uint8_t* window,
                     int32_t startScore) const override;
};

class PixDifWL_2Th_Reject_MirrorOn final : public PixDifWL_2Th_Reject_Mirror {
 public:
  using PixDifWL_2Th_Reject_Mirror::PixDifWL_2Th_Reject_Mirror;
  int32_t EvalPixDif(int32_t count, int32_t bias, const uint8_t* window,
                     int32_t startScore) const override;
};

}  // namespace kvintcore_VA
