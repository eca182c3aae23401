#pragma once

#include <array>

#include "music/timeline/Timeline.h"
#include "tessaro/Jyx.h"

namespace tessaro::music {

struct SlotZone {
  int32_t start;  // in milliseconds; both ends belong to the zone
  int32_t end;
  float bpm;
  uint8_t noteValue;
  uint8_t beatsPerBar;
  uint16_t barCount;
  uint8_t tonic;
  uint8_t mode;
  uint8_t further;
};

// One song in the synchronisation service: a copy of its timeline and a playback position.
struct SyncSlot {
  // `timeline` has passed the validator.
  SyncSlot(const Timeline& timeline, uint32_t listMask);
  SyncSlot(const SyncSlot&) = delete;
  SyncSlot& operator=(const SyncSlot&) = delete;

  uint32_t samplingRate;
  uint32_t duration;
  uint8_t channelCount;
  uint8_t bitCount;
  uint32_t masterTune;
  float averageBpm;
  uint16_t totalBarCount;
  std::vector<SlotZone> zones;
  std::array<std::vector<JYXSyncEvent>, kJyxListCount> lists;
  std::vector<std::string> lyrics;  // what the events of kJyxLyrics point at

  JYXSyncCallback callback = nullptr;
  void* user = nullptr;
  int32_t position = 0;
  int32_t lastJump = 0;
};

}  // namespace tessaro::music
