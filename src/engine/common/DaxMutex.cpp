#include "engine/common/DaxMutex.h"

#include <system_error>

#include "base/Allocation.h"
#include "engine/common/Status.h"

namespace tessaro {

int DaxMutex::Create() {
  mutex_ = make<std::recursive_mutex>();
  return mutex_ ? kStatusOk : kStatusOutOfMemory;
}

void DaxMutex::Delete() { mutex_.reset(); }

int DaxMutex::Lock() {
  if (!mutex_) return kStatusFailed;
  try {
    mutex_->lock();
    return kStatusOk;
  } catch (const std::system_error&) {
    return kStatusFailed;
  }
}

void DaxMutex::Unlock() {
  if (mutex_) mutex_->unlock();
}

DaxLock::DaxLock(DaxMutex& mutex) : mutex_(mutex), held_(mutex.Lock() == kStatusOk) {}

DaxLock::~DaxLock() {
  if (held_) mutex_.Unlock();
}

}  // namespace tessaro
