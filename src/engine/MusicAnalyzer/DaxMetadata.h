#pragma once

#include "base/ByteReader.h"
#include "engine/MusicAnalyzer/BeatTable.h"

namespace tessaro {

// What setMetadata returns, besides the codes of the synchronisation service.
inline constexpr int kMetadataUnusable = 2;  // a table cannot be made from the song
inline constexpr int kMetadataOutOfMemory = kJyxOutOfMemory;
inline constexpr int kMetadataMissing = 6;  // no chorus frame of that version, or no sections
inline constexpr int kMetadataAlreadySet = 7;

// The first reading of a music-structure container: its beats, zones, melody sections and vocal
// curve as tables to query by time. The object is a user of the synchronisation service and holds a
// slot there while a song is set.
//
// A query that has no answer returns kNotFound and leaves its output alone. A query by position
// returns the row's index, and one for the first `count` rows 0.
class DaxMetadata {
 public:
  static constexpr JYXSyncID kNoSlot = UINT32_MAX;

  // A stored chorus position lies this far ahead of the chorus itself.
  static constexpr int32_t kSabiLead = 2000;

  DaxMetadata();
  virtual ~DaxMetadata();
  DaxMetadata(const DaxMetadata&) = delete;
  DaxMetadata& operator=(const DaxMetadata&) = delete;

  // Reads the frames of `version`, and keeps nothing of `data`. A container that has a chorus frame
  // but no timeline is accepted, and answers nothing.
  virtual int setMetadata(const uint8_t* data, uint32_t size, uint16_t version);
  virtual void unsetMetadata();

  JYXSyncID getSTMMSyncID() const { return syncId_; }
  int setPosition(int32_t pos);
  int updatePosition(int32_t pos);

  int32_t getSongDuration() const { return tables_.duration; }
  float getSongBpm() const { return tables_.bpm; }

  int getBeatCount() const { return eventCount(kJyxBeats); }
  int getBeatDataBlock(_BEAT_INFO* out, int count) const;
  // BeatTable::from and BeatTable::around; both return the beat's index.
  int getBeatEventData(int index, _BEAT_INFO& out, BeatFilter filter = {}) const;
  int getBeatInfoByPos(int32_t pos, _BEAT_INFO& out, BeatFilter filter = {}) const;
  int countBarAndBeat(int32_t start, int32_t end, int32_t& bars, int32_t& beats) const;

  int getZoneCount() const;
  int getZoneDataBlock(_ZONE_INFO* out, int count) const;
  int getZoneInfoByPos(int32_t pos, _ZONE_INFO& out) const;
  int getZoneInfoByIndex(int index, _ZONE_INFO& out) const;

  int getMelodyCount() const { return eventCount(kJyxMelodies); }
  int getMelodyDataBlock(_MELODY_INFO* out, int count) const;
  int getMelodyInfoByPos(int32_t pos, _MELODY_INFO& out) const;
  int getMelodyInfoByIndex(int index, _MELODY_INFO& out) const;

  // The count is that of all instruments' events; the table holds only the voice's.
  int getInstrumentCount() const { return eventCount(kJyxInstruments); }
  int getInstrumentDataBlock(_INSTRUMENT_INFO* out, int count) const;
  int getInstrumentInfoByIndex(int index, _INSTRUMENT_INFO& out) const;
  // How likely it is that someone sings, 0..1; -1 without a song.
  double getInstrumentProbabilityByPos(int32_t pos) const;

  // Only the second reading has chords.
  int getChordCount() const;
  int getChordBlock(_CHORD_INFO* out, int count) const;
  int getChordInfoByPos(int32_t pos, _CHORD_INFO& out) const;

  // Marker `index` of the song. Returns the index, or kNoOutlineEvent.
  static constexpr int kNoOutlineEvent = 65535;
  int getOutlineEventData(int index, int32_t& time, JYXSyncEvent& event) const;

  // The best chorus (sabi) for a clip of `length`, and how far before it the clip should begin.
  virtual int32_t getBestSabi(int32_t /*length*/) { return tables_.storedSabi; }
  virtual int32_t getSabiOffset() const { return -kSabiLead; }
  virtual int isCandidateSabi(int /*section*/) const { return 1; }

  // This reading knows no areas.
  virtual int isCandidateUseAddAreaByPos(int32_t /*pos*/) const { return 0; }
  virtual int prepareIndiviKorokoroInfo() { return 0; }
  virtual int getIndiviKorokoroCount() const { return 0; }
  virtual int getIndiviKorokoroBlock(_INDIVI_KOROKORO_AREA*, int) const { return 0; }
  virtual int getIndiviKorokoroByPos(int32_t, _INDIVI_KOROKORO_AREA&) const { return 0; }
  virtual int getIndiviKorokoroByIndex(int, _INDIVI_KOROKORO_AREA&) const { return 0; }
  virtual int getIndiviMotionAreaCount() const { return 0; }
  virtual int getIndiviMotionAreaBlock(_INDIVI_MOTION_AREA*, int) const { return 0; }
  virtual int getIndiviMotionAreaByPos(int32_t, _INDIVI_MOTION_AREA&) const { return 0; }
  virtual int getIndiviMotionAreaByIndex(int, _INDIVI_MOTION_AREA&) const { return 0; }

  // Reverse the bytes of a value.
  static void SwapMemW(uint16_t* value) { *value = __builtin_bswap16(*value); }
  static void SwapMemDW(uint32_t* value) { *value = __builtin_bswap32(*value); }

 protected:
  struct Tables {
    int32_t storedSabi = 0;
    int32_t duration = 0;
    float bpm = 0;
    BeatTable beats;
    std::vector<_ZONE_INFO> zones;
    std::vector<_MELODY_INFO> melodies;
    std::vector<_INSTRUMENT_INFO> vocals;
    std::vector<_CHORD_INFO> chords;
  };

  const Tables& tables() const { return tables_; }
  void prepareChordInfo();

 private:
  int openSlot(ByteSpan container, uint16_t version);
  int prepareTables();
  void prepareZoneInfo();
  bool prepareMelodyInfo();
  void prepareInstrumentInfo();

  int eventCount(JYXList list) const;
  JYXSyncEvent eventOf(JYXList list, int index) const;

  JYXSyncID syncId_ = kNoSlot;
  Tables tables_;
};

}  // namespace tessaro
