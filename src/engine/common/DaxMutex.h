#pragma once

#include <memory>
#include <mutex>

namespace tessaro {

// A recursive mutex that exists from Create to Delete.
class DaxMutex {
 public:
  int Create();
  void Delete();
  bool exists() const { return mutex_ != nullptr; }

  // kStatusFailed when there is no mutex or it cannot be taken.
  int Lock();
  void Unlock();

 private:
  std::unique_ptr<std::recursive_mutex> mutex_;
};

// Holds a DaxMutex for a scope, or goes on without it when it does not exist.
class DaxLock {
 public:
  explicit DaxLock(DaxMutex& mutex);
  ~DaxLock();
  DaxLock(const DaxLock&) = delete;
  DaxLock& operator=(const DaxLock&) = delete;

 private:
  DaxMutex& mutex_;
  bool held_;
};

}  // namespace tessaro
