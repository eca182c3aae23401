/*
 * Wraps a pthread mutex that is created on demand and locked by polling, so that a waiting thread
 * eventually gives up.
 */
#include "clustering/NibMutex.h"

#include <unistd.h>

#include "base/Allocation.h"

namespace tessaro::clustering {
namespace {

// Each failed try is followed by half a second of sleep, so Lock() returns false after about 5
// seconds.
constexpr int kLockTries = 10;
constexpr useconds_t kMicrosecondsBetweenTries = 500'000;

}  // namespace

bool nib_Mutex::Create() {
  // Allows a repeated call: the earlier mutex is destroyed or, if held, abandoned.
  Destroy();
  mutex_ = make<pthread_mutex_t>();
  if (mutex_ && pthread_mutex_init(mutex_.get(), nullptr) != 0) mutex_.reset();
  return mutex_ != nullptr;
}

bool nib_Mutex::Lock() {
  if (!mutex_) return false;
  for (int tries = 0; tries < kLockTries; ++tries) {
    if (pthread_mutex_trylock(mutex_.get()) == 0) return true;
    usleep(kMicrosecondsBetweenTries);
  }
  return false;
}

bool nib_Mutex::Unlock() { return mutex_ && pthread_mutex_unlock(mutex_.get()) == 0; }

bool nib_Mutex::Destroy() {
  if (!mutex_) return true;
  if (pthread_mutex_destroy(mutex_.get()) != 0) {
    // Somebody still holds it and will touch it again.
    [[maybe_unused]] const pthread_mutex_t* abandoned = mutex_.release();
    return false;
  }
  mutex_.reset();
  return true;
}

}  // namespace tessaro::clustering
