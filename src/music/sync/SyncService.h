#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

#include "music/sync/SyncSlot.h"

namespace tessaro::music {

// Access to the process-wide table of slots. An object holds the service's lock for its lifetime,
// provided that the service has users.
class SyncService {
 public:
  static void addUser();
  static void removeUser();
  static uint32_t userCount() { return users_; }

  SyncService();

  JYXSyncID add(std::shared_ptr<SyncSlot> slot);
  bool remove(JYXSyncID id);

  // Null for an unknown id.
  SyncSlot* find(JYXSyncID id) const;

  // Moves a slot's position forward and tells its callback of the events on the way.
  JYXStatus advance(JYXSyncID id, int32_t time);

 private:
  // The mutex outlives every user, so that a callback cannot take it from under its own update.
  static inline std::recursive_mutex mutex_;
  static inline std::atomic<uint32_t> users_ = 0;
  static inline std::map<JYXSyncID, std::shared_ptr<SyncSlot>> slots_;

  std::unique_lock<std::recursive_mutex> lock_;
};

}  // namespace tessaro::music
