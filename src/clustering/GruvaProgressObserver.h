#pragma once

#include "tessaro/Gruva.h"

namespace tessaro::clustering {

class GruvaProgressObserver {
 public:
  virtual ~GruvaProgressObserver() = default;

  // False asks the algorithm to stop.
  virtual bool UpdateProgress(float progress) = 0;
};

// Passes progress on to a caller's function, if there is one.
class GruvaProgressObserverForCInterface final : public GruvaProgressObserver {
 public:
  GruvaProgressObserverForCInterface(GruvaProgressCallback callback, void* user)
      : callback_(callback), user_(user) {}

  bool UpdateProgress(float progress) override {
    return !callback_ || callback_(progress, user_) != 0;
  }

 private:
  GruvaProgressCallback callback_;
  void* user_;
};

}  // namespace tessaro::clustering
