/*
 * Keeps the process-wide table of slots and moves their positions forward. An object takes the
 * recursive lock when it is made, if there are users, and its methods then work on the shared
 * table. An update walks the lists in a fixed order, calls back for each event between the old and
 * the new position, and stores the new position last.
 */
#include "music/sync/SyncService.h"

#include <algorithm>

namespace tessaro::music {
namespace {

// Markers come first, so that a player knows the zone of the events that follow.
constexpr JYXList kReportingOrder[] = {kJyxMarkers,     kJyxReserved,   kJyxCategory49,
                                       kJyxInstruments, kJyxCategory32, kJyxLyrics,
                                       kJyxMelodies,    kJyxChords,     kJyxBeats};

}  // namespace

void SyncService::addUser() { ++users_; }

void SyncService::removeUser() {
  const std::lock_guard lock(mutex_);
  if (users_ > 0) --users_;
}

SyncService::SyncService() : lock_(mutex_, std::defer_lock) {
  if (users_ > 0) lock_.lock();
}

JYXSyncID SyncService::add(std::shared_ptr<SyncSlot> slot) {
  // The lowest free id is taken, so removed ids come back: with 1 and 3 in use, the next is 2.
  JYXSyncID id = 1;
  while (slots_.contains(id)) ++id;
  slots_.emplace(id, std::move(slot));
  return id;
}

bool SyncService::remove(JYXSyncID id) { return slots_.erase(id) > 0; }

SyncSlot* SyncService::find(JYXSyncID id) const {
  const auto found = slots_.find(id);
  return found != slots_.end() ? found->second.get() : nullptr;
}

JYXStatus SyncService::advance(JYXSyncID id, int32_t time) {
  if (!find(id)) return kJyxNoSlot;
  // The callback may unset the slot, and even hand its id to a new one.
  const std::shared_ptr<SyncSlot> slot = slots_.at(id);
  if (time < slot->position) return kJyxInvalidArgument;

  if (slot->callback) {
    // Events at the old position were reported by the last update, unless a jump led there: from
    // 500 the search starts at 501 after an update, at 500 after a jump. The wider type keeps the
    // + 1 from overflowing.
    const int64_t from = int64_t{slot->position} + (slot->position == slot->lastJump ? 0 : 1);
    for (const JYXList list : kReportingOrder) {
      const std::vector<JYXSyncEvent>& events = slot->lists[list];
      // A binary search, so each list must be in order of time.
      auto event = std::partition_point(events.begin(), events.end(),
                                        [&](const JYXSyncEvent& e) { return e.time < from; });
      for (; event != events.end() && event->time <= time; ++event) {
        slot->callback(id, slot->user, list, static_cast<uint32_t>(event - events.begin()));
        // Compares addresses, as a new slot may have the same id. The shared pointer above keeps
        // the old address from being reused.
        if (find(id) != slot.get()) return kJyxOk;
      }
    }
  }
  slot->position = time;
  return kJyxOk;
}

}  // namespace tessaro::music
