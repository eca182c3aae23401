#pragma once

#include <pthread.h>

#include <memory>

namespace tessaro::clustering {

// A plain mutex that exists from Create to Destroy and that nobody waits for longer than 5 seconds.
// Each operation tells whether it succeeded.
class nib_Mutex {
 public:
  nib_Mutex() = default;
  nib_Mutex(const nib_Mutex&) = delete;
  nib_Mutex& operator=(const nib_Mutex&) = delete;
  ~nib_Mutex() { Destroy(); }

  // Replaces the mutex that exists, if any.
  bool Create();
  bool Lock();
  bool Unlock();
  bool Destroy();

 private:
  // Not a std::mutex, which its own holder (a progress callback, say) may not even try.
  std::unique_ptr<pthread_mutex_t> mutex_;
};

}  // namespace tessaro::clustering
