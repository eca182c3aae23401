#pragma once

#include "engine/MusicAnalyzer/BestChorus.h"
#include "engine/MusicAnalyzer/DaxMetadata.h"

namespace tessaro {

// The second reading of a container. It adds the chords with their marks and areas and a choice of
// the best chorus, and so refuses a song without melody sections or without chords.
class DaxMetadataV2Int : public DaxMetadata {
 public:
  // kMetadataAlreadySet until the song before has been unset.
  int setMetadata(const uint8_t* data, uint32_t size, uint16_t version) override;
  void unsetMetadata() override;

  // The first answer is kept, whatever length is asked for later; kNotFound when the stored chorus
  // lies in no section. The other two answer for the choice that getBestSabi has made.
  int32_t getBestSabi(int32_t length) override;
  int32_t getSabiOffset() const override { return sabi_ ? sabi_->offset : 0; }
  int isCandidateSabi(int section) const override;

  // 1 where there is less singing than is usual in the section.
  int isCandidateUseAddAreaByPos(int32_t pos) const override;

  // A query by index returns the index here.
  int prepareIndiviKorokoroInfo() override;
  int getIndiviKorokoroCount() const override;
  int getIndiviKorokoroBlock(_INDIVI_KOROKORO_AREA* out, int count) const override;
  int getIndiviKorokoroByPos(int32_t pos, _INDIVI_KOROKORO_AREA& out) const override;
  int getIndiviKorokoroByIndex(int index, _INDIVI_KOROKORO_AREA& out) const override;

  int prepareIndiviMotionInfo();
  int getIndiviMotionAreaCount() const override;
  int getIndiviMotionAreaBlock(_INDIVI_MOTION_AREA* out, int count) const override;
  int getIndiviMotionAreaByPos(int32_t pos, _INDIVI_MOTION_AREA& out) const override;
  int getIndiviMotionAreaByIndex(int index, _INDIVI_MOTION_AREA& out) const override;

  // Why a section was chosen or weeded out is not recorded, so there is nothing to tell.
  void getReason() const {}
  void getWeededReason() const {}

  const VocalProfile& vocalProfile() const { return profile_; }

 private:
  VocalProfile profile_;
  std::optional<SabiChoice> sabi_;
  std::vector<_INDIVI_KOROKORO_AREA> korokoroAreas_;
  std::vector<_INDIVI_MOTION_AREA> motionAreas_;
};

}  // namespace tessaro
