/*
 * Builds on the first reading of a song to add a vocal profile, marked chords, two kinds of chord
 * areas and a choice of best chorus. Setting a song runs the base reading first, then the profile,
 * then the chords, and last the areas, which are derived from the chords. The chorus is chosen
 * later, when it is first asked for, and kept until the song is unset. Unsetting clears the base
 * tables and everything derived from them together.
 */
#include "engine/MusicAnalyzer/DaxMetadataV2Int.h"

#include "base/Allocation.h"
#include "engine/MusicAnalyzer/ChordAreas.h"

namespace tessaro {

int DaxMetadataV2Int::setMetadata(const uint8_t* data, uint32_t size, uint16_t version) {
  // Must come before the base call, which would unset the present song. A profile with sections is
  // the sign that a song is set.
  if (!profile_.sections.empty()) return kMetadataAlreadySet;
  if (const int status = DaxMetadata::setMetadata(data, size, version)) {
    return status;
  }
  // Also catches a container without a timeline, which the base accepts: its melody count is
  // kNotFound, below 1.
  if (getMelodyCount() < 1) return kMetadataMissing;

  return guarded(kMetadataOutOfMemory, [&] {
    // Preprocess gets this object itself, so the base tables have to be complete by now.
    profile_ = Preprocess(*this);
    prepareChordInfo();
    // Either call gives kNotFound when the song has no chords. Chords without any area give 0,
    // which is accepted.
    const bool usable =
        prepareIndiviKorokoroInfo() != kNotFound && prepareIndiviMotionInfo() != kNotFound;
    return usable ? kStatusOk : kMetadataUnusable;
  });
}

void DaxMetadataV2Int::unsetMetadata() {
  DaxMetadata::unsetMetadata();
  profile_ = {};
  sabi_.reset();
  korokoroAreas_.clear();
  motionAreas_.clear();
}

int32_t DaxMetadataV2Int::getBestSabi(int32_t length) {
  // Only a choice that was found is kept; after kNotFound the next call searches again.
  if (!sabi_) sabi_ = ChoiceSabiPart(*this, profile_, tables().storedSabi, length);
  return sabi_ ? sabi_->position : kNotFound;
}

int DaxMetadataV2Int::isCandidateSabi(int section) const {
  VocalSection found;
  return copyRow(profile_.sections, section, found) != kNotFound && !found.isWeededOut;
}

int DaxMetadataV2Int::isCandidateUseAddAreaByPos(int32_t pos) const {
  VocalSection section;
  // Positions before the first regular bar head, added beats left out, do not qualify.
  const auto firstBar = tables().beats.from(0, {.barHeadsOnly = true, .skipAddBeats = true});
  // With a section value of 0.6 and a probability of 0.375 at pos, the answer is 1.
  return copyRowAt(profile_.sections, pos, section) != kNotFound && firstBar &&
         firstBar->time <= pos && section.vocal > getInstrumentProbabilityByPos(pos);
}

int DaxMetadataV2Int::prepareIndiviKorokoroInfo() {
  korokoroAreas_ = findKorokoroAreas(tables().chords);
  return getIndiviKorokoroCount();
}

int DaxMetadataV2Int::getIndiviKorokoroCount() const {
  // Keeps a song without chords, kNotFound, apart from one whose chords form no area, 0.
  return tables().chords.empty() ? kNotFound : rowCount(korokoroAreas_);
}

int DaxMetadataV2Int::getIndiviKorokoroBlock(_INDIVI_KOROKORO_AREA* out, int count) const {
  return copyFirstRows(korokoroAreas_, out, count);
}

int DaxMetadataV2Int::getIndiviKorokoroByPos(int32_t pos, _INDIVI_KOROKORO_AREA& out) const {
  return copyRowAt(korokoroAreas_, pos, out);
}

int DaxMetadataV2Int::getIndiviKorokoroByIndex(int index, _INDIVI_KOROKORO_AREA& out) const {
  return copyRow(korokoroAreas_, index, out);
}

int DaxMetadataV2Int::prepareIndiviMotionInfo() {
  motionAreas_ = findMotionAreas(tables().chords);
  return getIndiviMotionAreaCount();
}

int DaxMetadataV2Int::getIndiviMotionAreaCount() const {
  return tables().chords.empty() ? kNotFound : rowCount(motionAreas_);
}

int DaxMetadataV2Int::getIndiviMotionAreaBlock(_INDIVI_MOTION_AREA* out, int count) const {
  return copyFirstRows(motionAreas_, out, count);
}

int DaxMetadataV2Int::getIndiviMotionAreaByPos(int32_t pos, _INDIVI_MOTION_AREA& out) const {
  return copyRowAt(motionAreas_, pos, out);
}

int DaxMetadataV2Int::getIndiviMotionAreaByIndex(int index, _INDIVI_MOTION_AREA& out) const {
  return copyRow(motionAreas_, index, out);
}

}  // namespace tessaro
