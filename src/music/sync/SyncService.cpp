#include "music/sync/SyncService.h"

#include <algorithm>

namespace tessaro::music {
namespace {

// Markers come first, so that a player knows the zone of the events that follow.
constexpr JYXList kReportingOrder[] = {kJyxMarkers,     kJyxReserved,   kJyxCategory49,
                                       kJyxInstruments, kJyxCategory32, kJyxLyrics,
                                       kJyxMelodies,    kJyxChords,     kJyxBeats};

}  // namespace

void SyncService::addUser() { ++s_users; }

void SyncService::removeUser() {
  const std::lock_guard lock(s_mutex);
  if (s_users > 0) --s_users;
}

SyncService::SyncService() : lock_(s_mutex, std::defer_lock) {
  if (s_users > 0) lock_.lock();
}

JYXSyncID SyncService::add(std::shared_ptr<SyncSlot> slot) {
  JYXSyncID id = 1;
  while (s_slots.contains(id)) ++id;
  s_slots.emplace(id, std::move(slot));
  return id;
}

bool SyncService::remove(JYXSyncID id) { return s_slots.erase(id) > 0; }

SyncSlot* SyncService::find(JYXSyncID id) const {
  const auto found = s_slots.find(id);
  return found != s_slots.end() ? found->second.get() : nullptr;
}

JYXStatus SyncService::advance(JYXSyncID id, int32_t time) {
  if (!find(id)) return kJyxNoSlot;
  // The callback may unset the slot, and even hand its id to a new one.
  const std::shared_ptr<SyncSlot> slot = s_slots.at(id);
  if (time < slot->position) return kJyxInvalidArgument;

  if (slot->callback) {
    const int64_t from = int64_t{slot->position} + (slot->position == slot->lastJump ? 0 : 1);
    for (const JYXList list : kReportingOrder) {
      const std::vector<JYXSyncEvent>& events = slot->lists[list];
      auto event = std::partition_point(events.begin(), events.end(),
                                        [&](const JYXSyncEvent& e) { return e.time < from; });
      for (; event != events.end() && event->time <= time; ++event) {
        slot->callback(id, slot->user, list, static_cast<uint32_t>(event - events.begin()));
        if (find(id) != slot.get()) return kJyxOk;
      }
    }
  }
  slot->position = time;
  return kJyxOk;
}

}  // namespace tessaro::music
